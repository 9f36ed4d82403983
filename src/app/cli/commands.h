#pragma once
// The sub-commands of tessar-cli; each returns the program's exit status.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace tessar {

inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1;  // malformed cards, or bad arguments
inline constexpr int kExitLoadError = 2;

// Every card as loaded, one line each (see card_dump.h).
int runDump(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// Cards per file and each card that did not come out with exactly ten fields.
int runCheck(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// A synthetic corpus of `cards` records over `editions` files.
int runGenerate(const std::filesystem::path& folder, std::size_t cards, std::size_t editions,
                std::uint32_t seed, std::ostream& out, std::ostream& err);

}  // namespace tessar
