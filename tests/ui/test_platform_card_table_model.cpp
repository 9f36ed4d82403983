// The card table model: a card list shown as eleven columns with the edition icons.

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/catalogue/card_field.h"
#include "platform/paint/edition_icon_list.h"
#include "platform/widgets/card_table_model.h"

namespace tessar {
namespace {

// Puts cards into a list that the model reads through a pointer and reads them back by index and
// role, as a view would. The fixture saves a green bitmap in a temporary directory and adds it as
// the only edition icon, so a card made with 0 has that icon and one made with -1 has none.
// Changes go through changeCards, and a spy on modelReset shows that a huge change and a failing
// one each end in a single reset.
std::vector<std::string> fullFields() {
    return {"Green", "XGG",        "Summon Wolf", "2/2", "Tramples.\rHowls.",
            "Grey.", "A. Painter", "R",           "12",  "Northlands"};
}

class CardTableModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        QImage bitmap(16, 16, QImage::Format_RGB32);
        bitmap.fill(Qt::green);
        const QString path = m_dir.filePath(QStringLiteral("Northlands.bmp"));
        ASSERT_TRUE(bitmap.save(path, "BMP"));
        m_icons.addEditionBitmap(path.toStdString());
    }

    QTemporaryDir m_dir;
    EditionIconList m_icons;
    CardList m_cards;
    // Declared last because it takes the addresses of the two members above it.
    CardTableModel m_model{&m_cards, &m_icons};
};

TEST_F(CardTableModelTest, HeaderHoldsTheElevenCaptions) {
    ASSERT_EQ(m_model.columnCount(), 11);
    for (int column = 0; column < 11; ++column)
        EXPECT_EQ(m_model.headerData(column, Qt::Horizontal).toString().toStdString(),
                  kColumns[static_cast<std::size_t>(column)].caption);
    // The columns run from 0 to 10, so 11 is the first one past the end and gives an invalid
    // value.
    EXPECT_FALSE(m_model.headerData(11, Qt::Horizontal).isValid());
}

TEST_F(CardTableModelTest, RowShowsNameFieldsOnOneLineAndTheEditionIcon) {
    m_model.changeCards([&] { m_cards.append(makeCard("Ash Æther", fullFields(), 0)); });
    ASSERT_EQ(m_model.rowCount(), 1);
    const auto cell = [&](int column) { return m_model.index(0, column).data().toString(); };
    EXPECT_EQ(cell(0), QString::fromUtf8("Ash Æther"));
    EXPECT_EQ(cell(1), QStringLiteral("Green"));
    // The name takes column 0, so field 4 lands in column 5; its carriage return is shown as a
    // space.
    EXPECT_EQ(cell(5), QStringLiteral("Tramples. Howls."));
    EXPECT_EQ(cell(10), QStringLiteral("Northlands"));

    const QVariant icon = m_model.index(0, 0).data(Qt::DecorationRole);
    ASSERT_TRUE(icon.canConvert<QPixmap>());
    EXPECT_EQ(icon.value<QPixmap>().toImage().pixelColor(8, 8), QColor(Qt::green));
    // Only the name column carries the icon.
    EXPECT_FALSE(m_model.index(0, 1).data(Qt::DecorationRole).isValid());
}

TEST_F(CardTableModelTest, ShortCardShowsEmptyCellsAndNoIconWithoutEditionBitmap) {
    m_model.changeCards([&] { m_cards.append(makeCard("Stub", {"Red", "1R"}, -1)); });
    EXPECT_EQ(m_model.index(0, 2).data().toString(), QStringLiteral("1R"));
    // Two fields fill columns 1 and 2, so columns 3 to 10 have nothing behind them and must still
    // give a valid, empty string.
    for (int column = 3; column < 11; ++column) {
        const QVariant value = m_model.index(0, column).data();
        EXPECT_TRUE(value.isValid()) << column;
        EXPECT_EQ(value.toString(), QStringLiteral("")) << column;
    }
    EXPECT_FALSE(m_model.index(0, 0).data(Qt::DecorationRole).isValid());
}

TEST_F(CardTableModelTest, ChangingTheCardsResetsOnceAndAHundredThousandCardsNeedNoRowWork) {
    // One card is appended again and again, so the test does not spend its time making cards.
    const CardPtr card = makeCard("Ash Wolf", fullFields(), 0);
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    m_model.changeCards([&] {
        for (int i = 0; i < 100000; ++i) m_cards.append(card);
    });
    // One reset covers the whole change, however many cards it adds.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(m_model.rowCount(), 100000);
    EXPECT_EQ(m_model.index(99999, 0).data().toString(), QStringLiteral("Ash Wolf"));
}

TEST_F(CardTableModelTest, ChangeThatThrowsStillEndsTheReset) {
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    // The exception must reach the caller, but only after the reset has been ended, or the views
    // would be left in the middle of it.
    EXPECT_THROW(m_model.changeCards([&] {
        m_cards.append(makeCard("Half", fullFields(), 0));
        throw std::runtime_error("broken");
    }),
                 std::runtime_error);
    EXPECT_EQ(resets.count(), 1);
    // The card appended before the throw stays: the change is not rolled back, and the model shows
    // the list as it is.
    EXPECT_EQ(m_model.rowCount(), 1);
}

}  // namespace
}  // namespace tessar
