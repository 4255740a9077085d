#pragma once

#include <QString>

namespace pw::backup {

// The game folder itself rather than its spelling: the absolute path with symbolic links
// resolved (and, on Windows, letter case folded). Every spelling of one game, through a link or
// with "..", gives the same text; a folder that does not exist gives its cleaned absolute path.
QString CanonicalGameFolder(const QString& folder);

// The folder with symbolic links resolved, its letter case kept: what a backup records.
QString ResolvedGameFolder(const QString& folder);

// A short name for the game made of its canonical folder, fit for a file name.
QString GameKey(const QString& folder);

}  // namespace pw::backup
