/*
 * Wraps whole-file reads and atomic writes of the program's own files so that a
 * bytes::GameFileError turns into one error box (its message, a line break, then a fixed ending)
 * and a false result. Any other exception passes on to the caller.
 */
#include "app/commands/OwnFileIO.h"

#include "app/dialogs/UserPrompts.h"
#include "core/bytes/GameFileError.h"
#include "core/bytes/SaveFile.h"

namespace pw::app {

const char kNothingLoaded[] = "Nothing has been loaded.";
const char kNothingSaved[] =
    "Nothing has been saved: an earlier file of that name is left as it was.";

bool readOwnFile(MessageSink& messages, const QString& path, qint64 maxSize,
                 const std::function<void(const QByteArray&)>& parse) {
    try {
        // parse runs inside the try, so a file it refuses gets the same box as a file that cannot
        // be read.
        parse(bytes::readWholeFile(path, maxSize));
        return true;
    } catch (const bytes::GameFileError& e) {
        messages.showError(e.message() + QStringLiteral("\r\n") + QLatin1String(kNothingLoaded));
        return false;
    }
}

bool writeOwnFile(MessageSink& messages, const QString& path, const QByteArray& bytes) {
    try {
        bytes::saveFileAtomically(path, bytes);
        return true;
    } catch (const bytes::GameFileError& e) {
        messages.showError(e.message() + QStringLiteral("\r\n") + QLatin1String(kNothingSaved));
        return false;
    }
}

}  // namespace pw::app
