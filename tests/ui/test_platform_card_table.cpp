// The card table view: focusing rows, the click, key and context menu signals, and its look.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include "core/catalogue/card_field.h"
#include "core/catalogue/catalogue_loader.h"
#include "platform/paint/edition_icon_list.h"
#include "platform/text/text_codec.h"
#include "platform/widgets/card_table.h"
#include "platform/widgets/card_table_model.h"
#include "platform/widgets/icon_slot_delegate.h"

namespace tessar {
namespace {

// Drives a shown table over a model that reads a list of 100 red cards, and checks focus,
// selection, signals and painted pixels. The fixture owns cards, icons, model and view; the model
// keeps pointers to the first two, so once it is attached the tests edit the list inside
// changeCards, which tells the view. The behaviour tests move the focus by call, click or key and
// read it back through focusedRow and the selection. The look tests grab the viewport once per
// delegate and compare the two pictures pixel by pixel.
class CardTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is filled directly here because no view is attached yet that could miss the
        // change.
        for (int i = 0; i < 100; ++i)
            m_cards.append(makeCard("Card " + std::to_string(i), {"Red"}, -1));
        m_table.setModel(&m_model);
        m_table.setGeometry(0, 0, 400, 200);
        m_table.show();
    }

    // Qt counts a row as selected here only when all its columns are, so a lone selected cell
    // would give an empty result.
    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& index : m_table.selectionModel()->selectedRows())
            rows.push_back(index.row());
        return rows;
    }

    // The point is in viewport coordinates, so a click there reaches the row only while the row is
    // scrolled into view.
    QPoint cellCentre(int row) const { return m_table.visualRect(m_model.index(row, 0)).center(); }

    // The order matters: the model takes the addresses of the two members above it, and the view,
    // declared last, is destroyed before the model it shows.
    CardList m_cards;
    EditionIconList m_icons;
    CardTableModel m_model{&m_cards, &m_icons};
    CardTable m_table;
};

TEST_F(CardTableTest, FocusRowMovesTheFocusMarkSelectsOnlyThatRowAndScrollsToIt) {
    EXPECT_EQ(m_table.focusedRow(), -1);
    m_table.focusRow(60);
    EXPECT_EQ(m_table.focusedRow(), 60);
    EXPECT_EQ(selectedRows(), std::vector<int>{60});
    // visualRect is relative to the viewport, so row 60 meets the viewport only after scrolling; a
    // partly visible row is enough.
    EXPECT_TRUE(m_table.viewport()->rect().intersects(m_table.visualRect(m_model.index(60, 0))));

    m_table.focusRow(3);
    EXPECT_EQ(selectedRows(), std::vector<int>{3});
    // The rows run from 0 to 99, so these are the nearest invalid values on either side; both must
    // leave focus and selection on row 3.
    for (const int outside : {-1, 100}) {
        m_table.focusRow(outside);
        EXPECT_EQ(m_table.focusedRow(), 3);
        EXPECT_EQ(selectedRows(), std::vector<int>{3});
    }
}

