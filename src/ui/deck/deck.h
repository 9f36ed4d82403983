#pragma once
// The Deck Creator: the deck in name order, its buttons and "On top" box, its caption and the
// main window's deck count, and the deck files.

#include <QAction>
#include <QCheckBox>
#include <QMargins>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "core/deck/deck_list.h"

namespace tessar {

class CardTable;
class CardTableModel;
class Dialogs;
class TFlatButton;
struct Forms;

class Tuserf : public QWidget {
    Q_OBJECT
public:
    // Created hidden, after the main window, whose card table and icons it takes.
    Tuserf(const Forms& forms, Dialogs& dialogs, QString deckFolder, QWidget* parent = nullptr);

    const CardList& deck() const { return m_deck.cards(); }
    // The card holding the deck list's focus mark, or none.
    CardPtr currentDeckCard() const;
    // Whether printed faces draw the mana cost as symbols ("Mana bitms").
    bool printsManaSymbols() const { return m_cbmana->isChecked(); }

    // Copies the card into the deck at its place in name order; a failure is dropped.
    void AddCardToDeck(const CardPtr& card);
    void baddClick();
    void bremClick();
    void bclearClick();
    void bhideClick();
    void ShowDeckCardInList();
    void Timer1Timer();
    void ApplyDeckOnTop();
    void bsaveClick();
    void bloadClick();
    // The analysis windows: Mana slots and Statistics with On top off while they are open,
    // Deck colors modally with On top left alone.
    void bmanaClick();
    void bstatClick();
    void bcolorClick();
    // Prints the deck through the preview with the two print options' states.
    void bprintClick();
    // The deck list's clipboard: the deck copied as count lines, a pasted list's cards added.
    void copyDeckList();
    void pasteDeckList();

    // Loads the deck file named on the command line and shows this window, kept on top.
    void openCommandLineDeck(const std::filesystem::path& argument);
    // The main window's close stops the caption timer.
    void stopTimer() { m_timer1.stop(); }
    // The main window's On top box for the Deck Creator changed: this window's box follows and
    // the window is kept above all others, or not, in its place; a hidden window stays hidden.
    void setOnTop(bool on);
    // An analysis window over this one closed: the On top box and state return to DeckOnTop.
    void restoreOnTop();
    // Shows the window, raises it and makes it the active window.
    void showInFront();
    // "Sample hand..." in the deck list's menu, and Ctrl+H: deals a hand of the deck.
    void SampleHand1Click();

signals:
    // The deck list's focus mark moved to another card, or left the list.
    void currentDeckCardChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The window manager's frame becomes known when it has framed the window.
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormResize();
    // Keeps the outer size, frame included, at the design size and never below it.
    void fitToFrame();
    void uslistKeyDown(int key);
    void bringToFront();
    // Switches On top off and applies it; returns DeckOnTop as it was before.
    bool switchOnTopOff();
    // False when the file could not be read; the error has been reported then.
    bool loadDeck();
    // Gives the focus mark back after the model forgot it, clamped to the last row.
    void refocus(int row);

    const Forms& m_forms;
    Dialogs& m_dialogs;
    QString m_folder;  // the dialogs' initial folder, with its trailing separator
    QString m_sd1FileName;
    // The deck last loaded, as the file system names it.
    std::filesystem::path m_od1File;

    DeckList m_deck;
    CardTable* m_uslist = nullptr;
    CardTableModel* m_model = nullptr;
    QWidget* m_panel1 = nullptr;
    TFlatButton* m_badd = nullptr;
    TFlatButton* m_brem = nullptr;
    TFlatButton* m_bsave = nullptr;
    TFlatButton* m_bload = nullptr;
    TFlatButton* m_bhide = nullptr;
    TFlatButton* m_bclear = nullptr;
    TFlatButton* m_bmana = nullptr;
    TFlatButton* m_bprint = nullptr;
    TFlatButton* m_bstat = nullptr;
    TFlatButton* m_bcolor = nullptr;
    QCheckBox* m_cbontop = nullptr;
    QCheckBox* m_cbmana = nullptr;
    QCheckBox* m_cbscale = nullptr;
    // The deck list's context menu is its actions, in the order added.
    QAction* m_copyDeckList = nullptr;
    QAction* m_pasteDeckList = nullptr;
    QAction* m_sampleHand1 = nullptr;
    QTimer m_timer1;
    QMargins m_frame;  // the window manager's frame around the window, once known
};

}  // namespace tessar
