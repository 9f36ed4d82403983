// Feeds one deck file's bytes to the deck reader and checks what it promises: the lines are the
// same wherever the reads split the file, the catalogue index finds what the plain search
// finds, the cards read are those of the lines (whole names, count lines, up to a sideboard
// line), a deck written and read back (in Windows-1252 or UTF-8) keeps its names and order, loading
// all at once orders as adding one by one does, and the deck name is the file name less four
// characters.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"
#include "core/catalogue/text.h"
#include "core/deck/deck_file.h"
#include "core/deck/deck_list.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

std::vector<std::string> linesOf(std::string_view bytes, std::size_t chunk) {
    std::vector<std::string> lines;
    tessar::DeckLineReader reader([&](std::string_view line) { lines.emplace_back(line); });
    for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.feed(bytes.substr(at, chunk));
    reader.finish();
    return lines;
}

// Names that differ only in case, in blanks at the ends, in control characters or in letters
// outside ASCII, as catalogues have them.
const tessar::CardList& catalogue() {
    static const tessar::CardList list = [] {
        tessar::CardList cards;
        for (const char* name : {"River Toad", "river toad", " Ember Fox\t", "", "  ", "Æther",
                                 "æTHER", "Ωmega", "\u212Aelp", "a", "A\r", "Card Name:"})
            cards.append(tessar::makeCard(name, {"Green"}, -1));
        return cards;
    }();
    return list;
}

// The catalogue's name index, made once as the program does.
const tessar::CatalogueIndex& catalogueNames() {
    static const tessar::CatalogueIndex index(catalogue());
    return index;
}

bool byteLess(std::string_view a, std::string_view b) {
    return a < b;
}

// The file's own reading, through a file in memory.
std::vector<const tessar::Card*> readAsFile(std::string_view bytes) {
    const int fd = ::memfd_create("deck", MFD_CLOEXEC);
    if (fd < 0) return {};
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    std::vector<const tessar::Card*> cards =
        tessar::readDeckFile("/proc/self/fd/" + std::to_string(fd), catalogueNames());
    ::close(fd);
    return cards;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes =
        size == 0 ? std::string_view()
                  : std::string_view(reinterpret_cast<const char*>(data), size);

    const std::size_t chunk = size == 0 ? 1 : data[0] % 7 + 1;
    check(linesOf(bytes, chunk) == linesOf(bytes, bytes.size() + 1));
    // The file's lines as the reader sees them, in UTF-8 whatever the file's encoding.
    std::string converted;
    const std::string_view text = tessar::decodeFileText(bytes, converted).text;
    check(tessar::isUtf8(text));
    const std::vector<std::string> lines = linesOf(text, text.size() + 1);
    for (const std::string& line : lines) check(line.find('\n') == std::string::npos);

    const tessar::CardList& lidef = catalogue();
    const tessar::CatalogueIndex& index = catalogueNames();
    // Line by line: a whole name is that card, a sideboard line ends the deck, a count line gives
    // from 1 to 999 copies.
    std::vector<const tessar::Card*> found;
    for (const std::string& line : lines) {
        const tessar::CardPtr card = tessar::FindCatalogueCard(line, lidef);
        check(index.find(line) == card.get());
        if (card) {
            found.push_back(card.get());
            continue;
        }
        if (tessar::isSideboardLine(line)) break;
        const auto counted = tessar::splitCountLine(line);
        if (!counted) continue;
        check(counted->count >= 1 && counted->count <= 999 && !counted->name.empty());
        if (const tessar::Card* named = index.find(counted->name))
            found.insert(found.end(), counted->count, named);
    }
    check(tessar::readDeckLines(text, index).cards == found);
    check(readAsFile(bytes) == found);

    // Every line as a card name: written and read back, the names come back in order.
    tessar::CardList deck;
    for (const std::string& line : lines) deck.append(tessar::makeCard(line, {}, -1));
    std::string reread;
    check(linesOf(tessar::decodeFileText(tessar::deckFileText(deck), reread).text, 4096) == lines);

    // Loading all at once orders as adding one by one does (few enough to add one by one).
    std::vector<const tessar::Card*> cards(deck.begin(), deck.end());
    if (cards.size() > 300) cards.resize(300);
    tessar::DeckList added(byteLess);
    for (const tessar::Card* card : cards) added.add(tessar::CardPtr(card));
    tessar::DeckList loaded(byteLess);
    loaded.assign(cards);
    check(std::vector<const tessar::Card*>(added.cards().begin(), added.cards().end()) ==
          std::vector<const tessar::Card*>(loaded.cards().begin(), loaded.cards().end()));

    const std::string name = tessar::DeckNameFromFile(bytes);
    const std::size_t slash = bytes.rfind('/');
    const std::string_view fileName =
        slash == std::string_view::npos ? bytes : bytes.substr(slash + 1);
    check(fileName.starts_with(name));
    check(name.size() == (fileName.size() >= 4 ? fileName.size() - 4 : fileName.size()));
    return 0;
}
