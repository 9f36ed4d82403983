#include "platform/text/translated_text.h"

#include <QCoreApplication>
#include <string>

#include "core/user_text.h"

namespace tessar {

QString translatedText(std::string_view english) {
    // The core's texts are ASCII; translate() needs them NUL-terminated.
    return QCoreApplication::translate(kUserTextContext, std::string(english).c_str());
}

}  // namespace tessar
