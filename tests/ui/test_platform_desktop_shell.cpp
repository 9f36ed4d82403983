// The desktop shell hands whole addresses on, and the author's address is a setting.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include "platform/text/author_address.h"
#include "platform/widgets/desktop_shell.h"

namespace tessar {

// Stands in for the browser: QDesktopServices gives it the addresses of its scheme.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt calls this slot by its name, given as the string "open" to setUrlHandler. A renamed slot
    // or a different parameter would still compile, but no address would arrive.
    void open(const QUrl& url) { urls.append(url); }
};

namespace {

TEST(QtDesktopShell, HandsALongAddressOnWhole) {
    const QString address = QStringLiteral("https://tessar.example.org/authors/") +
                            QString(120, QLatin1Char('a')) + QStringLiteral("/page.html?x=1");
    // Guards the test's own premise: the address has 35 + 120 + 14 = 169 characters, so shortening
    // the text above too far is noticed.
    ASSERT_GT(address.size(), 79);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QtDesktopShell shell;
    const bool opened = shell.OpenWithShell(address);
    // The handler is registered for the whole process and points at a local object. It is removed
    // before the assertions, since a failed ASSERT leaves the function at once.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_TRUE(opened);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.front().toString(), address);
}

struct AddressCase {
    const char* name;
    const char* address;
    const char* handedOn;  // as the browser gets it
};

class AddressTest : public ::testing::TestWithParam<AddressCase> {};

// Percent signs of an address stay as written: "%20" is not encoded again into "%2520".
TEST_P(AddressTest, GoesOnAsWritten) {
    const AddressCase& c = GetParam();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QtDesktopShell().OpenWithShell(QString::fromUtf8(c.address));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    // toEncoded keeps the percent forms as they are sent, while toString may show "%20" as a blank
    // and so hide a difference.
    EXPECT_EQ(catcher.urls.front().toEncoded(), QByteArray(c.handedOn));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressTest,
    ::testing::Values(AddressCase{"EncodedSpace", "https://tessar.example.org/a%20b?r=1",
                                  "https://tessar.example.org/a%20b?r=1"},
                      // A lone "%" can only be written "%25" in an address.
                      AddressCase{"LonePercent", "https://tessar.example.org/a%20b&r=100%",
                                  "https://tessar.example.org/a%20b&r=100%25"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(QtDesktopShell, ABareHostOpensAsAWebAddress) {
    UrlCatcher catcher;
    // Registered for http and not https, because a host without a scheme is expected to become an
    // http address; with another scheme nothing would be caught.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    QtDesktopShell().OpenWithShell(QStringLiteral("tessar.example.org"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.front(), QUrl(QStringLiteral("http://tessar.example.org")));
}

TEST(AuthorWebAddress, IsTheBuiltInAddressUnlessTheEnvironmentNamesAnother) {
    // Cleared first, so that a value set outside the test run cannot replace the built-in address.
    qunsetenv("TESSAR_AUTHOR_ADDRESS");
    EXPECT_EQ(authorWebAddress(), QStringLiteral("tessar.example.org"));
    // The blanks around the value must be trimmed.
    qputenv("TESSAR_AUTHOR_ADDRESS", " https://elsewhere.example.net/me ");
    EXPECT_EQ(authorWebAddress(), QStringLiteral("https://elsewhere.example.net/me"));
    qunsetenv("TESSAR_AUTHOR_ADDRESS");
}

}  // namespace
}  // namespace tessar

#include "test_platform_desktop_shell.moc"
