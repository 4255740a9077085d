/*
 * Runs the dump command. It finds the game, either the folder given or the one the editor would
 * open, and reads its values without write access. It writes them as one JSON text, either to
 * standard output or to a file that is replaced only once the text is whole. With
 * --skip-unreadable, an unreadable save-state file or cars archive costs only its own values;
 * these are recorded in game.unread and handed to the dump. Without it, such a game is refused
 * with status 2.
 */
#include <QCoreApplication>

#include "cli/CliError.h"
#include "cli/CommandOptions.h"
#include "cli/GameArgument.h"
#include "cli/ValueJson.h"
#include "core/bytes/GameFileError.h"
#include "core/bytes/SaveFile.h"

namespace pw::cli {

int runDump(const QStringList& arguments, Streams streams) {
    CommandOptions options(
        QStringLiteral("dump"),
        QStringLiteral("Writes every value the window shows, read as Import All reads it, as JSON "
                       "grouped by the window's pages. Without GAME_FOLDER, the game the editor "
                       "would open."),
        QStringLiteral("[GAME_FOLDER] [--only GROUP,...] [-o FILE] [--skip-unreadable]"));
    const QCommandLineOption only(
        QStringLiteral("only"),
        QStringLiteral("Only these groups (repeatable): %1.").arg(groupNamesText()),
        QStringLiteral("GROUP,..."));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Writes the dump into FILE (replaced only once whole) instead of the "
                       "standard output (\"-\")."),
        QStringLiteral("FILE"));
    const QCommandLineOption skipUnreadable(
        QStringLiteral("skip-unreadable"),
        QStringLiteral("Leaves out the values of a game file that cannot be read (a missing "
                       "save-state file or cars archive), each named on standard error; without "
                       "it such a game is refused."));
    for (const QCommandLineOption* option : {&only, &output, &skipUnreadable})
        options.parser().addOption(*option);
    options.parser().addPositionalArgument(QStringLiteral("GAME_FOLDER"),
                                           QStringLiteral("The game's folder."),
                                           QStringLiteral("[GAME_FOLDER]"));
    if (!options.parse(arguments, streams)) return kExitSame;
    const QStringList folders = options.positional();
    // No folder means the editor's game; two or more folders are refused.
    if (folders.size() > 1) throw CliError(QStringLiteral("one game folder at most"));
    const QStringList groups = groupsOf(options.parser().values(only));
    const QString file = options.parser().value(output);
    // "-o" with an empty value is refused here. Below, an empty file name would otherwise send the
    // dump to standard output without a word.
    if (options.parser().isSet(output) && file.isEmpty())
        throw CliError(QStringLiteral("-o: the file name is empty"));

    const transfer::GameFiles files =
        folders.isEmpty() ? gameOfEditor() : gameInFolder(folders.front());
    QStringList notes;
    // ReadFor::Values opens the files read-only and takes no import record, so a game on a
    // read-only disk can be dumped.
    const ImportedGame game =
        readGame(files, notes, ReadFor::Values,
                 options.parser().isSet(skipUnreadable) ? Unreadable::Skip : Unreadable::Refuse);
    for (const QString& note : notes) streams.err << "pitwright dump: " << note << '\n';
    // The application's version and the sections left unread go into the dump along with the
    // values of the chosen groups.
    const QByteArray text =
        dumpText(game.read.model, QCoreApplication::applicationVersion(), groups, game.unread);
    // "-o -" is the same as giving no -o at all.
    if (file.isEmpty() || file == QLatin1String("-")) {
        streams.out << text;
        return kExitSame;
    }
    try {
        // The file is written only after the whole text has been built, so an error in reading
        // leaves any earlier dump file as it was.
        bytes::saveFileAtomically(file, text);
    } catch (const bytes::GameFileError& e) {
        // Turned into a CliError, so the message prints as one line and the command ends with
        // status 2.
        throw CliError(e.message());
    }
    return kExitSame;
}

}  // namespace pw::cli
