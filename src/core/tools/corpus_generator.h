#pragma once
// What a synthetic spoiler corpus looks like: well-formed records of invented cards spread over
// numbered editions, with the same bytes for the same seed.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tessar {

// The text of generated edition `index` (0-based) holding `cards` records. Odd editions end
// their lines with CR LF, even ones with LF.
std::string generateSpoilerText(std::size_t index, std::size_t cards, std::uint32_t seed);

// Writes `cards` records spread evenly over `editions` files "Generated 001.tsp", ... into
// `folder` (created when missing) and returns the bytes written. Throws std::runtime_error
// naming the file that could not be written.
std::uintmax_t writeCorpus(const std::filesystem::path& folder, std::size_t cards,
                           std::size_t editions, std::uint32_t seed);

}  // namespace tessar
