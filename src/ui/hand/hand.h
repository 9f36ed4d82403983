#pragma once
// The Sample hand window: a hand dealt from the Deck Creator's deck as printed card faces, its
// draws and mulligans, the opening hand's land odds and the selected deck card's odds by turn.

#include <QWidget>
#include <optional>
#include <vector>

#include "core/catalogue/card.h"
#include "core/hand/hand_layout.h"
#include "core/hand/sample_hand.h"

class QGridLayout;
class QLabel;
class QTableWidget;

namespace tessar {

class Dialogs;
class TFlatButton;
struct Forms;

class Thandf : public QWidget {
    Q_OBJECT
public:
    // Created hidden, after the Deck Creator.
    Thandf(const Forms& forms, Dialogs& dialogs);

    // Deals a hand from the Deck Creator's deck as it is now and shows the window above the
    // Deck Creator. An empty deck is told in a message box and opens nothing; a deck smaller
    // than the hand is dealt whole.
    void showDealing();

    void bdrawClick();
    // Deals again from the Deck Creator's deck as it is now, a hand of seven.
    void bnewClick();
    // Deals again from the same deck with one card fewer than the last deal, down to one.
    void bmullClick();
    void bokClick();
    // The odds by turn of the Deck Creator's current card, in the dealt deck.
    void showCardOdds();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // False, after a message box, when the Deck Creator's deck is empty.
    bool dealFromDeck();
    // The faces with their names, the library count and the land table of the deal.
    void showHand();
    void showLandOdds();
    // The rows and face size that fit the hand on the screen with the window's other controls.
    HandLayout fitHand(std::size_t cards) const;

    const Forms& m_forms;
    Dialogs& m_dialogs;
    CardList m_deck;  // the deck as it was dealt from
    std::optional<SampleHand> m_hand;

    QWidget* m_phand = nullptr;  // the faces and their names
    QGridLayout* m_faces = nullptr;
    TFlatButton* m_bdraw = nullptr;
    TFlatButton* m_bnew = nullptr;
    TFlatButton* m_bmull = nullptr;
    TFlatButton* m_bok = nullptr;
    QLabel* m_llibrary = nullptr;
    QLabel* m_llands = nullptr;
    QTableWidget* m_glands = nullptr;
    QLabel* m_lcard = nullptr;
    QTableWidget* m_gturns = nullptr;
};

}  // namespace tessar
