#include "ui/main/options_panel.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "platform/widgets/active_label.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/look.h"
#include "platform/widgets/plain_label.h"
#include "platform/widgets/radio_group.h"

namespace tessar {

namespace {

// The hover frame: one pixel outside the title label on every side.
// A one-pixel pen draws a rectangle one pixel wider and higher than the QRect it is given.
const QRect kTitleFrame(7, 1, 300, 18);

}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent) : QWidget(parent) {
    setGeometry(kX, OptionsSlide::kShutY, 313, 161);
    setPanelColours(this, kPanelColour);

    m_lopt = new Active_Label(this);
    m_lopt->setText(tr("Additional options"));
    m_lopt->setGeometry(8, 2, 299, 17);
    m_lopt->setAlignment(Qt::AlignCenter);
    setTextColour(m_lopt, Qt::white);
    connect(m_lopt, &Active_Label::clicked, this, &OptionsPanel::loptClick);
    connect(m_lopt, &Active_Label::OnMouseEnter, this, &OptionsPanel::loptMouseEnter);
    connect(m_lopt, &Active_Label::OnMouseLeave, this, &OptionsPanel::loptMouseLeave);
    connect(m_lopt, &Active_Label::mousePressed, this, &OptionsPanel::loptMouseDown);
    connect(m_lopt, &Active_Label::mouseReleased, this, &OptionsPanel::loptMouseUp);
    // From the keyboard: Tab gives the title the look the mouse over it gives, Enter or Space
    // clicks it.
    m_lopt->setFocusPolicy(Qt::TabFocus);
    m_lopt->installEventFilter(this);

    m_timer4.setInterval(55);
    connect(&m_timer4, &QTimer::timeout, this, &OptionsPanel::Timer4Timer);
    buildFilter();
}

void OptionsPanel::buildFilter() {
    auto* group = new QGroupBox(tr(" Filter "), this);
    group->setGeometry(16, 24, 281, 129);
    m_filter = group;
    // Shut, the panel hides the filter behind the details panel.
    group->hide();

    auto* frame = new QFrame(group);
    frame->setGeometry(6, 16, 67, 43);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);

    m_cb1 = new QCheckBox(group);
    m_cb1->setGeometry(8, 24, 15, 15);
    // Its caption is a label of its own, on three lines.
    m_cb1->setAccessibleName(tr("Apply to the cards in the list"));

    m_label16 = new Active_Label(group);
    m_label16->move(24, 18);
    connect(m_label16, &Active_Label::clicked, this, &OptionsPanel::Label16Click);

    auto* caption = new PlainLabel(tr("Show cards using"), group);
    caption->move(8, 62);
    fitLabelToText(caption);

    m_rg3 = new RadioGroup(QString(), {tr("and (@)"), tr("or (@)")}, group);
    m_rg3->setGeometry(8, 76, 81, 49);
    tieCaption(caption, m_rg3);
    m_rg3->setItemIndex(0);

    m_radioGroup1 = new RadioGroup(
        QString(), {tr("Color"), tr("Mana"), tr("Type"), tr("Rarity"), tr("Edition"), tr("Text")},
        group);
    m_radioGroup1->setGeometry(96, 8, 65, 105);
    m_radioGroup1->setAccessibleName(tr("Filter field"));
    m_radioGroup1->setItemIndex(0);

    m_radioGroup2 = new RadioGroup(QString(), {tr("Begins with"), tr("In the text")}, group);
    m_radioGroup2->setGeometry(168, 8, 105, 49);
    m_radioGroup2->setAccessibleName(tr("Filter match"));
    m_radioGroup2->setItemIndex(0);

    auto* editFrame = new QFrame(group);
    editFrame->setGeometry(167, 63, 108, 16);
    editFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_edit2 = new QLineEdit(group);
    m_edit2->setGeometry(168, 64, 105, 14);
    m_edit2->setFrame(false);
    m_edit2->setAccessibleName(tr("Filter text"));
    setWhiteEditPalette(m_edit2);
    m_edit2->installEventFilter(this);

    m_bdef = makeSilverButton(tr("Default"), QRect(167, 86, 50, 23), group);
    m_bapply = makeSilverButton(tr("Apply"), QRect(224, 86, 50, 23), group);

    m_pgb1 = new QProgressBar(group);
    m_pgb1->setGeometry(168, 112, 105, 9);
    m_pgb1->setRange(0, 100);
    m_pgb1->setValue(0);
    m_pgb1->setTextVisible(false);
}

bool OptionsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lopt) {
        if (event->type() == QEvent::FocusIn) loptMouseEnter();
        if (event->type() == QEvent::FocusOut) loptMouseLeave();
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat() &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                 key->key() == Qt::Key_Space)) {
                loptClick();
                return true;
            }
        }
    }
    // A held Enter repeats its release too: the filter runs once, when the key is let go.
    if (watched == m_edit2 && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) emit Edit2EnterReleased();
    }
    return QWidget::eventFilter(watched, event);
}

void OptionsPanel::loptClick() {
    m_slide.click();
    m_filter->show();
    m_timer4.start();
}

void OptionsPanel::Timer4Timer() {
    const bool ended = m_slide.tick();
    move(kX, m_slide.y());
    if (!ended) return;
    m_timer4.stop();
    // Controls the user cannot see take no focus: shut, the filter lies behind the details panel.
    m_filter->setVisible(m_slide.y() != OptionsSlide::kShutY);
    // The repaint wipes whatever was drawn around the title; then the focus rectangle goes on.
    m_hoverFrame = false;
    m_focusRect = true;
    update();
}

void OptionsPanel::loptMouseEnter() {
    // The black frame covers the focus rectangle's dots.
    m_hoverFrame = true;
    m_focusRect = false;
    setTextColour(m_lopt, palette().color(QPalette::Highlight));
    update();
}

void OptionsPanel::loptMouseLeave() {
    setTextColour(m_lopt, Qt::white);
    m_focusRect = !m_focusRect;
    update();
}

void OptionsPanel::loptMouseDown() {
    QFont font = m_lopt->font();
    font.setUnderline(true);
    m_lopt->setFont(font);
}

void OptionsPanel::loptMouseUp() {
    QFont font = m_lopt->font();
    font.setUnderline(false);
    m_lopt->setFont(font);
}

void OptionsPanel::Label16Click() {
    m_cb1->toggle();
}

void OptionsPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (m_hoverFrame) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(kTitleFrame);
    }
    if (m_focusRect) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(kTitleFrame);
    }
}

}  // namespace tessar
