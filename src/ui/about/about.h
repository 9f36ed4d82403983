#pragma once
// The about box: a borderless window in the shape of its picture's drawing, moved by dragging
// the picture, with the version, the author's link and "OK".

#include <QDialog>
#include <QLabel>

namespace tessar {

class Active_Label;
class DesktopShell;
class TFlatButton;

class Taboutf : public QDialog {
    Q_OBJECT
public:
    // `authorAddress` is shown as the link's caption and handed to `shell` when clicked.
    Taboutf(DesktopShell& shell, QString authorAddress, QWidget* parent = nullptr);

    QLabel* Image() const { return m_image; }
    Active_Label* Active_Label1() const { return m_link; }
    Active_Label* Active_Label2() const { return m_version; }
    TFlatButton* FlatButton1() const { return m_ok; }
    // True while the pointer was last moved over the picture: a press then moves the window.
    bool DragByPicture() const { return m_dragByPicture; }

    // Clips the window to the outline of the picture's drawing; a picture without a usable
    // outline leaves the window rectangular.
    void ShapeToPicture();

    void ImageMouseMove();
    void FlatButton1MouseEnter();
    void Active_Label1MouseEnter();
    void Active_Label1MouseLeave();
    void Active_Label1Click();
    void FlatButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesktopShell& m_shell;
    QString m_authorAddress;
    bool m_dragByPicture = false;
    QLabel* m_image = nullptr;
    Active_Label* m_version = nullptr;
    Active_Label* m_link = nullptr;
    TFlatButton* m_ok = nullptr;
};

}  // namespace tessar
