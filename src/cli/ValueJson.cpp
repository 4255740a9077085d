/*
 * Converts the editor model's values to and from JSON dumps. valuesToJson and dumpText walk the
 * named values group by group into group/row/column objects, adding a stored key where the shown
 * value is not exact. applyJson parses a dump, checks every key against the named values and
 * applies it to a copy that replaces the caller's model only when all keys pass. changesBetween
 * compares two dump objects, changesJson writes the result, and withGroupsOf copies chosen groups
 * between models.
 */
#include "cli/ValueJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>

#include "cli/CliError.h"
#include "cli/JsonWriter.h"
#include "core/values/NamedValues.h"

namespace pw::cli {

// A value's stored form sits beside its shown one under the column name plus this suffix: "X" and
// "X (stored)".
const char kStoredSuffix[] = " (stored)";
const char kFormatKey[] = "format";
const char kProgramKey[] = "pitwright";

namespace {

QString storedKey(const QString& column) {
    return column + QLatin1String(kStoredSuffix);
}

int lineAt(const QByteArray& text, qsizetype offset) {
    return int(text.left(offset).count('\n')) + 1;
}

// The line of a key in the document's text: each key is looked for after its parents, which is
// where the parser found it unless a text value spells the same name before it.
int lineOfKey(const QByteArray& text, const QStringList& keys) {
    qsizetype from = 0;
    for (const QString& key : keys) {
        const QByteArray quoted =
            QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        const qsizetype at = text.indexOf(quoted, from);
        if (at < 0) break;
        from = at;
    }
    return lineAt(text, from);
}

// Messages read "file:line: group/row/column: message", for example "dump.json:12: a/b/c: unknown
// key".
[[noreturn]] void fail(const QByteArray& text, const QString& fileName, const QStringList& keys,
                       const QString& message) {
    throw CliError(QStringLiteral("%1:%2: %3: %4")
                       .arg(fileName)
                       .arg(lineOfKey(text, keys))
                       .arg(keys.join(QLatin1Char('/')), message));
}

QJsonObject parseObject(const QByteArray& text, const QString& fileName) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw CliError(QStringLiteral("%1:%2: %3")
                           .arg(fileName)
                           .arg(lineAt(text, error.offset))
                           .arg(error.errorString()));
    if (!doc.isObject())
        throw CliError(
            QStringLiteral("%1:1: not a dump: the document is not an object").arg(fileName));
    return doc.object();
}

// A shown value and the stored value beside it (undefined when absent): the one that differs
// from the game's (`before`) is taken, the stored one exactly; when both differ, the stored one
// only if it shows as the shown one. Throws ValueError.
void takeShownAndStored(const values::NamedValue& v, const tables::EditorModel& before,
                        tables::EditorModel& next, const QJsonValue& shown,
                        const QJsonValue& stored) {
    // The comparisons use `before`, the model as it was before the whole file, so values changed
    // earlier in the same file do not count as the game's. For example, with shown unchanged and
    // stored changed, the stored value is set as given; with both changed, a trial copy must show
    // the given shown value or the pair is refused.
    if (stored.isUndefined() || values::sameJson(stored, v.stored(before))) {
        values::applyShown(v, next, shown);
        return;
    }
    if (!values::sameJson(shown, v.shown(before))) {
        tables::EditorModel trial = next;
        v.setStored(trial, stored);
        if (!values::sameJson(v.shown(trial), shown))
            throw values::ValueError(
                QStringLiteral("%1 and its stored value %2 disagree (%2 shows as %3): change "
                               "only one of the two")
                    .arg(values::jsonText(shown), values::jsonText(stored),
                         values::jsonText(v.shown(trial))));
    }
    v.setStored(next, stored);
}

}  // namespace

// Groups come in groupNames order, limited to `groups` unless it is empty. A value whose section
// bit is in leftOut is omitted, and a group left with no rows gets no key. QJsonObject keeps its
// keys sorted, so the order of the values is not kept here, unlike in dumpText.
QJsonObject valuesToJson(const tables::EditorModel& m, const QStringList& groups,
                         unsigned leftOut) {
    QJsonObject root;
    for (const QString& group : values::groupNames()) {
        if (!groups.isEmpty() && !groups.contains(group)) continue;
        QJsonObject rows;
        for (const values::NamedValue& v : values::allValues()) {
            if (v.group != group || (v.section & leftOut)) continue;
            QJsonObject row = rows.value(v.row).toObject();
            row.insert(v.column, v.shown(m));
            if (!v.shownIsExact(m)) row.insert(storedKey(v.column), v.stored(m));
            rows.insert(v.row, row);
        }
        if (!rows.isEmpty()) root.insert(group, rows);
    }
    return root;
}