TEST_F(CardTableTest, LeftAndRightClicksFocusTheRowAndReportTheClick) {
    QSignalSpy clicks(&m_table, &CardTable::clickedRow);
    QTest::mouseClick(m_table.viewport(), Qt::LeftButton, {}, cellCentre(2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(m_table.focusedRow(), 2);
    QTest::mouseClick(m_table.viewport(), Qt::RightButton, {}, cellCentre(4));
    // The count is cumulative: one from the left click on row 2, one from the right click on row
    // 4.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(m_table.focusedRow(), 4);
    EXPECT_EQ(selectedRows(), std::vector<int>{4});
}

TEST_F(CardTableTest, RightClickFocusesTheRowBeforeTheContextMenuIsAsked) {
    m_table.focusRow(1);
    // Focus and selection are copied inside the handler, since reading them after the click would
    // not show which came first. The -1 stays if the signal never arrives.
    int rowAtMenu = -1;
    std::vector<int> selectedAtMenu;
    QPoint menuPos;
    QObject::connect(&m_table, &CardTable::contextMenuRequested, [&](const QPoint& globalPos) {
        rowAtMenu = m_table.focusedRow();
        selectedAtMenu = selectedRows();
        menuPos = globalPos;
    });
    // Through the window system, which turns the right press into a context menu event.
    const QPoint pos = m_table.viewport()->mapTo(m_table.window(), cellCentre(5));
    QTest::mouseClick(m_table.window()->windowHandle(), Qt::RightButton, {}, pos);
    EXPECT_EQ(rowAtMenu, 5);
    EXPECT_EQ(selectedAtMenu, std::vector<int>{5});
    // The signal carries a screen position, so the window position clicked is mapped to the screen
    // before comparing.
    EXPECT_EQ(menuPos, m_table.window()->mapToGlobal(pos));
}

TEST_F(CardTableTest, TypedKeysAndReleasedKeysAreReported) {
    m_table.focusRow(0);
    QSignalSpy typed(&m_table, &CardTable::keyTyped);
    QSignalSpy released(&m_table, &CardTable::keyReleased);
    QTest::keyClick(&m_table, Qt::Key_Down);
    // Down types no character, so only its release is reported, while the table still moves the
    // focus from row 0 to row 1.
    EXPECT_EQ(typed.count(), 0);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toInt(), Qt::Key_Down);
    EXPECT_EQ(m_table.focusedRow(), 1);

    QTest::keyClick(&m_table, Qt::Key_C);
    EXPECT_EQ(typed.count(), 1);
    // Two releases by now: the one from Down and the one from C.
    EXPECT_EQ(released.count(), 2);
}

TEST_F(CardTableTest, ColumnsKeepTheirWidthsWhenTheCardsChange) {
    // Emptying the list resets the model, and the header's widths must outlive that reset.
    m_model.changeCards([&] { m_cards.clear(); });
    for (std::size_t column = 0; column < kColumnCount; ++column)
        EXPECT_EQ(m_table.columnWidth(static_cast<int>(column)), kColumns[column].width);
    EXPECT_FALSE(m_table.horizontalHeader()->sectionsClickable());
}

TEST_F(CardTableTest, SelectionStaysVisibleWhenTheWindowIsNotActive) {
    // This is the premise of the test: in an active window the highlight would have the active
    // colour anyway.
    ASSERT_FALSE(m_table.isActiveWindow());
    m_table.focusRow(1);
    const QImage image = m_table.viewport()->grab().toImage();
    // The pixel is taken in column 1, three pixels from the right edge, to hit the row's
    // background and not the short text at the left.
    const QRect row = m_table.visualRect(m_model.index(1, 1));
    EXPECT_EQ(image.pixelColor(row.right() - 3, row.center().y()),
              m_table.palette().color(QPalette::Active, QPalette::Highlight));
}

// Paints every cell through the style from its whole text, as the style does by itself.
class WholeTextDelegate : public IconSlotDelegate {
public:
    using IconSlotDelegate::IconSlotDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Naming the base class skips IconSlotDelegate's own paint, while whatever else it
        // overrides stays in effect, so the two pictures differ only in how cells are painted.
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// The table as its own delegate paints it, and as the style paints it by itself.
class CardTableLookTest : public CardTableTest {
protected:
    QImage paintedBy(QAbstractItemDelegate* delegate) {
        // The view does not take ownership of a delegate, so the caller must keep it alive for as
        // long as it is set.
        m_table.setItemDelegate(delegate);
        return m_table.viewport()->grab().toImage();
    }

    void expectLooksAsTheStylePaints(const std::string& what) {
        QAbstractItemDelegate* const shown = m_table.itemDelegate();
        WholeTextDelegate whole;
        const QImage byStyle = paintedBy(&whole);
        // The table's own delegate is painted last on purpose: that puts it back before the local
        // one goes out of scope.
        const QImage byTable = paintedBy(shown);
        // The loop below uses one picture's bounds for both, so the sizes have to agree first.
        ASSERT_EQ(byTable.size(), byStyle.size()) << what;
        // Differences are summed, so a mismatch gives one failure with a pixel count and not one
        // per pixel.
        int differing = 0;
        for (int y = 0; y < byStyle.height(); ++y)
            for (int x = 0; x < byStyle.width(); ++x)
                differing += byTable.pixel(x, y) != byStyle.pixel(x, y);
        EXPECT_EQ(differing, 0) << what;
    }
};

TEST_F(CardTableLookTest, LongTextsLookAsWhenLaidOutWhole) {
    const std::string words = "Enchanted creature can’t attack or block. Draw a card. ";
    // Wide letters fill a cell after a few characters and narrow ones after many, so cutting is
    // tried at both extremes, along with a line break, a long run of spaces and a text that fits.
    const std::vector<std::string> texts{
        words + words + words + words,
        std::string(200, 'W'),
        std::string(300, 'i'),
        std::string(40, 'i'),
        "Renée Caron, “Sing louder,” they told him.\rHe did. " + words + words,
        "ab" + std::string(120, ' ') + "cd",
        "Short"};
    m_model.changeCards([&] {
        m_cards.clear();
        for (const std::string& text : texts)
            m_cards.append(makeCard(text, std::vector<std::string>(10, text), -1));
    });
    m_table.focusRow(1);
    // The columns at their widths, then one wide enough for the short texts, one very narrow.
    for (const auto& [column, width] : {std::pair{0, 110}, std::pair{1, 330}, std::pair{2, 1}}) {
        // Widths set in earlier rounds stay: when column 2 shrinks to 1 pixel, column 0 is still
        // 110 wide and column 1 still 330.
        m_table.setColumnWidth(column, width);
        expectLooksAsTheStylePaints("column " + std::to_string(column) + " at " +
                                    std::to_string(width));
    }
}

// The cells the table paints itself (one line, cut at the right) and those it leaves to the
// style: the sample cards with their edition icons, selected and focused rows, empty, fitting,
// tabbed and cut texts, accented letters and typographic marks, a text a pixel either side of
// fitting.
TEST_F(CardTableLookTest, CellsLookAsTheStylePaintsThem) {
    const QString style = QApplication::style()->name();
    ASSERT_TRUE(style == u"fusion" || style == u"windows") << "cells painted by the style only";
    const std::string edge = "Æther Renée “Café” … © Страж 龍";
    m_model.changeCards([&] {
        m_cards.clear();
        // The loader fills two lists, and this one is needed only for the call.
        CardList unusedDefault;
        loadCatalogue(TESSAR_SAMPLES, m_cards, unusedDefault, m_icons);
        m_cards.append(makeCard("Æther Spirit", {"", "W", "", "", "", "", "", "", "", ""}, 0));
        m_cards.append(makeCard(edge, std::vector<std::string>(10, edge), 1));
        m_cards.append(makeCard("", std::vector<std::string>(10, "x\ty"), -1));
        m_cards.append(makeCard("trailing space ",
                                std::vector<std::string>(10, "x" + std::string(40, ' ')), -1));
    });
    // The cards added above use icon numbers 0 and 1, so at least two icons must have been loaded.
    ASSERT_GT(m_icons.count(), 1);
    const int rows = m_model.rowCount();
    // A grab holds only what is visible, so the table is made tall enough for every row, with 60
    // pixels left for the header and the like.
    m_table.resize(700, rows * CardTable::kRowHeight + 60);
    // Four cards were appended last, so rows - 3 is the one with the edge text: of 10 rows, 6 to 9
    // are the appended ones and 7 is focused.
    m_table.focusRow(rows - 3);
    m_table.setFocus();
    m_table.activateWindow();
    // Activation is asynchronous, and the focused look would not be painted before it has
    // happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_table));
    ASSERT_TRUE(m_table.hasFocus());
    expectLooksAsTheStylePaints("at the columns' widths");

    // The edge text just too wide, just fitting and one pixel spare in its cell.
    const QStyle* look = m_table.style();
    // Each side takes the style's margin plus one pixel; a metric of 2 would give 2 * (2 + 1) = 6.
    const int margins =
        2 * (look->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_table) + 1);
    // The width is measured on the text as displayed, not as stored, because that is what has to
    // fit in the cell.
    const int fitting = m_table.fontMetrics().horizontalAdvance(toDisplayLine(edge)) + margins;
    for (const int spare : {-1, 0, 1}) {
        m_table.setColumnWidth(3, fitting + spare);
        expectLooksAsTheStylePaints("the edge text with " + std::to_string(spare) + " px to spare");
    }
    m_table.clearFocus();
    // Losing the focus does not deselect the row, so the selection is cleared separately.
    m_table.selectionModel()->clearSelection();
    expectLooksAsTheStylePaints("with nothing selected");

    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("windows")));
    ASSERT_NE(windows, nullptr);
    // A widget does not own the style set on it, so the pointer above has to outlive its use here.
    m_table.setStyle(windows.get());
    // This is the card with the tabbed texts.
    m_table.focusRow(rows - 2);
    expectLooksAsTheStylePaints("in the Windows style");
    // The table belongs to the fixture and outlives the local style, so it must let go of it
    // before the test ends.
    m_table.setStyle(nullptr);
}

