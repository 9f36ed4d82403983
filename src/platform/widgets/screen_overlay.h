#pragma once
// Texts painted straight over the desktop while the program loads or closes: a frameless,
// transparent, topmost window over the whole primary screen that takes no input and never
// becomes active. Each call paints at once, so the text shows while the caller keeps working;
// file names that follow each other faster than the eye can read are shown about 30 a second.

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <optional>

namespace tessar {

class ScreenOverlay : public QWidget {
    Q_OBJECT

public:
    explicit ScreenOverlay(QWidget* parent = nullptr);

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
    // Paints the title into a new m_picture, shapes the window to it and puts it on the screen.
    void present();
    void render();
    // Draws the banner with the file line into m_picture; returns the banner's place.
    QRect paintFileLine();
    void setMaskFromPicture();
    void putOnScreen(const QRect& area);

    QString m_title;
    bool m_closing = false;
    int m_mainWindowLeft = 0;
    std::optional<QString> m_fileName;
    // What is painted, and where it lies in the window.
    QImage m_picture;
    QPoint m_pictureAt;
    QImage m_banner;
    bool m_bannerShown = false;
    QElapsedTimer m_lastShown;
};

}  // namespace tessar
