// The windows as a screen reader sees them through Qt's accessibility interfaces: every control
// the keyboard reaches has a name of its own, and captions are tied to what they caption.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "program_folder.h"
#include "support/scripted_dialogs.h"
#include "ui/about/about.h"
#include "ui/analysis/colors.h"
#include "ui/analysis/mana.h"
#include "ui/analysis/stats.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/hand/hand.h"
#include "ui/main/main.h"
#include "ui/print/print.h"

namespace tessar::test {
namespace {

using test::PrintTo;

// Reads the name a screen reader would get, which Qt may take from a caption or the widget's own
// text.
std::string nameOf(QAccessibleInterface* control) {
    return control->text(QAccessible::Name).toStdString();
}

// The window's controls, depth first. The cells of tables and lists are not controls of their
// own: their view is.
void collect(QAccessibleInterface* parent, std::vector<QAccessibleInterface*>& controls) {
    // A child without an interface or a QObject is left out together with everything below it.
    // Callers may therefore use object() on each result without a null check.
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child == nullptr || child->object() == nullptr) continue;
        controls.push_back(child);
        const QAccessible::Role role = child->role();
        if (role != QAccessible::Table && role != QAccessible::List) collect(child, controls);
    }
}

// The window itself is not in the result. The interfaces belong to Qt's accessibility cache and
// must not be deleted here.
std::vector<QAccessibleInterface*> controlsOf(QWidget* window) {
    std::vector<QAccessibleInterface*> controls;
    collect(QAccessible::queryAccessibleInterface(window), controls);
    return controls;
}

std::vector<QAccessibleInterface*> controlsNamed(QWidget* window, QAccessible::Role role,
                                                 const std::string& name) {
    // Returns all matches and not just the first, so that a caller can tell a unique name from a
    // repeated one.
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* control : controlsOf(window))
        if (control->role() == role && nameOf(control) == name) found.push_back(control);
    return found;
}

// The forms are declared last and so are destroyed first, while the folder and the dialogs they
// were set up with still exist.
class AccessibleNames : public ::testing::Test {
protected:
    void SetUp() override {
        // The spoiler is written before the forms are given the folder's path. Zombie leaves its
        // power and toughness out, which the caption cases rely on for an empty value label.
        m_folder.writeSpoiler("Alpha.tsp",
                              {{"Zombie", "Black", "1B", "Summon Zombie", "U", "Eats brains."},
                               {"Angel", "White", "3W", "Summon Angel", "R"}});
        m_forms = std::make_unique<ProgramForms>(
            FormsSetup{m_dialogs, m_folder.path(), "/usr/bin/tessar-reader", {}, {}});
    }

    // The program's windows.
    std::vector<QWidget*> windows() const {
        const Forms& forms = m_forms->forms();
        return {forms.tessarf, forms.userf,     forms.manaf,  forms.printf,
                forms.statsf,  forms.colorform, forms.aboutf, forms.handf};
    }

    // Turns the window word of a case table into a form. A word not listed here gives the about
    // box, so a case for a further window needs its own line first.
    QWidget* window(const std::string& which) const {
        const Forms& forms = m_forms->forms();
        if (which == "main") return forms.tessarf;
        if (which == "deck") return forms.userf;
        if (which == "mana") return forms.manaf;
        if (which == "stats") return forms.statsf;
        if (which == "colors") return forms.colorform;
        return forms.aboutf;
    }

    ProgramFolder m_folder;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ProgramForms> m_forms;
};

TEST_F(AccessibleNames, EveryControlTheKeyboardReachesHasANameOfItsOwnInItsWindow) {
    for (QWidget* window : windows()) {
        SCOPED_TRACE(window->metaObject()->className());
        // Starts empty for each window: "Deck Creator on top" may stand in both the main window
        // and the Deck Creator, but not twice in one of them.
        std::vector<std::pair<QAccessible::Role, std::string>> seen;
        for (QAccessibleInterface* control : controlsOf(window)) {
            if (!control->state().focusable) continue;
            const std::string name = nameOf(control);
            SCOPED_TRACE(control->object()->metaObject()->className());
            // The search finds nothing both in an empty name and in one made of blanks, so either
            // counts as missing.
            EXPECT_NE(name.find_first_not_of(' '), std::string::npos) << "a control has no name";
            // The role is part of the key, since a listener hears it with the name: a check box
            // and an edit field may share a name, two check boxes may not.
            const std::pair<QAccessible::Role, std::string> key{control->role(), name};
            // Counted before the key is added, or every control would collide with itself.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0)
                << "two controls are both called \"" << name << "\"";
            seen.push_back(key);
        }
    }
}

// The label becomes the end of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores. The window is a word that window() understands.
struct NamedControl {
    const char* label;
    const char* window;
    QAccessible::Role role;
    const char* name;
};

class AccessibleControl : public AccessibleNames,
                          public ::testing::WithParamInterface<NamedControl> {};

