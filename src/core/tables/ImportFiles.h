#pragma once

#include <QString>
#include <optional>

#include "core/bytes/ByteIO.h"

namespace pw::tables {

// The game executable and the save-state file as one Import All reads them: each is opened once,
// at its first use, and every read of the import goes through that one open file. Both close
// when the object goes.
class ImportFiles {
public:
    // Opened for reading and writing (a write-protected game fails at once), or for reading only
    // (a dump of a game on a read-only disk).
    ImportFiles(QString exePath, QString savePath,
                bytes::GameFile::Access access = bytes::GameFile::Access::ReadWrite);
    ImportFiles(const ImportFiles&) = delete;
    ImportFiles& operator=(const ImportFiles&) = delete;

    // Throws GameFileError as opening the executable does.
    bytes::GameFile& exe();
    // Nothing when there is no save-state file (looked at once); throws GameFileError when it is
    // there but cannot be opened.
    bytes::GameFile* saveState();

private:
    QString exePath_, savePath_;
    bytes::GameFile::Access access_;
    std::optional<bytes::GameFile> exe_, save_;
    bool saveLooked_ = false;
};

}  // namespace pw::tables
