/*
 * Turns a deck into a PDF of its printed pages. runSheets parses the arguments, chooses the
 * catalogue folder, loads the deck, and only then creates the Qt application that drawing needs.
 * writeSheets composes each page as a picture, draws it into a PDF held in memory and saves that
 * in one step at the end. Failures end in a message on `err` and status 1 or 2, with the output
 * file written only after all pages are drawn.
 */
#include "app/cli/sheets.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <exception>
#include <memory>
#include <string>

#include "app/cli/commands.h"
#include "core/catalogue/catalogue_folder.h"
#include "core/print/page_layout.h"
#include "platform/text/file_name.h"
#include "platform/paint/card_face_painter.h"
#include "platform/text/safe_save.h"

namespace tessar {

namespace {

constexpr std::string_view kSheetsSynopsis =
    "Usage: tessar-cli sheets DECK OUT.pdf [FOLDER] [--scale] [--no-mana-symbols]\n";

// The sheets are as large as a 600 dpi printer prints them from a 96 pixels-per-inch screen.
constexpr int kSheetDpi = 600;
constexpr int kScreenDpi = 96;

struct SheetsRequest {
    std::filesystem::path deck;
    std::filesystem::path output;
    std::optional<std::filesystem::path> folder;
    bool scale = false;
    bool manaSymbols = true;
};

// Options and paths may be mixed in any order, and a repeated option changes nothing. An argument
// starting with two dashes that is not one of the two options is refused, while one with a single
// dash counts as a path. `error` is set exactly when nothing is returned.
std::optional<SheetsRequest> parse(const std::vector<std::string_view>& args, std::string& error) {
    SheetsRequest request;
    std::vector<std::string_view> paths;
    for (const std::string_view arg : args) {
        if (arg == "--scale") {
            request.scale = true;
        } else if (arg == "--no-mana-symbols") {
            request.manaSymbols = false;
        } else if (arg.starts_with("--")) {
            error = "unknown option \"" + std::string(arg) + "\"";
            return std::nullopt;
        } else {
            paths.push_back(arg);
        }
    }
    // Checked after the loop, so an unknown option is reported ahead of a wrong number of paths.
    if (paths.size() < 2 || paths.size() > 3) {
        error = "sheets needs DECK OUT.pdf [FOLDER]";
        return std::nullopt;
    }
    request.deck = std::filesystem::path(paths[0]);
    request.output = std::filesystem::path(paths[1]);
    // Left empty when not given, which lets runSheets fall back on the usual choice of folder.
    if (paths.size() == 3) request.folder = std::filesystem::path(paths[2]);
    return request;
}

// Fonts and pictures need a GUI application; sheets never need a display.
std::unique_ptr<QGuiApplication> offscreenApplication() {
    // Static because QGuiApplication keeps references to argc and argv, which must stay valid as
    // long as the application lives, well past this function's return.
    static int argc = 1;
    static char name[] = "tessar-cli";
    static char* argv[] = {name, nullptr};
    // Must be set before the application is constructed, since the platform is picked there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int writeSheets(const CardList& deck, const SheetsRequest& request, std::ostream& out,
                std::ostream& err) {
    const PageLayout layout = PageLayoutFor(request.scale);
    const std::size_t pages = PageCount(deck.count(), layout);
    // Decided before any PDF is begun, so an empty deck leaves the output path untouched.
    if (pages == 0) {
        err << "tessar-cli: the deck holds no card of the catalogue; nothing written\n";
        return kExitProblems;
    }
    const PrintTarget target = PrintScale(layout, kSheetDpi, kSheetDpi, kScreenDpi, kScreenDpi);

    // Composed in memory and saved whole: a failure leaves no half-written file, and an older
    // file of that name stays as it was.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Tessar Reader"));
    writer.setResolution(kSheetDpi);
    // Page sizes are whole points: round up so that the sheet's last row is not cut.
    const auto points = [](int dots) { return (dots * 72 + kSheetDpi - 1) / kSheetDpi; };
    // Height is passed as the width because a page size is stated upright; the landscape layout
    // below turns it, so the page ends up target.width across.
    const QPageSize size(QSize(points(target.height), points(target.width)), QString(),
                         QPageSize::ExactMatch);
    // Empty margins put the painter's origin at the corner of the page, so the picture covers it
    // from edge to edge.
    writer.setPageLayout(QPageLayout(size, QPageLayout::Landscape, QMarginsF()));

    // Declared after the writer and the buffer, so that on an early return it is destroyed first,
    // while both still exist.
    QPainter painter;
    try {
        for (std::size_t page = 0; page < pages; ++page) {
            // The second argument is the index of the page's first card: with 9 cards a page, page
            // 2 starts at card 18.
            const QImage picture =
                composePage(deck, page * layout.perPage, layout, request.manaSymbols);
            // Painting begins only once the first picture is composed. Beginning also opens the
            // first page, so newPage() is called from the second page on; calling it for the first
            // would leave a blank sheet in front.
            if (page == 0) {
                if (!painter.begin(&writer)) throw std::runtime_error("cannot start the PDF");
                // Flate, not JPEG: the faces' thin lines and small letters stay sharp.
                painter.setRenderHint(QPainter::LosslessImageRendering);
            } else {
                writer.newPage();
            }
            painter.drawImage(QRect(0, 0, target.width, target.height), picture);
        }
    } catch (const std::exception& e) {
        err << "tessar-cli: " << e.what() << "\n";
        return kExitProblems;
    }
    // Ending the painter writes the closing part of the PDF into the buffer, so it has to come
    // before the save.
    painter.end();
    try {
        saveFileSafely(qtFileName(request.output.native()), pdf);
    } catch (const FileWriteError& e) {
        err << "tessar-cli: cannot write \"" << request.output.string()
            << "\": " << e.reason().toStdString() << "\n";
        return kExitLoadError;
    }
    out << "Wrote " << pages << (pages == 1 ? " sheet" : " sheets") << " of " << deck.count()
        << " cards to " << request.output.string() << "\n";
    return kExitOk;
}

}  // namespace

int runSheets(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<SheetsRequest> request = parse(args, error);
    if (!request) {
        err << "tessar-cli: " << error << "\n" << kSheetsSynopsis;
        return kExitProblems;
    }
    // The reader's catalogue folder unless one is named, as for the other commands.
    const std::filesystem::path folder =
        chooseCatalogueFolder(processEnvironment(request->folder), holdsSpoilerFiles).folder;
    const std::optional<CardList> deck = loadDeck(request->deck, folder, err);
    if (!deck) return kExitLoadError;
    // Held in a variable though not used by name: it must outlive writeSheets, whose fonts and
    // pictures depend on it. Coming after the load, it is not created for a deck that cannot be
    // read.
    const auto application = offscreenApplication();
    return writeSheets(*deck, *request, out, err);
}

}  // namespace tessar
