/*
 * Keeps the editor's team picture numbers and the game's picture files in step when teams exchange
 * pictures. exchangeTeamImages swaps the numbers in the model at once and queues the pair, and
 * resetTeamImages restores the game's initial numbers and empties the queue. At export,
 * PicturesTouchedBy lists the files for a backup and CheckRoomForExchanges probes the folder for
 * space. SwapGPIs then replays the queue on disk through the spare picture "0", addressing files
 * by the initial numbers rather than the model's current ones.
 */
#include "core/images/TeamImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>

#include "core/bytes/ByteIO.h"
#include "core/bytes/GamePaths.h"
#include "core/images/TeamPictures.h"

namespace pw::images {

namespace {

// Team and seat are not range-checked here; SwapGPIs and PicturesTouchedBy filter out teams
// outside 0..kTeamCount-1 before calling.
QString initialDriverNumber(int team, int seat) {
    return QString::fromLatin1(kInitialPictureNumbers[size_t(team)].drivers[size_t(seat)]);
}
QString initialGridCarNumber(int team) {
    return QString::fromLatin1(kInitialPictureNumbers[size_t(team)].gridCar);
}

// Folder and file name are joined first and then resolved as a whole, so the file name also goes
// through resolvePath.
QString pictureIn(const QString& folder, const QString& number) {
    return bytes::resolvePath(bytes::joinPath(folder, pictureFileName(number)));
}

// The game's picture files may be read-only; the exchange needs to overwrite them.
void makeWritable(const QString& path) {
    // Only the owner's write bit is added, and a missing file is left alone.
    QFile file(path);
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
}

// Copies source over target. The source is read whole first and the target replaced in one step,
// so a failure leaves the target as it was.
bool copyOver(const QString& source, const QString& target) {
    QFile in(source);
    // Only a regular file: a named pipe would hold the open for ever.
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    // A source read only in part is never written over the target.
    if (in.error() != QFileDevice::NoError) return false;
    QSaveFile out(target);
    // A short write or a failed commit leaves the QSaveFile uncommitted, so the target keeps its
    // old contents.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

}  // namespace

void resetTeamImages(tables::EditorModel& model) {
    for (int t = 0; t < tables::kTeamCount; ++t) {
        auto& team = model.teams[size_t(t)];
        team.driverImageNames = {initialDriverNumber(t, 0), initialDriverNumber(t, 1)};
        team.gridCarImageName = initialGridCarNumber(t);
    }
    // Queued pairs are dropped along with the numbers, so the next export writes nothing for them.
    model.PendingImageSwaps.clear();
}

void exchangeTeamImages(tables::EditorModel& model, int a, int b) {
    // Each call is queued even when it undoes an earlier one. Exchanging teams 1 and 2 twice
    // restores the numbers and queues two pairs, which SwapGPIs applies in turn, leaving the files
    // as they were.
    model.PendingImageSwaps.emplace_back(a, b);
    auto& ta = model.teams[size_t(a)];
    auto& tb = model.teams[size_t(b)];
    std::swap(ta.driverImageNames, tb.driverImageNames);
    std::swap(ta.gridCarImageName, tb.gridCarImageName);
}

QImage readTeamPicture(const QString& path, int width, int height) {
    bytes::GameFile file(bytes::resolvePath(path), bytes::GameFile::Access::ReadOnly);
    return readTeamPicture(file, width, height);
}

QImage readTeamPicture(bytes::GameFile& file, int width, int height) {
    // For a 64 by 32 picture this reads 64*32*4 = 8192 bytes from byte 0; the qint64 cast keeps
    // the product from overflowing int.
    const QByteArray bytes = file.read(0, qint64(width) * height * 4, "the picture's pixels");
    return pictureFromBytes(bytes, width, height);
}

QString driverPicturePath(const QString& folder, const tables::EditorModel& model, int team,
                          int seat) {
    return pictureIn(folder, model.teams[size_t(team)].driverImageNames[size_t(seat)]);
}

QString gridCarPicturePath(const QString& folder, const tables::EditorModel& model, int team) {
    return pictureIn(folder, model.teams[size_t(team)].gridCarImageName);
}

SwapReport SwapGPIs(const QString& gameImagesFolder,
                    const std::vector<std::pair<int, int>>& pending) {
    SwapReport report;
    const QString folder = bytes::resolvePath(gameImagesFolder);
    if (gameImagesFolder.isEmpty() || !QFileInfo(folder).isDir()) {
        report.folderFound = false;
        return report;
    }
    // "0" is the spare that every three-step exchange passes a picture through.
    const QString spare = pictureIn(folder, QStringLiteral("0"));
    makeWritable(spare);
    auto exchange = [&](const QString& numberA, const QString& numberB) {
        const QString a = pictureIn(folder, numberA);
        const QString b = pictureIn(folder, numberB);
        makeWritable(a);
        makeWritable(b);
        makeWritable(spare);
        // Each copy relies on the one before it: after a failed copy of B to the spare, copying A
        // over B would lose B's picture, and after a failed copy of A over B, copying the spare
        // over A would lose A's. The exchange stops at the first failure.
        for (const auto& [from, to] : {std::pair{b, spare}, std::pair{a, b}, std::pair{spare, a}})
            if (!copyOver(from, to)) {
                ++report.failedCopies;
                return;
            }
    };
    // Pairs are replayed in queue order by initial numbers. With the queue (1,2),(2,3), the files
    // of teams 1 and 2 are swapped first, then the files under team 2's numbers are swapped with
    // team 3's.
    for (const auto& [a, b] : pending) {
        // Out-of-range pairs are skipped without counting a failure.
        if (a < 0 || b < 0 || a >= tables::kTeamCount || b >= tables::kTeamCount) continue;
        for (int seat = 0; seat < 2; ++seat)
            exchange(initialDriverNumber(a, seat), initialDriverNumber(b, seat));
        // Each pair makes three exchanges, two drivers and the grid car, and each failed exchange
        // adds one to failedCopies.
        exchange(initialGridCarNumber(a), initialGridCarNumber(b));
    }
    return report;
}

void CheckRoomForExchanges(const QString& gameImagesFolder,
                           const std::vector<std::pair<int, int>>& pending) {
    const QStringList pictures = PicturesTouchedBy(gameImagesFolder, pending);
    // An empty list means nothing is pending or the folder is missing, so no probe file is made.
    if (pictures.isEmpty()) return;
    qint64 largest = 0;
    for (const QString& picture : pictures) largest = std::max(largest, QFileInfo(picture).size());
    const QString folder = bytes::resolvePath(gameImagesFolder);
    // QTemporaryFile replaces the XXXXXX with a unique suffix and removes the file when probe goes
    // out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".pitwright-XXXXXX")));
    const auto refused = [&](const QString& reason) {
        return bytes::GameFileError(
            QDir::toNativeSeparators(folder), bytes::GameFileError::kNoOffset,
            QStringLiteral("the team pictures cannot be exchanged here (%1)").arg(reason));
    };
    if (!probe.open()) throw refused(probe.errorString());
    // errno is cleared so that a value left over from an earlier call is not reported; when the
    // write sets none, Qt's own error text is used.
    errno = 0;
    // Writing and flushing zeros of the largest picture's size tests for room for the biggest copy
    // the exchange will make.
    if (probe.write(QByteArray(qsizetype(largest), '\0')) != largest || !probe.flush())
        throw refused(errno != 0 ? qt_error_string(errno) : probe.errorString());
}

QStringList PicturesTouchedBy(const QString& gameImagesFolder,
                              const std::vector<std::pair<int, int>>& pending) {
    QStringList touched;
    const QString folder = bytes::resolvePath(gameImagesFolder);
    if (pending.empty() || gameImagesFolder.isEmpty() || !QFileInfo(folder).isDir()) return touched;
    auto add = [&](const QString& number) {
        const QString path = pictureIn(folder, number);
        // A team that appears in several pairs would repeat its paths, so each path is listed only
        // once, with "0" first.
        if (!touched.contains(path)) touched << path;
    };
    add(QStringLiteral("0"));
    for (const auto& [a, b] : pending) {
        if (a < 0 || b < 0 || a >= tables::kTeamCount || b >= tables::kTeamCount) continue;
        for (int team : {a, b}) {
            for (int seat = 0; seat < 2; ++seat) add(initialDriverNumber(team, seat));
            add(initialGridCarNumber(team));
        }
    }
    return touched;
}

}  // namespace pw::images
