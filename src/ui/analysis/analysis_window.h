#pragma once
// What the three analysis windows share: a fixed window with only the close box, centred, its
// list boxes and labels at fixed places, the OK button on its blue panel, and a recount each
// time the window becomes the active one.

#include <QLabel>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/analysis/analysis_pass.h"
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

    // Counts the list and keeps a copy of it (see countCopy), fills the list boxes from the
    // pass in order, and gives the labels the pass's label texts where it has them. A stop is
    // reported in the error box. The same list counted the same way again (its stamp
    // unchanged) keeps the pass and the list boxes' rows, whose selection is cleared as a
    // refill would: the labels and the stop are shown again.
    const CountedList& countAndShow(const CardList& counted, AnalysisPass (*count)(const CardList&),
                                    const std::vector<ListBox*>& lists,
                                    const std::vector<QLabel*>& labels);
    // The standard error box with the text.
    void reportError(const QString& text);

    bool event(QEvent* event) override;
    // Escape closes the window, as its OK does.
    void keyPressEvent(QKeyEvent* event) override;

    const Forms& m_forms;

private:
    Dialogs& m_dialogs;
    // Shared with the list boxes, which show its cards at the positions of its lists.
    std::shared_ptr<const CountedList> m_shown;
    AnalysisPass (*m_shownCount)(const CardList&) = nullptr;
    // Our own error box takes the activation away; its return is not a new activation.
    bool m_reporting = false;
    bool m_returnFromReport = false;
};

}  // namespace tessar
