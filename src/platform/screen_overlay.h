#pragma once
// Texts painted straight over the desktop while the program loads or closes: a frameless,
// transparent, topmost window over the whole primary screen that takes no input and never
// becomes active. Each call paints at once, so the text shows while the caller keeps working.

#include <QImage>
#include <QSize>
#include <QWidget>
#include <optional>

namespace tessar {

// Top-left corners, in screen pixels, of the texts and of the banner. "Top" is the top edge of
// the text, so the baseline lies one ascent lower.
struct OverlayLayout {
    QPoint loadingTitle;
    QPoint closingTitle;
    QPoint banner;
    QPoint fileLine;
};

class ScreenOverlay : public QWidget {
    Q_OBJECT

public:
    explicit ScreenOverlay(QWidget* parent = nullptr);

    // Where everything goes on a screen of `screen` size, given the widths of the loading title
    // and of the file line, and the main window's left edge (relative to the screen).
    static OverlayLayout layoutFor(QSize screen, int titleWidth, int fileLineWidth,
                                   int mainWindowLeft);

    // "Loading spoilers..." in large navy letters across the middle of the screen.
    void showLoadingTitle();
    // The banner with "Loading " and the file's name on it, in place of the previous file's.
    void showLoadingFile(const QString& fileName);
    // "Clearing memory..." in place of any other text, beside the main window's left edge.
    void showClosing(int mainWindowLeft);
    // Removes every text from the screen.
    void clearTexts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Paints the texts into m_picture, shows the window and puts the picture on the screen.
    void present();
    QImage render() const;

    QString m_title;
    bool m_closing = false;
    int m_mainWindowLeft = 0;
    std::optional<QString> m_fileName;
    QImage m_picture;
};

}  // namespace tessar
