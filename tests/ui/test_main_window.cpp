// The main window: its frame and regions, start-up errors, the caption, closing, the details
// panel, the name search, the options panel slide and the filter.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "case_name.h"
#include "core/catalogue/catalogue_folder.h"
#include "core/version.h"
#include "platform/text/translated_text.h"
#include "platform/widgets/active_label.h"
#include "platform/widgets/card_table.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/name_list_model.h"
#include "platform/widgets/radio_group.h"
#include "program_folder.h"
#include "support/find_control.h"
#include "support/scripted_dialogs.h"
#include "ui/forms.h"
#include "ui/main/details_panel.h"
#include "ui/main/main.h"
#include "ui/main/options_panel.h"
#include "ui/shared_state.h"

namespace tessar {
namespace {

using test::control;
using test::PrintTo;

using test::ProgramFolder;
using test::SpoilerCard;

// The main window's caption with `count` cards in the list.
QString mainTitle(int count) {
    return QStringLiteral("Tessar Reader (v %1) Total: %2 cards in the list")
        .arg(QString::fromUtf8(kVersion))
        .arg(count);
}

// Alpha: Amber Knight, Ash Wolf, Shade Hunter, Ashen Tower; Beta: Ash Wolf, Fire Shard, Blue
// Shell, Marsh Shadow.
void writeTwoEditions(const ProgramFolder& folder) {
    // In the table Alpha takes rows 0 to 3 and Beta rows 4 to 7; the tests below use these as bare
    // numbers, so the order here must stay. Ash Wolf stands at rows 1 and 4 with different
    // rarities, which gives the tests a repeated name to tell apart.
    folder.writeSpoiler("Alpha.tsp", {{"Amber Knight", "White", "1W", "Summon Knight", "U"},
                                      {"Ash Wolf", "Green", "XGG", "Summon Wolf", "R"},
                                      {"Shade Hunter", "Black", "2BB", "Summon Shade", "C"},
                                      {"Ashen Tower", "Colorless", "0", "Artifact", "M"}});
    folder.writeSpoiler("Beta.tsp", {{"Ash Wolf", "Green", "XGG", "Summon Wolf", "U"},
                                     {"Fire Shard", "Red", "2RR", "Instant", "C"},
                                     {"Blue Shell", "Blue", "1U", "Enchantment", "U"},
                                     {"Marsh Shadow", "Black", "1B", "Sorcery", "R"}});
}

// SetUp writes only the catalogue files. A test that needs another file must write it before
// makeWindow, because the cards are loaded while the windows are being built.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { writeTwoEditions(m_folder); }

    // All the windows, as the program makes them; the main window is the one under test.
    Ttessarf* makeWindow() {
        // m_forms owns the window, so the returned pointer dies with the next makeWindow call or
        // when m_forms is emptied. Boxes raised while loading go to m_dialogs, where a test can
        // read them after this returns.
        m_forms = std::make_unique<ProgramForms>(
            FormsSetup{m_dialogs, m_folder.path(), "/usr/bin/tessar-reader"});
        return &m_forms->tessarf();
    }

    // Valid only after makeWindow, since m_forms is null until then.
    SharedState& shared() const { return m_forms->shared(); }

    static std::vector<std::string> shownNames(const Ttessarf& window) {
        std::vector<std::string> names;
        // Reads the list as the filters leave it, in table order, so the result can be compared
        // directly with the cards a filter should keep.
        for (const auto& card : window.lv1()) names.emplace_back(card->name());
        return names;
    }

    static std::string currentName(const Ttessarf& window) {
        const CardPtr card = window.currentCard();
        // No current card gives an empty string, so a comparison with a real name fails instead of
        // dereferencing null.
        return card ? std::string(card->name()) : std::string();
    }

