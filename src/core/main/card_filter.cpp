#include "core/main/card_filter.h"

#include <algorithm>
#include <array>

#include "core/catalogue/card_field.h"
#include "core/catalogue/text.h"
#include "core/main/name_search.h"
#include "core/parallel/work_parts.h"

namespace tessar {

std::vector<std::string> FilterTerms(std::string_view text) {
    std::vector<std::string> terms;
    for (;;) {
        const std::size_t at = text.find('@');
        terms.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return terms;
        text.remove_prefix(at + 1);
    }
}

std::size_t filterFieldIndex(int item) {
    static constexpr std::array<CardField, 6> kFields{CardField::CardColor, CardField::ManaCost,
                                                      CardField::TypeClass, CardField::Rarity,
                                                      CardField::Edition,   CardField::CardText};
    return fieldIndex(kFields.at(static_cast<std::size_t>(item)));
}

FilterQuery makeFilterQuery(int fieldItem, std::string_view text, int matchMode, int andOrMode) {
    FilterQuery query{filterFieldIndex(fieldItem), FilterTerms(text), matchMode, andOrMode};
    for (std::string& term : query.foldedTerms) term = foldText(term);
    return query;
}

namespace {

// Whether `text` holds the byte, `folded` being A-Z folded. Every byte is looked at, with no
// branch to mispredict: over short fields that costs less than a search, which stops early.
bool holdsFolded(std::string_view text, char folded) {
    const char upper = upperAscii(folded);
    bool found = false;
    for (const char c : text) found |= (c == folded) | (c == upper);
    return found;
}

// What the word of a card's field tells of the test: it fails, it passes, or only the text can
// tell.
enum class KeyAnswer { kFails, kPasses, kRead };

bool isAsciiTerm(std::string_view term) {
    return std::all_of(term.begin(), term.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The query's test of a field's text, with its modes and terms looked at once for a whole run.
class FieldTest {
public:
    explicit FieldTest(const FilterQuery& query)
        : m_begins(query.matchMode == kFilterBegins), m_all(query.andOrMode == kFilterAnd) {
        for (const std::string& term : query.foldedTerms) {
            Term t{term, term.size() == 1 && onlyAsciiFoldsTo(term.front()), {}, 0};
            if (!term.empty() && isAsciiTerm(term)) {
                t.holds = NameKeys::textKey(term);
                t.start = FilterKeys::startKey(term);
            }
            m_terms.push_back(t);
        }
    }

    // All terms match (and) or one does (or); the first term that decides ends the test.
    bool passes(std::string_view value) const {
        for (const Term& term : m_terms)
            if (matches(value, term) != m_all) return !m_all;
        return m_all;
    }

    // Whether the words of the fields (FilterKeys) decide every term, but for the few fields
    // whose start is unknown.
    bool decidedByKeys() const {
        return std::all_of(m_terms.begin(), m_terms.end(), [this](const Term& term) {
            if (term.text.empty()) return true;
            if (!term.holds) return false;
            return m_begins ? term.text.size() <= FilterKeys::kStartBytes : term.holds->decisive;
        });
    }

    // The same test told from the field's word, for a test decidedByKeys(): kRead only for a
    // field whose start is unknown.
    KeyAnswer answer(std::uint64_t fieldKey) const {
        bool read = false;
        for (const Term& term : m_terms) {
            const KeyAnswer one = answer(fieldKey, term);
            if (one == KeyAnswer::kRead) {
                read = true;
            } else if ((one == KeyAnswer::kPasses) != m_all) {
                return one;
            }
        }
        if (read) return KeyAnswer::kRead;
        return m_all ? KeyAnswer::kPasses : KeyAnswer::kFails;
    }

private:
    struct Term {
        std::string_view text;
        bool asciiByte;  // a single byte that no character outside ASCII folds to
        // For a term of ASCII characters: its key as NameKeys reads it, and its start.
        std::optional<NameKeys::Text> holds;
        std::uint64_t start;
    };

    // Fields up to this long are searched for a one-byte term byte by byte.
    static constexpr std::size_t kShortField = 16;

    bool matches(std::string_view value, const Term& term) const {
        if (term.text.empty()) return false;
        if (m_begins) return startsWithFolded(value, term.text);
        if (term.asciiByte && value.size() <= kShortField)
            return holdsFolded(value, term.text.front());
        return containsFolded(value, term.text);
    }

    KeyAnswer answer(std::uint64_t fieldKey, const Term& term) const {
        if (term.text.empty()) return KeyAnswer::kFails;
        if (m_begins) return startAnswer(fieldKey, term);
        return NameKeys::mayMatch(fieldKey, *term.holds, kSearchContains) ? KeyAnswer::kPasses
                                                                          : KeyAnswer::kFails;
    }

    // Whether the field whose start is `fieldStart` begins with the term, which is no longer
    // than a start.
    static KeyAnswer startAnswer(std::uint64_t fieldStart, const Term& term) {
        if (fieldStart == FilterKeys::kUnknownStart) return KeyAnswer::kRead;
        // The count is below kStartBytes only for a field that short.
        if ((fieldStart >> FilterKeys::kStartCountShift) < term.text.size())
            return KeyAnswer::kFails;
        const std::uint64_t bytes = (std::uint64_t{1} << (8 * term.text.size())) - 1;
        return ((fieldStart ^ term.start) & bytes) == 0 ? KeyAnswer::kPasses : KeyAnswer::kFails;
    }

    std::vector<Term> m_terms;
    bool m_begins;
    bool m_all;
};

std::string_view comparedField(const Card& card, std::size_t index) {
    if (index >= card.fieldCount()) throw FilterError(card.name(), index);
    return card.fieldOrEmpty(index);
}

// A list shorter than this is tested on the calling thread alone.
constexpr std::size_t kCardsPerPart = 16384;

// The words of the compared field when they were made from `source` and decide the test, else
// null.
const std::uint64_t* keysFor(const CardList& source, const FilterQuery& query,
                             const FieldTest& test, const FilterKeys* keys) {
    if (keys == nullptr || keys->stamp() != source.stamp() || !test.decidedByKeys()) return nullptr;
    return keys->of(query.fieldIndex, query.matchMode);
}

}  // namespace

bool CardPassesFilter(const Card& card, const FilterQuery& query) {
    return FieldTest(query).passes(comparedField(card, query.fieldIndex));
}

FilterKeys::FilterKeys(const CardList& list) : m_stamp(list.stamp()) {
    std::array<std::size_t, kFilterFields> fields{};
    for (int item = 0; item < kFilterFields; ++item) {
        const auto f = static_cast<std::size_t>(item);
        fields[f] = filterFieldIndex(item);
        m_holds[f].reserve(list.count());
        m_starts[f].reserve(list.count());
    }
    // Card after card, so that each card's texts are read from memory once for all fields.
    for (const Card* card : list)
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (fields[f] >= card->fieldCount()) {
                m_holds[f].push_back(kNoField);
                m_starts[f].push_back(kNoField);
                continue;
            }
            const std::string_view text = card->fieldOrEmpty(fields[f]);
            m_holds[f].push_back(NameKeys::keyOf(text));
            m_starts[f].push_back(startKey(text));
        }
}

std::uint64_t FilterKeys::startKey(std::string_view text) {
    const std::size_t count = std::min(text.size(), kStartBytes);
    std::uint64_t key = static_cast<std::uint64_t>(count) << kStartCountShift;
    for (std::size_t i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) return kUnknownStart;
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(foldAscii(text[i])))
               << (8 * i);
    }
    return key;
}

