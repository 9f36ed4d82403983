#pragma once
// The print preview window and the print run: the deck composed page by page, each page shown
// here and sent to the default printer as a job of its own.

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/catalogue/card.h"

namespace tessar {

class Dialogs;
class Printer;

struct PrintOptions {
    bool scaleCards = false;  // "Scale cards": 8 larger cards a page instead of 15
    bool manaSymbols = true;  // "Mana bitms": costs with symbols instead of text
    int screenDpiX = 96;      // the Deck Creator's logical pixels per inch
    int screenDpiY = 96;
};

class Tprintf : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kDesignSize{376, 309};

    // Created hidden, fourth of the windows, belonging to `owner`, the Deck Creator; prints on
    // the system's default printer. It calls no other window, so it takes no registry.
    explicit Tprintf(Dialogs& dialogs, QWidget* owner = nullptr);
    ~Tprintf() override;

    // Asks, then prints the whole deck, one job and one OK box per page. Every failure ends the
    // run with the error box and leaves this window open, showing the page it had.
    void PrintDeck(const CardList& deck, const PrintOptions& options);

    // The picture the preview paints while a page is on show; null at other times.
    const QImage& shownPage() const { return m_shown; }
    // Tests put a printer that fails in place of the real one.
    void setPrinter(std::unique_ptr<Printer> printer);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The window manager frames the window only after it is first shown: a page on show is
    // centred again with its frame, where the later pages come.
    void moveEvent(QMoveEvent* event) override;

private:
    // The preview's paint handler while a page is on show: the page, unscaled, at (0, 0).
    void paintbtm(QPainter& painter);
    // Centred on the screen, rounding towards zero; a larger window gets a negative corner.
    void centreOnScreen();

    Dialogs& m_dialogs;
    std::unique_ptr<Printer> m_printer;
    QImage m_shown;
    QSize m_centredOuter;  // the outer size the last centring went by
};

}  // namespace tessar
