#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/tables/EditorModel.h"

namespace pw::cli {

// The dump's form: {group: {row: {column: shown value}}}, with the names of the window; a value
// whose shown form does not give the stored value back carries it beside, as "column (stored)".

extern const char kStoredSuffix[];  // " (stored)"

// A dump opens with the version of its form and of the program that wrote it:
// {"format": 2, "pitwright": "2.4", group: ...}. A dump without them (the first form) is read as
// well; one of a later form is refused.
constexpr int kDumpFormat = 2;
extern const char kFormatKey[];   // "format"
extern const char kProgramKey[];  // "pitwright"

// The largest dump read: a full dump is some tens of kilobytes.
constexpr qint64 kMaxDumpSize = 16 * 1024 * 1024;

// The values of the groups named (all when empty) of a model in file form, but those of the
// sections (values::Section bits) left out.
QJsonObject valuesToJson(const tables::EditorModel& m, const QStringList& groups = {},
                         unsigned leftOut = 0);

// "cameras, positions, teams, drivers, details, slots".
QString groupNamesText();
// The dump's text: valuesToJson's values in the window's order (pages, rows, columns, each
// stored value after its shown one), indented by two spaces, after the form's and the program's
// versions.
QByteArray dumpText(const tables::EditorModel& m, const QString& programVersion,
                    const QStringList& groups = {}, unsigned leftOut = 0);

// The group names of "--only" lists (each "GROUP,..."); throws CliError for a name that is no
// group.
QStringList groupsOf(const QStringList& lists);

// Parses a document in the dump's form (any subset of its keys) and puts its values into the
// model. Throws CliError naming the file, the line and the key: text that does not parse, an
// unknown key, a value of the wrong type or out of its field's range. The model is changed
// only when every value was taken.
void applyJson(const QByteArray& text, const QString& fileName, tables::EditorModel& m);
// Parses a dump (for diff); throws CliError as above.
QJsonObject parseDump(const QByteArray& text, const QString& fileName);

// One value that differs: "teams/Team 3/Power(BHP) Qual.", and its two sides as text.
struct ValueChange {
    QString name;
    QString before, after;
    QStringList path;  // group, row, column ("X (stored)" for a stored value)
    QJsonValue beforeValue, afterValue;
    QString line() const;  // "name: before → after"
};
// Every value that differs between two dumps, in the window's order, of the groups named (all
// when empty). A value only one side holds is not compared.
std::vector<ValueChange> changesBetween(const QJsonObject& before, const QJsonObject& after,
                                        const QStringList& groups = {});
// The changes as a JSON array, in their order: {"path": [group, row, column], beforeKey: value,
// afterKey: value} each.
QByteArray changesJson(const std::vector<ValueChange>& changes, const QString& beforeKey,
                       const QString& afterKey);

// `base` with the values of the groups named taken from `from` (as Export All takes them: the
// T-Cam record follows team 1's T-Cam).
tables::EditorModel withGroupsOf(const tables::EditorModel& base, const tables::EditorModel& from,
                                 const QStringList& groups);

}  // namespace pw::cli
