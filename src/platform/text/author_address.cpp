#include "platform/text/author_address.h"

#include <QtGlobal>

namespace tessar {

namespace {

// The project's own invented address (example.org is reserved and belongs to no one).
constexpr char kDefaultAuthorAddress[] = "tessar.example.org";

}  // namespace

QString authorWebAddress() {
    const QString address = qEnvironmentVariable("TESSAR_AUTHOR_ADDRESS").trimmed();
    return address.isEmpty() ? QString::fromLatin1(kDefaultAuthorAddress) : address;
}

}  // namespace tessar
