#include "core/transfer/ExportAll.h"

#include <QDir>
#include <QFileInfo>
#include <map>

#include "core/archive/TyrePositions.h"
#include "core/backup/GameLock.h"
#include "core/backup/UnfinishedWork.h"
#include "core/bytes/ByteIO.h"
#include "core/bytes/FileFingerprint.h"
#include "core/bytes/GamePaths.h"
#include "core/images/TeamImages.h"
#include "core/tables/ExeTables.h"
#include "core/tables/ExportChecks.h"
#include "core/tables/SaveState.h"

namespace pw::transfer {

using bytes::FileContents;
using bytes::GameFileError;

namespace {

constexpr char kNoOffsetMessage[] =
    "No collision mesh was found in the cars wad, so tyre positions haven't been exported.";
constexpr char kNoImagesFolder[] =
    "Sorry but GP4's images folder can't be found.\r\nTeam images haven't been exchanged.";

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

ExportError refused(const GameFileError& e) {
    return ExportError(e, ExportError::State::Untouched);
}

// The file must hold the bytes Import All read.
void checkUnchanged(const QString& path, const bytes::FileFingerprint& imported,
                    const bytes::FileFingerprint& now) {
    if (now.sameContents(imported)) return;
    QString change;
    if (!now.exists())
        change = QStringLiteral("it is gone");
    else if (!imported.exists())
        change = QStringLiteral("it was not there then");
    else if (now.stamp.size != imported.stamp.size)
        change = QStringLiteral("%1 bytes, imported with %2")
                     .arg(now.stamp.size)
                     .arg(imported.stamp.size);
    else
        change = QStringLiteral("its bytes are not those imported");
    throw tables::changedSinceImport(path, change);
}

struct CheckedFiles {
    FileContents exe, saveState;
    FileContents archive;  // the fingerprint only
    bool writeArchive = false;
};

// Every file is checked before the first is written: a refused export changes nothing. Each is
// read and hashed once; the backup saves the same bytes.
CheckedFiles checkBeforeExport(const tables::EditorModel& model, const GameFiles& files,
                               const ImportRecord& imported, const ExportNotes& notes) {
    const tables::ImportedGame& game = imported.game;
    if (files.folder.isEmpty() || files.folder != game.folder)
        throw tables::changedSinceImport(
            files.folder.isEmpty() ? game.folder : files.folder,
            QStringLiteral("the game folder is not the one imported, %1").arg(shown(game.folder)));
    if (files.exe != game.exePath)
        throw tables::changedSinceImport(
            files.exe,
            QStringLiteral("the game executable imported was %1").arg(shown(game.exePath)));
    CheckedFiles checked;
    checked.exe = bytes::readFingerprinted(files.exe);
    checkUnchanged(files.exe, imported.exe, checked.exe.fingerprint);
    tables::CheckExeForExport(files.exe, game.versionByte);

    if (!files.carsArchive.isEmpty()) {
        checked.archive.fingerprint = ArchiveFingerprint(files.carsArchive);
        if (files.carsArchive == imported.carsArchive)
            checkUnchanged(files.carsArchive, imported.archive, checked.archive.fingerprint);
        else if (checked.archive.fingerprint.exists())
            throw tables::changedSinceImport(
                files.carsArchive,
                QStringLiteral("the cars wad imported was %1").arg(shown(imported.carsArchive)));
    }
    archive::CheckTyrePositionsForExport(files.carsArchive, model);
    checked.writeArchive =
        checked.archive.fingerprint.exists() && model.tyres.collisionMeshOffset.has_value();

    const bool saveStateFound = bytes::fileExists(files.saveState);
    if (saveStateFound != game.saveStateFound)
        throw tables::changedSinceImport(files.saveState,
                                         saveStateFound ? QStringLiteral("it was not there then")
                                                        : QStringLiteral("it is gone"));
    // Without a save-state file the export could only write the executable's half of the game's
    // values: it says so and writes nothing.
    if (!saveStateFound) notes(QLatin1String(tables::kBrandsNotExportedMessage));
    tables::CheckSaveStateForExport(files.saveState);
    checked.saveState = bytes::readFingerprinted(files.saveState);
    checkUnchanged(files.saveState, imported.saveState, checked.saveState.fingerprint);
    // The executable and the save-state are patched in place; only the pictures need new files.
    images::CheckRoomForExchanges(files.imagesFolder, model.PendingImageSwaps);
    return checked;
}

backup::BackupPlan backupPlan(const tables::EditorModel& model, const GameFiles& files,
                              const CheckedFiles& checked) {
    backup::BackupPlan plan;
    plan.gameFolder = files.folder;
    plan.wholeFiles << files.exe << files.saveState
                    << images::PicturesTouchedBy(files.imagesFolder, model.PendingImageSwaps);
    plan.contents[files.exe] = checked.exe;
    plan.contents[files.saveState] = checked.saveState;
    if (checked.writeArchive)
        plan.archiveRange = backup::BackupPlan::ArchiveRange{
            bytes::resolvePath(files.carsArchive),
            qint64(*model.tyres.collisionMeshOffset) + archive::kWheelOffsets.front(),
            archive::kWheelsEnd - archive::kWheelOffsets.front()};
    return plan;
}

// The writes, in the order of the command. Returns the game files written.
void writeGameFiles(tables::EditorModel& model, const GameFiles& files, const CheckedFiles& checked,
                    const ExportNotes& notes) {
    QStringList written;
    bool exchanged = false;
    tables::WriteExeTables(files.exe, model);
    written << files.exe;
    if (!checked.writeArchive) {
        notes(QLatin1String(checked.archive.fingerprint.exists()
                                ? kNoOffsetMessage
                                : archive::kArchiveMissingOnWrite));
    } else {
        archive::WriteTyrePositions(files.carsArchive, model);
        written << files.carsArchive;
    }
    tables::WriteTyreBrands(files.saveState, files.exe, model,
                            tables::BrandsChecksum::ByTablesWriter);
    tables::WriteSaveStateTables(files.saveState, files.exe, model);
    written << files.saveState;
    if (!model.PendingImageSwaps.empty()) {
        const QStringList pictures =
            images::PicturesTouchedBy(files.imagesFolder, model.PendingImageSwaps);
        const images::SwapReport report =
            images::SwapGPIs(files.imagesFolder, model.PendingImageSwaps);
        if (!report.folderFound) {
            // Nothing was exchanged: the exchanges stay pending for a later Export All.
            notes(QLatin1String(kNoImagesFolder));
        } else {
            written << pictures;
            exchanged = true;
            if (report.failedCopies > 0)
                throw GameFileError(shown(files.imagesFolder), GameFileError::kNoOffset,
                                    QStringLiteral("%1 of the team pictures could not be copied")
                                        .arg(report.failedCopies));
        }
    }
    // "Export Done" promises the bytes are on the disk, not only in the system's caches.
    for (const QString& path : written)
        if (QFileInfo(path).isFile()) bytes::syncToDisk(path);
    // The files now hold the exchanged pictures under the game's own numbers. Forgetting the
    // exchanges keeps a second Export All from exchanging the files back.
    if (exchanged) images::resetTeamImages(model);
}

// Puts the game files back from the backup after a failed write, and says in what state they are.
ExportError rollBack(const backup::Backup& made, const GameFileError& cause) {
    try {
        backup::RestoreBackup(made);
    } catch (const GameFileError&) {
        // What it could not put back is found below, file by file.
    }
    QStringList differing;
    for (const backup::BackupEntry& e : made.entries)
        if (!backup::MatchesStateBefore(made, e))
            differing << QDir::toNativeSeparators(made.gamePath(e).isEmpty() ? e.path
                                                                             : made.gamePath(e));
    if (differing.isEmpty()) {
        // Nothing to put back any more: the next start must not offer it.
        backup::RemoveBackup(made);
        return ExportError(
            GameFileError(
                cause.file(), cause.offset(),
                cause.expected() + QStringLiteral(". Nothing has been exported: the game files are "
                                                  "as they were before.")),
            ExportError::State::RolledBack);
    }
    return ExportError(
        GameFileError(
            cause.file(), cause.offset(),
            cause.expected() +
                QStringLiteral(". The game files could not all be put back as they "
                               "were: %1 %2 not as before the export. \"Restore Game "
                               "Files...\" holds their earlier bytes.")
                    .arg(differing.join(QStringLiteral(", ")),
                         differing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"))),
        ExportError::State::Mixed, differing);
}

}  // namespace

ExportError::ExportError(const GameFileError& cause, State state, QStringList differing)
    : GameFileError(cause), state_(state), differing_(std::move(differing)) {}

namespace {

ExportResult exportLocked(tables::EditorModel& model, const GameFiles& files,
                          const ImportRecord& imported, const ExportNotes& notes,
                          const ExportSettings& settings) {
    CheckedFiles checked;
    backup::Backup made;
    backup::BackupFolders listed;  // listed once, to be pruned after
    try {
        backup::RequireNoUnfinishedWork(settings.backupsRoot, files.folder);
        checked = checkBeforeExport(model, files, imported, notes);
        made =
            backup::CreateBackup(settings.backupsRoot, backupPlan(model, files, checked), &listed);
    } catch (const ExportError&) {
        throw;
    } catch (const backup::UnfinishedWorkError&) {
        throw;
    } catch (const GameFileError& e) {
        throw refused(e);
    }

    ExportResult result;
    try {
        // Each file written is the one checked: one replaced since is not written over.
        std::map<QString, bytes::FileStamp> stamps{
            {files.exe, checked.exe.fingerprint.stamp},
            {files.saveState, checked.saveState.fingerprint.stamp}};
        if (checked.writeArchive) stamps[files.carsArchive] = checked.archive.fingerprint.stamp;
        const bytes::CheckedBeforeWriting asChecked(stamps);
        writeGameFiles(model, files, checked, notes);
    } catch (const GameFileError& e) {
        throw rollBack(made, e);
    }

    // The export is done: what follows only records it, and a failure here is a note. The state
    // it left is hashed once, for the next export's check and the backup (whose first two
    // entries are the executable and the save-state).
    result.record = imported;
    std::optional<QString> notRecorded;
    try {
        std::map<QString, QByteArray> after;
        result.record.exe = bytes::fingerprintOf(files.exe);
        result.record.saveState = bytes::fingerprintOf(files.saveState);
        after[made.entries[0].path] = result.record.exe.sha256;
        after[made.entries[1].path] = result.record.saveState.sha256;
        if (checked.writeArchive) result.record.archive = ArchiveFingerprint(files.carsArchive);
        backup::HashStateAfter(made, after);
    } catch (const GameFileError& e) {
        notRecorded = e.message();
        // Unknown, so the next export is refused until the game is imported again.
        result.record.exe = {};
        result.record.saveState = {};
    }
    for (const backup::BackupEntry& e : made.entries)
        if (e.sha256After != e.sha256Before)
            result.changed << (made.gamePath(e).isEmpty() ? e.path : made.gamePath(e));
    // The same bytes as before: the backup holds nothing the game does not, and goes without
    // being saved again.
    const bool removed = !notRecorded && result.changed.isEmpty() && backup::RemoveBackup(made);
    if (!removed && !notRecorded) {
        try {
            backup::SaveFinished(made);
        } catch (const GameFileError& e) {
            notRecorded = e.message();
        }
    }
    if (notRecorded)
        result.afterNote =
            *notRecorded +
            QStringLiteral(
                ". The export is complete; only its backup's record of it is not. The "
                "next Import All will take it for an export that did not finish: "
                "answer \"Leave As They Are\" to keep it.");
    if (!result.changed.isEmpty()) result.backup = made;
    // A backup removed again leaves as many as before: nothing to prune.
    if (!removed) backup::PruneBackups(listed, settings.backupsKept, made.folder);
    return result;
}

}  // namespace

ExportResult ExportAll(tables::EditorModel& model, const GameFiles& files,
                       const ImportRecord& imported, const ExportNotes& notes,
                       const ExportSettings& settings) {
    QStringList collected;
    const ExportNotes collect = [&collected](const QString& note) { collected << note; };
    const auto handOver = [&] {
        for (const QString& note : collected) notes(note);
    };
    try {
        std::optional<ExportResult> result;
        {
            std::optional<backup::GameLock> lock;
            try {
                lock.emplace(settings.backupsRoot, files.folder);
            } catch (const backup::GameBusyError&) {
                throw;
            } catch (const GameFileError& e) {
                // The lock lives beside the backups: it fails where they would.
                throw refused(GameFileError(
                    e.file(), e.offset(),
                    e.expected() + QStringLiteral(". The backup of the game files could not be "
                                                  "written: nothing has been exported.")));
            }
            result = exportLocked(model, files, imported, collect, settings);
        }
        handOver();
        return std::move(*result);
    } catch (...) {
        handOver();
        throw;
    }
}

}  // namespace pw::transfer
