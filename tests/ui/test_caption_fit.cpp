// Every button and check box caption fits its control, and every check box its panel, in
// every window, with the font the program chooses. The suite runs this once more with the
// named fonts hidden from fontconfig, where the font falls back to what the system has.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/paint/program_font.h"
#include "test_deck_windows.h"
#include "ui/about/about.h"
#include "ui/analysis/colors.h"
#include "ui/analysis/mana.h"
#include "ui/analysis/stats.h"
#include "ui/hand/hand.h"
#include "ui/print/print.h"

namespace tessar::test {
namespace {

class CaptionFitTest : public DeckTest {
protected:
    void SetUp() override {
        DeckTest::SetUp();
        m_oldFont = QApplication::font();
        // As the program's main() sets it.
        QApplication::setFont(programFont());
    }
    void TearDown() override { QApplication::setFont(m_oldFont); }

    QFont m_oldFont;
};

// The widest line of the caption, without the mnemonic's ampersand.
int captionWidth(const QAbstractButton& button) {
    const QFontMetrics metrics(button.font());
    int widest = 0;
    for (const QString& line : QString(button.text()).remove(u'&').split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

TEST_F(CaptionFitTest, EveryCaptionFitsItsControlInEveryWindow) {
    makeWindows();
    const Forms& forms = m_forms->forms();
    const std::vector<std::pair<const char*, QWidget*>> windows = {
        {"main", forms.tessarf}, {"Deck Creator", forms.userf}, {"Mana slots", forms.manaf},
        {"print", forms.printf}, {"Statistics", forms.statsf},  {"Deck colors", forms.colorform},
        {"about", forms.aboutf}, {"Sample hand", forms.handf}};
    std::cout << "font: " << QFontInfo(programFont()).family().toStdString() << ", "
              << QFontInfo(programFont()).pixelSize() << " px, stretch " << programFont().stretch()
              << "\n";
    int buttons = 0;
    for (const auto& [name, window] : windows) {
        // Shown, so that every layout has placed its controls.
        window->show();
        QApplication::processEvents();
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty()) continue;
            ++buttons;
            SCOPED_TRACE(std::string(name) + ": \"" + button->text().toStdString() + "\"");
            const bool box = qobject_cast<const QCheckBox*>(button) != nullptr;
            if (box || qobject_cast<const QRadioButton*>(button)) {
                // The caption where the style draws it, less what the panel it stands on cuts.
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const QRect contents = button->style()->subElementRect(
                    box ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
                    button);
                const QRect shown = QRect(button->mapToParent(contents.topLeft()), contents.size())
                                        .intersected(button->parentWidget()->rect());
                EXPECT_LE(captionWidth(*button), shown.width());
            } else {
                // A frame of two pixels on either side.
                EXPECT_LE(captionWidth(*button) + 4, button->width());
            }
        }
        window->hide();
    }
    EXPECT_GT(buttons, 20);
}

}  // namespace
}  // namespace tessar::test
