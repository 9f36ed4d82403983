#include "core/deck/deck_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/catalogue/text.h"
#include "core/parallel/work_parts.h"

namespace tessar {

namespace {

// The key both a line and a catalogue name are compared by.
std::string normalised(std::string_view name) {
    return foldText(trimControls(name));
}

std::uint64_t keyHash(const std::string& key) {
    return std::hash<std::string>{}(key);
}

// Names hashed by one thread at least.
constexpr std::size_t kNamesPerPart = 16384;

// The texts the program has always given for the two common failures.
MessagePart reasonFor(int error) {
    if (error == ENOENT) return UserMessage{userText("core", "File not found")};
    if (error == EACCES || error == EPERM)
        return UserMessage{userText("core", "File access denied")};
    return std::strerror(error);
}

constexpr std::string_view kCannotOpen = userText("core", "Cannot open the deck \"%1\": %2");
constexpr std::string_view kCannotRead = userText("core", "Cannot read the deck \"%1\": %2");

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path,
                       MessagePart reason) {
    throw DeckFileError({what, {MessagePart::fileName(path.native()), std::move(reason)}});
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

const UserMessage kTooLarge{
    userText("core", "the file is larger than 64 MB, too large for a deck")};

}  // namespace

std::string deckFileText(const CardList& deck) {
    std::string text;
    bool fits = true;
    for (const Card* card : deck) {
        text += card->name();
        text += "\r\n";
        fits = fits && fitsCp1252(card->name());
    }
    // A first name starting with a byte-order mark keeps it behind the one reading drops.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (!fits) return text.starts_with(kByteOrderMark) ? std::string(kByteOrderMark) + text : text;
    // Windows-1252 bytes that happen to be valid UTF-8 would read back as other characters.
    std::string bytes = utf8ToCp1252(text);
    return bytes != text && isUtf8(bytes) ? text : bytes;
}

std::string deckCountLines(const CardList& deck) {
    std::string text;
    for (auto it = deck.begin(); it != deck.end();) {
        const std::string_view name = (*it)->name();
        const auto runEnd =
            std::find_if(it, deck.end(), [name](const Card* card) { return card->name() != name; });
        text += std::to_string(runEnd - it);
        text += ' ';
        text += name;
        text += '\n';
        it = runEnd;
    }
    return text;
}

void DeckLineReader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            m_pending.append(bytes);
            return;
        }
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf + 1);
        if (!m_pending.empty()) {
            m_pending.append(line);
            line = m_pending;
        }
        if (line.ends_with('\r')) line.remove_suffix(1);
        m_line(line);
        m_pending.clear();
    }
}

void DeckLineReader::finish() {
    if (!m_pending.empty()) m_line(m_pending);
    m_pending.clear();
}

std::string DeckNameFromFile(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() >= 4) name.remove_suffix(4);
    return std::string(name);
}

CardPtr FindCatalogueCard(std::string_view line, const CardList& lidef) {
    const std::string_view wanted = trimControls(line);
    const auto it = std::find_if(lidef.begin(), lidef.end(), [wanted](const Card* card) {
        return equalFolded(trimControls(card->name()), wanted);
    });
    return it == lidef.end() ? nullptr : CardPtr(*it);
}

CatalogueIndex::CatalogueIndex(CardList lidef) : m_lidef(std::move(lidef)) {
    // One shard per allowed thread (a power of two of them), picked by the hash's top bits.
    unsigned shardBits = 1;
    while ((std::size_t{1} << shardBits) < allowedThreads() && shardBits < 6) ++shardBits;
    m_shardShift = 64 - shardBits;
    m_shards.resize(std::size_t{1} << shardBits);

    // Each part hashes its names and sorts their positions by shard, in catalogue order.
    const std::size_t count = m_lidef.count();
    std::vector<std::uint64_t> hashes(count);
    const std::vector<WorkPart> parts = splitPositions(count, kNamesPerPart);
    std::vector<std::vector<std::vector<std::uint32_t>>> byShard(
        parts.size(), std::vector<std::vector<std::uint32_t>>(m_shards.size()));
    runParts(parts, [&](const WorkPart& part) {
        for (std::size_t i = part.begin; i < part.end; ++i) {
            hashes[i] = keyHash(normalised(m_lidef.at(i).name()));
            byShard[part.index][hashes[i] >> m_shardShift].push_back(static_cast<std::uint32_t>(i));
        }
    });

    std::vector<WorkPart> shards;
    for (std::size_t s = 0; s < m_shards.size(); ++s) shards.push_back({s, s, s + 1});
    runParts(shards, [&](const WorkPart& shard) {
        std::size_t names = 0;
        for (const auto& part : byShard) names += part[shard.index].size();
        std::size_t size = 16;
        while (size < 2 * names) size *= 2;
        Shard& table = m_shards[shard.index];
        table.resize(size);
        const std::size_t mask = size - 1;
        for (const auto& part : byShard) {
            for (const std::uint32_t position : part[shard.index]) {
                const std::uint64_t hash = hashes[position];
                std::string key;
                for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
                    Slot& slot = table[at];
                    if (slot.position == kEmpty) {
                        slot = {hash, position};
                        break;
                    }
                    if (slot.hash != hash) continue;
                    // The same bytes are the same name (catalogues repeat names across
                    // editions); only names that differ need their keys compared.
                    if (m_lidef.at(slot.position).name() == m_lidef.at(position).name()) break;
                    if (key.empty()) key = normalised(m_lidef.at(position).name());
                    // An earlier card of the same name stays the one found.
                    if (sameName(slot.position, key)) break;
                }
            }
        }
    });
}

