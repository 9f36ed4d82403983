// Deck files: saving, loading, their failures, and the deck named on the command line.

#include <sys/stat.h>

#include <QDir>
#include <QLabel>

#include "platform/widgets/radio_group.h"
#include "test_deck_windows.h"
#include "ui/main/options_panel.h"
#include "write_failure.h"

namespace tessar {
namespace {

using namespace test;

// Drives saving and loading through the real buttons and handlers while m_dialogs stands in for
// the user. A test queues the answers first (answerNext for a question, chooseFileNext for a file
// dialog), then clicks, then checks the file bytes, the state in shared(), the captions and the
// record of dialogs shown. That record grows until clear(), so a test with several steps clears it
// before counting again.
class DeckFileTest : public DeckTest {
protected:
    // QFile::copy does not overwrite, so the name must be new in the test's folder.
    void copyFixture(const QString& fixture, const QString& name) const {
        QFile::copy(QStringLiteral(TESSAR_TEST_DATA "/") + fixture, filePath(name));
    }

    // The choice has to be queued before the click, because QTest::mouseClick runs the button's
    // handler before it returns.
    void save(const QString& name) {
        m_dialogs.chooseFileNext(filePath(name));
        QTest::mouseClick(control<TFlatButton>(*m_userf, "bsave"), Qt::LeftButton);
    }

    // When the deck is modified, the test must also queue answerNext(true) before calling this, or
    // the load never gets as far as the file dialog.
    void load(const QString& name) {
        m_dialogs.chooseFileNext(filePath(name));
        QTest::mouseClick(control<TFlatButton>(*m_userf, "bload"), Qt::LeftButton);
    }

    // Gives the kinds in the order shown since the last clear(), so one comparison proves both
    // which dialogs appeared and that no others did.
    QStringList shownKinds() const {
        QStringList kinds;
        for (const auto& shown : m_dialogs.shown()) kinds << shown.kind;
        return kinds;
    }
};

// The cards go in as River Toad, Ember Fox, River Toad, but the file lists them sorted by name,
// one line per copy. The two River Toad editions give identical lines, since only the name is
// written.
TEST_F(DeckFileTest, SaveWritesEachNameWithCrLfAndNamesTheDeck) {
    makeWindows();
    addFromCatalogue({kRiverToadAlpha, kEmberFox, kRiverToadBeta});
    // The name is given without a suffix; the checks below expect burn.tsd on disk but plain
    // "burn" as the deck name.
    save(QStringLiteral("burn"));

    EXPECT_EQ(fileBytes(QStringLiteral("burn.tsd")), "Ember Fox\r\nRiver Toad\r\nRiver Toad\r\n");
    EXPECT_FALSE(shared().DeckModified);
    EXPECT_EQ(shared().DeckName, "burn");
    EXPECT_EQ(caption(),
              QStringLiteral("Deck Creator. Total cards in the list: 3. Deck name: burn"));
    // An assertion that stops the test, since the lines below index the first record.
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    const Dialogs::FileDialogSpec& dialog = m_dialogs.shown()[0].spec;
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Save"));
    EXPECT_EQ(dialog.title, QStringLiteral("Save deck as"));
    EXPECT_EQ(dialog.filterName, QStringLiteral("Tessar Reader's decks"));
    EXPECT_EQ(dialog.pattern, QStringLiteral("*.tsd"));
    EXPECT_EQ(dialog.defaultSuffix, QStringLiteral("tsd"));
    EXPECT_EQ(dialog.folder, folderPath() + u'/');
    EXPECT_TRUE(dialog.confirmOverwrite);
    // Nothing has been chosen yet, so the dialog has no name to offer.
    EXPECT_EQ(dialog.fileName, QStringLiteral(""));

    // The dialog offers the last name chosen; a cancelled save changes nothing.
    addFromCatalogue({kZombie});
    // An empty optional plays the part of Cancel.
    m_dialogs.chooseFileNext(std::nullopt);
    m_userf->bsaveClick();
    // The offered name is the full path with the suffix added, not the bare "burn" that was
    // chosen.
    EXPECT_EQ(m_dialogs.shown().back().spec.fileName, filePath(QStringLiteral("burn.tsd")));
    EXPECT_TRUE(shared().DeckModified);
    EXPECT_EQ(fileBytes(QStringLiteral("burn.tsd")), "Ember Fox\r\nRiver Toad\r\nRiver Toad\r\n");
}

TEST_F(DeckFileTest, EmptyDeckGivesAnEmptyFileAndLoadsBackEmpty) {
    makeWindows();
    save(QStringLiteral("nothing.tsd"));
    EXPECT_EQ(fileBytes(QStringLiteral("nothing.tsd")), "");
    // Shows that the empty bytes above come from a file that exists.
    EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("nothing.tsd"))));

    // The save already set this name; clearing it means "nothing" can only come back through the
    // load.
    shared().DeckName.clear();
    load(QStringLiteral("nothing.tsd"));
    EXPECT_TRUE(m_userf->deck().empty());
    EXPECT_EQ(shared().DeckName, "nothing");
}

