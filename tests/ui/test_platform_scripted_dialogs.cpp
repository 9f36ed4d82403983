// The scripted dialogs that stand in for message boxes and file dialogs in the tests.

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

namespace tessar {
namespace {

TEST(ScriptedDialogs, AnswersInQueueOrderThenNoAndRecordsEveryQuestion) {
    ScriptedDialogs dialogs;
    dialogs.answerNext(true);
    dialogs.answerNext(false);
    EXPECT_TRUE(dialogs.askWarning("first"));
    EXPECT_FALSE(dialogs.askConfirm("second"));
    EXPECT_FALSE(dialogs.askWarning("unscripted"));
    dialogs.showError("broken");

    const std::vector<ScriptedDialogs::Shown>& shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, "Warning");
    EXPECT_EQ(shown[1].kind, "Confirm");
    EXPECT_EQ(shown[1].text, "second");
    EXPECT_EQ(shown[2].text, "unscripted");
    EXPECT_EQ(shown[3].kind, "Error");
    dialogs.clear();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(ScriptedDialogs, FileDialogsReturnTheScriptedChoiceAndCancelWhenUnscripted) {
    ScriptedDialogs dialogs;
    const Dialogs::FileDialogSpec spec{.title = "Load deck", .defaultSuffix = "tsd"};
    dialogs.chooseFileNext(QStringLiteral("/decks/missing"));
    dialogs.chooseFileNext(std::nullopt);
    EXPECT_EQ(dialogs.openFileName(spec), QStringLiteral("/decks/missing"));
    EXPECT_EQ(dialogs.openFileName(spec), std::nullopt);
    EXPECT_EQ(dialogs.saveFileName(spec), std::nullopt);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[2].kind, "Save");
    EXPECT_EQ(dialogs.shown()[2].spec.title, "Load deck");
}

TEST(ScriptedDialogs, SaveAddsTheDefaultSuffixOnlyToANameWithout) {
    struct Case {
        QString chosen;
        QString suffix;
        QString result;
    };
    const Case cases[] = {
        {"/decks/burn", "tsd", "/decks/burn.tsd"},
        {"/decks/burn.tsd", "tsd", "/decks/burn.tsd"},
        {"/decks/my.deck", "tsd", "/decks/my.deck"},
        {"/my.decks/burn", "tsd", "/my.decks/burn.tsd"},
        {"/decks/burn", "", "/decks/burn"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.chooseFileNext(c.chosen);
        EXPECT_EQ(dialogs.saveFileName({.defaultSuffix = c.suffix}), c.result)
            << c.chosen.toStdString();
    }
}

}  // namespace
}  // namespace tessar