// Controls whose caption alone would not tell a listener what they do, or that have none.
TEST_P(AccessibleControl, IsFoundOnceByItsName) {
    const NamedControl& expected = GetParam();
    const auto found = controlsNamed(window(expected.window), expected.role, expected.name);
    // Has to be fatal, because front() on an empty result is undefined. Two matches fail as well:
    // the name must single out one control.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found.front()->state().focusable);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibleControl,
    ::testing::Values(
        NamedControl{"CardTable", "main", QAccessible::Table, "Cards"},
        NamedControl{"SearchBox", "main", QAccessible::EditableText, "Search:"},
        NamedControl{"MainWindowOnTop", "main", QAccessible::CheckBox, "Main window on top"},
        NamedControl{"DeckCreatorOnTopOnTheMainWindow", "main", QAccessible::CheckBox,
                     "Deck Creator on top"},
        NamedControl{"FilterText", "main", QAccessible::EditableText, "Filter text"},
        NamedControl{"FilterTheShownCards", "main", QAccessible::CheckBox,
                     "Apply to the cards in the list"},
        NamedControl{"CardTextBox", "main", QAccessible::Client, "Card Text:"},
        NamedControl{"DeckList", "deck", QAccessible::Table, "Deck"},
        NamedControl{"DeckCreatorOnTop", "deck", QAccessible::CheckBox, "Deck Creator on top"},
        NamedControl{"ManaList", "mana", QAccessible::List, "1 mana:"},
        NamedControl{"ColourList", "colors", QAccessible::List, "Multicolor"}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// One caption and what it should be tied to. For a value label the tied name is the value, as with
// "Card Color:" and "Black"; for an edit field it is the caption itself.
struct CaptionTie {
    const char* label;
    const char* window;
    const char* caption;
    // The name of the control the caption names: a value label reads its value.
    const char* tiedName;
};

class AccessibleCaption : public AccessibleNames,
                          public ::testing::WithParamInterface<CaptionTie> {};

// A screen reader reads the caption with the control or value it stands beside.
TEST_P(AccessibleCaption, LabelsOneControl) {
    const CaptionTie& tie = GetParam();
    // The search finds the card and shows it in the details panel.
    auto* search = qobject_cast<QLineEdit*>(
        controlsNamed(window("main"), QAccessible::EditableText, "Search:").at(0)->object());
    ASSERT_NE(search, nullptr);
    // Typed in every case, though only the details panel needs it: its value labels have Zombie's
    // data to read only after the card is found.
    QTest::keyClicks(search, QStringLiteral("Zombie"));

    // An empty value label reads as its caption: the caption is the one that labels a control.
    std::vector<QAccessibleInterface*> tied;
    for (QAccessibleInterface* caption :
         controlsNamed(window(tie.window), QAccessible::StaticText, tie.caption)) {
        // Seen from the caption, Labelled leads to the controls it describes. Below, Label leads
        // back from the control, and both directions must agree.
        for (const auto& [control, relation] : caption->relations(QAccessible::Labelled)) {
            tied.push_back(control);
            // The control knows its caption too.
            const auto labels = control->relations(QAccessible::Label);
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const auto& label) {
                return label.first->object() == caption->object();
            }));
        }
    }
    // Counted over all static texts with the caption's name. For "Pow/Tough:" the caption and its
    // empty value both match, but only the caption labels something, so the total is still one.
    ASSERT_EQ(tied.size(), 1u);
    EXPECT_EQ(nameOf(tied.front()), tie.tiedName);
}

// The values expected from the main window are those of the Zombie card found by the search, such
// as "1B" for its cost and "U" for its rarity.
INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibleCaption,
    ::testing::Values(
        CaptionTie{"SearchBox", "main", "Search:", "Search:"},
        CaptionTie{"CardName", "main", "Card Name:", "Zombie"},
        CaptionTie{"CardColor", "main", "Card Color:", "Black"},
        CaptionTie{"ManaCostWithItsSymbols", "main", "Mana Cost:", "1B"},
        CaptionTie{"TypeAndClass", "main", "Type & Class:", "Summon Zombie"},
        CaptionTie{"EmptyPowTouReadsAsItsCaption", "main", "Pow/Tough:", "Pow/Tough:"},
        CaptionTie{"CardText", "main", "Card Text:", "Card Text:"},
        CaptionTie{"Artist", "main", "Artist:", "A. Painter"},
        CaptionTie{"Rarity", "main", "Rarity:", "U"},
        CaptionTie{"CardNumber", "main", "Card #:", "1"},
        CaptionTie{"Edition", "main", "Edition:", "Alpha"},
        CaptionTie{"FilterAndOr", "main", "Show cards using", "Show cards using"},
        CaptionTie{"StatisticsTotal", "stats", "Total number of lands:", "Total number of lands:"}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace tessar::test
