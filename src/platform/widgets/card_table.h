#pragma once
// The report-style list view of a card table: grid lines, one whole row selected at a time,
// read-only, uniform small rows and the eleven columns at their widths.

#include <QTableView>

namespace tessar {

class CardTable : public QTableView {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 17;

    explicit CardTable(QWidget* parent = nullptr);

    // Also sets the column widths, which belong to the eleven card columns.
    void setModel(QAbstractItemModel* model) override;

    // The row holding the focus mark, or -1.
    int focusedRow() const;
    // Gives the row the focus mark, makes it the only selected row and scrolls it into view;
    // a row outside the table changes nothing.
    void focusRow(int row);

signals:
    // A left or right mouse button went down in the rows area, after the view moved the focus.
    void clickedRow();
    // A key that types a character was pressed.
    void keyTyped();
    void keyReleased(int key);
    // Emitted after a right click has focused the row under the mouse.
    void contextMenuRequested(const QPoint& globalPos);

protected:
    // Taking the focus picks no row: until the user does, the table has no current row.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace tessar
