#pragma once
// The main window: the card table, the details and search panel, the options panel with the
// filter, the Deck Creator panel and the program panel.

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <future>
#include <memory>

#include "core/catalogue/card.h"
#include "core/main/card_filter.h"
#include "core/main/name_search.h"

class QMenu;

namespace tessar {

class CardTable;
class CatalogueIndex;
class CatalogueLoading;
class CardTableModel;
class Dialogs;
class DetailsPanel;
class EditionIconList;
class LetteringGlowCorner;
class OptionsPanel;
class ScreenOverlay;
class TFlatButton;
struct Forms;

class Ttessarf : public QWidget {
    Q_OBJECT
public:
    // Creating the window registers the deck file type and paints the loading screen while
    // `loading` reads the catalogue folder; takeCatalogue() then waits for the catalogue.
    // `commandLineDeck` is the first program argument, or empty.
    Ttessarf(const Forms& forms, Dialogs& dialogs, CatalogueLoading& loading,
             std::filesystem::path catalogueFolder, std::filesystem::path executablePath,
             std::filesystem::path commandLineDeck = {}, QWidget* parent = nullptr);
    ~Ttessarf() override;

    // The rest of creating the window, once the other windows are made: waits for the
    // catalogue, puts it in the table, clears the loading screen and reports what went wrong.
    void takeCatalogue();

    // The shown list, the whole catalogue and the edition icons, which the other windows use.
    const CardList& lv1() const { return m_lv1; }
    const CardList& lidef() const { return m_lidef; }
    // The catalogue's names for the deck look-up, made once on a thread after loading: the
    // first call waits for them. Throws what making them threw.
    const CatalogueIndex& catalogueNames() const { return *m_names.get(); }
    // The catalogue's filter keys, made on a thread after loading: the first call waits for
    // them; null before loading or when there was no room for them. The filter does not wait:
    // until they are made it reads the fields themselves.
    const FilterKeys* filterKeys() const {
        return m_filterKeys.valid() ? m_filterKeys.get().get() : nullptr;
    }
    const EditionIconList& iml1() const { return *m_iml1; }

    // The current card: the focused row of the card table, or null.
    CardPtr currentCard() const;
    // Focuses, selects and scrolls to a row, then shows it in the details panel.
    void showCardAt(std::size_t row);
    void bringToFront();
    // The card table's column width, which the Deck Creator's list copies.
    int columnWidth(int column) const;

    // The Deck Creator panel: the deck's card count and the On top box for the Deck Creator,
    // set by the Deck Creator.
    void showDeckCount(const QString& text);
    void setDeckOnTopBox(bool on);

    // Handlers, public so the other windows and the tests can drive them.
    void lv1Click();
    void Timer3Timer();
    void Edit1Change();
    void rg1Click();
    void lbdClick(int row);
    void bapplyClick();
    void bdefClick();
    void bshowClick();
    void baddClick();
    void AddCardtoDeckCreator1Click();
    void cbontopClick();
    void cbontClick();
    void bstatClick();
    void baboutClick();
    void bexClick();

signals:
    // The window has closed for good; the program ends with it.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void buildDeckPanel();
    void buildProgramPanel();
    void replaceShownCards(const CardList& cards);
    void reportError(const QString& text);

    const Forms& m_forms;
    Dialogs& m_dialogs;
    std::filesystem::path m_folder;
    std::filesystem::path m_executablePath;
    std::filesystem::path m_commandLineDeck;
    // Reading the spoiler files while the windows are built; null once taken. The deck type is
    // registered on a thread meanwhile too, and its outcome told in FormCreate.
    CatalogueLoading* m_loading;
    std::future<void> m_registration;
    std::unique_ptr<ScreenOverlay> m_overlay;
    bool m_shown = false;

    CardList m_lv1;
    // Not changed after loading: the name index is made from it on a thread.
    CardList m_lidef;
    std::shared_future<std::shared_ptr<const CatalogueIndex>> m_names;
    std::shared_future<std::shared_ptr<const FilterKeys>> m_filterKeys;
    std::unique_ptr<EditionIconList> m_iml1;
    NameSearch m_search;
    CardFilter m_filter;

    CardTable* m_table = nullptr;
    CardTableModel* m_model = nullptr;
    OptionsPanel* m_options = nullptr;
    DetailsPanel* m_details = nullptr;
    QWidget* m_panel3 = nullptr;
    QWidget* m_panel4 = nullptr;
    QLabel* m_lcards = nullptr;
    QCheckBox* m_cbontop = nullptr;
    TFlatButton* m_bshow = nullptr;
    TFlatButton* m_badd = nullptr;
    QMenu* m_pm1 = nullptr;
    LetteringGlowCorner* m_glow = nullptr;
    QCheckBox* m_cbont = nullptr;
    TFlatButton* m_bstat = nullptr;
    TFlatButton* m_babout = nullptr;
    TFlatButton* m_bex = nullptr;
    QTimer m_timer3;
};

}  // namespace tessar