    ProgramFolder m_folder;
    ScriptedDialogs m_dialogs;
    // Last of the three members so that it is destroyed first, while the dialogs and the folder it
    // was given still exist.
    std::unique_ptr<ProgramForms> m_forms;
};

TEST_F(MainWindowTest, FrameHasItsRegionsInPlaceAndOrder) {
    auto window = makeWindow();
    EXPECT_EQ(window->size(), QSize(676, 546));
    // Equal limits mean the user cannot resize the window, and so the fixed rectangles below hold
    // for its whole life.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The start text stays until Timer3Timer runs; the card count appears only after that handler,
    // as the next test shows.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Initializing..."));

    EXPECT_EQ(control<CardTable>(*window, "lv1")->geometry(), QRect(8, 8, 658, 225));
    EXPECT_EQ(control<OptionsPanel>(*window, "Panel2")->geometry(), QRect(183, 232, 313, 161));
    EXPECT_EQ(control<DetailsPanel>(*window, "Panel1")->geometry(), QRect(87, 248, 513, 289));
    EXPECT_EQ(control<QCheckBox>(*window, "cbontop")->parentWidget()->geometry(),
              QRect(8, 248, 81, 137));

    // Children are stacked in creation order: the table lowest, the side panels on top.
    const QObjectList& children = window->children();
    // raise() and lower() move a widget within this list, so the index tells the present stacking
    // and would reveal a panel that had been brought forward.
    const auto place = [&](const QObject* child) { return children.indexOf(child); };
    EXPECT_LT(place(control<CardTable>(*window, "lv1")),
              place(control<OptionsPanel>(*window, "Panel2")));
    EXPECT_LT(place(control<OptionsPanel>(*window, "Panel2")),
              place(control<DetailsPanel>(*window, "Panel1")));
    EXPECT_LT(place(control<DetailsPanel>(*window, "Panel1")),
              place(control<QCheckBox>(*window, "cbontop")->parentWidget()));

    // grab() renders the window without it being shown, so these colours do not depend on the
    // screen or on other windows.
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 300), QColor(128, 128, 255));  // details panel
    // The shut options panel starts at y 232 and the details panel over it at y 248, so only a
    // strip 16 pixels high shows. A point at y 240 falls in that strip.
    EXPECT_EQ(image.pixelColor(190, 240), QColor(128, 128, 192));  // options strip
    EXPECT_EQ(image.pixelColor(12, 530), QColor(128, 128, 192));   // program panel
}

TEST_F(MainWindowTest, LoadsInFileOrderAndCaptionCountsShownCards) {
    auto window = makeWindow();
    EXPECT_EQ(shownNames(*window),
              (std::vector<std::string>{"Amber Knight", "Ash Wolf", "Shade Hunter", "Ashen Tower",
                                        "Ash Wolf", "Fire Shard", "Blue Shell", "Marsh Shadow"}));
    EXPECT_EQ(window->lidef().count(), 8u);
    // The handler is called directly because no event loop runs here to fire the timer.
    window->Timer3Timer();
    EXPECT_EQ(window->windowTitle(), mainTitle(8));
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// The edition is the file name as the file manager shows it; card texts are read in their
// file's own encoding (here Windows-1252).
TEST_F(MainWindowTest, EditionShowsTheFileNameAndCardTextsTheirOwnCodePage) {
    // The two strings hold different encodings on purpose: in the file name, bytes C3 8E are UTF-8
    // for Î, while the lone byte C6 in the card name is Æ in Windows-1252. The file loads after
    // Alpha and Beta, so its card is row 8.
    m_folder.writeSpoiler("\xC3\x8Ele Noire.tsp", {{"\xC6ther Sprite", "Blue", "U", "Summon"}});
    auto window = makeWindow();
    const QAbstractItemModel* model = control<CardTable>(*window, "lv1")->model();
    ASSERT_EQ(model->rowCount(), 9);
    EXPECT_EQ(model->index(8, 0).data().toString(), QStringLiteral("Æther Sprite"));
    EXPECT_EQ(model->index(8, 10).data().toString(), QStringLiteral("Île Noire"));
}

TEST_F(MainWindowTest, BrokenBitmapIsReportedAndEarlierCardsStay) {
    m_folder.writeFile("Beta.bmp", "this is not a bitmap");
    auto window = makeWindow();
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Error"));
    EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QStringLiteral("Beta.bmp")));
    // Alpha's four cards were loaded before Beta's bitmap failed. None of Beta's cards are kept,
    // though its spoiler file is sound, and both the shown list and lidef agree on that.
    EXPECT_EQ(window->lv1().count(), 4u);
    EXPECT_EQ(window->lidef().count(), 4u);
}

// A catalogue folder that cannot be listed (a file stands where a folder is named) is an error
// naming it, not an empty catalogue said to be well.
TEST_F(MainWindowTest, FolderThatCannotBeListedIsReportedNamingIt) {
    m_folder.writeFile("notes.txt", "a file");
    // The path runs through a regular file, so listing it fails with ENOTDIR and not with the
    // error for a missing folder.
    const std::filesystem::path folder = m_folder.path() / "notes.txt" / "spoilers";
    // Built by hand because makeWindow would pass the good folder.
    m_forms =
        std::make_unique<ProgramForms>(FormsSetup{m_dialogs, folder, "/usr/bin/tessar-reader"});
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Error"));
    // The system's own reason ends the message, so the expected text is built from strerror and
    // holds whatever language the system uses.
    EXPECT_EQ(m_dialogs.shown()[0].text, QStringLiteral("Cannot list the folder \"%1\": %2")
                                             .arg(QString::fromStdString(folder.string()),
                                                  QString::fromLocal8Bit(std::strerror(ENOTDIR))));
    EXPECT_EQ(m_forms->tessarf().lv1().count(), 0u);
}

