#pragma once
// The sub-commands of tessar-cli; each returns the program's exit status.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "core/catalogue/catalogue_loader.h"

namespace tessar {

inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1;  // malformed cards, or bad arguments
inline constexpr int kExitLoadError = 2;

// False, with a message on `err`, when the folder is not there.
bool folderExists(const std::filesystem::path& folder, std::ostream& err);

// Loads the folder into `lv1`; returns the text of the error that ended loading, if any.
// `lv1` holds the cards read up to it either way.
std::optional<std::string> load(const std::filesystem::path& folder, CardList& lv1,
                                const LoadCallbacks& callbacks = {});

// The catalogue of `folder` and the deck file read against it as the Deck Creator loads it:
// lines that name no catalogue card are skipped, and the deck is kept in name order. Nothing,
// with a message on `err`, when the folder or a file cannot be read.
std::optional<CardList> loadDeck(const std::filesystem::path& deckFile,
                                 const std::filesystem::path& folder, std::ostream& err);

// Every card as loaded, one line each (see card_dump.h): in UTF-8, or with `storedBytes` in
// each file's own encoding.
int runDump(const std::filesystem::path& folder, bool storedBytes, std::ostream& out,
            std::ostream& err);

// The deck file read as the Deck Creator loads it, as the count lines its Ctrl+C copies.
int runList(const std::filesystem::path& deckFile, const std::filesystem::path& folder,
            std::ostream& out, std::ostream& err);

// Cards per file and each card that did not come out with exactly ten fields.
int runCheck(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// A synthetic corpus of `cards` records over `editions` files, in Windows-1252 or UTF-8.
int runGenerate(const std::filesystem::path& folder, std::size_t cards, std::size_t editions,
                std::uint32_t seed, TextEncoding encoding, std::ostream& out, std::ostream& err);

}  // namespace tessar
