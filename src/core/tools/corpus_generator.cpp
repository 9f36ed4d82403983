/*
 * Builds invented spoiler lists from a seeded random generator and writes them as numbered files.
 * writeCorpus shares the cards out over the editions, has generateSpoilerText build each text in
 * memory and hands it to the given writer. Within an edition one CardWriter appends the header and
 * then the records to a single string. Each choice draws from the same generator, so adding,
 * removing or reordering a draw changes what follows it in that edition. The texts are composed in
 * Windows-1252 and converted to UTF-8 only at the end.
 */
#include "core/tools/corpus_generator.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

namespace tessar {

namespace {

// Names that come back in many editions, as reprinted cards do.
constexpr std::array<std::string_view, 12> kReprints{
    "Stone Warden", "Quick Spark",   "Hearth Lantern", "Frost Herald",
    "Pearl Diver",  "Shield Maiden", "Ash Wraith",     "Wolf Pack Leader",
    "Salt Marsh",   "Tidal Mill",    "Ember Drake",    "Winter\x92s Grip"};

constexpr std::array<std::string_view, 24> kAdjectives{
    "Amber",  "Ashen",  "Bitter", "Bright",   "Copper", "Crimson", "Dusk",   "Ember",
    "Feral",  "Frozen", "Gilded", "Hollow",   "Iron",   "Jade",    "Lonely", "Misty",
    "Molten", "Pale",   "Quiet",  "Restless", "Silent", "Sunken",  "Thorn",  "Wandering"};

constexpr std::array<std::string_view, 24> kNouns{
    "Sentry",   "Herald", "Druid",   "Wurm",   "Oracle",  "Lantern", "Shrine", "Marsh",
    "Tempest",  "Warden", "Drake",   "Golem",  "Bargain", "Oath",    "Spire",  "Harvest",
    "Revenant", "Chant",  "Caravan", "Beacon", "Tide",    "Cairn",   "Veil",   "Pilgrim"};

constexpr std::array<std::string_view, 12> kCreatures{"Giant",  "Elf",       "Wolves", "Spirit",
                                                      "Drake",  "Golem",     "Bard",   "Wraith",
                                                      "Sailor", "Elemental", "Knight", "Serpent"};

// Shares its order with kColourWords: one index picks both the letter and the word, so the two
// must change together.
constexpr std::array<std::string_view, 5> kColourLetters{"B", "U", "G", "R", "W"};
constexpr std::array<std::string_view, 5> kColourWords{"Black", "Blue", "Green", "Red", "White"};

// A ~ stands for the card's own name, which multiLine puts in. The \x escapes here and in the
// other tables are Windows-1252 bytes.
constexpr std::array<std::string_view, 14> kRules{
    "Flying",
    "Trample",
    "First strike",
    "T: Add G to your mana pool.",
    "~ deals 2 damage to target creature or player.",
    "Draw a card.",
    "Target creature gets +2/+2 until end of turn.",
    "2U: Untap ~.",
    "When ~ comes into play, each player discards a card.",
    "~ can\x92t block.",
    "Enchanted creature can\x92t attack or block.",
    "Destroy target artifact or enchantment.",
    "Return target creature to its owner\x92s hand.",
    "1, T: Prevent 1 damage to any creature or player.",
};

// Some literals are split right after a \x escape because such an escape takes in as many hex
// digits as follow: "\x97" joined to "and" would read the a as part of the number.
constexpr std::array<std::string_view, 10> kFlavours{
    "Old as the hills, and twice as patient.",
    "\x93Sing louder,\x94 they told him. He did.",
    "It wakes once a century\x97"
    "and the century is nearly over.",
    "Cold keeps what the grave would spoil.",
    "Where one howls, twelve answer.",
    "\x97 Sentry oath",
    "Every coast village keeps one burning.",
    "He has not slept since the wreck of the C\xE9leste.",
    "Roots above, roots below, and the hermit in between.",
    "The island clears its throat.",
};

constexpr std::array<std::string_view, 8> kArtists{"A. Painter",
                                                   "B. Drawer",
                                                   "Ren\xE9"
                                                   "e Caron",
                                                   "Am\xE9lie Fournier",
                                                   "Jonas Lind",
                                                   "Zo\xEB Hart",
                                                   "Siri Holm",
                                                   "Oren Vale"};

// Holds the text of one edition as it grows. The calls come in the order header, records, take;
// take moves the text out, so it ends the writer's use.
class CardWriter {
public:
    CardWriter(std::size_t index, std::uint32_t seed) : m_eol(index % 2 == 1 ? "\r\n" : "\n") {
        // Mixing the index into the seed gives each edition its own sequence, so its draws don't
        // depend on which other editions were generated before it.
        std::seed_seq seq{seed, static_cast<std::uint32_t>(index)};
        m_rng.seed(seq);
    }