// Entries named like spoiler files that are not files are skipped; one box at the end of
// loading names them all.
TEST_F(MainWindowTest, EntriesThatAreNotFilesAreNamedInOneBoxAndSkipped) {
    std::filesystem::create_directory(m_folder.path() / "Gamma.tsp");
    // Opening a FIFO for reading normally blocks until something writes to it, so the loader must
    // recognise this entry before opening it; otherwise the program would hang at start.
    ASSERT_EQ(::mkfifo((m_folder.path() / "Delta.tsp").c_str(), 0644), 0);
    // The link's target does not exist, so the entry has a spoiler file's name but leads to
    // nothing that could be read.
    std::filesystem::create_symlink(m_folder.path() / "missing", m_folder.path() / "Omega.tsp");
    auto window = makeWindow();
    EXPECT_EQ(window->lv1().count(), 8u);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Message"));
    // The entries were created as Gamma, Delta, Omega, but the box names them in alphabetical
    // order. The eight good cards are loaded all the same.
    EXPECT_EQ(
        m_dialogs.shown()[0].text,
        QStringLiteral("These entries of the catalogue folder are not files and were skipped:\n"
                       "    Delta.tsp\n    Gamma.tsp\n    Omega.tsp"));
}

TEST_F(MainWindowTest, StartWithoutSpoilerFilesSaysSoOnceAndRunsOn) {
    // A second folder, because SetUp has already put spoiler files into m_folder.
    const ProgramFolder empty;
    CatalogueEnvironment environment;
    environment.givenFolder = empty.path();
    const CatalogueFolder catalogue = chooseCatalogueFolder(environment, holdsSpoilerFiles);
    // The report is made before any window exists and passed in as the last field of FormsSetup;
    // the windows then show it through the dialogs, unchanged.
    const QString report = translatedText(noSpoilerFilesMessage(catalogue));
    const ProgramForms forms(FormsSetup{m_dialogs, catalogue.folder, {}, {}, QString(), report});
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Error"));
    EXPECT_EQ(m_dialogs.shown()[0].text, report);
    EXPECT_TRUE(report.contains(QString::fromStdString(empty.path().string())));
    forms.tessarf().show();
    forms.tessarf().Timer3Timer();
    EXPECT_EQ(forms.tessarf().windowTitle(), mainTitle(0));
    // Showing the window and running its timer must not raise the report a second time.
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
}

// The values the windows share belong to their set of windows: a new set starts afresh.
TEST_F(MainWindowTest, EachSetOfWindowsHasItsOwnSharedValues) {
    makeWindow();
    SharedState& first = shared();
    first.DeckModified = true;
    first.DeckName = "burn";
    first.Statistics = StatsOfDeck::Deck;
    first.DeckOnTop = true;
    // Keeps the first set alive while makeWindow replaces m_forms. Without this the first set
    // would be destroyed, the reference "first" would dangle, and comparing the two addresses
    // would prove nothing.
    const std::unique_ptr<ProgramForms> kept = std::move(m_forms);
    makeWindow();
    EXPECT_NE(&shared(), &first);
    EXPECT_FALSE(shared().DeckModified);
    EXPECT_EQ(shared().DeckName, "");
    EXPECT_EQ(shared().Statistics, StatsOfDeck::ShownList);
    EXPECT_FALSE(shared().DeckOnTop);
    // Also checks the other direction: making a second set leaves the values of the first alone.
    EXPECT_TRUE(first.DeckModified);
}

struct CloseCase {
    const char* name;
    bool modified;
    std::optional<bool> answer;  // none: no question expected
    bool closes;
};