bool CatalogueIndex::sameName(std::uint32_t position, const std::string& key) const {
    return normalised(m_lidef.at(position).name()) == key;
}

const Card* CatalogueIndex::find(std::string_view line) const {
    const std::string_view trimmed = trimControls(line);
    const std::string key = foldText(trimmed);
    const std::uint64_t hash = keyHash(key);
    const Shard& table = shardOf(hash);
    const std::size_t mask = table.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = table[at];
        if (slot.position == kEmpty) return nullptr;
        if (slot.hash != hash) continue;
        // A line that spells the name as the card does (as saved decks do) has its key; only
        // another spelling needs the card's name folded.
        const Card& card = m_lidef.at(slot.position);
        if (card.name() == trimmed || sameName(slot.position, key)) return &card;
    }
}

namespace {

// The file's text as UTF-8. A Windows-1252 file is converted into room for its longest form,
// three bytes for each byte above ASCII, and not three for every byte: a large deck would have
// all that room cleared and paged in for nothing.
std::string_view utf8Text(std::string_view bytes, std::string& converted) {
    const FileEncoding detected = detectFileEncoding(bytes);
    if (!detected.convert) return detected.file.text;
    const auto high = std::count_if(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    converted.resize(bytes.size() + 2 * static_cast<std::size_t>(high));
    converted.resize(
        static_cast<std::size_t>(cp1252ToUtf8(bytes, converted.data()) - converted.data()));
    return converted;
}

}  // namespace

std::vector<const Card*> readDeckFile(const std::filesystem::path& path,
                                      const CatalogueIndex& names) {
    // Non-blocking, so that opening a FIFO returns at once; the check below then refuses it.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) fail(kCannotOpen, path, reasonFor(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) fail(kCannotOpen, path, reasonFor(errno));
    if (!S_ISREG(status.st_mode))
        fail(kCannotOpen, path, UserMessage{userText("core", "it is not a regular file")});
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxDeckFileBytes)
        fail(kCannotOpen, path, kTooLarge);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(kCannotRead, path, reasonFor(errno));
        if (got == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxDeckFileBytes)
            fail(kCannotRead, path, kTooLarge);
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    std::string converted;
    return readDeckLines(utf8Text(bytes, converted), names).cards;
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<CountLine> splitCountLine(std::string_view line) {
    line = trimControls(line);
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits == 0 || digits > 3) return std::nullopt;
    std::size_t count = 0;
    for (std::size_t i = 0; i < digits; ++i)
        count = count * 10 + static_cast<std::size_t>(line[i] - '0');
    std::string_view rest = line.substr(digits);
    // "Nx Name" and "N x Name": an x standing alone after the count.
    const std::string_view afterBlanks = trimControls(rest);
    if (!afterBlanks.empty() && (afterBlanks.front() == 'x' || afterBlanks.front() == 'X') &&
        (afterBlanks.size() == 1 || isBlank(afterBlanks[1]))) {
        rest = afterBlanks.substr(1);
    } else if (rest.empty() || !isBlank(rest.front())) {
        return std::nullopt;
    }
    const std::string_view name = trimControls(rest);
    if (count == 0 || name.empty()) return std::nullopt;
    return CountLine{count, name};
}

bool isSideboardLine(std::string_view line) {
    line = trimControls(line);
    if (line.ends_with(':')) line = trimControls(line.substr(0, line.size() - 1));
    return equalFolded(line, "sideboard");
}

DeckLines readDeckLines(std::string_view text, const CatalogueIndex& index) {
    DeckLines read;
    bool ended = false;
    DeckLineReader lines([&](std::string_view line) {
        if (ended) return;
        if (const Card* whole = index.find(line)) {
            read.cards.push_back(whole);
        } else if (isSideboardLine(line)) {
            ended = true;
        } else if (const auto counted = splitCountLine(line);
                   const Card* card = counted ? index.find(counted->name) : nullptr) {
            read.cards.insert(read.cards.end(), counted->count, card);
        } else if (!trimControls(line).empty()) {
            read.unknown.emplace_back(line);
        }
    });
    lines.feed(text);
    lines.finish();
    return read;
}

}  // namespace tessar