QByteArray dumpText(const tables::EditorModel& m, const QString& programVersion,
                    const QStringList& groups, unsigned leftOut) {
    JsonWriter json;
    json.beginObject();
    json.key(QLatin1String(kFormatKey));
    json.value(kDumpFormat);
    json.key(QLatin1String(kProgramKey));
    json.value(programVersion);
    for (const QString& group : values::groupNames()) {
        if (!groups.isEmpty() && !groups.contains(group)) continue;
        // The rows in the order they first come, each with its values in theirs.
        std::vector<std::pair<QString, std::vector<const values::NamedValue*>>> rows;
        for (const values::NamedValue& v : values::allValues()) {
            if (v.group != group || (v.section & leftOut)) continue;
            auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const auto& r) { return r.first == v.row; });
            if (row == rows.end()) row = rows.insert(rows.end(), {v.row, {}});
            row->second.push_back(&v);
        }
        if (rows.empty()) continue;
        json.key(group);
        json.beginObject();
        for (const auto& [row, rowValues] : rows) {
            json.key(row);
            json.beginObject();
            for (const values::NamedValue* v : rowValues) {
                json.key(v->column);
                json.value(v->shown(m));
                if (v->shownIsExact(m)) continue;
                json.key(storedKey(v->column));
                json.value(v->stored(m));
            }
            json.endObject();
        }
        json.endObject();
    }
    json.endObject();
    return json.text();
}

QString groupNamesText() {
    return values::groupNames().join(QStringLiteral(", "));
}

// Repeated and comma-separated lists are taken alike, so "a,b" and " c" give a, b and c after
// trimming; empty items between commas are dropped, and a name that is not a group is refused.
QStringList groupsOf(const QStringList& lists) {
    QStringList groups;
    for (const QString& name :
         lists.join(QLatin1Char(',')).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString group = name.trimmed();
        if (!values::groupNames().contains(group))
            throw CliError(
                QStringLiteral("--only: %1 is no group (groups: %2)").arg(group, groupNamesText()));
        groups << group;
    }
    return groups;
}

// The parsed object is returned only when applyJson accepts the text; the scratch model is
// default-constructed, so comparisons that look at the model before the file see its defaults.
QJsonObject parseDump(const QByteArray& text, const QString& fileName) {
    const QJsonObject root = parseObject(text, fileName);
    // Every key must name a value: checked as applyJson checks, on a model that is thrown away.
    tables::EditorModel scratch;
    applyJson(text, fileName, scratch);
    return root;
}

void applyJson(const QByteArray& text, const QString& fileName, tables::EditorModel& m) {
    const QJsonObject root = parseObject(text, fileName);
    tables::EditorModel next = m;
    for (auto g = root.begin(); g != root.end(); ++g) {
        const QString group = g.key();
        if (group == QLatin1String(kFormatKey)) {
            // A missing or non-numeric format reads as -1 and fails, as do 0 and 1.5; a format
            // above kDumpFormat is refused, naming the writer from the program key when present.
            const double format = g.value().toDouble(-1);
            if (format < 1 || std::floor(format) != format)
                fail(text, fileName, {group}, QStringLiteral("not a dump's format number"));
            if (format > kDumpFormat) {
                const QString writer = root.value(QLatin1String(kProgramKey)).toString();
                fail(text, fileName, {group},
                     QStringLiteral("%1: a later form than this Pitwright reads (up to %2)%3")
                         .arg(format)
                         .arg(kDumpFormat)
                         .arg(writer.isEmpty()
                                  ? QString()
                                  : QStringLiteral("; written by Pitwright ") + writer));
            }
            continue;
        }
        if (group == QLatin1String(kProgramKey)) continue;  // who wrote it: for readers
        if (!values::groupNames().contains(group))
            fail(text, fileName, {group}, QStringLiteral("unknown group"));
        if (!g.value().isObject()) fail(text, fileName, {group}, QStringLiteral("not an object"));
        const QJsonObject rows = g.value().toObject();
        for (auto r = rows.begin(); r != rows.end(); ++r) {
            if (!r.value().isObject())
                fail(text, fileName, {group, r.key()}, QStringLiteral("not an object"));
            const QJsonObject row = r.value().toObject();
            for (auto c = row.begin(); c != row.end(); ++c) {
                const QStringList keys{group, r.key(), c.key()};
                QString column = c.key();
                const bool storedOnly = column.endsWith(QLatin1String(kStoredSuffix));
                if (storedOnly) column.chop(int(qstrlen(kStoredSuffix)));
                const values::NamedValue* v = values::findValue(group, r.key(), column);
                if (!v) fail(text, fileName, keys, QStringLiteral("unknown key"));
                // A stored value is taken with its shown value, or alone when that is absent.
                if (storedOnly && row.contains(column)) continue;
                try {
                    // A shown key carries its stored partner, undefined when absent; a stored key
                    // is taken alone only when its shown key is missing.
                    if (storedOnly)
                        v->setStored(next, c.value());
                    else
                        takeShownAndStored(*v, m, next, c.value(), row.value(storedKey(column)));
                } catch (const values::ValueError& e) {
                    fail(text, fileName, keys, e.message());
                }
            }
        }
    }
    // The copy replaces m only after every key has passed, so a dump that fails anywhere leaves m
    // unchanged.
    values::followTeam0TCam(next, m);
    m = next;
}

