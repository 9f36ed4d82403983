// The scripted dialogs that stand in for message boxes and file dialogs in the tests.

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

namespace tessar {
namespace {

TEST(ScriptedDialogs, AnswersInQueueOrderThenNoAndRecordsEveryQuestion) {
    ScriptedDialogs dialogs;
    // Both kinds of question draw on the same queue: the warning takes the yes and the
    // confirmation the no. The third question finds the queue empty and gets no.
    dialogs.answerNext(true);
    dialogs.answerNext(false);
    EXPECT_TRUE(dialogs.askWarning(QStringLiteral("first")));
    EXPECT_FALSE(dialogs.askConfirm(QStringLiteral("second")));
    EXPECT_FALSE(dialogs.askWarning(QStringLiteral("unscripted")));
    dialogs.showError(QStringLiteral("broken"));

    const std::vector<ScriptedDialogs::Shown>& shown = dialogs.shown();
    // Three questions and the error, which takes no answer but is recorded in its turn. The check
    // must stop the test, as the lines below index up to 3.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, QStringLiteral("Warning"));
    EXPECT_EQ(shown[1].kind, QStringLiteral("Confirm"));
    EXPECT_EQ(shown[1].text, QStringLiteral("second"));
    EXPECT_EQ(shown[2].text, QStringLiteral("unscripted"));
    EXPECT_EQ(shown[3].kind, QStringLiteral("Error"));
    dialogs.clear();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(ScriptedDialogs, FileDialogsReturnTheScriptedChoiceAndCancelWhenUnscripted) {
    ScriptedDialogs dialogs;
    const Dialogs::FileDialogSpec spec{.title = QStringLiteral("Load deck"),
                                       .defaultSuffix = QStringLiteral("tsd")};
    // The name has no suffix although the spec gives a default one: opening returns it as
    // scripted, while saving would complete it.
    dialogs.chooseFileNext(QStringLiteral("/decks/missing"));
    // A scripted cancel uses up its place in the queue. The save that follows finds nothing queued
    // and is cancelled as well, yet all three dialogs are recorded.
    dialogs.chooseFileNext(std::nullopt);
    EXPECT_EQ(dialogs.openFileName(spec), QStringLiteral("/decks/missing"));
    EXPECT_EQ(dialogs.openFileName(spec), std::nullopt);
    EXPECT_EQ(dialogs.saveFileName(spec), std::nullopt);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[2].kind, QStringLiteral("Save"));
    EXPECT_EQ(dialogs.shown()[2].spec.title, QStringLiteral("Load deck"));
}

TEST(ScriptedDialogs, SaveAddsTheDefaultSuffixOnlyToANameWithout) {
    struct Case {
        QString chosen;
        QString suffix;
        QString result;
    };
    // Only a dot in the last part of the path counts as a suffix: "my.deck" stays as it is, while
    // "/my.decks/burn" becomes "/my.decks/burn.tsd". A suffix other than the default is kept, not
    // replaced.
    const Case cases[] = {
        {QStringLiteral("/decks/burn"), QStringLiteral("tsd"), QStringLiteral("/decks/burn.tsd")},
        {QStringLiteral("/decks/burn.tsd"), QStringLiteral("tsd"),
         QStringLiteral("/decks/burn.tsd")},
        {QStringLiteral("/decks/my.deck"), QStringLiteral("tsd"), QStringLiteral("/decks/my.deck")},
        {QStringLiteral("/my.decks/burn"), QStringLiteral("tsd"),
         QStringLiteral("/my.decks/burn.tsd")},
        {QStringLiteral("/decks/burn"), QStringLiteral(""), QStringLiteral("/decks/burn")},
    };
    for (const Case& c : cases) {
        // New dialogs for each case, so no choice left in the queue can answer the next one.
        ScriptedDialogs dialogs;
        dialogs.chooseFileNext(c.chosen);
        EXPECT_EQ(dialogs.saveFileName({.defaultSuffix = c.suffix}), c.result)
            << c.chosen.toStdString();
    }
}

}  // namespace
}  // namespace tessar
