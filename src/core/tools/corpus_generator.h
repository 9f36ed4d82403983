#pragma once
// What a synthetic spoiler corpus looks like: well-formed records of invented cards spread over
// numbered editions, with the same bytes for the same seed.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/catalogue/text.h"

namespace tessar {

// The text of generated edition `index` (0-based) holding `cards` records, in Windows-1252 or,
// the same cards, in UTF-8. Odd editions end their lines with CR LF, even ones with LF.
std::string generateSpoilerText(std::size_t index, std::size_t cards, std::uint32_t seed,
                                TextEncoding encoding = TextEncoding::Windows1252);

// Writes one whole file; throws std::runtime_error naming the file that could not be written.
using CorpusFileWriter =
    std::function<void(const std::filesystem::path& file, std::string_view bytes)>;

// Writes the file with an ordinary write, which a failure may leave cut short.
void writeCorpusFile(const std::filesystem::path& file, std::string_view bytes);

// Writes `cards` records spread evenly over `editions` files "Generated 001.tsp", ... into
// `folder` (created when missing), each through `write`, and returns the bytes written.
std::uintmax_t writeCorpus(const std::filesystem::path& folder, std::size_t cards,
                           std::size_t editions, std::uint32_t seed,
                           TextEncoding encoding = TextEncoding::Windows1252,
                           const CorpusFileWriter& write = writeCorpusFile);

}  // namespace tessar
