/*
 * Applies one input file to an editor model by kind: its extension if that is a known type, else
 * the --type value, else its first non-blank byte. A dump goes through applyJson. A team file,
 * camera set, tyre set or performance file is read by its own reader into a copy of the model and
 * passed through throughTheBoxes. Only then is the copy assigned back, so a failure leaves the
 * caller's model as it was. Game-file read errors become CliErrors.
 */
#include "cli/OwnFiles.h"

#include <QFileInfo>

#include "cli/CliError.h"
#include "cli/InputFile.h"
#include "cli/ValueJson.h"
#include "core/bytes/GameFileError.h"
#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/KeyedPerformanceFile.h"
#include "core/ownfiles/OwnFileKind.h"
#include "core/ownfiles/PerformanceFileContent.h"
#include "core/ownfiles/SectionedPerformanceFile.h"
#include "core/ownfiles/TeamFile.h"
#include "core/ownfiles/TyreSet.h"
#include "core/values/NamedValues.h"
#include "core/values/OwnFileValues.h"

namespace pw::cli {

namespace {
constexpr char kVersionWarning[] =
    "File version is not 213. Some troubles can happen with this file.";
constexpr char kNotAPerformanceFile[] = "This file is not a performance file (or an unknown one :)";

// An unrecognised performance file is refused outright, and a ValueError from applying it becomes
// a CliError prefixed by the input's name; a version mismatch only adds the warning.
QStringList applyPerformanceFile(const QString& path,
                                 const ownfiles::PerformanceFileContent& content,
                                 tables::EditorModel& m) {
    QStringList warnings;
    // The window keeps the values of a file without its "[File" section and says so; a script
    // is better stopped.
    if (!content.recognised)
        throw CliError(QStringLiteral("%1: %2").arg(path, QLatin1String(kNotAPerformanceFile)));
    if (content.versionMismatch) warnings << QLatin1String(kVersionWarning);
    try {
        values::applyPerformanceFile(content, m);
    } catch (const values::ValueError& e) {
        throw CliError(QStringLiteral("%1: %2").arg(path, e.message()));
    }
    return warnings;
}
}  // namespace

QStringList typesOfFiles() {
    return {QStringLiteral("json"), QStringLiteral("car"), QStringLiteral("cam"),
            QStringLiteral("tyr"),  QStringLiteral("txt"), QStringLiteral("g4p")};
}

QStringList applyFile(const QString& path, const QString& type, tables::EditorModel& m) {
    const QString name = inputName(path);
    // The standard input has no name to take a suffix from, so its kind comes from --type or its
    // content; suffixes compare in lower case, so "TEAM.CAR" is a team file.
    const QString suffix =
        path == QLatin1String("-") ? QString() : QFileInfo(path).suffix().toLower();
    // A known extension wins over --type: "x.car" given with --type json is still read as a team
    // file.
    QString kind = typesOfFiles().contains(suffix) ? suffix : type;
    // The size limit follows the kind; with no kind yet the dump limit is used, and a file found
    // below to be a performance file is then checked against that file's own limit.
    const qint64 maxSize = kind == QLatin1String("json") ? kMaxDumpSize
                           : kind == QLatin1String("txt") || kind == QLatin1String("g4p")
                               ? ownfiles::kMaxPerformanceFileSize
                           : kind.isEmpty() ? kMaxDumpSize
                                            : ownfiles::kMaxTeamFileKindSize;
    const QByteArray bytes = readInput(path, maxSize);
    if (kind.isEmpty()) {
        // By content where it can be told: a dump is an object, a performance file opens a section.
        const QByteArray start = bytes.trimmed().left(1);
        // The first byte after leading whitespace decides: "{" is a dump, "[" a sectioned
        // performance file; anything else is refused.
        kind = start == "{"   ? QStringLiteral("json")
               : start == "[" ? QStringLiteral("txt")
                              : QString();
        if (kind.isEmpty())
            throw CliError(QStringLiteral("%1: its type cannot be told from its name or its "
                                          "content; give it with --type (%2)")
                               .arg(name, typesOfFiles().join(QStringLiteral(", "))));
        if (kind == QLatin1String("txt") && bytes.size() > ownfiles::kMaxPerformanceFileSize)
            throw CliError(QStringLiteral("%1: too large for a performance file").arg(name));
    }
    try {
        if (kind == QLatin1String("json")) {
            applyJson(bytes, name, m);
            return {};
        }
        // An own file goes into the model as the window's load puts it into its boxes, then
        // through them as its Export All takes them back: the same bytes as the window.
        tables::EditorModel next = m;
        QStringList warnings;
        // Stays None for a performance file; each team-file branch sets the kind it read.
        ownfiles::TeamFileKind teamKind = ownfiles::TeamFileKind::None;
        if (kind == QLatin1String("car")) {
            values::applyTeamFile(ownfiles::readTeamFile(bytes, name), next);
            teamKind = ownfiles::TeamFileKind::TeamFile;
        } else if (kind == QLatin1String("cam")) {
            values::applyCameraSet(ownfiles::readCameraSet(bytes, name), next);
            teamKind = ownfiles::TeamFileKind::CameraSet;
        } else if (kind == QLatin1String("tyr")) {
            values::applyTyreSet(ownfiles::readTyreSet(bytes, name), next);
            teamKind = ownfiles::TeamFileKind::TyreSet;
        } else if (kind == QLatin1String("txt")) {
            warnings = applyPerformanceFile(
                name, ownfiles::readSectionedPerformanceFile(bytes, name), next);
        } else {
            warnings =
                applyPerformanceFile(name, ownfiles::readKeyedPerformanceFile(bytes, name), next);
        }
        values::throughTheBoxes(next, values::throughBoxesAfterLoading(teamKind));
        m = next;
        return warnings;
    } catch (const bytes::GameFileError& e) {
        throw CliError(e.message());
    }
}

}  // namespace pw::cli