    void header(std::size_t index) {
        line("Generated spoiler list, edition " + std::to_string(index + 1));
        line("");
    }

    void record(std::size_t number, std::size_t total) {
        const std::string name = cardName();
        // One draw out of 100 decides the kind: 0 to 7 is a land, 8 to 17 an artifact, 18 to 54 a
        // spell and 55 to 99 a summon.
        const std::size_t kind = pick(100);
        const bool land = kind < 8;
        const bool artifact = kind >= 8 && kind < 18;
        const bool summon = kind >= 55;
        std::string cost;
        std::string colour;
        if (land) {
            colour = "Land";
        } else if (artifact) {
            cost = std::to_string(pick(7));
            colour = "Artifact";
        } else {
            colourCost(cost, colour);
        }
        std::string type;
        if (land) {
            type = "Land";
        } else if (artifact) {
            type = pick(4) == 0 ? "Artifact Creature" : "Artifact";
        } else if (summon) {
            type = "Summon " + std::string(kCreatures[pick(kCreatures.size())]);
        } else {
            constexpr std::array<std::string_view, 3> kSpells{"Instant", "Sorcery", "Enchantment"};
            type = kSpells[pick(kSpells.size())];
        }
        std::string body;
        // Only creatures get a body, with power 0 to 6 and toughness 1 to 7; for other cards the
        // field stays empty, though its key line is still written.
        if (summon || type == "Artifact Creature") {
            body = std::to_string(pick(7));
            body += "/" + std::to_string(1 + pick(7));
        }

        line("Card Name:\t" + name);
        line("Card Color:\t" + colour);
        line("Mana Cost:\t" + cost);
        line("Type & Class:\t" + type);
        line("Pow/Tou:\t" + body);
        // One summon in about twenty has no card text; other cards have one to three lines. The
        // draw out of 20 is made for summons only.
        multiLine("Card Text:\t", summon && pick(20) == 0 ? 0 : 1 + pick(3), kRules, name);
        multiLine("Flavor Text:\t", pick(3) == 0 ? 0 : 1 + pick(2), kFlavours, name);
        line("Artist:\t" + std::string(kArtists[pick(kArtists.size())]));
        const std::size_t rarity = pick(100);
        // Out of 100, 0 to 59 gives C, 60 to 87 gives U and 88 to 99 gives R.
        line(std::string("Rarity:\t") + (rarity < 60 ? "C" : rarity < 88 ? "U" : "R"));
        line("Card #:\t" + std::to_string(number) + "/" + std::to_string(total));
        line("");
        // About one record in ten is followed by a second empty line, so the gap between records
        // varies.
        if (pick(10) == 0) line("");
    }

    std::string take() { return std::move(m_text); }

private:
    // Returns 0 to n - 1; n must not be 0. The standard fixes the output of mt19937 but not that
    // of its distributions, hence the plain remainder.
    std::size_t pick(std::size_t n) { return m_rng() % n; }

    void line(std::string_view text) {
        m_text += text;
        m_text += m_eol;
    }

    std::string cardName() {
        if (pick(8) == 0) return std::string(kReprints[pick(kReprints.size())]);
        return std::string(kAdjectives[pick(kAdjectives.size())]) + " " +
               std::string(kNouns[pick(kNouns.size())]);
    }

