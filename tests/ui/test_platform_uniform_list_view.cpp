// The list view of rows of one height: where rows lie, scrolling by keys and the mouse, a reset,
// and a first row wider than the view, over a model of a million rows.

#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/widgets/uniform_list_view.h"

namespace tessar {
namespace {

// The fixture's view is 97 pixels high and has no frame, so 97 / 13 gives 7 whole rows (91 pixels)
// and a strip of 6 pixels below them. The tests call those 7 rows `inSight`, and several
// expectations depend on the strip being there.
constexpr int kRowHeight = 13;

// Rows named "Row 0", "Row 1", ...; the first one may be given a longer name.
class CountedRows : public QAbstractListModel {
public:
    void setRows(int rows, QString first = {}) {
        // The count and the first name change between the two reset calls, so the attached view
        // hears of both as one reset and never sees a half-changed model.
        beginResetModel();
        m_rows = rows;
        m_first = std::move(first);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent has no rows, which keeps the list flat.
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (index.row() == 0 && !m_first.isEmpty()) return m_first;
        return QStringLiteral("Row %1").arg(index.row());
    }

private:
    int m_rows = 0;
    QString m_first;
};

class UniformListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_view.setModel(&m_rows);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_view.setFrameStyle(QFrame::NoFrame);
        m_view.resize(121, 97);
        // The view already has the model here, so the million rows reach it through the reset
        // signal, not through setModel().
        m_rows.setRows(1000000);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }
    // The scroll bar counts rows, not pixels, so its value is the number of the first row in
    // sight.
    int top() const { return m_view.verticalScrollBar()->value(); }
    QModelIndex row(int r) const { return m_rows.index(r); }

    // Declared before the view so that the model outlives it on destruction.
    CountedRows m_rows;
    UniformListView m_view{kRowHeight, nullptr};
};

TEST_F(UniformListViewTest, RowsLieOneBelowTheOtherAndTheMouseFindsThem) {
    const int width = m_view.viewport()->width();
    const int inSight = m_view.viewport()->height() / kRowHeight;
    EXPECT_EQ(m_view.visualRect(row(0)), QRect(0, 0, width, kRowHeight));
    EXPECT_EQ(m_view.visualRect(row(3)), QRect(0, 3 * kRowHeight, width, kRowHeight));
    // The last position still shows a full page: 1000000 - 7 = 999993.
    EXPECT_EQ(m_view.verticalScrollBar()->maximum(), 1000000 - inSight);
    EXPECT_EQ(m_view.verticalScrollBar()->pageStep(), inSight);
    EXPECT_EQ(m_view.indexAt(QPoint(5, 2 * kRowHeight + 1)), row(2));

    QSignalSpy clicked(&m_view, &QAbstractItemView::clicked);
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, m_view.visualRect(row(2)).center());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.front().front().toModelIndex(), row(2));
    EXPECT_TRUE(m_view.selectionModel()->isSelected(row(2)));

    m_view.scrollTo(row(999999));
    EXPECT_EQ(top(), 1000000 - inSight);
    EXPECT_EQ(m_view.visualRect(row(999999)).bottom(), inSight * kRowHeight - 1);
    // With the last row ending at y = 90, the point y = 92 falls in the strip below it, where
    // there is no row to find.
    EXPECT_EQ(m_view.indexAt(QPoint(5, inSight * kRowHeight + 1)), QModelIndex());
}

TEST_F(UniformListViewTest, KeysMoveByRowsPagesAndToEitherEnd) {
    const int inSight = m_view.viewport()->height() / kRowHeight;
    m_view.setFocus();
    m_view.setCurrentIndex(row(0));
    struct Step {
        Qt::Key key;
        int current;
        int top;
    };
    // With 7 rows in sight, Page Down goes from 1 to 8 and scrolls only as far as needed, to rows
    // 2 to 8. Page Up from 999999 reaches 999992, one above the top row 999993, so the view moves
    // by one row. Up at row 0 changes nothing.
    const Step steps[] = {
        {Qt::Key_Down, 1, 0},
        {Qt::Key_PageDown, 1 + inSight, 2},
        {Qt::Key_Up, inSight, 2},
        {Qt::Key_End, 999999, 1000000 - inSight},
        {Qt::Key_PageUp, 999999 - inSight, 1000000 - inSight - 1},
        {Qt::Key_Home, 0, 0},
        {Qt::Key_Up, 0, 0},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&m_view, step.key);
        EXPECT_EQ(m_view.currentIndex().row(), step.current) << step.key;
        EXPECT_EQ(top(), step.top) << step.key;
    }
}

TEST_F(UniformListViewTest, AResetShowsTheTopAndAWideFirstRowScrollsSideways) {
    m_view.scrollTo(row(500000), QAbstractItemView::PositionAtTop);
    m_view.setCurrentIndex(row(500000));
    EXPECT_EQ(top(), 500000);

    const QString wide(40, QLatin1Char('W'));
    m_rows.setRows(3, wide);
    EXPECT_EQ(top(), 0);
    EXPECT_FALSE(m_view.currentIndex().isValid());
    EXPECT_EQ(m_view.verticalScrollBar()->maximum(), 0);
    const int wideWidth = m_view.visualRect(row(0)).width();
    EXPECT_GT(wideWidth, m_view.viewport()->width());
    // Row 2 has a short text but is as wide as row 0: the first row sets the width for the whole
    // list.
    EXPECT_EQ(m_view.visualRect(row(2)).width(), wideWidth);
    EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), wideWidth - m_view.viewport()->width());

    m_rows.setRows(0);
    // In an empty model row(0) is an invalid index, so this also covers what the view answers for
    // one.
    EXPECT_EQ(m_view.visualRect(row(0)), QRect());
    EXPECT_EQ(m_view.indexAt(QPoint(1, 1)), QModelIndex());
}

}  // namespace
}  // namespace tessar