const std::uint64_t* FilterKeys::of(std::size_t index, int matchMode) const {
    const auto& words = matchMode == kFilterBegins ? m_starts : m_holds;
    for (int item = 0; item < kFilterFields; ++item)
        if (filterFieldIndex(item) == index) return words[static_cast<std::size_t>(item)].data();
    return nullptr;
}

CardList filterCards(const CardList& source, const FilterQuery& query, const FilterKeys* keys) {
    CardFilter filter;
    const FilterRun run = filter.apply(source, source, false, query, keys);
    if (run.error) throw *run.error;
    CardList kept;
    filter.show(run, kept, source);
    return kept;
}

std::size_t CardFilter::scan(const CardList& source, const FilterQuery& query,
                             const FilterKeys* filterKeys) {
    const FieldTest test(query);
    const std::size_t field = query.fieldIndex;
    const std::uint64_t* const keys = keysFor(source, query, test, filterKeys);
    const std::vector<WorkPart> parts = splitPositions(source.count(), kCardsPerPart);
    // The room of parts this run does not use is kept for a later run over a longer list.
    if (m_kept.size() < parts.size()) m_kept.resize(parts.size());
    m_parts = parts.size();
    m_source = &source;
    // Where each part stopped: its end, or the first card there lacking the field.
    std::vector<std::size_t> stops(parts.size());
    runParts(parts, [&](const WorkPart& part) {
        std::vector<std::size_t>& kept = m_kept[part.index];
        kept.clear();
        // Room for every card of the part: the positions are never moved while they grow.
        kept.reserve(part.end - part.begin);
        const auto cards = source.begin();
        if (keys != nullptr) {
            for (std::size_t i = part.begin; i < part.end; ++i) {
                if (keys[i] == FilterKeys::kNoField) {
                    stops[part.index] = i;
                    return;
                }
                const KeyAnswer answer = test.answer(keys[i]);
                if (answer == KeyAnswer::kPasses ||
                    (answer == KeyAnswer::kRead && test.passes(cards[i]->fieldOrEmpty(field))))
                    kept.push_back(i);
            }
            stops[part.index] = part.end;
            return;
        }
        // The field texts of consecutive cards lie apart in memory at uneven steps, which the
        // processor does not foresee: each card's text is asked for a few cards ahead.
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = part.begin; i < part.end; ++i) {
            if (i + kAhead < part.end)
                __builtin_prefetch(cards[i + kAhead]->fieldOrEmpty(field).data());
            const Card& card = *cards[i];
            if (field >= card.fieldCount()) {
                stops[part.index] = i;
                return;
            }
            if (test.passes(card.fieldOrEmpty(field))) kept.push_back(i);
        }
        stops[part.index] = part.end;
    });
    // The first part that stopped early ends the run there, as one scan would.
    for (std::size_t p = 0; p < parts.size(); ++p)
        if (stops[p] < parts[p].end) return stops[p];
    return source.count();
}

FilterRun CardFilter::apply(const CardList& shown, const CardList& catalogue, bool wholeCatalogue,
                            const FilterQuery& query, const FilterKeys* keys) {
    const CardList& source = wholeCatalogue ? catalogue : shown;
    const std::size_t examined = scan(source, query, keys);
    if (examined == source.count()) return {FilterRun::Shown::kKept, {}, examined};
    return {wholeCatalogue ? FilterRun::Shown::kCatalogue : FilterRun::Shown::kAsBefore,
            FilterError(source.at(examined).name(), query.fieldIndex), examined};
}

void CardFilter::show(const FilterRun& run, CardList& table, const CardList& catalogue) const {
    if (run.shown == FilterRun::Shown::kKept)
        table.assignSelection(*m_source, std::span(m_kept).first(m_parts));
    else if (run.shown == FilterRun::Shown::kCatalogue)
        table.assign(catalogue);
}

}  // namespace tessar