    // A cost such as 2RR, XGG, 1WU or B, and its colour word ("Gold" for two colours).
    void colourCost(std::string& cost, std::string& colour) {
        const std::size_t first = pick(kColourLetters.size());
        const std::size_t generic = pick(5);
        if (pick(10) == 0) {
            cost = "X";
        } else if (generic > 0) {
            // With neither X nor a generic part, the cost starts out empty and consists of colour
            // letters alone, such as B.
            cost = std::to_string(generic);
        }
        const std::size_t pips = 1 + pick(2);
        for (std::size_t i = 0; i < pips; ++i) cost += kColourLetters[first];
        colour = kColourWords[first];
        if (pick(7) == 0) {
            // Adding 1 to 4 before wrapping round can't land on the first colour again: from index
            // 3 it reaches 4, 0, 1 or 2.
            const std::size_t second = (first + 1 + pick(kColourLetters.size() - 1)) % 5;
            cost += kColourLetters[second];
            colour = "Gold";
        }
    }

    // The key line with the first text, then each further one on a line starting with a tab;
    // now and then an empty line inside the text.
    template <std::size_t N>
    void multiLine(std::string_view key, std::size_t lines,
                   const std::array<std::string_view, N>& texts, const std::string& name) {
        std::string text(key);
        for (std::size_t i = 0; i < lines; ++i) {
            if (i > 0) {
                // The empty line is a lone tab, so it still counts as a continuation line. It
                // comes only between two texts, not before the first or after the last.
                if (pick(12) == 0) line("\t");
                text = "\t";
            }
            for (char c : texts[pick(N)]) {
                if (c == '~') {
                    text += name;
                } else {
                    text += c;
                }
            }
            line(text);
        }
        // Without any texts the loop writes nothing, so the bare key line is written here and the
        // record keeps the field.
        if (lines == 0) line(text);
    }

    std::mt19937 m_rng;
    std::string_view m_eol;
    std::string m_text;
};

}  // namespace

std::string generateSpoilerText(std::size_t index, std::size_t cards, std::uint32_t seed,
                                TextEncoding encoding) {
    CardWriter writer(index, seed);
    writer.header(index);
    for (std::size_t i = 0; i < cards; ++i) writer.record(i + 1, cards);
    // Converting the finished text, instead of choosing other literals, makes both encodings come
    // from the same draws and so hold the same cards.
    return encoding == TextEncoding::Utf8 ? cp1252ToUtf8(writer.take()) : writer.take();
}

void writeCorpusFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, and a failure there sets the stream's state too. The
    // test below thus covers opening, writing and closing at once.
    out.close();
    if (!out)
        throw std::runtime_error("Cannot write the file \"" + file.filename().string() + "\"");
}

std::uintmax_t writeCorpus(const std::filesystem::path& folder, std::size_t cards,
                           std::size_t editions, std::uint32_t seed, TextEncoding encoding,
                           const CorpusFileWriter& write) {
    std::filesystem::create_directories(folder);
    // At least three digits, more when the last number needs them: 1000 editions give "0001". No
    // number is longer than the width, so the subtraction below can't wrap round.
    const std::size_t width = std::max<std::size_t>(3, std::to_string(editions).size());
    std::uintmax_t bytes = 0;
    for (std::size_t i = 0; i < editions; ++i) {
        std::string number = std::to_string(i + 1);
        number.insert(0, width - number.size(), '0');
        const std::string fileName = "Generated " + number + ".tsp";
        // The first editions take one card more each until the remainder is used up: 10 cards over
        // 3 editions give 4, 3 and 3. With no editions the loop doesn't run, so nothing is divided
        // by 0.
        const std::size_t count = cards / editions + (i < cards % editions ? 1 : 0);
        const std::string text = generateSpoilerText(i, count, seed, encoding);
        write(folder / fileName, text);
        bytes += text.size();
    }
    return bytes;
}

}  // namespace tessar
