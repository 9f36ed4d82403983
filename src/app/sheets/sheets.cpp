#include "app/sheets/sheets.h"

#include <QGuiApplication>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "core/catalogue/catalogue_loader.h"
#include "core/print/card_face.h"
#include "core/print/page_layout.h"
#include "platform/paint/card_face_painter.h"
#include "platform/paint/sheet_pdf.h"
#include "platform/text/safe_save.h"

namespace tessar {

namespace {

// Qt's platform start-up asks for the runtime folder, which drawing offscreen never uses:
// without XDG_RUNTIME_DIR that would be a warning on every run.
QtMessageHandler g_previousHandler = nullptr;

void dropRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

// Writing the PDF over the deck being printed, or over a spoiler file of the catalogue or
// any file named as one, would destroy it.
std::optional<std::string_view> refusedOutput(const SheetsRequest& request) {
    const auto isOutput = [&](const std::filesystem::path& file) {
        std::error_code ec;
        return std::filesystem::equivalent(request.output, file, ec);
    };
    if (isOutput(request.deck))
        return QT_TRANSLATE_NOOP("tessar-cli",
                                 "sheets: \"%1\" is the deck being printed; name another file "
                                 "for the PDF");
    const std::vector<std::filesystem::path> spoilers = filesWithSuffix(request.folder, ".tsp");
    if (isSpoilerFileName(request.output) ||
        std::any_of(spoilers.begin(), spoilers.end(), isOutput))
        return QT_TRANSLATE_NOOP("tessar-cli",
                                 "sheets: \"%1\" is a spoiler file; name another file for the PDF");
    return std::nullopt;
}

// The first card of the page that is too short to print, for naming it.
std::string_view shortCardOn(const CardList& deck, std::size_t first, const PageLayout& layout,
                             bool manaSymbols) {
    for (std::size_t i = first; i < std::min(deck.count(), first + layout.perPage); ++i) {
        try {
            CardFaceSteps(deck.at(i), manaSymbols);
        } catch (const ListIndexError&) {
            return deck.at(i).name();
        }
    }
    return {};
}

// Fonts and pictures need a GUI application; sheets never need a display.
std::unique_ptr<QGuiApplication> offscreenApplication() {
    static int argc = 1;
    static char name[] = "tessar-cli";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_previousHandler = qInstallMessageHandler(dropRuntimeFolderWarning);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    return application;
}

int writeSheets(const CardList& deck, const SheetsRequest& request, std::ostream& out,
                std::ostream& err) {
    const PageLayout layout = PageLayoutFor(request.scale);
    const std::size_t pages = PageCount(deck.count(), layout);
    if (pages == 0) {
        err << "tessar-cli: "
            << cliText(QT_TRANSLATE_NOOP(
                   "tessar-cli", "the deck holds no card of the catalogue; nothing written"))
            << "\n";
        return kExitProblems;
    }

    // Written page by page into the temporary beside the file, so that memory does not grow
    // with the deck; a failure leaves no half-written file, and an older file of that name
    // stays as it was.
    const auto cannotWrite = [&](const FileWriteError& e) {
        err << "tessar-cli: "
            << cliText(QT_TRANSLATE_NOOP("tessar-cli", "cannot write \"%1\": %2"),
                       {request.output.native(), e.reason().toStdString()})
            << "\n";
        return kExitLoadError;
    };
    std::optional<SafeSaveFile> file;
    try {
        file.emplace(request.output);
    } catch (const FileWriteError& e) {
        return cannotWrite(e);
    }
    {
        SheetPdf pdf(*file, layout);
        std::size_t page = 0;
        try {
            for (; page < pages; ++page)
                pdf.addPage(composePage(deck, page * layout.perPage, layout, request.manaSymbols));
        } catch (const ListIndexError& e) {
            const std::string_view name =
                shortCardOn(deck, page * layout.perPage, layout, request.manaSymbols);
            err << "tessar-cli: "
                << cliText(
                       QT_TRANSLATE_NOOP("tessar-cli", "the card \"%1\" is too short to print: %2"),
                       {std::string(name), cliError(e)})
                << "\n";
            return kExitProblems;
        } catch (const std::exception& e) {
            err << "tessar-cli: " << cliError(e) << "\n";
            return kExitProblems;
        }
        pdf.finish();
    }
    try {
        file->commit();
    } catch (const FileWriteError& e) {
        return cannotWrite(e);
    }
    out << cliText(QT_TRANSLATE_NOOP("tessar-cli", "Wrote %1 of %2 to %3"),
                   {cliCount(QT_TRANSLATE_N_NOOP("tessar-cli", "%n sheet(s)"), pages),
                    cliCount(QT_TRANSLATE_N_NOOP("tessar-cli", "%n card(s)"), deck.count()),
                    request.output.native()})
        << "\n";
    return kExitOk;
}

}  // namespace

int runSheets(const SheetsRequest& request, std::ostream& out, std::ostream& err) {
    if (const auto refusal = refusedOutput(request)) {
        err << "tessar-cli: " << cliText(*refusal, {request.output.native()}) << "\n";
        return kExitProblems;
    }
    const std::optional<CardList> deck = loadDeck(request.deck, request.folder, err);
    if (!deck) return kExitLoadError;
    const auto application = offscreenApplication();
    return writeSheets(*deck, request, out, err);
}

}  // namespace tessar
