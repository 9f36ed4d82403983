// The flat button's colours, the hover label's signals and the radio group's choice.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "case_name.h"
#include "platform/widgets/active_label.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/radio_group.h"

namespace tessar {
namespace {

using test::PrintTo;

// Sends real mouse and key events to small widgets and checks the pixels they paint and the
// signals they emit. The button and label tests share a window whose palette gives this panel
// colour and white captions to its children. They show the window first, then park the mouse at
// (150, 80), outside the widget, when hovering matters, so that moving in is a true enter event.
// The button's looks are run as a table of cases, each with its expected frame colour. The radio
// group is shown as a window of its own.
const QColor kPanel(128, 128, 192);

// A shown window coloured like the program's panels; the mouse is moved through the window
// system so that Qt itself sends the enter and leave events.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.setGeometry(0, 0, 200, 100);
        m_window.setAutoFillBackground(true);
        QPalette palette = m_window.palette();
        palette.setColor(QPalette::Window, kPanel);
        // The caption and focus mark checks below look for exactly this white.
        palette.setColor(QPalette::ButtonText, Qt::white);
        m_window.setPalette(palette);
    }

    // Call this only after show(): until then the widget has no window handle.
    void moveMouse(QPoint pos) { QTest::mouseMove(m_window.windowHandle(), pos); }

    // Owns the widgets the tests create with new, which is why they are never deleted by hand.
    QWidget m_window;
};

enum class ButtonState { Normal, Hovered, Pressed };

struct ButtonCase {
    const char* name;
    ButtonState state;
    bool alternativeFill;
    QColor frame;
};

// The parameter is added through the interface class because the fixture already derives from Test
// by way of ControlsTest.
class FlatButtonTest : public ControlsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(FlatButtonTest, FrameAndFillFollowTheMouse) {
    const ButtonCase& c = GetParam();
    auto* button = new TFlatButton(&m_window);
    button->setGeometry(20, 20, 80, 25);
    button->setText(QStringLiteral("Apply"));
    button->setBoundsColor(QColor(192, 192, 192));
    button->setSelectedColor(Qt::yellow);
    button->setClickedColor(QColor(166, 202, 240));
    button->setAlternativeFill(c.alternativeFill);
    m_window.show();
    moveMouse({150, 80});
    // The button covers x 20 to 99 and y 20 to 44, so (60, 32) is inside it. The pressed case also
    // passes through here, as a user's mouse would.
    if (c.state != ButtonState::Normal) moveMouse({60, 32});
    // The press is held while the picture is taken and released at the end of the test.
    if (c.state == ButtonState::Pressed) QTest::mousePress(button, Qt::LeftButton);

    const QImage image = button->grab().toImage();
    // The button is 80 by 25, so (79, 24) is its last pixel; the other points are a corner and the
    // middles of the top and left edges.
    for (const QPoint corner : {QPoint(0, 0), QPoint(79, 24), QPoint(40, 0), QPoint(0, 12)})
        EXPECT_EQ(image.pixelColor(corner), c.frame) << corner.x() << "," << corner.y();
    // This point lies inside the frame and left of the caption, so it shows the fill alone.
    const QColor fill = image.pixelColor(3, 3);
    if (c.alternativeFill) {
        // The alternative fill is a lighter shade of the panel: the hue may drift by 2 through
        // rounding, but the lightness must rise.
        EXPECT_GT(fill.lightness(), kPanel.lightness());
        EXPECT_NEAR(fill.hue(), kPanel.hue(), 2);
    } else {
        EXPECT_EQ(fill, kPanel);
    }
    // One pure white pixel in the caption's area is proof enough, since smoothed letter edges may
    // be blends of other colours.
    bool captionDrawn = false;
    for (int x = 20; x < 60 && !captionDrawn; ++x)
        for (int y = 6; y < 19 && !captionDrawn; ++y)
            captionDrawn = image.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(captionDrawn);
    if (c.state == ButtonState::Pressed) QTest::mouseRelease(button, Qt::LeftButton);
}

