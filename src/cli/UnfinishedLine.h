#pragma once

#include <QString>

#include "core/backup/UnfinishedWork.h"

namespace pw::cli {

// The refusal of a writer that found an unfinished export or restore: what it left, and the two
// ways out ("pitwright restore GAME BACKUP" puts the game back, "--leave-as-is" keeps it).
QString UnfinishedLine(const backup::UnfinishedWork& work);

}  // namespace pw::cli
