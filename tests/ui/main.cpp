// The UI suite's entry: a QApplication on the offscreen platform, with a throw-away home and a
// private runtime folder set up before Qt reads them, so no test touches the real ones.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    // QTemporaryDir creates its folders readable by their owner only (0700).
    const QTemporaryDir home;
    const QTemporaryDir runtime;
    if (!home.isValid() || !runtime.isValid()) return 2;
    const QDir homeDir(home.path());
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(homeDir.filePath(QStringLiteral(".local/share"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(homeDir.filePath(QStringLiteral(".config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(homeDir.filePath(QStringLiteral(".cache"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessar Reader"));
    return RUN_ALL_TESTS();
}