TEST_F(DeckFileTest, LoadFindsEachLineInTheWholeCatalogueAndSkipsTheRest) {
    makeWindows();
    // A filter leaves only Zombie shown: loading looks in the whole catalogue.
    OptionsPanel* options = control<OptionsPanel>(*m_main, "Panel2");
    options->RadioGroup1()->setItemIndex(0);  // colour
    options->RadioGroup2()->setItemIndex(0);  // begins with
    options->Edit2()->setText(QStringLiteral("black"));
    m_main->bapplyClick();
    // If the filter did not hide the other cards, finding them later would prove nothing about
    // where the load looks.
    ASSERT_EQ(m_main->lv1().count(), 1u);
    copyFixture(QStringLiteral("deck_odd_lines.tsd"), QStringLiteral("odd.tsd"));
    load(QStringLiteral("odd.tsd"));

    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Ember Fox", "River Toad", "Zombie"}));
    // Of two editions the first loaded wins.
    EXPECT_EQ(m_userf->deck().at(1).field(9), "Alpha");
    EXPECT_FALSE(shared().DeckModified);
    EXPECT_EQ(shared().DeckName, "odd");
    // Lines that match no card are skipped silently: neither a warning nor an error follows the
    // Open dialog.
    EXPECT_EQ(shownKinds(), QStringList{QStringLiteral("Open")});
    const Dialogs::FileDialogSpec& dialog = m_dialogs.shown()[0].spec;
    EXPECT_EQ(dialog.title, QStringLiteral("Load deck"));
    EXPECT_EQ(dialog.filterName, QStringLiteral("Tessar Reader's decks"));
    EXPECT_EQ(dialog.pattern, QStringLiteral("*.tsd"));
    EXPECT_EQ(dialog.folder, folderPath() + u'/');
    EXPECT_FALSE(dialog.confirmOverwrite);
}

// The file keeps names only, so a round trip preserves how many cards there are but not which of
// several same-named cards each one was.
TEST_F(DeckFileTest, SavedDeckLoadsBackAsTheCataloguesFirstCardsOfThoseNames) {
    makeWindows();
    addFromCatalogue({kZombie, kLowerAngel, kAngel, kRiverToadBeta, kAngel});
    save(QStringLiteral("round.tsd"));
    // Emptying the deck makes sure the names checked below come from the file. The yes queued next
    // is for the question about unsaved changes.
    m_userf->bclearClick();
    m_dialogs.answerNext(true);
    load(QStringLiteral("round.tsd"));
    // Names are looked up whatever their case, so angel comes back as the first Angel.
    EXPECT_EQ(deckNames(),
              (std::vector<std::string>{"Angel", "Angel", "Angel", "River Toad", "Zombie"}));
    // The River Toad comes back as the catalogue's first one, not the saved Beta copy.
    EXPECT_EQ(m_userf->deck().at(4).field(9), "Alpha");
}

