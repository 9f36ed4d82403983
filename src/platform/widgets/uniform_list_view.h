#pragma once
// A list view of one column whose rows all have the same height: where a row lies follows from
// its number, so a model of a million rows costs no more to reset, scroll or paint than one of
// ten. Rows are as wide as the view, or as the first row's text when that is wider; it scrolls
// by whole rows. It stays a QListView for what others know of one (its accessible list), but
// takes over every place where a QListView would lay its rows out.

#include <QListView>

namespace tessar {

class UniformListView : public QListView {
    Q_OBJECT

public:
    UniformListView(int rowHeight, QWidget* parent);

    int rowHeight() const { return m_rowHeight; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;
    // Nothing to lay out: only the scroll bars follow the row count.
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int rowCount() const;
    // Rows that fit in the viewport whole (at least one).
    int rowsInSight() const;
    // The first row's width as the delegate sizes it, or 0 without rows.
    int contentWidth() const;
    // Every row's width: the viewport's, or the first row's when wider.
    int rowWidth() const;
    QRect rowRect(int row, int width) const;

    int m_rowHeight;
};

}  // namespace tessar