QString ValueChange::line() const {
    return QStringLiteral("%1: %2 \u2192 %3").arg(name, before, after);
}

std::vector<ValueChange> changesBetween(const QJsonObject& before, const QJsonObject& after,
                                        const QStringList& groups) {
    std::vector<ValueChange> changes;
    const auto lookup = [](const QJsonObject& root, const values::NamedValue& v,
                           const QString& column) {
        return root.value(v.group).toObject().value(v.row).toObject().value(column);
    };
    for (const values::NamedValue& v : values::allValues()) {
        if (!groups.isEmpty() && !groups.contains(v.group)) continue;
        const QJsonValue a = lookup(before, v, v.column), b = lookup(after, v, v.column);
        // A value missing from either dump, such as one in a group left out, is not compared.
        if (a.isUndefined() || b.isUndefined()) continue;
        if (!values::sameJson(a, b)) {
            changes.push_back({v.path(), values::jsonText(a), values::jsonText(b),
                               QStringList{v.group, v.row, v.column}, a, b});
            continue;
        }
        // Alike as shown: the stored values may still differ.
        const auto storedOf = [&](const QJsonObject& root, const QJsonValue& shown) {
            const QJsonValue stored = lookup(root, v, storedKey(v.column));
            if (!stored.isUndefined()) return stored;
            try {
                return v.storedFromShown(shown);
            } catch (const values::ValueError&) {
                return shown;
            }
        };
        const QJsonValue sa = storedOf(before, a), sb = storedOf(after, b);
        if (!values::sameJson(sa, sb))
            changes.push_back({v.path() + QLatin1String(kStoredSuffix), values::jsonText(sa),
                               values::jsonText(sb),
                               QStringList{v.group, v.row, storedKey(v.column)}, sa, sb});
    }
    return changes;
}

// An array of objects in the order of the changes; path holds the group, row and column (the
// stored key for a stored change) as separate strings.
QByteArray changesJson(const std::vector<ValueChange>& changes, const QString& beforeKey,
                       const QString& afterKey) {
    JsonWriter json;
    json.beginArray();
    for (const ValueChange& change : changes) {
        json.beginObject();
        json.key(QStringLiteral("path"));
        json.beginArray();
        for (const QString& part : change.path) json.value(part);
        json.endArray();
        json.key(beforeKey);
        json.value(change.beforeValue);
        json.key(afterKey);
        json.value(change.afterValue);
        json.endObject();
    }
    json.endArray();
    return json.text();
}

// Starts from base and, for each named value in the listed groups whose stored value differs,
// takes the one in `from`. Unlike the filters above, an empty `groups` copies nothing.
tables::EditorModel withGroupsOf(const tables::EditorModel& base, const tables::EditorModel& from,
                                 const QStringList& groups) {
    tables::EditorModel m = base;
    for (const values::NamedValue& v : values::allValues())
        if (groups.contains(v.group) && !values::sameJson(v.stored(base), v.stored(from)))
            v.setStored(m, v.stored(from));
    values::followTeam0TCam(m, base);
    return m;
}

}  // namespace pw::cli
