#pragma once

#include <QByteArray>
#include <QString>
#include <limits>

namespace pw::bytes {

// Writes the whole file through a temporary file that replaces the target only once every byte
// is on disk: a failed save (disk full, no permission) leaves the previous file as it was.
// Throws bytes::GameFileError naming the file and the reason.
void saveFileAtomically(const QString& path, const QByteArray& bytes);

// Writes the whole file in place (created or emptied first) and flushes it to the disk, with no
// temporary file: for files inside a folder that is taken for whole only once it is renamed.
// Throws bytes::GameFileError naming the file and the reason.
void writeFileToDisk(const QString& path, const QByteArray& bytes);
// Flushes the folder's list of names (files made, renamed or removed in it) to the disk. Windows
// has no such flush of a folder: there it does nothing. Throws bytes::GameFileError.
void syncFolderToDisk(const QString& folder);
// Renames a file or folder within one folder and makes the new name durable: on Windows in one
// call written through to the disk (MoveFileEx with MOVEFILE_WRITE_THROUGH), elsewhere by
// flushing the folder that holds it. Throws bytes::GameFileError with the system's reason; a
// rename that failed leaves the old name.
void renameDurably(const QString& from, const QString& to);
// Flushes what was written through an open file's handle to the disk. Throws
// bytes::GameFileError naming path.
void flushOpenFile(int handle, const QString& path);

// The whole file; throws bytes::GameFileError when it cannot be opened or read, or when it holds
// more than maxSize bytes (checked before anything is read).
QByteArray readWholeFile(const QString& path, qint64 maxSize = std::numeric_limits<qint64>::max());

}  // namespace pw::bytes
