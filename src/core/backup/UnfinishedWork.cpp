/*
 * Checks, before a writer's first write, whether the game's newest backup belongs to an export or
 * restore that never finished and left files changed. FindUnfinishedWork gets that backup and its
 * changed files, and quietly records a state for one that changed nothing. RequireNoUnfinishedWork
 * turns any remaining result into an UnfinishedWorkError, except for the one backup it is told to
 * allow. DescribeUnfinished builds the error's message from the backup's kind, time, folder and
 * changed files.
 */
#include "core/backup/UnfinishedWork.h"

#include <QDir>

namespace pw::backup {

std::optional<UnfinishedWork> FindUnfinishedWork(const QString& root, const QString& gameFolder) {
    std::optional<Backup> unfinished = UnfinishedExport(root, gameFolder);
    if (!unfinished) return std::nullopt;
    // changed lists the files that are no longer as the backup recorded them.
    UnfinishedWork work{*unfinished, ChangedSinceBackup(*unfinished)};
    if (work.changed.isEmpty()) {
        // Nothing to put back: it is settled, and the next check does not find it again.
        RecordStateAfter(*unfinished);
        return std::nullopt;
    }
    return work;
}

QString DescribeUnfinished(const UnfinishedWork& work) {
    const Backup& b = work.backup;
    const QString made = b.created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString what =
        b.beforeRestoring.isEmpty()
            ? QStringLiteral("The Export All of %1").arg(made)
            : QStringLiteral("The restore of backup %1, begun %2").arg(b.beforeRestoring, made);
    return QStringLiteral("%1 into %2 did not finish: %3 may be half-written")
        .arg(what, QDir::toNativeSeparators(b.gameFolder), work.changed.join(QStringLiteral(", ")));
}

UnfinishedWorkError::UnfinishedWorkError(UnfinishedWork work)
    : GameFileError(QDir::toNativeSeparators(work.backup.gameFolder), kNoOffset,
                    DescribeUnfinished(work) + QStringLiteral(". Nothing has been written")),
      work_(std::move(work)) {}

void RequireNoUnfinishedWork(const QString& root, const QString& gameFolder,
                             const QString& allowed) {
    std::optional<UnfinishedWork> work = FindUnfinishedWork(root, gameFolder);
    if (!work) return;
    // Both paths are cleaned so that "a/b/" and "a/b" match. An empty allowed lets nothing
    // through.
    if (!allowed.isEmpty() && QDir::cleanPath(work->backup.folder) == QDir::cleanPath(allowed))
        return;
    throw UnfinishedWorkError(std::move(*work));
}

}  // namespace pw::backup
