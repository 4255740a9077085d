#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/backup/GameBackup.h"
#include "core/bytes/GameFileError.h"

namespace pw::backup {

// What an Export All or a restore that was stopped before its end (killed, or its roll-back
// failed) left in the game: its backup, which never finished, and the files no longer as before.
struct UnfinishedWork {
    Backup backup;
    QStringList changed;  // native separators
};

// The newest backup of the game, when it did not finish and left files changed. One that changed
// nothing (stopped before its first write, or put back since) is marked finished here, without a
// word, and nothing is returned.
std::optional<UnfinishedWork> FindUnfinishedWork(const QString& root, const QString& gameFolder);

// "The Export All of 2026-12-12 10:00:00 into C:\GP4 did not finish: GP4.exe may be
// half-written", the time in local time.
QString DescribeUnfinished(const UnfinishedWork& work);

// A writer found unfinished work in the game before its first write, and wrote nothing.
class UnfinishedWorkError : public bytes::GameFileError {
public:
    explicit UnfinishedWorkError(UnfinishedWork work);
    const UnfinishedWork& work() const { return work_; }

private:
    UnfinishedWork work_;
};

// Throws UnfinishedWorkError for what FindUnfinishedWork finds, unless it is the backup in the
// folder named allowed (a restore of that very backup, which settles it).
void RequireNoUnfinishedWork(const QString& root, const QString& gameFolder,
                             const QString& allowed = {});

}  // namespace pw::backup
