#pragma once
// Registers deck files (*.tsd) with the desktop for the user: a shared-mime-info package, a
// desktop entry that opens them with the program, and the program's icon, all under
// $XDG_DATA_HOME. Written once, at the first start, and never updated.

#include <QString>

namespace tessar {

inline constexpr char kDeckMimeType[] = "application/x-tessar-reader-deck";

// The program's path as the first argument of a desktop entry's Exec key, quoted and escaped so
// that it reaches the program unchanged. Throws std::runtime_error for a path holding a control
// character (a line break, say), which an Exec key cannot carry.
QString desktopExecQuote(const QString& path);

// True when the MIME database already knows a type for "*.tsd".
bool deckExtensionClaimed();

// Writes the registration into `dataHome` unless its MIME package is there already, then lets
// update-mime-database and update-desktop-database refresh the folder's caches where they are
// installed. True when it wrote; throws std::runtime_error naming a file it cannot write.
bool writeDeckFileType(const QString& executablePath, const QString& dataHome);

// The start-up step: writeDeckFileType into the user's data folder when no MIME type claims
// "*.tsd" yet.
bool registerDeckFileType(const QString& executablePath);

}  // namespace tessar
