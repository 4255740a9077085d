/*
 * Turns any spelling of a game folder into stable text and a short key. It resolves links and
 * "..", folds case on Windows, then hashes the result. GameLock and GameWindowMark name their
 * per-game files by that key.
 */
#include "core/backup/GameIdentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace pw::backup {

QString ResolvedGameFolder(const QString& folder) {
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // canonicalFilePath gives empty text for a path that does not exist, so the cleaned absolute
    // path is used then.
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical;
}

QString CanonicalGameFolder(const QString& folder) {
    QString canonical = ResolvedGameFolder(folder);
#ifdef _WIN32
    // Windows' file systems ignore letter case: "C:\GP4" and "c:\gp4" are one game.
    canonical = canonical.toLower();
#endif
    return canonical;
}

QString GameKey(const QString& folder) {
    const QByteArray hash =
        QCryptographicHash::hash(CanonicalGameFolder(folder).toUtf8(), QCryptographicHash::Sha256);
    // Keeps the first 16 of the 64 hex digits, which is 64 bits of the SHA-256.
    return QString::fromLatin1(hash.toHex().left(16));
}

}  // namespace pw::backup