TEST_F(DeckFileTest, LoadOverAChangedDeckAsksFirst) {
    makeWindows();
    copyFixture(QStringLiteral("deck_odd_lines.tsd"), QStringLiteral("odd.tsd"));
    addFromCatalogue({kStoneWall});
    shared().DeckName = "mine";

    // No: nothing changes and no dialog opens.
    m_dialogs.answerNext(false);
    // Clicked directly instead of through load(), which would queue a file choice that this
    // refused load never takes.
    QTest::mouseClick(control<TFlatButton>(*m_userf, "bload"), Qt::LeftButton);
    EXPECT_EQ(shownKinds(), QStringList{QStringLiteral("Warning")});
    EXPECT_EQ(m_dialogs.shown()[0].text,
              QStringLiteral("Deck in has been modified and not saved! Load the deck anyway?"));
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Stone Wall"}));
    EXPECT_EQ(shared().DeckName, "mine");
    EXPECT_TRUE(shared().DeckModified);

    // Yes, then Cancel in the dialog: still nothing changes.
    m_dialogs.clear();
    m_dialogs.answerNext(true);
    // The question comes before the file dialog, so each answer is queued for its own dialog;
    // cancelling the second must undo nothing, as nothing has been replaced yet.
    m_dialogs.chooseFileNext(std::nullopt);
    m_userf->bloadClick();
    EXPECT_EQ(shownKinds(), (QStringList{QStringLiteral("Warning"), QStringLiteral("Open")}));
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Stone Wall"}));
    EXPECT_TRUE(shared().DeckModified);

    // Yes and a file: the deck is replaced and the dialog keeps the name for next time.
    m_dialogs.clear();
    m_dialogs.answerNext(true);
    load(QStringLiteral("odd.tsd"));
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Ember Fox", "River Toad", "Zombie"}));
    EXPECT_EQ(shared().DeckName, "odd");
    EXPECT_FALSE(shared().DeckModified);

    // An unchanged deck loads without the question.
    m_dialogs.clear();
    // No yes is queued here, because the load just above left the deck unmodified.
    m_dialogs.chooseFileNext(std::nullopt);
    m_userf->bloadClick();
    EXPECT_EQ(shownKinds(), QStringList{QStringLiteral("Open")});
    EXPECT_EQ(m_dialogs.shown()[0].spec.fileName, filePath(QStringLiteral("odd.tsd")));
}

// Adds a kind of write failure as the test parameter while keeping the fixture's windows and
// helpers.
class DeckSaveFailureTest : public DeckFileTest,
                            public ::testing::WithParamInterface<WriteFailure> {};

// The kernel refuses the write: the old file, the modified flag and the deck name stay.
TEST_P(DeckSaveFailureTest, KeepsTheOldFileAndTheFlagsAndGivesTheReason) {
    FailingFolder folder(GetParam());
    // Where the machine cannot produce this failure, the test is skipped rather than failed.
    if (const std::string why = folder.unavailable(); !why.empty()) GTEST_SKIP() << why;
    makeWindows();
    const QString path = folder.filePath(QStringLiteral("burn.tsd"));
    addFromCatalogue({kZombie});
    // This first save runs outside folder.run and must succeed, so there is an old file and a deck
    // name to protect. save() would not do, as it builds its path in the fixture's own folder.
    m_dialogs.chooseFileNext(path);
    m_userf->bsaveClick();
    ASSERT_EQ(shared().DeckName, "burn");
    addFromCatalogue({kAngel, kEmberFox});
    ASSERT_TRUE(shared().DeckModified);

    m_dialogs.clear();
    // Only the second save happens under the failure. It would have written three names over the
    // one already there.
    folder.run([&] {
        m_dialogs.chooseFileNext(path);
        QTest::mouseClick(control<TFlatButton>(*m_userf, "bsave"), Qt::LeftButton);
        return std::string();
    });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Zombie\r\n");
    EXPECT_EQ(shownKinds(), (QStringList{QStringLiteral("Save"), QStringLiteral("Error")}));
    EXPECT_EQ(m_dialogs.shown()[1].text,
              QStringLiteral("Cannot save the deck as \"%1\": %2").arg(path, folder.reason()));
    EXPECT_TRUE(shared().DeckModified);
    EXPECT_EQ(shared().DeckName, "burn");
    // The caption leaves out the deck name while the deck is modified, even though DeckName still
    // holds "burn".
    EXPECT_EQ(caption(), QStringLiteral("Deck Creator. Total cards in the list: 3"));
    // No partial or temporary file may be left beside the old one.
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("burn.tsd")});
}

INSTANTIATE_TEST_SUITE_P(RealFailures, DeckSaveFailureTest,
                         ::testing::Values(WriteFailure::FullDisk), writeFailureName);

TEST_F(DeckFileTest, SaveIntoAMissingFolderIsReported) {
    makeWindows();
    addFromCatalogue({kZombie});
    // The folder "gone" is never created, so the save has nowhere to write. With no earlier save,
    // the deck name must stay empty.
    save(QStringLiteral("gone/burn.tsd"));
    EXPECT_EQ(shownKinds(), (QStringList{QStringLiteral("Save"), QStringLiteral("Error")}));
    EXPECT_TRUE(shared().DeckModified);
    EXPECT_EQ(shared().DeckName, "");
}

