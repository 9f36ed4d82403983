/*
 * Runs a count of a card list in the background and shows its result in the window's list boxes.
 * An activation leads to FormActivate(); countAndShow() then either reuses the count on display or
 * starts a new one and notes it in m_pending. The result is posted to the window thread, where
 * showResult() retires it if its ticket is stale and otherwise passes it to fill() or reports its
 * error. Hiding the window forgets both the pending count and the shown one.
 */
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

// The count's callback only posts the result, so the list boxes and m_pending are touched on the
// window thread alone and need no lock.
AnalysisWindow::AnalysisWindow(const Forms& forms, Dialogs& dialogs, const QString& caption,
                               const QSize& client)
    // A dialog-type window, so that the window manager stacks it above the window it belongs to.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_forms(forms),
      m_dialogs(dialogs),
      m_counts([this](BackgroundCount::Result result) {
          // Shown on the window thread; a window gone by then takes the call with it.
          QMetaObject::invokeMethod(
              this,
              [this, done = std::make_shared<BackgroundCount::Result>(
                         std::move(result))]() mutable { showResult(std::move(done)); },
              Qt::QueuedConnection);
      }) {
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
    // Read before the window is raised: afterwards it could be active already, and the recount
    // would run here as well as from the activation event.
    const bool wasActive = isVisible() && isActiveWindow();
    showAboveTopmost(this, opener);
    // An active window gets no new activation, yet the caller asks for a recount.
    if (wasActive) FormActivate();
}

// The caption has to have its text by now, as that text becomes the name.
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

// The button leaves 8 pixels on each side of the panel: 8 + 89 + 8 = 105 and 8 + 25 + 8 = 41.
TFlatButton* AnalysisWindow::makeOkPanel(const QPoint& place) {
    QWidget* panel = makePanel(QRect(place, QSize(105, 41)), kBluePanelColour, this);
    TFlatButton* ok = makeSilverButton(tr("OK"), QRect(8, 8, 89, 25), panel);
    connect(ok, &TFlatButton::clicked, this, &QWidget::close);
    return ok;
}

void AnalysisWindow::countAndShow(const CardList& counted, AnalysisPass (*count)(const CardList&),
                                  const std::vector<ListBox*>& lists,
                                  const std::vector<QLabel*>& labels) {
    const std::uint64_t stamp = counted.stamp();
    if (m_pending && m_pending->count == count && m_pending->stamp == stamp) return;
    if (!m_pending && m_shown && m_shownCount == count && m_shown->cards->stamp() == stamp) {
        fill(lists, labels, false);
        return;
    }
    // The list boxes share the old count, so they let go of it before it is retired.
    for (ListBox* list : lists) list->setRows({}, {});
    m_counts.retire(std::move(m_shown));
    m_shown.reset();
    // Copied here: the list may change while the count runs.
    m_pending = PendingCount{m_counts.start(counted, count), stamp, count, lists, labels};
}

void AnalysisWindow::showResult(std::shared_ptr<BackgroundCount::Result> result) {
    if (!m_pending || !m_counts.current(result->ticket)) {
        m_counts.retire(std::move(result));
        return;
    }
    // Taken out before filling, so counting() is false when countShown() goes out and a count
    // started by its receiver is not wiped.
    const PendingCount pending = std::move(*m_pending);
    m_pending.reset();
    if (result->error) {
        try {
            std::rethrow_exception(result->error);
        } catch (const std::exception& e) {
            reportError(errorText(e));
        }
        return;
    }
    // Points at the counted list inside the result but owns the whole result, which stays alive as
    // long as a list box shares it.
    m_shown = std::shared_ptr<const CountedList>(result, &result->counted);
    m_shownCount = pending.count;
    fill(pending.lists, pending.labels, true);
}

void AnalysisWindow::fill(const std::vector<ListBox*>& lists, const std::vector<QLabel*>& labels,
                          bool refill) {
    const AnalysisPass& pass = m_shown->pass;
    for (std::size_t i = 0; i < lists.size() && i < pass.lists.size(); ++i) {
        const AnalysisList& list = pass.lists[i];
        if (refill)
            lists[i]->setRows(m_shown->cards, {m_shown, &list.cards});
        else
            lists[i]->clearChoice();
        // A list without a label text leaves its label as it was.
        if (i < labels.size() && list.label) {
            labels[i]->setText(translatedText(*list.label));
            fitLabelToText(labels[i]);
        }
    }
    emit countShown();
    if (pass.stop) reportError(errorText(pass.stop->message));
}

void AnalysisWindow::dropCount() {
    m_counts.drop();
    m_pending.reset();
}

void AnalysisWindow::letGoOfShown() {
    // Finds the boxes among the children, so those a derived window makes are emptied too.
    for (ListBox* list : findChildren<ListBox*>()) list->setRows({}, {});
    m_counts.retire(std::move(m_shown));
    m_shown.reset();
}

// Activations are ignored while the box runs. If the window is visible but not active right after
// it, m_returnFromReport makes event() skip one later activation, so that closing the box does not
// start the count and its report again.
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
            // Exceptions must not pass through Qt's event handling, so they end in the error box.
            try {
                FormActivate();
            } catch (const std::exception& e) {
                reportError(errorText(e));
            }
            break;
        case QEvent::Hide:
            // Cleared so that the next opening is not taken for a return from the box.
            m_returnFromReport = false;
            dropCount();
            letGoOfShown();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

}  // namespace tessar