INSTANTIATE_TEST_SUITE_P(
    States, FlatButtonTest,
    ::testing::Values(ButtonCase{"Normal", ButtonState::Normal, false, QColor(192, 192, 192)},
                      ButtonCase{"Hovered", ButtonState::Hovered, false, QColor(Qt::yellow)},
                      ButtonCase{"Pressed", ButtonState::Pressed, false, QColor(166, 202, 240)},
                      ButtonCase{"AlternativeFill", ButtonState::Normal, true,
                                 QColor(192, 192, 192)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ControlsTest, FlatButtonTakesTheFocusFromTheKeyboardShowsItAndIsPressedByKeys) {
    auto* before = new QLineEdit(&m_window);
    before->setGeometry(20, 60, 80, 20);
    auto* button = new TFlatButton(&m_window);
    button->setGeometry(20, 20, 80, 25);
    button->setText(QStringLiteral("Apply"));
    m_window.show();
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    // The line edit holds the focus first, so the click has something to take it from and Tab has
    // a place to start.
    before->setFocus();
    // A click leaves the focus where it was.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(before->hasFocus());
    // The dotted mark runs inside the frame in the caption's colour, only with the focus.
    const auto markDots = [&] {
        const QImage image = button->grab().toImage();
        int dots = 0;
        // Rows 3 to 21 of one column are counted, 19 pixels in all; the gaps between dots leave
        // only some of them white, so the check below asks for just more than 4.
        for (int y = 3; y < 22; ++y) dots += image.pixelColor(3, y) == QColor(Qt::white);
        return dots;
    };
    // Without the focus the column must be free of white, which also shows that the caption does
    // not reach it.
    EXPECT_EQ(markDots(), 0);
    QTest::keyClick(&m_window, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_GT(markDots(), 4);

    // The spy starts after the mouse click above, so it counts the three keys alone.
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(button, key);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ControlsTest, FlatButtonReportsTheMouseEnteringAndLeaving) {
    auto* button = new TFlatButton(&m_window);
    button->setGeometry(20, 20, 80, 25);
    m_window.show();
    moveMouse({150, 80});
    // The spies are made once the mouse is parked outside, so events from showing the window are
    // not counted.
    QSignalSpy entered(button, &TFlatButton::mouseEntered);
    QSignalSpy left(button, &TFlatButton::mouseLeft);
    moveMouse({60, 32});
    EXPECT_EQ(entered.count(), 1);
    moveMouse({150, 80});
    EXPECT_EQ(left.count(), 1);
}

TEST_F(ControlsTest, ActiveLabelReportsHoverPressesAndClicks) {
    auto* label = new Active_Label(&m_window);
    // The label covers x 20 to 119 and y 20 to 36, so (50, 28) is inside it and (150, 80) is not.
    label->setGeometry(20, 20, 100, 17);
    label->setText(QStringLiteral("Additional options"));
    m_window.show();
    moveMouse({150, 80});
    QSignalSpy entered(label, &Active_Label::OnMouseEnter);
    QSignalSpy left(label, &Active_Label::OnMouseLeave);
    QSignalSpy pressed(label, &Active_Label::mousePressed);
    QSignalSpy released(label, &Active_Label::mouseReleased);
    QSignalSpy clicked(label, &Active_Label::clicked);

    moveMouse({50, 28});
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 0);
    QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, {50, 28});
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(m_window.windowHandle(), Qt::RightButton, {}, {50, 28});
    EXPECT_EQ(pressed.count(), 2);
    // A right press is reported as a press but is not a click, so this count stays at 1.
    EXPECT_EQ(clicked.count(), 1);
    moveMouse({150, 80});
    EXPECT_EQ(left.count(), 1);
    // Pressing and releasing inside the label must not be taken for a new entry.
    EXPECT_EQ(entered.count(), 1);
}

TEST(RadioGroup, ChoosingFromTheProgramIsSilentAndTheUsersChoicesAreReported) {
    RadioGroup group(QStringLiteral("Search"),
                     {QStringLiteral("Begins with"), QStringLiteral("In the text")});
    group.setGeometry(0, 0, 120, 60);
    group.show();
    QSignalSpy clicks(&group, &RadioGroup::itemClicked);
    // No item is chosen at first, which is reported as -1.
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(0);
    // With two items, 5 is out of range; it is ignored and item 0 stays chosen.
    group.setItemIndex(5);
    EXPECT_EQ(group.itemIndex(), 0);
    EXPECT_EQ(clicks.count(), 0);

    const QList<QRadioButton*> items = group.findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 2);
    // The items stand one below the other without overlapping, in the order they were given.
    EXPECT_LT(items[0]->geometry().bottom(), items[1]->geometry().top());
    // The click goes near the left edge at half height, where the round mark is, so it does not
    // depend on the caption's width.
    QTest::mouseClick(items[1], Qt::LeftButton, {}, QPoint(8, items[1]->height() / 2));
    EXPECT_EQ(group.itemIndex(), 1);
    ASSERT_EQ(clicks.count(), 1);
    // The signal's argument is the index of the chosen item.
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    // Clicking the chosen item again chooses nothing new.
    QTest::mouseClick(items[1], Qt::LeftButton, {}, QPoint(8, items[1]->height() / 2));
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace tessar
