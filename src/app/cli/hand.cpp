/*
 * Deals a sample hand from a deck file, or prints the deck's opening odds as a table. Both runs
 * get their deck from readDealableDeck, which turns an unreadable or empty deck into an exit
 * status, so the code after it can count on at least one card. Results go to `out` and messages to
 * `err`, so a piped result holds nothing but its own lines.
 */
#include "app/cli/hand.h"

#include <array>
#include <string>
#include <utility>

#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "core/hand/hand_odds.h"
#include "core/hand/sample_hand.h"
#include "core/hand/shuffle.h"
#include "core/tools/card_dump.h"

namespace tessar {

namespace {

// 0 with `deck` as the Deck Creator holds it, else the exit status after telling why: the deck
// or the catalogue cannot be read, or the deck holds no card to deal.
int readDealableDeck(const HandRequest& request, CardList& deck, std::ostream& err) {
    std::optional<CardList> read = loadDeck(request.deck, request.folder, err);
    if (!read) return kExitLoadError;
    // An empty deck was read without error, so it gives status 1 where a failed read gives 2.
    if (read->empty()) {
        err << "tessar-cli: "
            << cliText(QT_TRANSLATE_NOOP("tessar-cli", "the deck holds no card of the catalogue"))
            << "\n";
        return kExitProblems;
    }
    deck = std::move(*read);
    return kExitOk;
}

// Tabs separate the columns, so the caller passes `name` already escaped.
void writeTurns(std::string_view name, std::string_view player,
                const std::array<Chance, kOddsTurns>& turns, std::ostream& out) {
    out << name << '\t' << player;
    for (const Chance& chance : turns) out << '\t' << percentText(chance);
    out << '\n';
}

}  // namespace

int runHand(const HandRequest& request, std::ostream& out, std::ostream& err) {
    CardList deck;
    if (const int status = readDealableDeck(request, deck, err); status != kExitOk) return status;
    // A seed of 0 given by the user is kept, since the test is whether there is a seed and not its
    // value.
    const std::uint64_t seed = request.seed ? *request.seed : randomSeed();
    // Told so that the same hand can be dealt again.
    if (!request.seed) err << "tessar-cli: --seed " << seed << '\n';

    SampleHand hand(deck.count(), seed, request.size);
    // Stops at the first draw that yields nothing, however many were asked for; that is not an
    // error.
    for (std::size_t i = 0; i < request.draws; ++i)
        if (!hand.draw()) break;
    // The hand holds positions in the deck, so `deck` must keep its order from the count above to
    // this lookup.
    for (const std::size_t position : hand.hand())
        out << escapeDumpValue(deck.at(position).name()) << '\n';
    out.flush();
    return kExitOk;
}

int runOdds(const HandRequest& request, std::ostream& out, std::ostream& err) {
    CardList deck;
    if (const int status = readDealableDeck(request, deck, err); status != kExitOk) return status;

    const DeckOdds odds = deckOdds(deck, request.size);
    for (std::size_t k = 0; k < odds.lands.size(); ++k)
        out << "lands\t" << k << '\t' << percentText(odds.lands[k]) << '\n';
    for (const CardOdds& card : odds.cards) {
        // Escaped once and used for both lines, so the two rows of a card carry the same name.
        const std::string name = escapeDumpValue(card.name);
        writeTurns(name, "first", card.turns.first, out);
        writeTurns(name, "second", card.turns.second, out);
    }
    out.flush();
    return kExitOk;
}

}  // namespace tessar
