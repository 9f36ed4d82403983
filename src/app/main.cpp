// The desktop program: reads the command line, finds the catalogue folder, creates the windows
// in their order and runs the message loop.

#include "ui/main/main.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <memory>
#include <string>

#include "app/reader_command_line.h"
#include "core/catalogue/catalogue_folder.h"
#include "core/catalogue/catalogue_loading.h"
#include "core/version.h"
#include "platform/paint/artwork.h"
#include "platform/paint/program_font.h"
#include "platform/text/file_name.h"
#include "platform/text/safe_save.h"
#include "platform/text/translated_text.h"
#include "platform/widgets/deck_type_registration.h"
#include "platform/widgets/qt_dialogs.h"
#include "ui/forms.h"

// Which folder the catalogue came from and how many cards it holds; off unless asked for with
// QT_LOGGING_RULES="tessar.catalogue.info=true".
Q_LOGGING_CATEGORY(lcCatalogue, "tessar.catalogue", QtWarningMsg)

namespace {

tessar::CatalogueFolder catalogueFolder(const tessar::ReaderCommandLine& commandLine) {
    return tessar::chooseCatalogueFolder(tessar::processEnvironment(commandLine.spoilers()),
                                         tessar::holdsSpoilerFiles);
}

// A portable copy keeps its decks beside it; an installed one in the user's documents.
QString deckFolder(const tessar::CatalogueFolder& catalogue) {
    if (catalogue.portable) return tessar::qtFileName(catalogue.folder.native());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

int main(int argc, char* argv[]) {
    tessar::reportFileSizeLimitAsError();
    QCoreApplication::setApplicationName(QStringLiteral("Tessar Reader"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(tessar::kVersion));
    tessar::ReaderCommandLine commandLine;
    bool onlyOurOptions = false;
    {
        // --help and --version are answered before a display is needed.
        const QCoreApplication textOnly(argc, argv);
        onlyOurOptions = commandLine.answerHelpOrVersion();
        commandLine.requireDisplay();
    }
    // The catalogue is read from here on, while Qt opens the display and the windows are made.
    // With an option for Qt on the command line only the QApplication knows the rest: loading
    // then starts after it, as it starts again should the folder chosen then be another.
    std::filesystem::path loadingFolder;
    std::unique_ptr<tessar::CatalogueLoading> loading;
    if (onlyOurOptions) {
        loadingFolder = catalogueFolder(commandLine).folder;
        loading = std::make_unique<tessar::CatalogueLoading>(loadingFolder);
    }

    QApplication app(argc, argv);
    commandLine.process(argc, argv);
    const tessar::CatalogueFolder catalogue = catalogueFolder(commandLine);
    if (!loading || catalogue.folder != loadingFolder)
        loading = std::make_unique<tessar::CatalogueLoading>(catalogue.folder);
    QApplication::setWindowIcon(tessar::programIcon());
    QApplication::setFont(tessar::programFont());
    // The program ends with the main window, whatever other windows are still open.
    QApplication::setQuitOnLastWindowClosed(false);

    tessar::QtDialogs dialogs;
    const tessar::ProgramForms forms(
        {dialogs, catalogue.folder, tessar::runningProgramFile(), commandLine.deck(),
         deckFolder(catalogue),
         catalogue.found ? QString()
                         : tessar::translatedText(tessar::noSpoilerFilesMessage(catalogue)),
         nullptr, loading.get()});
    tessar::Ttessarf& tessarf = forms.tessarf();
    dialogs.setParent(&tessarf);
    qCInfo(lcCatalogue).noquote() << QStringLiteral("%1 cards from %2")
                                         .arg(tessarf.lv1().count())
                                         .arg(tessar::qtFileName(catalogue.folder.native()));

    QObject::connect(&tessarf, &tessar::Ttessarf::closed, &app, &QApplication::quit);
    tessarf.show();
    return QApplication::exec();
}
