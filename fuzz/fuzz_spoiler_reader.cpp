// Feeds one spoiler file's bytes to the decoding, the line reader and the record machine and
// checks what they promise: the text is UTF-8 and gives the file's bytes back, its folded form
// equals it with case ignored, lines carry no line breaks, one card per record, cleaned values
// carry no tab, and the usual records' own way of reading makes the full rules' cards.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"
#include "core/catalogue/spoiler_reader.h"
#include "core/catalogue/text.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input comes as a view without data, as a default-made one does.
    const std::string_view bytes =
        size == 0 ? std::string_view()
                  : std::string_view(reinterpret_cast<const char*>(data), size);

    std::string converted;
    const tessar::FileText decoded = tessar::decodeFileText(bytes, converted);
    const std::string_view text = decoded.text;
    check(tessar::isUtf8(text));
    if (decoded.encoding == tessar::TextEncoding::Windows1252) {
        check(tessar::utf8ToCp1252(text) == bytes);
    } else {
        check(bytes.ends_with(text) && bytes.size() - text.size() <= 3);
    }
    const std::string folded = tessar::foldText(text);
    check(tessar::equalFolded(folded, text) && tessar::startsWithFolded(text, folded));
    check(tessar::containsFolded(text, folded) && tessar::foldText(folded) == folded);

    tessar::LineReader reader(text);
    std::string_view line;
    std::size_t lines = 0;
    while (reader.next(line)) {
        check(line.find_first_of("\r\n\x1a") == std::string_view::npos);
        check(reader.lineNumber() == ++lines);
    }

    constexpr std::string_view kEdition = "Fuzz Edition";
    tessar::CardList cards;
    std::vector<std::size_t> startLines;
    tessar::readSpoilerText(text, kEdition, 3, cards, &startLines);
    check(cards.count() == startLines.size());
    // Every record starts on a line of its own, after the one before.
    check(std::adjacent_find(startLines.begin(), startLines.end(), std::greater_equal<>()) ==
          startLines.end());
    check(startLines.empty() || startLines.front() >= 1);

    tessar::CardStoreBuilder builder;
    tessar::CardList byFullRules;
    byFullRules.appendAll(tessar::readSpoilerCards(text, kEdition, 3, builder, nullptr,
                                                   tessar::RecordRules::FullOnly));
    check(byFullRules.count() == cards.count());
    for (std::size_t i = 0; i < cards.count(); ++i) check(byFullRules.at(i) == cards.at(i));
    for (const auto& card : cards) {
        check(card->editionIcon() == 3);
        check(card->name().find_first_of("\t\n") == std::string_view::npos);
        const std::size_t count = card->fieldCount();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view field = card->field(i);
            check(field.find('\n') == std::string_view::npos);
            check(field == kEdition || field.find('\t') == std::string_view::npos);
        }
        check(card->fieldOrEmpty(count).empty());
        bool threw = false;
        try {
            (void)card->field(count);
        } catch (const tessar::ListIndexError&) {
            threw = true;
        }
        check(threw);
    }
    return 0;
}
