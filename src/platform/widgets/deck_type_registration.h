#pragma once
// Registers deck files (*.tsd) with the desktop for the user, the freedesktop way, under
// $XDG_DATA_HOME: a shared-mime-info package for the type and, for a copy of the program that
// no installed desktop entry starts (a portable copy), a desktop entry of its own id that opens
// decks with it, and its icon. A later start writes again whatever no longer holds what it
// would write, and the registration counts as done only when the MIME database answers for
// "*.tsd" and the desktop database lists the entry; otherwise the databases are updated again.

#include <QString>
#include <QStringList>
#include <filesystem>

namespace tessar {

inline constexpr char kDeckMimeType[] = "application/x-tessar-reader-deck";

// The installed entry's file name, the AppStream id with ".desktop"; and the name of the
// entry a portable copy writes for itself, which must not hide the installed one.
QString installedEntryName();
QString portableEntryName();

// Where the registration looks: the user's data folder and the system's ($XDG_DATA_DIRS).
struct DataFolders {
    QString user;
    QStringList system;
};
DataFolders dataFolders();

// The type "*.tsd" resolves to in the MIME databases (globs2) of these folders, the first
// taking precedence; empty when none has a rule for it.
QString deckGlobType(const QStringList& folders);

// True when one of the folders holds the installed entry, it opens the deck type, and its Exec
// starts `program` (by its path, or by its name on the PATH). The user's own folder counts:
// `cmake --install --prefix ~/.local` installs there.
bool installedEntryStarts(const std::filesystem::path& program, const QStringList& folders);

// Removes the user's desktop entries of this program whose program is gone (a deleted build
// copy), with the link they went through; true when it removed one.
bool removeEntriesOfGonePrograms(const QString& dataHome);

// Writes each file of the registration into `dataHome` that does not hold exactly what it
// would write, the desktop entry and icon only when `withEntry`, then runs update-mime-database
// and update-desktop-database on the folder when it wrote or the databases do not answer yet.
// A program path that an Exec key cannot carry is reached through a symbolic link
// "tessar-reader/tessar-reader" in `dataHome`. True when it wrote something; throws
// std::runtime_error naming the file it cannot write, or the database that does not answer.
bool writeDeckFileType(const std::filesystem::path& program, const QString& dataHome,
                       bool withEntry = true);

// The start-up step: leaves the deck type alone when it resolves to the installed entry that
// starts this program, or to a type another program registered; otherwise writes or mends the
// user's registration (without an entry for an installed copy). A failure is thrown once a
// session: the same failure at later starts is retried but not told again.
bool registerDeckFileType(const std::filesystem::path& program);

}  // namespace tessar
