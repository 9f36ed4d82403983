/*
 * Lays labels and a button over a picture in a fixed 300 by 200 window, cuts the window to the
 * picture's outline at each show, and lets the picture stand in for a title bar. Filtered mouse
 * moves over the picture or the version set m_dragByPicture; entering the link or the button
 * clears it. A left press on the picture or the version starts a system move only while it is set.
 */
#include "ui/about/about.h"

#include <QMouseEvent>
#include <QPolygon>
#include <QRegion>
#include <QWindow>

#include "core/about/outline.h"
#include "core/version.h"
#include "platform/paint/pixel_grid_image.h"
#include "platform/paint/program_pictures.h"
#include "platform/widgets/active_label.h"
#include "platform/widgets/desktop_shell.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/look.h"
#include "platform/widgets/plain_label.h"
#include "platform/widgets/window_placement.h"

namespace tessar {

namespace {

const QColor kLinkHover{166, 202, 240};

QFont labelFont(const QString& family) {
    QFont font(family);
    // In pixels, not points, so that the text keeps to the fixed rectangles at other font
    // resolutions.
    font.setPixelSize(11);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

Active_Label* makeLabel(const QString& text, const QFont& font, const QRect& geometry,
                        QWidget* parent) {
    auto* label = new Active_Label(parent);
    label->setText(text);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

// The shell is held by reference and has to outlive the dialog.
Taboutf::Taboutf(DesktopShell& shell, QString authorAddress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_shell(shell),
      m_authorAddress(std::move(authorAddress)) {
    setFixedSize(300, 200);
    setModal(true);
    // The texts and the button's caption are white on the picture.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    setPalette(palette);

    // Made before the labels and the button: later siblings are stacked on top, so in another
    // order the picture would cover them.
    m_image = new PlainLabel(this);
    m_image->setPixmap(QPixmap::fromImage(aboutPicture()));
    m_image->setGeometry(0, 0, 300, 200);
    // Moves without a button pressed are what set DragByPicture.
    m_image->setMouseTracking(true);
    m_image->installEventFilter(this);

    m_version = makeLabel(tr("Tessar Reader v %1").arg(QString::fromUtf8(kVersion)),
                          labelFont(QStringLiteral("Arial Narrow")), QRect(110, 148, 97, 15), this);
    // The version has no events of its own: the pointer over it is over the picture.
    m_version->setMouseTracking(true);
    m_version->installEventFilter(this);
    // The font and the rectangle are set here, before the text is shortened, as the shortening
    // measures with both.
    m_link = makeLabel(m_authorAddress, labelFont(QStringLiteral("Arial")),
                       QRect(106, 160, 111, 13), this);
    m_link->setCursor(Qt::PointingHandCursor);
    // An address too long for the plaque ends in "…" on it; the whole one opens all the same.
    m_link->setText(
        m_link->fontMetrics().elidedText(m_authorAddress, Qt::ElideRight, m_link->width()));
    m_link->setToolTip(m_authorAddress);

    m_ok = makeSilverButton(tr("OK"), QRect(120, 174, 73, 17), this);
    m_ok->setAlternativeFill(false);
    m_ok->setTransparent(true);

    connect(m_link, &Active_Label::OnMouseEnter, this, &Taboutf::Active_Label1MouseEnter);
    connect(m_link, &Active_Label::OnMouseLeave, this, &Taboutf::Active_Label1MouseLeave);
    connect(m_link, &Active_Label::clicked, this, &Taboutf::Active_Label1Click);
    connect(m_ok, &TFlatButton::mouseEntered, this, &Taboutf::FlatButton1MouseEnter);
    connect(m_ok, &QAbstractButton::clicked, this, &Taboutf::FlatButton1Click);

    centreOnScreen(this);
}

void Taboutf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShapeToPicture();
}

void Taboutf::ShapeToPicture() {
    const std::vector<Point> outline = pictureOutline(toPixelGrid(m_image->pixmap().toImage()));
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(outline.size()));
    for (const Point& point : outline) polygon.append(toQPoint(point));
    // The winding rule also fills parts where the outline runs over itself, which the odd-even
    // rule could leave as holes.
    const QRegion region(polygon, Qt::WindingFill);
    // An outline that encloses nothing would hide the whole window.
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
    // The outline is in picture pixels and the mask in window coordinates; they agree only with
    // the picture in the corner.
    m_image->move(0, 0);
}

bool Taboutf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_image || watched == m_version) {
        if (event->type() == QEvent::MouseMove) ImageMouseMove();
        if (event->type() == QEvent::MouseButtonPress && m_dragByPicture &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            windowHandle() != nullptr) {
            // From here the window system follows the pointer, so the press is kept from the
            // label.
            windowHandle()->startSystemMove();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Taboutf::ImageMouseMove() {
    m_dragByPicture = true;
}

void Taboutf::FlatButton1MouseEnter() {
    m_dragByPicture = false;
}

void Taboutf::Active_Label1MouseEnter() {
    m_dragByPicture = false;
    setTextColour(m_link, kLinkHover);
}

void Taboutf::Active_Label1MouseLeave() {
    // Only the colour goes back; the next move over the picture turns dragging on again.
    setTextColour(m_link, Qt::white);
}

void Taboutf::Active_Label1Click() {
    // Whether the desktop could open it makes no difference here.
    m_shell.OpenWithShell(m_authorAddress);
}

void Taboutf::FlatButton1Click() {
    accept();
}

}  // namespace tessar