TEST_F(CardTableTest, NamesStartInOnePlaceWithOrWithoutAnIcon) {
    QTemporaryDir dir;
    QImage bitmap(16, 16, QImage::Format_RGB32);
    // Red is fully saturated, so the search for grey text below cannot mistake the icon for the
    // name.
    bitmap.fill(Qt::red);
    ASSERT_TRUE(bitmap.save(dir.filePath(QStringLiteral("a.bmp")), "BMP"));
    m_icons.addEditionBitmap(dir.filePath(QStringLiteral("a.bmp")).toStdString());
    m_model.changeCards([&] {
        m_cards.clear();
        // The same name twice, with icon 0 and with none, so any difference in position comes from
        // the icon alone.
        m_cards.append(makeCard("Wolf", {}, 0));
        m_cards.append(makeCard("Wolf", {}, -1));
    });
    const QImage image = m_table.viewport()->grab().toImage();
    // Where the name starts: the leftmost grey pixel of its cell.
    const auto textLeft = [&](int row) {
        const QRect cell = m_table.visualRect(m_model.index(row, 0));
        // Columns are the outer loop, so the first dark grey pixel found is the leftmost one.
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.saturation() < 20 && colour.lightness() < 128) return x;
            }
        return -1;
    };
    const QRect iconCell = m_table.visualRect(m_model.index(0, 0));
    EXPECT_EQ(image.pixelColor(iconCell.left() + 10, iconCell.center().y()), QColor(Qt::red));
    // The name must start to the right of the 16 pixel icon; this also fails if no text was found,
    // as that gives -1.
    EXPECT_GT(textLeft(0), 16);
    EXPECT_EQ(textLeft(1), textLeft(0));
}

}  // namespace
}  // namespace tessar
