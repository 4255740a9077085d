/*
 * Runs the diff command. Each of its two sides, a game folder or a dump, is turned into the same
 * JSON form of values, and the two are compared value by value, optionally only within the chosen
 * groups. The exit status carries the answer, 0 equal and 1 different, so --quiet still tells the
 * result. Errors reading either side end the command with status 2 through CliError.
 */
#include <QFileInfo>

#include "cli/CliError.h"
#include "cli/CommandOptions.h"
#include "cli/GameArgument.h"
#include "cli/InputFile.h"
#include "cli/ValueJson.h"

namespace pw::cli {

namespace {

// A game folder's values, or a dump's ("-": from the standard input).
QJsonObject valuesOfSide(const QString& argument, Streams streams) {
    // A directory is read as a game; anything else, "-" included, is read as a dump. A folder
    // named "-" must therefore be given as "./-", which is not equal to "-" and is a directory.
    if (argument != QLatin1String("-") && QFileInfo(argument).isDir()) {
        QStringList notes;
        // Notes are printed with the side's argument, since either side, or both, may be a game
        // folder.
        const ImportedGame game = readGame(gameInFolder(argument), notes);
        for (const QString& note : notes)
            streams.err << "pitwright diff: " << argument << ": " << note << '\n';
        return valuesToJson(game.read.model);
    }
    // At most kMaxDumpSize is taken as the size of a dump read from a file or from standard input.
    return parseDump(readInput(argument, kMaxDumpSize), inputName(argument));
}
}  // namespace

int runDiff(const QStringList& arguments, Streams streams) {
    CommandOptions options(
        QStringLiteral("diff"),
        QStringLiteral("Lists every value that differs between A and B, each a game folder or a "
                       "dump, as \"name: A's value \u2192 B's value\". Exit status 0 when they are "
                       "equal, 1 when they differ, 2 on an error."),
        QStringLiteral("A B [--only GROUP,...] [--json] [--quiet]"));
    const QCommandLineOption only(
        QStringLiteral("only"),
        QStringLiteral("Compares only these groups (repeatable): %1.").arg(groupNamesText()),
        QStringLiteral("GROUP,..."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral("Lists the differences as JSON: [{\"path\": [group, row, column], \"a\": "
                       "value, \"b\": value}, ...]."));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("Writes nothing; the exit status tells."));
    for (const QCommandLineOption* option : {&only, &json, &quiet})
        options.parser().addOption(*option);
    options.parser().addPositionalArgument(
        QStringLiteral("A"),
        QStringLiteral("A game folder or a dump (\"-\": the standard input)."));
    options.parser().addPositionalArgument(
        QStringLiteral("B"),
        QStringLiteral("A game folder or a dump (\"-\": the standard input)."));
    if (!options.parse(arguments, streams)) return kExitSame;
    const QStringList sides = options.positional();
    if (sides.size() != 2) throw CliError(QStringLiteral("two game folders or dumps are needed"));
    // Only "-" on both sides is refused; one "-" beside a folder or a file is accepted.
    if (sides[0] == QLatin1String("-") && sides[1] == QLatin1String("-"))
        throw CliError(QStringLiteral("the standard input (\"-\") can be read once only"));
    const QStringList groups = groupsOf(options.parser().values(only));
    // A is read before B, so an error in A ends the command before B is opened.
    const QJsonObject a = valuesOfSide(sides[0], streams);
    const QJsonObject b = valuesOfSide(sides[1], streams);
    // Here the groups narrow the comparison itself, whereas apply narrows the values before it
    // compares.
    const std::vector<ValueChange> changes = changesBetween(a, b, groups);
    // --quiet wins over --json: "diff A B --json -q" prints nothing and only exits with 0 or 1.
    if (options.parser().isSet(json) && !options.parser().isSet(quiet))
        streams.out << changesJson(changes, QStringLiteral("a"), QStringLiteral("b"));
    else if (!options.parser().isSet(quiet))
        for (const ValueChange& change : changes) streams.out << change.line() << '\n';
    return changes.empty() ? kExitSame : kExitDiffer;
}

}  // namespace pw::cli
