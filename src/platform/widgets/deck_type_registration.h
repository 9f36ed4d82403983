#pragma once
// Registers deck files (*.tsd) with the desktop for the user: a shared-mime-info package, a
// desktop entry that opens them with the program, and the program's icon, all under
// $XDG_DATA_HOME. Written at the first start; a later start writes again whatever no longer
// holds what it would write, so a registration cut short (a full disk) mends itself.

#include <QString>
#include <filesystem>

namespace tessar {

inline constexpr char kDeckMimeType[] = "application/x-tessar-reader-deck";

// True when the MIME database already knows a type for "*.tsd".
bool deckExtensionClaimed();

// Writes each file of the registration into `dataHome` that does not hold exactly what it
// would write, then lets update-mime-database and update-desktop-database refresh the folder's
// caches where they are installed. A program path that an Exec key cannot carry is reached
// through a symbolic link "tessar-reader/tessar-reader" in `dataHome`. True when it wrote
// something; throws std::runtime_error naming the file it cannot write and why.
bool writeDeckFileType(const std::filesystem::path& program, const QString& dataHome);

// The start-up step: checks and mends the user's registration, or writes it when no MIME type
// claims "*.tsd" yet; a type that another program registered is left alone.
bool registerDeckFileType(const std::filesystem::path& program);

}  // namespace tessar
