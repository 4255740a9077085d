/*
 * Runs the apply command. It parses the options, reads the game folder once, and applies each file
 * in turn onto a copy of the game's model. It then keeps only the chosen groups and lists the
 * values that differ from the game as read. Unless this is a dry run or nothing differs, it hands
 * the copy to exportApplied to be written. The model as read is never changed: it is the base both
 * for --only and for the list of changes. Notes from the read and from each file go to standard
 * error, prefixed with the command and, for a file, its name.
 */
#include "cli/CliError.h"
#include "cli/CommandOptions.h"
#include "cli/GameArgument.h"
#include "cli/OwnFiles.h"
#include "cli/ValueJson.h"

namespace pw::cli {

namespace {
// Shown only in the plain listing when no value differs. In that case the command ends with status
// 0 and no export is run.
constexpr char kNothingToExport[] = "Nothing to export: the game already holds every value.";
}  // namespace

int runApply(const QStringList& arguments, Streams streams) {
    CommandOptions options(
        QStringLiteral("apply"),
        QStringLiteral("Applies team files (.car), camera sets (.cam), tyre sets (.tyr), "
                       "performance files (.txt, .g4p) and dumps (.json, any subset of a dump's "
                       "keys) in the order given, then exports them with the checks and the "
                       "backup of Export All. Lists every value that changes (name: old \u2192 "
                       "new)."),
        QStringLiteral("GAME_FOLDER FILE... [--dry-run] [--only GROUP,...] [--json] [--quiet] "
                       "[--type TYPE]"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        QStringLiteral("Lists every value that would change and writes nothing; exit status 1 "
                       "when something would change, 0 when nothing would."));
    const QCommandLineOption only(
        QStringLiteral("only"),
        QStringLiteral("Applies only the values of these groups (repeatable): %1.")
            .arg(groupNamesText()),
        QStringLiteral("GROUP,..."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral("Lists the changes as JSON: [{\"path\": [group, row, column], \"game\": "
                       "value, \"new\": value}, ...]; other lines go to standard error."));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("Writes nothing on standard output."));
    const QCommandLineOption type(
        QStringLiteral("type"),
        QStringLiteral("The type of a FILE whose name has no extension (\"-\", \"<(...)\"): %1. "
                       "Without it, a dump or a performance file is told by its content.")
            .arg(typesOfFiles().join(QStringLiteral(", "))),
        QStringLiteral("TYPE"));
    for (const QCommandLineOption* option : {&dryRun, &only, &json, &quiet, &type})
        options.parser().addOption(*option);
    options.parser().addPositionalArgument(QStringLiteral("GAME_FOLDER"),
                                           QStringLiteral("The game's folder."));
    options.parser().addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("Files to apply, in order; \"-\" the standard input."),
        QStringLiteral("FILE..."));
    // parse prints the help and returns false when help is asked for, which counts as done. Bad
    // options are thrown as a CliError with status 2.
    if (!options.parse(arguments, streams)) return kExitSame;
    const QStringList positional = options.positional();
    // The game folder and at least one file are needed, so "apply GAME_FOLDER" on its own is
    // refused before anything is read.
    if (positional.size() < 2)
        throw CliError(QStringLiteral("the game folder and at least one file are needed"));
    // The type is matched in lower case, so --type CAR is taken as car. Without --type, fileType
    // is empty and each file is judged by its extension or content. The error message quotes the
    // value as the user typed it.
    const QString fileType = options.parser().value(type).toLower();
    if (options.parser().isSet(type) && !typesOfFiles().contains(fileType))
        throw CliError(
            QStringLiteral("--type: %1 is none of %2")
                .arg(options.parser().value(type), typesOfFiles().join(QStringLiteral(", "))));
    // The standard input can be read to its end only once, so a second "-" is refused before any
    // file is opened.
    if (positional.count(QStringLiteral("-")) > 1)
        throw CliError(QStringLiteral("the standard input (\"-\") can be read once only"));
    const QStringList groups = groupsOf(options.parser().values(only));
    const bool dry = options.parser().isSet(dryRun);
    const bool listJson = options.parser().isSet(json);
    const bool silent = options.parser().isSet(quiet);

    QStringList notes;
    // A dry run reads for values only, so no import record is taken and a game on a read-only disk
    // can still be checked. Unreadable::Note lets a missing archive or an unknown build through
    // with a note, but still refuses a game whose save-state values cannot be read (see
    // unreadable()).
    const ImportedGame game = readGame(gameInFolder(positional.front()), notes,
                                       dry ? ReadFor::Values : ReadFor::Export, Unreadable::Note);
    for (const QString& note : notes) streams.err << "pitwright apply: " << note << '\n';
    // A copy. Every file is applied onto applied, so game.read.model keeps the values as read for
    // --only and for the list of changes.
    tables::EditorModel applied = game.read.model;
    // Files are applied in the order given, each onto the values left by the ones before it. A
    // file's notes go to standard error and do not stop the others.
    for (const QString& file : positional.mid(1)) {
        for (const QString& note : applyFile(file, fileType, applied))
            streams.err << "pitwright apply: " << file << ": " << note << '\n';
    }
    // The groups are applied once, after every file, and always against the game as read rather
    // than against any one file.
    if (!groups.isEmpty()) applied = withGroupsOf(game.read.model, applied, groups);

    // Both sides are compared in the same JSON form a dump uses, so each listed change names its
    // group, row and column.
    const std::vector<ValueChange> changes =
        changesBetween(valuesToJson(game.read.model), valuesToJson(applied));
    if (!silent && listJson)
        streams.out << changesJson(changes, QStringLiteral("game"), QStringLiteral("new"));
    if (!silent && !listJson) {
        if (changes.empty()) streams.out << kNothingToExport << '\n';
        for (const ValueChange& change : changes) streams.out << change.line() << '\n';
    }
    // When nothing differs, no export is run and no backup is made, even without --dry-run.
    if (changes.empty()) return kExitSame;
    // A dry run that finds changes ends with 1, the status diff gives when two sides differ.
    if (dry) return kExitDiffer;
    // With --json standard output holds the list alone: the export's last line goes beside it.
    return exportApplied(game, applied, streams,
                         silent     ? nullptr
                         : listJson ? &streams.err
                                    : &streams.out);
}

}  // namespace pw::cli
