#include "ui/analysis/analysis_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <exception>

#include "platform/text/translated_text.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/look.h"
#include "platform/widgets/plain_label.h"
#include "platform/widgets/topmost.h"
#include "platform/widgets/window_placement.h"

namespace tessar {

namespace {

constexpr QSize kListBoxSize{121, 97};

}  // namespace

AnalysisWindow::AnalysisWindow(const Forms& forms, Dialogs& dialogs, const QString& caption,
                               const QSize& client)
    // A dialog-type window, so that the window manager stacks it above the window it belongs to.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_forms(forms),
      m_dialogs(dialogs) {
    setWindowTitle(caption);
    setFixedSize(client);
    // The face colour of buttons as the background.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    centreOnScreen(this);
}

void AnalysisWindow::bringToFront(QWidget* opener) {
    const bool wasActive = isVisible() && isActiveWindow();
    showAboveTopmost(this, opener);
    // An active window gets no new activation, yet the caller asks for a recount.
    if (wasActive) FormActivate();
}

ListBox* AnalysisWindow::makeListBox(const QPoint& place, ListBevel bevel, QLabel* caption) {
    auto* list = new ListBox(QRect(place, kListBoxSize), bevel, this);
    // A list view takes its name for a screen reader from its own name only, not from a buddy.
    list->setAccessibleName(caption->text());
    return list;
}

QLabel* AnalysisWindow::makeLabel(const QString& text, const QPoint& place) {
    auto* label = new PlainLabel(text, this);
    label->move(place);
    fitLabelToText(label);
    return label;
}

TFlatButton* AnalysisWindow::makeOkPanel(const QPoint& place) {
    QWidget* panel = makePanel(QRect(place, QSize(105, 41)), kBluePanelColour, this);
    TFlatButton* ok = makeSilverButton(tr("OK"), QRect(8, 8, 89, 25), panel);
    connect(ok, &TFlatButton::clicked, this, &QWidget::close);
    return ok;
}

const CountedList& AnalysisWindow::countAndShow(const CardList& counted,
                                                AnalysisPass (*count)(const CardList&),
                                                const std::vector<ListBox*>& lists,
                                                const std::vector<QLabel*>& labels) {
    const bool same = m_shown && m_shownCount == count && m_shown->cards.stamp() == counted.stamp();
    if (!same) {
        m_shown = std::make_shared<const CountedList>(countCopy(counted, count));
        m_shownCount = count;
    }
    const AnalysisPass& pass = m_shown->pass;
    for (std::size_t i = 0; i < lists.size() && i < pass.lists.size(); ++i) {
        const AnalysisList& list = pass.lists[i];
        if (same)
            lists[i]->clearChoice();
        else
            lists[i]->setRows({m_shown, &m_shown->cards}, {m_shown, &list.cards});
        if (i < labels.size() && list.label) {
            labels[i]->setText(translatedText(*list.label));
            fitLabelToText(labels[i]);
        }
    }
    if (pass.stop) reportError(errorText(pass.stop->message));
    return *m_shown;
}

void AnalysisWindow::reportError(const QString& text) {
    m_reporting = true;
    m_dialogs.showError(text, this);
    m_reporting = false;
    // A box that took the activation gives it back once it is gone.
    m_returnFromReport = isVisible() && !isActiveWindow();
}

void AnalysisWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AnalysisWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            if (m_reporting) break;
            if (m_returnFromReport) {
                m_returnFromReport = false;
                break;
            }
            try {
                FormActivate();
            } catch (const std::exception& e) {
                reportError(errorText(e));
            }
            break;
        case QEvent::Hide:
            m_returnFromReport = false;
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

}  // namespace tessar
