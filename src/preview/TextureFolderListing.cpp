/*
 * Lists the CamTextures folder under a start folder once, and reuses that listing while the folder
 * resolves to the same path with the same file stamp. The listings sit in a process-wide map keyed
 * by start folder, which clearTextureFolders empties. hasFile checks a name exactly first, then
 * case-insensitively.
 */
#include "preview/TextureFolderListing.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <map>

#include "core/bytes/FileStamp.h"
#include "core/bytes/GamePaths.h"

namespace pw::preview {

namespace {

struct Kept {
    QString folder;  // as resolved
    bytes::FileStamp stamp;
    std::shared_ptr<const TextureFolderListing> listing;
};

std::map<QString, Kept>& kept() {
    static std::map<QString, Kept> folders;
    return folders;
}

}  // namespace

std::shared_ptr<const TextureFolderListing> TextureFolderListing::of(const QString& startFolder) {
    // Taken before the stamp and the listing, so the settled check compares against a time no
    // later than the listing.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString folder =
        bytes::resolvePath(bytes::joinPath(startFolder, QStringLiteral("CamTextures")));
    const bytes::FileStamp stamp = bytes::fileStampOf(folder);
    auto& folders = kept();
    const auto it = folders.find(startFolder);
    // A reused listing is the same shared object, which lets callers compare listings by pointer.
    if (it != folders.end() && it->second.folder == folder && it->second.stamp == stamp)
        return it->second.listing;

    auto listing = std::make_shared<TextureFolderListing>();
    listing->startFolder_ = startFolder;
    // The same entries in the same order as a game path's resolution sees them.
    const QFileInfoList entries =
        QFileInfo(folder).isDir() ? QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::System | QDir::NoDotAndDotDot)
                                  : QFileInfoList();
    for (const QFileInfo& e : entries) {
        // exact_ maps each name to whether it is a regular file, so a folder entry answers false.
        listing->exact_.insert(e.fileName(), e.isFile());
        const QString lower = e.fileName().toCaseFolded();
        // Among names that fold to the same key, the first in listing order wins.
        if (!listing->anyCase_.contains(lower)) listing->anyCase_.insert(lower, e.fileName());
    }
    // The old entry is dropped even when the new listing is not kept, so an unsettled or missing
    // folder is listed again on each call.
    if (it != folders.end()) folders.erase(it);
    // A folder changed moments ago may change again without changing its stamp.
    if (stamp.exists() && bytes::stampSettled(stamp, now))
        folders[startFolder] = Kept{folder, stamp, listing};
    return listing;
}

bool TextureFolderListing::hasFile(const QString& name) const {
    const auto exact = exact_.constFind(name);
    if (exact != exact_.constEnd()) return *exact;
    const auto other = anyCase_.constFind(name.toCaseFolded());
    // A case-insensitive hit still has to be a file: with only CAR.TGA present as a file, car.tga
    // answers true.
    return other != anyCase_.constEnd() && exact_.value(*other);
}

QString TextureFolderListing::pathOf(const QString& name) const {
    return bytes::joinPath(startFolder_, QStringLiteral("CamTextures/") + name);
}

void clearTextureFolders() {
    kept().clear();
}

}  // namespace pw::preview
