#include "ui/print/print.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <exception>

#include "core/print/page_layout.h"
#include "platform/paint/card_face_painter.h"
#include "platform/text/translated_text.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/qt_printer.h"
#include "platform/widgets/topmost.h"

namespace tessar {

namespace {

// The preview's frame allowance around the page picture.
constexpr int kPreviewExtraWidth = 10;
constexpr int kPreviewExtraHeight = 30;

QString pagePrompt(std::size_t page, std::size_t pages) {
    return Tprintf::tr("Click OK to start next page or finish printing (printing page %1 of %2)")
        .arg(page)
        .arg(pages);
}

}  // namespace

Tprintf::Tprintf(Dialogs& dialogs, QWidget* owner)
    // A dialog-type window, so that it can stand above a topmost Deck Creator.
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs),
      m_printer(std::make_unique<QtPrinter>()) {
    setWindowTitle(tr("Print preview (printing...)"));
    resize(kDesignSize);
    setAutoFillBackground(true);
}

Tprintf::~Tprintf() = default;

void Tprintf::setPrinter(std::unique_ptr<Printer> printer) {
    m_printer = std::move(printer);
}

void Tprintf::PrintDeck(const CardList& deck, const PrintOptions& options) {
    const PageLayout layout = PageLayoutFor(options.scaleCards);
    const std::size_t pages = PageCount(deck.count(), layout);
    if (!m_dialogs.askConfirm(tr("The deck will be printed. Are you sure?"))) return;
    if (deck.empty()) {
        close();
        return;
    }
    try {
        resize(layout.pageWidth + kPreviewExtraWidth, layout.pageHeight + kPreviewExtraHeight);
        // Shown in front, as the window the run's prompts belong to.
        showAboveTopmost(this);
        for (std::size_t page = 0; page < pages; ++page) {
            QImage picture = composePage(deck, page * layout.perPage, layout, options.manaSymbols);
            centreOnScreen();
            m_shown = std::move(picture);
            repaint();

            const Printer::Resolution dpi = m_printer->landscapeDefault();
            const PrintTarget target =
                PrintScale(layout, dpi.x, dpi.y, options.screenDpiX, options.screenDpiY);
            m_printer->printPage(m_shown, QRect(0, 0, target.width, target.height));

            // The preview keeps showing the page while the box is open.
            m_dialogs.showMessage(pagePrompt(page + 1, pages), this);
            m_shown = QImage();
            update();
        }
        close();
    } catch (const std::exception& e) {
        // The run ends here; the window stays, with the page it was showing, if any.
        m_dialogs.showError(errorText(e), this);
    }
}

void Tprintf::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_shown.isNull()) return;
    QPainter painter(this);
    paintbtm(painter);
}

void Tprintf::paintbtm(QPainter& painter) {
    painter.drawImage(0, 0, m_shown);
}

void Tprintf::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!m_shown.isNull() && frameGeometry().size() != m_centredOuter) centreOnScreen();
}

void Tprintf::centreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QSize outer = frameGeometry().size();
    m_centredOuter = outer;
    const QRect whole = screen->geometry();
    const QPoint corner((whole.width() - outer.width()) / 2, (whole.height() - outer.height()) / 2);
    move(corner);
    // Before the window manager has framed the window, move() places the window itself at the
    // corner, and framing it sends no move to correct that: the frame's corner is asked for.
    if (QWindow* window = windowHandle()) window->setFramePosition(corner);
}

}  // namespace tessar
