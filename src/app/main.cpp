// The desktop program: creates the windows in their order and runs the message loop.

#include "ui/main/main.h"

#include <QApplication>
#include <QDir>

#include "platform/artwork.h"
#include "platform/program_font.h"
#include "platform/qt_dialogs.h"
#include "ui/forms.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessar Reader"));
    QApplication::setWindowIcon(tessar::programIcon());
    QApplication::setFont(tessar::programFont());
    // The program ends with the main window, whatever other windows are still open.
    QApplication::setQuitOnLastWindowClosed(false);

    tessar::QtDialogs dialogs;
    const QStringList arguments = QCoreApplication::arguments();
    const tessar::ProgramForms forms(
        {dialogs, QDir(QCoreApplication::applicationDirPath()).filesystemAbsolutePath(),
         QCoreApplication::applicationFilePath(),
         arguments.size() > 1 ? arguments.at(1) : QString()});
    tessar::Ttessarf& tessarf = forms.tessarf();
    dialogs.setParent(&tessarf);

    QObject::connect(&tessarf, &tessar::Ttessarf::closed, &app, &QApplication::quit);
    tessarf.show();
    return QApplication::exec();
}
