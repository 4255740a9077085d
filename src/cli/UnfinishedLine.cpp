/*
 * Builds the refusal text for unfinished work: its description, then both restore command lines,
 * filled in with the game folder in native separators and the last component of the backup folder
 * as its name.
 */
#include "cli/UnfinishedLine.h"

#include <QDir>

namespace pw::cli {

QString UnfinishedLine(const backup::UnfinishedWork& work) {
    const QString game = QDir::toNativeSeparators(work.backup.gameFolder);
    const QString name = QDir(work.backup.folder).dirName();
    return backup::DescribeUnfinished(work) +
           QStringLiteral(
               ". Nothing has been written. Put the game back with \"pitwright restore "
               "%1 %2\", or keep its files as they are with \"pitwright restore %1 "
               "--leave-as-is %2\".")
               .arg(game, name);
}

}  // namespace pw::cli
