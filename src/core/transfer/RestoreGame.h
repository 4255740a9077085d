#pragma once

#include <QString>
#include <optional>

#include "core/backup/GameBackup.h"
#include "core/transfer/ExportAll.h"

namespace pw::transfer {

// A restore as careful as an export. In order: the game is locked against every other writer;
// an unfinished export or restore other than the chosen backup stops it
// (backup::UnfinishedWorkError); the files it will write are backed up as they are now (listed
// "before restoring <name>", so the restore can itself be undone), that backup left unfinished
// until the last flush, so that a restore killed half-way is found like a killed export; the
// chosen backup is put back (backup::RestoreBackup). A failed write puts back what the restore
// wrote before the error is thrown; a chosen backup that did not finish is settled by its
// restore. Nothing asks between the first write and the last flush.

struct RestoreResult {
    backup::RestoreReport report;
    // The backup of the state the restore replaced; none when it changed no byte.
    std::optional<backup::Backup> before;
    // A note for after the restore (its backup's record could not be completed), or empty.
    QString afterNote;
};

RestoreResult RestoreGame(const backup::Backup& chosen, const ExportSettings& settings = {});

// Settles an export or restore that did not finish by leaving the game files as they are: the
// backup is marked finished, with the state it finds, under the game's lock.
void LeaveAsTheyAre(const backup::Backup& unfinished, const ExportSettings& settings = {});

}  // namespace pw::transfer