// Whatever is wrong with the file, the error names it and the deck stays as it was.
TEST_F(DeckFileTest, FileThatCannotBeReadIsReportedByNameAndTheDeckStays) {
    makeWindows();
    QDir(folderPath()).mkdir(QStringLiteral("folder.tsd"));
    // Opening a FIFO for reading normally waits for a writer, so a load that opened it without
    // checking its type would hang the test. encodeName turns the path into the bytes the system
    // call expects.
    ASSERT_EQ(::mkfifo(QFile::encodeName(filePath(QStringLiteral("fifo.tsd"))).constData(), 0600),
              0);
    {
        // The inner scope closes the file before any load looks at it.
        QFile huge(filePath(QStringLiteral("huge.tsd")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // 65 << 20 is 68,157,440 bytes, one megabyte over the limit of 67,108,864. Resizing sets
        // the length without the test writing that much data.
        ASSERT_TRUE(huge.resize(65 << 20));
    }
    struct Case {
        QString path;
        QString reason;
    };
    // /dev/zero is a device that supplies bytes without end, so its refusal must come from the
    // file type, not from reaching the end.
    const Case cases[] = {
        {filePath(QStringLiteral("missing.tsd")), QStringLiteral("File not found")},
        {filePath(QStringLiteral("folder.tsd")), QStringLiteral("it is not a regular file")},
        {filePath(QStringLiteral("fifo.tsd")), QStringLiteral("it is not a regular file")},
        {QStringLiteral("/dev/zero"), QStringLiteral("it is not a regular file")},
        {filePath(QStringLiteral("huge.tsd")),
         QStringLiteral("the file is larger than 64 MB, too large for a deck")},
    };
    addFromCatalogue({kZombie, kAngel});
    shared().DeckName = "mine";
    for (const Case& c : cases) {
        // Adds the path to any failure message, so the failing case can be told from the others.
        SCOPED_TRACE(c.path.toStdString());
        m_dialogs.clear();
        // A failed load leaves the deck modified, so every round is asked the question again and
        // needs its own yes.
        m_dialogs.answerNext(true);
        m_dialogs.chooseFileNext(c.path);
        QTest::mouseClick(control<TFlatButton>(*m_userf, "bload"), Qt::LeftButton);
        EXPECT_EQ(shownKinds(), (QStringList{QStringLiteral("Warning"), QStringLiteral("Open"),
                                             QStringLiteral("Error")}));
        // The two-argument arg() fills both places in one pass, so a percent sign in the path
        // would not be taken for a placeholder.
        EXPECT_EQ(m_dialogs.shown().back().text,
                  QStringLiteral("Cannot open the deck \"%1\": %2").arg(c.path, c.reason));
        EXPECT_EQ(deckNames(), (std::vector<std::string>{"Angel", "Zombie"}));
        EXPECT_EQ(shared().DeckName, "mine");
        EXPECT_TRUE(shared().DeckModified);
    }
}

// Deck names are file names: shown as the file manager shows them, whatever their bytes.
TEST_F(DeckFileTest, DeckNameIsTheFileNameAsTheFileSystemHasIt) {
    makeWindows();
    addFromCatalogue({kZombie});
    save(QStringLiteral("колода.tsd"));
    EXPECT_EQ(caption(),
              QStringLiteral("Deck Creator. Total cards in the list: 1. Deck name: колода"));
    // With the deck emptied, the Zombie and the caption checked below can only come from loading
    // the file back.
    m_userf->bclearClick();
    m_dialogs.answerNext(true);
    load(QStringLiteral("колода.tsd"));
    EXPECT_EQ(deckNames(), std::vector<std::string>{"Zombie"});
    EXPECT_EQ(caption(),
              QStringLiteral("Deck Creator. Total cards in the list: 1. Deck name: колода"));
}

TEST_F(DeckFileTest, CommandLineDeckLoadsWithoutQuestionOrDialogAndStaysOnTop) {
    // The file must be in place before makeWindows receives its path.
    copyFixture(QStringLiteral("deck_odd_lines.tsd"), QStringLiteral("burn.tsd"));
    makeWindows(m_folder.path() / "burn.tsd");
    m_main->show();

    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Ember Fox", "River Toad", "Zombie"}));
    // The request to open a deck at the start is used up once it has been handled.
    EXPECT_FALSE(shared().OpenDeckAtStart);
    EXPECT_FALSE(shared().DeckModified);
    EXPECT_TRUE(m_userf->isVisible());
    // Staying on top is held in four places that must agree: a check box in each window, the
    // shared flag and the window's own hint.
    EXPECT_TRUE(control<QCheckBox>(*m_userf, "cbontop")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*m_main, "cbontop")->isChecked());
    EXPECT_TRUE(shared().DeckOnTop);
    EXPECT_TRUE(m_userf->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(caption(),
              QStringLiteral("Deck Creator. Total cards in the list: 3. Deck name: burn"));
    EXPECT_EQ(control<QLabel>(*m_main, "lcards")->text(), QStringLiteral("3 cards"));

    // The load dialog offers that file next time.
    m_dialogs.chooseFileNext(std::nullopt);
    // The deck is unmodified, so the dialog opens without a question; cancelling it still records
    // the name it offered.
    m_userf->bloadClick();
    EXPECT_EQ(m_dialogs.shown().back().spec.fileName, filePath(QStringLiteral("burn.tsd")));
}

// The command line's bytes are the name on disk, also when they are not UTF-8.
TEST_F(DeckFileTest, CommandLineDeckWhoseNameIsNotUtf8Loads) {
    // The byte 0xE9 followed by "l" is not valid UTF-8, so a trip through QString could lose the
    // name. The path is therefore built and copied with std::filesystem, which keeps the bytes as
    // they are.
    const std::filesystem::path deck = m_folder.path() / "\xe9l\xe8ve.tsd";
    std::filesystem::copy_file(TESSAR_TEST_DATA "/deck_odd_lines.tsd", deck);
    makeWindows(deck);
    m_main->show();
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Ember Fox", "River Toad", "Zombie"}));
    // DeckName holds the raw bytes of the file name without its suffix, not a converted text.
    EXPECT_EQ(shared().DeckName, "\xe9l\xe8ve");
}

// A FIFO named on the command line would block the start until something wrote to it.
TEST_F(DeckFileTest, FifoOnTheCommandLineIsRefusedAtOnce) {
    // Nothing ever writes to this FIFO, so opening it for reading would leave the test waiting
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(filePath(QStringLiteral("fifo.tsd"))).constData(), 0600),
              0);
    makeWindows(m_folder.path() / "fifo.tsd");
    m_main->show();
    EXPECT_EQ(shownKinds(), QStringList{QStringLiteral("Error")});
    EXPECT_EQ(m_dialogs.shown()[0].text, QStringLiteral("Cannot open the deck \"") +
                                             filePath(QStringLiteral("fifo.tsd")) +
                                             QStringLiteral("\": it is not a regular file"));
    EXPECT_TRUE(m_main->isVisible());
    // The deck window appears at the start only when the deck was loaded; the main window opens
    // either way.
    EXPECT_FALSE(m_userf->isVisible());
}

