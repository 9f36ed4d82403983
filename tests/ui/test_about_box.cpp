// The about box: its shape, its texts and places, the link's hover colours and address, and
// dragging by the picture.

#include <gtest/gtest.h>

#include <QTest>

#include "core/version.h"
#include "platform/widgets/active_label.h"
#include "platform/widgets/flat_button.h"
#include "support/recording_desktop_shell.h"
#include "ui/about/about.h"

namespace tessar {
namespace {

// The shell is declared before the box because the box's constructor takes it. Members are built
// in the order of declaration and destroyed in reverse, so the box never outlives its shell.
class AboutBoxTest : public ::testing::Test {
protected:
    // The assertion leaves this helper alone: after a failed exposure the failure is recorded, but
    // the calling test still runs on.
    void show() {
        m_box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_box));
    }
    // The move goes to the native window, so Qt picks the child widget under the point and sends
    // the enter and leave events. The handle exists once the window has been shown, so call show()
    // first.
    void moveMouse(QPoint pos) { QTest::mouseMove(m_box.windowHandle(), pos); }
    QColor linkColour() const {
        return m_box.Active_Label1()->palette().color(QPalette::WindowText);
    }

    // Points in window coordinates. This one lies above the row of texts, which starts at y 148.
    static constexpr QPoint kOnPicture{150, 120};
    static constexpr QPoint kOnLink{120, 166};
    // The centre of the button at (120, 174) sized 73 x 17: 120 + 36 and 174 + 8.
    static constexpr QPoint kOnOk{156, 182};

    RecordingDesktopShell m_shell;
    Taboutf m_box{m_shell, QStringLiteral("tessar.example.org")};
};

TEST_F(AboutBoxTest, IsABorderlessBoxWithItsTextsInPlace) {
    EXPECT_EQ(m_box.size(), QSize(300, 200));
    EXPECT_TRUE(m_box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m_box.Image()->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(m_box.Active_Label2()->text(),
              QStringLiteral("Tessar Reader v ") + QString::fromUtf8(kVersion));
    EXPECT_EQ(m_box.Active_Label2()->geometry(), QRect(110, 148, 97, 15));
    EXPECT_EQ(m_box.Active_Label1()->text(), QStringLiteral("tessar.example.org"));
    EXPECT_EQ(m_box.Active_Label1()->pos(), QPoint(106, 160));
    EXPECT_EQ(m_box.FlatButton1()->text(), QStringLiteral("OK"));
    EXPECT_EQ(m_box.FlatButton1()->geometry(), QRect(120, 174, 73, 17));
    EXPECT_EQ(linkColour(), QColor(Qt::white));
}

TEST_F(AboutBoxTest, ShowingClipsTheWindowToTheDrawing) {
    show();
    const QRegion mask = m_box.mask();
    // An empty region means no mask at all, and it contains no point, so the checks for points
    // outside would pass for an unclipped window.
    ASSERT_FALSE(mask.isEmpty());
    // The background around the drawing is cut away: the corners and beside the round top.
    for (const QPoint outside : {QPoint(2, 2), QPoint(297, 197), QPoint(60, 30), QPoint(240, 30)})
        EXPECT_FALSE(mask.contains(outside)) << outside.x() << "," << outside.y();
    EXPECT_TRUE(mask.contains(QPoint(150, 20)));
    // The texts and the button stand wholly inside the shape.
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             m_box.Active_Label2(), m_box.Active_Label1(), m_box.FlatButton1()})
        EXPECT_TRUE((QRegion(control->geometry()) - mask).isEmpty());
}

// Showing has already clipped the window, so the second shaping must remove that mask and not just
// refrain from setting one. Qt takes an empty mask as the full rectangle.
TEST_F(AboutBoxTest, APictureWithoutDrawingLeavesTheWindowRectangular) {
    show();
    QPixmap plain(300, 200);
    plain.fill(Qt::darkCyan);
    m_box.Image()->setPixmap(plain);
    m_box.ShapeToPicture();
    EXPECT_TRUE(m_box.mask().isEmpty());
}

TEST_F(AboutBoxTest, LinkTurnsSkyBlueUnderThePointerAndWhiteAfter) {
    show();
    // The pointer starts off the link, so that the next move is a real entry into it.
    moveMouse(kOnPicture);
    moveMouse(kOnLink);
    EXPECT_EQ(linkColour(), QColor(166, 202, 240));
    moveMouse(kOnPicture);
    EXPECT_EQ(linkColour(), QColor(Qt::white));
}

TEST_F(AboutBoxTest, MovesOverThePictureArmTheDragAndTheControlsDisarmIt) {
    show();
    EXPECT_FALSE(m_box.DragByPicture());
    moveMouse(QPoint(60, 100));
    EXPECT_TRUE(m_box.DragByPicture());
    moveMouse(kOnLink);
    EXPECT_FALSE(m_box.DragByPicture());
    // Arms the drag again, so that the false after the next move is the work of the OK button and
    // not left over from the link.
    moveMouse(kOnPicture);
    moveMouse(kOnOk);
    EXPECT_FALSE(m_box.DragByPicture());
    // The version label is part of the picture for the pointer.
    moveMouse(QPoint(112, 152));
    // (112, 152) lies inside the version label, which covers x 110 to 206 and y 148 to 162.
    EXPECT_TRUE(m_box.DragByPicture());
}

TEST_F(AboutBoxTest, OkClosesTheBox) {
    show();
    moveMouse(kOnOk);
    QTest::mouseClick(m_box.FlatButton1(), Qt::LeftButton);
    EXPECT_FALSE(m_box.isVisible());
    EXPECT_EQ(m_box.result(), QDialog::Accepted);
}

// The address is handed on whole, however long; on the plaque it ends in "…".
TEST(AboutBoxLink, OpensTheWholeAddressFromThePicture) {
    // 27 + 100 + 4 = 131 characters, far too many for a label 111 pixels wide.
    const QString address = QStringLiteral("https://tessar.example.org/") +
                            QString(100, QLatin1Char('x')) + QStringLiteral("/end");
    RecordingDesktopShell shell;
    Taboutf box(shell, address);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QLabel* link = box.Active_Label1();
    EXPECT_TRUE(link->text().endsWith(u'…'));
    // Without its last character, the ellipsis, the shown text must be an unchanged beginning of
    // the address.
    EXPECT_TRUE(address.startsWith(link->text().chopped(1)));
    EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), link->width());
    EXPECT_EQ(link->geometry(), QRect(106, 160, 111, 13));
    EXPECT_EQ(link->toolTip(), address);
    QTest::mouseMove(box.windowHandle(), QPoint(150, 120));
    // (112, 166) in the window is (6, 6) in the link at (106, 160), the same spot that is clicked
    // next.
    QTest::mouseMove(box.windowHandle(), QPoint(112, 166));
    QTest::mouseClick(box.Active_Label1(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(shell.opened(), QStringList{address});
    EXPECT_TRUE(box.isVisible());
}

}  // namespace
}  // namespace tessar
