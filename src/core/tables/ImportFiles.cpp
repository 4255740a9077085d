/*
 * Opens each game file lazily on its first request and then hands back that same open file.
 * Whether the save-state file is absent is checked once and remembered.
 */
#include "core/tables/ImportFiles.h"

#include <QFileInfo>

namespace pw::tables {

ImportFiles::ImportFiles(QString exePath, QString savePath, bytes::GameFile::Access access)
    : exePath_(std::move(exePath)), savePath_(std::move(savePath)), access_(access) {}

bytes::GameFile& ImportFiles::exe() {
    if (!exe_) exe_.emplace(exePath_, access_);
    return *exe_;
}

bytes::GameFile* ImportFiles::saveState() {
    if (!saveLooked_) {
        if (QFileInfo(savePath_).isFile()) save_.emplace(savePath_, access_);
        saveLooked_ = true;
    }
    return save_ ? &*save_ : nullptr;
}

}  // namespace pw::tables