TEST_F(DeckFileTest, MissingCommandLineDeckIsReportedAndTheProgramRunsOn) {
    makeWindows(m_folder.path() / "moved.tsd");
    m_main->show();
    EXPECT_EQ(shownKinds(), QStringList{QStringLiteral("Error")});
    EXPECT_EQ(m_dialogs.shown()[0].text, QStringLiteral("Cannot open the deck \"") +
                                             filePath(QStringLiteral("moved.tsd")) +
                                             QStringLiteral("\": File not found"));
    EXPECT_TRUE(m_userf->deck().empty());
    // The request is dropped after a failure too, so the missing file is not tried again.
    EXPECT_FALSE(shared().OpenDeckAtStart);
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_FALSE(m_userf->isVisible());
    EXPECT_FALSE(control<QCheckBox>(*m_main, "cbontop")->isChecked());

    // The next load asks through the dialog as usual.
    m_dialogs.clear();
    copyFixture(QStringLiteral("deck_odd_lines.tsd"), QStringLiteral("found.tsd"));
    // The failed start left the deck unmodified, so this load goes straight to the file dialog.
    load(QStringLiteral("found.tsd"));
    EXPECT_EQ(shownKinds(), QStringList{QStringLiteral("Open")});
    EXPECT_EQ(m_userf->deck().count(), 3u);
}

}  // namespace
}  // namespace tessar
