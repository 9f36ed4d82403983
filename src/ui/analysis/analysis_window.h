#pragma once
// What the three analysis windows share: a fixed window with only the close box, centred, its
// list boxes and labels at fixed places, the OK button on its blue panel, and a recount each
// time the window becomes the active one.

#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/analysis/analysis_pass.h"
#include "core/analysis/background_count.h"
#include "platform/widgets/list_box.h"

namespace tessar {

class Dialogs;
class TFlatButton;
struct Forms;

class AnalysisWindow : public QWidget {
    Q_OBJECT

public:
    // Shows the window in front of `opener` and any topmost window and makes it the active one,
    // which recounts.
    void bringToFront(QWidget* opener);
    // Whether a count is on its way to the list boxes.
    bool counting() const { return m_pending.has_value(); }

signals:
    // The list boxes and labels show a count made at an activation, just before its stop (if
    // any) is reported.
    void countShown();

protected:
    AnalysisWindow(const Forms& forms, Dialogs& dialogs, const QString& caption,
                   const QSize& client);

    // Clears the lists and counts again; run at every activation.
    virtual void FormActivate() = 0;

    // A list box that a screen reader names by its caption.
    ListBox* makeListBox(const QPoint& place, ListBevel bevel, QLabel* caption);
    // A label sized to its text, with its top-left corner at `place`.
    QLabel* makeLabel(const QString& text, const QPoint& place);
    // The blue panel at `place` with the OK button inside; the button closes the window.
    TFlatButton* makeOkPanel(const QPoint& place);

    // Counts a copy of the list on a thread of its own and, when the count is back, fills the
    // list boxes from the pass in order, gives the labels the pass's label texts where it has
    // them, and reports a stop in the error box. Until then the list boxes stand empty (no busy
    // cursor: the first one costs the window thread a cursor theme's loading); a count
    // overtaken by a newer one or by closing the window is not shown. The same list counted
    // the same way again while the window stays open (its stamp unchanged) keeps the pass and
    // the list boxes' rows at once, whose selection is cleared as a refill would: the labels and
    // the stop are shown again.
    void countAndShow(const CardList& counted, AnalysisPass (*count)(const CardList&),
                      const std::vector<ListBox*>& lists, const std::vector<QLabel*>& labels);
    // The last count shown with the list it counted; none while counting.
    const CountedList* shownCount() const { return m_shown.get(); }
    // The standard error box with the text.
    void reportError(const QString& text);

    bool event(QEvent* event) override;
    // Escape closes the window, as its OK does.
    void keyPressEvent(QKeyEvent* event) override;

    const Forms& m_forms;

private:
    // What the count on its way is of, and where it goes.
    struct PendingCount {
        std::uint64_t ticket = 0;
        std::uint64_t stamp = 0;
        AnalysisPass (*count)(const CardList&) = nullptr;
        std::vector<ListBox*> lists;
        std::vector<QLabel*> labels;
    };

    void fill(const std::vector<ListBox*>& lists, const std::vector<QLabel*>& labels, bool refill);
    // Shows the result of the count on its way; frees a stale one on the counting thread.
    void showResult(std::shared_ptr<BackgroundCount::Result> result);
    // Forgets the count on its way: its result will not be shown.
    void dropCount();
    // Empties the list boxes and frees the count they showed (on the counting thread): a closed
    // window holds no copy of a list, so the list keeps writing into its own room, and the next
    // opening counts afresh.
    void letGoOfShown();

    Dialogs& m_dialogs;
    // Shared with the list boxes, which show its cards at the positions of its lists.
    std::shared_ptr<const CountedList> m_shown;
    AnalysisPass (*m_shownCount)(const CardList&) = nullptr;
    // Our own error box takes the activation away; its return is not a new activation.
    bool m_reporting = false;
    bool m_returnFromReport = false;
    std::optional<PendingCount> m_pending;
    // Last: it waits for a count being made before the rest of the window goes.
    BackgroundCount m_counts;
};

}  // namespace tessar
