/*
 * Writes a two-edition catalogue to disk, builds the program's windows over it, and gives tests
 * short ways to click rows, add cards and read names or captions back. SetUp only prepares the
 * files, so a test must call makeWindows before using m_forms, m_main, m_userf or the helpers that
 * go through them. Cards reach the deck through the main window's own button, so both windows take
 * part in what a test sees.
 */
#pragma once
// The main window and the Deck Creator over a small catalogue, for the deck tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/card_table.h"
#include "platform/widgets/flat_button.h"
#include "program_folder.h"
#include "support/find_control.h"
#include "support/scripted_dialogs.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/main/main.h"
#include "ui/shared_state.h"

namespace tessar::test {

// Rows of the main window's table after loading.
enum CatalogueRow : std::size_t {
    // Values follow the order SetUp writes the cards: Alpha takes 0 to 3, Beta 4 to 6. Adding or
    // moving a card there shifts them.
    kZombie,
    kAngel,
    kRiverToadAlpha,
    kEmberFox,
    kLowerAngel,
    kRiverToadBeta,
    kStoneWall,
};

class DeckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Alpha has an edition bitmap, Beta has none.
        m_folder.writeSpoiler("Alpha.tsp", {{"Zombie", "Black", "1B", "Summon Zombie"},
                                            {"Angel", "White", "3W", "Summon Angel", "R"},
                                            {"River Toad", "Green", "G", "Summon Toad"},
                                            {"Ember Fox", "Red", "1R", "Summon Fox", "U"}});
        // A name alone does not identify a card here: "angel" differs from Alpha's "Angel" only in
        // case, and River Toad repeats with another colour.
        m_folder.writeSpoiler("Beta.tsp", {{"angel", "White", "W", "Instant"},
                                           {"River Toad", "Blue", "U", "Summon Toad"},
                                           {"Stone Wall", "Colorless", "2", "Artifact"}});
        QImage bitmap(16, 16, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        bitmap.save(filePath(QStringLiteral("Alpha.bmp")), "BMP");
    }

    // A second call builds the new windows before the old set is destroyed, then points m_main and
    // m_userf at the new ones.
    void makeWindows(const std::filesystem::path& commandLineDeck = {}) {
        m_forms = std::make_unique<ProgramForms>(FormsSetup{
            m_dialogs, m_folder.path(), "/usr/bin/tessar-reader", commandLineDeck, folderPath()});
        m_main = &m_forms->tessarf();
        m_userf = &m_forms->userf();
    }

    SharedState& shared() const { return m_forms->shared(); }

    QString folderPath() const { return QString::fromStdString(m_folder.path().string()); }
    QString filePath(const QString& name) const { return folderPath() + u'/' + name; }

    QByteArray fileBytes(const QString& name) const {
        QFile file(filePath(name));
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Puts catalogue cards into the deck through the main window's "Add card".
    void addFromCatalogue(std::initializer_list<std::size_t> rows) {
        for (const std::size_t row : rows) {
            m_main->showCardAt(row);
            m_main->baddClick();
        }
    }

    std::vector<std::string> deckNames() const {
        std::vector<std::string> names;
        for (const Card* card : m_userf->deck()) names.emplace_back(card->name());
        return names;
    }

    std::string mainCurrentName() const {
        const CardPtr card = m_main->currentCard();
        return card ? std::string(card->name()) : std::string("<none>");
    }

    static void clickRow(CardTable* table, int row) {
        // visualRect is in viewport coordinates, so the click goes to the viewport; the row must
        // be scrolled into view.
        const QRect place = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, place.center());
    }

    // True once the window is the active one; the platform reports activation a little later.
    static bool becomesActive(const QWidget* window) {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 2000);
    }

    QString caption() {
        // Runs the timer's handler by hand, so the caption does not depend on the timer having
        // fired.
        m_userf->Timer1Timer();
        return m_userf->windowTitle();
    }

    ProgramFolder m_folder;
    ScriptedDialogs m_dialogs;
    // Declared after the folder and dialogs it was given, so it is destroyed before them.
    std::unique_ptr<ProgramForms> m_forms;
    Ttessarf* m_main = nullptr;
    Tuserf* m_userf = nullptr;
};

}  // namespace tessar::test