class MainWindowClose : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowClose, AsksOnlyForAModifiedDeck) {
    const CloseCase& c = GetParam();
    auto window = makeWindow();
    window->show();
    shared().DeckModified = c.modified;
    // The answer has to be queued before close(), because the question is asked and answered
    // inside that call.
    if (c.answer) m_dialogs.answerNext(*c.answer);
    QSignalSpy closed(window, &Ttessarf::closed);
    window->close();
    // closed is emitted only when the window really goes: answering no leaves it visible and the
    // signal unsent.
    EXPECT_EQ(closed.count(), c.closes ? 1 : 0);
    EXPECT_EQ(window->isVisible(), !c.closes);
    if (c.answer) {
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Warning"));
        EXPECT_EQ(m_dialogs.shown()[0].text,
                  QStringLiteral(
                      "Deck in the deck creator has been modified and not saved! Close the program "
                      "anyway?"));
    } else {
        // An unmodified deck must close without any question.
        EXPECT_TRUE(m_dialogs.shown().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MainWindowClose,
                         ::testing::Values(CloseCase{"Unmodified", false, std::nullopt, true},
                                           CloseCase{"AnsweredYes", true, true, true},
                                           CloseCase{"AnsweredNo", true, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainWindowTest, ClickingARowShowsTheCardWithManaSymbols) {
    auto window = makeWindow();
    window->show();
    CardTable* table = control<CardTable>(*window, "lv1");
    // The rectangle is in viewport coordinates, which is why the click below is sent to the
    // viewport and not to the table itself.
    const QRect row = table->visualRect(table->model()->index(5, 0));  // Fire Shard, 2RR
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());

    DetailsPanel* details = control<DetailsPanel>(*window, "Panel1");
    EXPECT_EQ(details->valueLabel(0)->text(), QStringLiteral("Fire Shard"));
    EXPECT_EQ(details->valueLabel(10)->text(), QStringLiteral("Beta"));
    QLabel* lmana = details->valueLabel(2);
    // The cost is split: the number stays as text and each colour letter becomes a picture, so 2RR
    // gives "2 " and two symbols.
    EXPECT_EQ(lmana->text(), QStringLiteral("2 "));
    ASSERT_EQ(details->manaSymbols().size(), 2u);
    EXPECT_EQ(details->manaSymbols()[0]->geometry(),
              QRect(lmana->x() + lmana->width(), 40, 12, 12));
    // Symbols are 12 pixels wide with 1 between them, so the second starts 13 after the first.
    // Both are placed from the label's right edge and therefore move with the width of its text.
    EXPECT_EQ(details->manaSymbols()[1]->x(), lmana->x() + lmana->width() + 13);
    const QLabel* led = details->valueLabel(10);
    // The edition picture also follows its label, 4 pixels after the right edge, so a longer
    // edition name pushes it along.
    EXPECT_EQ(details->edimg()->pos(), QPoint(led->x() + led->width() + 4, 272));

    // Arrowing down refreshes on the key's release.
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(details->valueLabel(0)->text(), QStringLiteral("Blue Shell"));
    // Blue Shell costs 1U, so one symbol is right only if Fire Shard's two were removed first.
    EXPECT_TRUE(details->manaSymbols().size() == 1u);
}

TEST_F(MainWindowTest, RarityColourStaysForAnUnknownRarity) {
    auto window = makeWindow();
    const auto rarityColour = [&] {
        return control<DetailsPanel>(*window, "Panel1")
            ->valueLabel(8)
            ->palette()
            .color(QPalette::WindowText);
    };
    // The order of the three cards matters. R sets yellow first, so yellow after the M card shows
    // that the colour was kept and not set to some default; the U card then shows that it can
    // still change.
    window->showCardAt(1);  // Ash Wolf, R
    EXPECT_EQ(rarityColour(), QColor(255, 255, 0));
    window->showCardAt(3);  // Ashen Tower, M
    EXPECT_EQ(rarityColour(), QColor(255, 255, 0));
    window->showCardAt(0);  // Amber Knight, U
    EXPECT_EQ(rarityColour(), QColor(192, 192, 192));
}

TEST_F(MainWindowTest, ShortCardFillsOnlyTheRowsItHas) {
    m_folder.writeFile("Gamma.tsp", "Card Name:\tBroken\r\nCard Color:\tRed\r\nMana Cost:\t1R\r\n");
    auto window = makeWindow();
    // A full card comes first so that the rows the short card lacks hold known text.
    window->showCardAt(5);  // Fire Shard
    window->showCardAt(8);  // Broken: name, colour and cost only
    DetailsPanel* details = control<DetailsPanel>(*window, "Panel1");
    EXPECT_EQ(details->valueLabel(0)->text(), QStringLiteral("Broken"));
    // The short card's cost stays plain text, "1R" without symbols, where Fire Shard's 2RR was
    // split into text and pictures.
    EXPECT_EQ(details->valueLabel(2)->text(), QStringLiteral("1R"));
    EXPECT_TRUE(details->manaSymbols().empty());
    // Type and edition are still Fire Shard's: a row is written only when the card has that field,
    // and nothing clears the others.
    EXPECT_EQ(details->valueLabel(3)->text(), QStringLiteral("Instant"));
    EXPECT_EQ(details->valueLabel(10)->text(), QStringLiteral("Beta"));
}

TEST_F(MainWindowTest, SearchFollowsTheTextAndTheMode) {
    auto window = makeWindow();
    window->show();
    DetailsPanel* details = control<DetailsPanel>(*window, "Panel1");
    EXPECT_EQ(details->lbd()->height(), 0);

    // The search starts in the mode that matches the beginning of a name, so of the eight cards
    // only Shade Hunter fits "sh".
    details->Edit1()->setText(QStringLiteral("sh"));
    EXPECT_EQ(details->lbdModel()->rowCount(), 1);
    EXPECT_EQ(currentName(*window), "Shade Hunter");
    EXPECT_EQ(details->lbd()->height(), 70);

    details->rg1()->setItemIndex(1);
    // Calling the handler searches again with the text already in the box.
    window->rg1Click();
    EXPECT_EQ(details->lbdModel()->rowCount(), 7);  // the Ash names hold "sh" too
    // When several names match, the last of them becomes current: here row 7.
    EXPECT_EQ(currentName(*window), "Marsh Shadow");
    EXPECT_EQ(details->lbd()->height(), 78);

    // The search ignores case, so capitals find the same seven cards.
    details->Edit1()->setText(QStringLiteral("SH"));
    EXPECT_EQ(details->lbdModel()->rowCount(), 7);  // the Ash names hold "sh" too

    // No match: the list empties but stays open, and the current card stays.
    details->Edit1()->setText(QStringLiteral("zz"));
    EXPECT_EQ(details->lbdModel()->rowCount(), 0);
    EXPECT_EQ(details->lbd()->height(), 78);
    EXPECT_EQ(currentName(*window), "Marsh Shadow");

    // Clearing the text shuts the list but does not move the current card, unlike a search that
    // finds something.
    details->Edit1()->clear();
    EXPECT_EQ(details->lbd()->height(), 0);
    EXPECT_EQ(currentName(*window), "Marsh Shadow");
}

TEST_F(MainWindowTest, OnlyChoosingTheOtherSearchModeSearchesAgain) {
    auto window = makeWindow();
    window->show();
    DetailsPanel* details = control<DetailsPanel>(*window, "Panel1");
    details->Edit1()->setText(QStringLiteral("sh"));
    ASSERT_EQ(currentName(*window), "Shade Hunter");
    // Moves away from the match, so that any new search would show itself by changing the current
    // card.
    window->showCardAt(0);
    const QList<QRadioButton*> modes = details->rg1()->findChildren<QRadioButton*>();
    ASSERT_EQ(modes.size(), 2);
    const auto click = [](QRadioButton* mode) {
        // Clicks near the left edge, where a left-to-right radio button draws its mark, not in the
        // middle of the widget.
        QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(6, mode->height() / 2));
    };

    click(modes[0]);  // already chosen
    EXPECT_EQ(currentName(*window), "Amber Knight");
    click(modes[1]);
    EXPECT_EQ(currentName(*window), "Marsh Shadow");
}

TEST_F(MainWindowTest, PickingARepeatedNameTakesTheCardOfItsRank) {
    auto window = makeWindow();
    control<DetailsPanel>(*window, "Panel1")->Edit1()->setText(QStringLiteral("a"));
    // Amber Knight, Ash Wolf (Alpha), Ashen Tower, Ash Wolf (Beta).
    ASSERT_EQ(control<DetailsPanel>(*window, "Panel1")->lbdModel()->rowCount(), 4);
    // Typing alone has already focused the last match, row 4, so the first pick below has to move
    // the focus back to be seen.
    EXPECT_EQ(control<CardTable>(*window, "lv1")->focusedRow(), 4);
    window->lbdClick(1);
    EXPECT_EQ(control<CardTable>(*window, "lv1")->focusedRow(), 1);
    // Entry 3 is the second "Ash Wolf" in the list, so it takes the second card of that name, row
    // 4. Looking up the name alone would stop at row 1.
    window->lbdClick(3);
    EXPECT_EQ(control<CardTable>(*window, "lv1")->focusedRow(), 4);
    EXPECT_EQ(control<DetailsPanel>(*window, "Panel1")->valueLabel(10)->text(),
              QStringLiteral("Beta"));
}

// Opens or shuts the options panel, one timer step after another until it stops.
void slideToEnd(OptionsPanel& options) {
    // loptClick only starts the slide; the panel moves when the timer's handler runs. The loop
    // calls that handler directly, so no real time passes.
    options.loptClick();
    for (int step = 0; step < 100 && options.Timer4().isActive(); ++step) options.Timer4Timer();
    // An ASSERT leaves only the function it stands in, so after a failure here the calling test
    // still goes on with its next line.
    ASSERT_FALSE(options.Timer4().isActive()) << "the options panel never stopped sliding";
}

TEST_F(MainWindowTest, OptionsPanelSlidesOpenAndShut) {
    auto window = makeWindow();
    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    const auto slide = [&] {
        std::vector<int> ys;
        options->loptClick();
        // A slide takes under twenty steps; the bound keeps a broken one from hanging the test.
        for (int step = 0; step < 100 && options->Timer4().isActive(); ++step) {
            options->Timer4Timer();
            ys.push_back(options->y());
        }
        return ys;
    };
    // The panel slows down as it opens: from 232 it moves by 12, 12, 11, 11 and so on down to 4,
    // 4, which makes 18 steps and 144 pixels, ending at 88.
    EXPECT_EQ(slide(), (std::vector<int>{220, 208, 197, 186, 176, 166, 157, 148, 140, 132, 125, 118,
                                         112, 106, 101, 96, 92, 88}));
    EXPECT_TRUE(options->focusRectShown());
    // Shutting takes one step fewer than opening, so it does not retrace the same positions; only
    // the count and the final place are checked.
    EXPECT_EQ(slide().size(), 17u);
    EXPECT_EQ(options->y(), 232);
}

TEST_F(MainWindowTest, TabReachesOnlyTheControlsTheUserCanSee) {
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    // Key events go to the focus widget, and there is one only while the program's window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    // The focus widgets met in one round of Tabs from the card table.
    const auto tabRound = [&] {
        std::vector<QWidget*> met;
        control<CardTable>(*window, "lv1")->setFocus(Qt::TabFocusReason);
        // Each Tab is sent to whichever widget has the focus at that moment. The chain wraps
        // round, so presses beyond a full round only meet the same widgets again.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            met.push_back(QApplication::focusWidget());
        }
        return met;
    };
    const auto meets = [](const std::vector<QWidget*>& met, const QWidget* widget) {
        return std::find(met.begin(), met.end(), widget) != met.end();
    };

    // Shut, the filter lies behind the details panel and only its title shows; the closed drop
    // list is 0 pixels high.
    std::vector<QWidget*> met = tabRound();
    for (const QWidget* widget : met)
        EXPECT_TRUE(!options->isAncestorOf(widget) || widget == options->lopt());
    EXPECT_TRUE(meets(met, options->lopt()));
    EXPECT_FALSE(meets(met, control<DetailsPanel>(*window, "Panel1")->lbd()));
    EXPECT_TRUE(meets(met, control<DetailsPanel>(*window, "Panel1")->Edit1()));
    EXPECT_TRUE(meets(met, control<QCheckBox>(*window, "cbontop")));

    // The same call opens and later shuts the panel, since a click on the title switches between
    // the two.
    slideToEnd(*options);
    met = tabRound();
    EXPECT_TRUE(meets(met, options->Edit2()));
    EXPECT_TRUE(meets(met, options->bapply()));

    slideToEnd(*options);
    met = tabRound();
    // Shutting must take the filter's controls out of the Tab order again, not just leave them out
    // at the start.
    EXPECT_FALSE(meets(met, options->Edit2()));
}

struct TitleKeyCase {
    const char* name;
    Qt::Key key;
};

class OptionsTitleKey : public MainWindowTest,
                        public ::testing::WithParamInterface<TitleKeyCase> {};

// The title takes the focus with the look a mouse over it gives, and its key opens the panel.
TEST_P(OptionsTitleKey, OpensThePanel) {
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    options->lopt()->setFocus(Qt::TabFocusReason);
    // No mouse is over the title here, so the frame can only come from the focus.
    EXPECT_TRUE(options->hoverFrameShown());
    QTest::keyClick(options->lopt(), GetParam().key);
    ASSERT_TRUE(options->Timer4().isActive());
    // This clicks the title again while the slide started by the key is still running. The panel
    // nevertheless ends open at 88, so the second click does not turn it back.
    slideToEnd(*options);
    EXPECT_EQ(options->y(), 88);
    options->Edit2()->setFocus(Qt::TabFocusReason);
    // The frame must go with the focus, even though the panel stays open.
    EXPECT_FALSE(options->hoverFrameShown());
}

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter, so each
// needs its own case.
INSTANTIATE_TEST_SUITE_P(Keys, OptionsTitleKey,
                         ::testing::Values(TitleKeyCase{"Return", Qt::Key_Return},
                                           TitleKeyCase{"Enter", Qt::Key_Enter},
                                           TitleKeyCase{"Space", Qt::Key_Space}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The card text's box has no frame of its own: with the focus it shows a dotted one.
TEST_F(MainWindowTest, CardTextBoxMarksItsFocus) {
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QScrollArea* box = control<DetailsPanel>(*window, "Panel1")->ScrollBox1();
    const QColor ink = box->palette().color(QPalette::WindowText);
    const auto marked = [&] {
        // Grabs through the window, with the box's corner mapped into window coordinates, so the
        // picture holds what the user would see at that place.
        const QImage shown =
            window->grab(QRect(box->mapTo(window, QPoint(0, 0)), box->size())).toImage();
        // Dots down the left edge, a third of its pixels at least.
        int dots = 0;
        for (int y = 0; y < shown.height(); ++y) dots += QColor(shown.pixel(0, y)) == ink ? 1 : 0;
        // Multiplying by 3 avoids the rounding of a division: at a height of 100, 34 dots are
        // enough and 33 are not.
        return dots * 3 >= shown.height();
    };
    // Checked before the focus arrives, so the ink counted later cannot be something the box draws
    // there anyway.
    EXPECT_FALSE(marked());
    box->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(marked());
    control<DetailsPanel>(*window, "Panel1")->Edit1()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(marked());
}

TEST_F(MainWindowTest, TitleUnderlinesWhilePressed) {
    auto window = makeWindow();
    window->show();
    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    // Press and release are sent apart so that the font can be read in between; mouseClick would
    // send both at once.
    QTest::mousePress(options->lopt(), Qt::LeftButton);
    EXPECT_TRUE(options->lopt()->font().underline());
    QTest::mouseRelease(options->lopt(), Qt::LeftButton);
    EXPECT_FALSE(options->lopt()->font().underline());
}

struct FilterCase {
    const char* name;
    // Item of RadioGroup1: 0 colour, 1 mana cost, 2 type, 3 rarity, 4 edition.
    int field;
    // Item of RadioGroup2: 0 matches the beginning of the field, 1 matches anywhere in it.
    int match;
    // Item of rg3, which joins the parts of the text that stand between @ signs: 0 for and, 1 for
    // or.
    int andOr;
    const char* text;
    std::vector<std::string> kept;
};

class MainWindowFilter : public MainWindowTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(MainWindowFilter, KeepsTheMatchingCardsInOrder) {
    const FilterCase& c = GetParam();
    auto window = makeWindow();
    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    // Changing these controls does not filter by itself; bapplyClick reads them all together, so
    // they must be set before it.
    options->RadioGroup1()->setItemIndex(c.field);
    options->RadioGroup2()->setItemIndex(c.match);
    options->rg3()->setItemIndex(c.andOr);
    options->Edit2()->setText(QString::fromUtf8(c.text));
    window->bapplyClick();
    EXPECT_EQ(shownNames(*window), c.kept);
    // A run that completes puts the progress bar back to 0; one that stops on an error does not.
    EXPECT_EQ(options->pgb1()->value(), 0);
}

// "bl" keeps both Black and Blue cards, as each begins with it. "red@green" becomes two parts:
// with or, a card of either colour stays, but with and nothing does, because each card here has
// one colour. "rr" finds 2RR regardless of case. "bl@" with and keeps nothing, though "bl" alone
// keeps three cards.
INSTANTIATE_TEST_SUITE_P(
    Examples, MainWindowFilter,
    ::testing::Values(
        FilterCase{
            "ColourBeginsWithBl", 0, 0, 0, "bl", {"Shade Hunter", "Blue Shell", "Marsh Shadow"}},
        FilterCase{"RedOrGreen", 0, 1, 1, "red@green", {"Ash Wolf", "Ash Wolf", "Fire Shard"}},
        FilterCase{"RedAndGreen", 0, 1, 0, "red@green", {}},
        FilterCase{"ManaContainsRR", 1, 1, 0, "rr", {"Fire Shard"}},
        FilterCase{"RarityU", 3, 0, 0, "u", {"Amber Knight", "Ash Wolf", "Blue Shell"}},
        FilterCase{"TrailingAtWithAnd", 0, 0, 0, "bl@", {}},
        FilterCase{"EditionBeta",
                   4,
                   0,
                   0,
                   "BETA",
                   {"Ash Wolf", "Fire Shard", "Blue Shell", "Marsh Shadow"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainWindowTest, HeldEnterFiltersOnceWhenLetGo) {
    auto window = makeWindow();
    window->show();
    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    // The radio groups are left at their start items, which filter by colour.
    options->Edit2()->setText(QStringLiteral("black"));
    const std::vector<std::string> all = shownNames(*window);
    // Auto-repeat sends a release with every repeated press while the key is held.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(options->Edit2(), &repeated);
    EXPECT_EQ(shownNames(*window), all);
    // Filtering hangs on the release, so no press has to be sent first.
    QTest::keyRelease(options->Edit2(), Qt::Key_Return);
    EXPECT_EQ(shownNames(*window), (std::vector<std::string>{"Shade Hunter", "Marsh Shadow"}));
}

TEST_F(MainWindowTest, FiltersStackAndDefaultBringsAllBack) {
    auto window = makeWindow();
    window->show();
    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    options->Edit2()->setText(QStringLiteral("black"));
    QTest::keyClick(options->Edit2(), Qt::Key_Return);  // Enter applies
    EXPECT_EQ(shownNames(*window), (std::vector<std::string>{"Shade Hunter", "Marsh Shadow"}));
    // After a filter the first card kept becomes the current one.
    EXPECT_EQ(currentName(*window), "Shade Hunter");
    window->Timer3Timer();
    EXPECT_EQ(window->windowTitle(), mainTitle(2));

    // The label acts for the checkbox beside it. With the box ticked, the next filter works on the
    // cards now shown and not on the whole catalogue.
    QTest::mouseClick(options->Label16(), Qt::LeftButton);
    EXPECT_TRUE(options->cb1()->isChecked());
    options->RadioGroup1()->setItemIndex(1);
    // Of the two black cards only Marsh Shadow, 1B, has a cost beginning with 1; Shade Hunter
    // costs 2BB. Over the whole catalogue Amber Knight and Blue Shell would stay too, so a single
    // card proves that the filters stack.
    options->Edit2()->setText(QStringLiteral("1"));
    window->bapplyClick();
    EXPECT_EQ(shownNames(*window), (std::vector<std::string>{"Marsh Shadow"}));
    // A single card to filter: an ordinary bar, at rest at 0 after the run, not a busy one.
    window->bapplyClick();
    EXPECT_EQ(shownNames(*window), (std::vector<std::string>{"Marsh Shadow"}));
    // Qt draws a progress bar as busy when its minimum and maximum are both 0, which is what a
    // range counted from 0 to the last index would give for one card.
    EXPECT_LT(options->pgb1()->minimum(), options->pgb1()->maximum());
    EXPECT_EQ(options->pgb1()->value(), 0);

    // An empty text changes nothing, not even with the box unticked.
    options->cb1()->setChecked(false);
    options->Edit2()->clear();
    window->bapplyClick();
    EXPECT_EQ(window->lv1().count(), 1u);

    // Undoes both stacked filters at once, taking the list from one card back to eight.
    window->bdefClick();
    EXPECT_EQ(window->lv1().count(), 8u);
    EXPECT_EQ(options->Edit2()->text(), QStringLiteral(""));
}

TEST_F(MainWindowTest, FilterStopsAtACardWithoutTheField) {
    // The card has a name and a colour only, so it lacks the edition that the filter below looks
    // at. Its file loads last, which puts it at row 8, after cards that do match.
    m_folder.writeFile("Gamma.tsp", "Card Name:\tBroken\r\nCard Color:\tRed\r\n");
    auto window = makeWindow();
    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    options->RadioGroup1()->setItemIndex(4);  // Edition
    options->Edit2()->setText(QStringLiteral("beta"));
    window->bapplyClick();
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Error"));
    EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QStringLiteral("Broken")));
    // The Beta cards matched before the error are not shown as a partial result: the list keeps
    // all nine.
    EXPECT_EQ(window->lv1().count(), 9u);
    // The bar stays where the run stopped and is not put back to 0.
    EXPECT_GT(options->pgb1()->value(), 0);
}

// A UTF-8 spoiler file beside the Windows-1252 ones: the table, the details, the search and the
// filter keep every character and ignore case for every letter.
TEST_F(MainWindowTest, Utf8CatalogueKeepsEveryCharacter) {
    // Copied before makeWindow, which reads the folder while building the windows. The file's four
    // cards follow Alpha and Beta as rows 8 to 11.
    QFile::copy(QStringLiteral(TESSAR_TEST_DATA "/utf8/Frostmark.tsp"),
                QString::fromStdString((m_folder.path() / "Frostmark.tsp").string()));
    auto window = makeWindow();
    window->show();
    const QAbstractItemModel* model = control<CardTable>(*window, "lv1")->model();
    // A failed copy would leave eight rows and end the test here, before the rows below are read.
    ASSERT_EQ(model->rowCount(), 12);
    EXPECT_EQ(model->index(8, 0).data().toString(), QStringLiteral("Страж Камня"));
    EXPECT_EQ(model->index(8, 6).data().toString(), QStringLiteral("“Камень помнит.”"));
    EXPECT_EQ(model->index(11, 0).data().toString(), QStringLiteral("龍の巣"));

    DetailsPanel* details = control<DetailsPanel>(*window, "Panel1");
    // The word searched for is the second one in the card's name, so matching only the beginning
    // would not find it.
    details->rg1()->setItemIndex(1);
    window->rg1Click();
    details->Edit1()->setText(QStringLiteral("КАМНЯ"));
    EXPECT_EQ(details->lbdModel()->rowCount(), 1);
    EXPECT_EQ(currentName(*window), "Страж Камня");
    EXPECT_EQ(details->valueLabel(5)->text(),
              QStringLiteral("Trample\nСтраж Камня gets +1/+1 while you control a forest."));
    EXPECT_EQ(details->valueLabel(7)->text(), QStringLiteral("Renée Caron"));
    // Here the typed first letter is small and the name's is a capital, the rest the other way
    // round, so case must be ignored in both directions and beyond Latin letters.
    details->Edit1()->setText(QStringLiteral("ωMEGA"));
    EXPECT_EQ(currentName(*window), "Ωmega Sprite");

    OptionsPanel* options = control<OptionsPanel>(*window, "Panel2");
    options->RadioGroup1()->setItemIndex(2);  // Type
    options->RadioGroup2()->setItemIndex(1);  // In the text
    // The text splits at @ into "— 龍" and "σPRITE", and each part is sought anywhere in the type.
    // With or, one of them is enough, so the two cards can be kept for different parts.
    options->Edit2()->setText(QStringLiteral("— 龍@σPRITE"));
    options->rg3()->setItemIndex(1);  // or
    window->bapplyClick();
    EXPECT_EQ(shownNames(*window), (std::vector<std::string>{"Ωmega Sprite", "龍の巣"}));
}

}  // namespace
}  // namespace tessar
