/*
 * Writes and reads the sectioned ".txt" performance file. The writer emits a signature line, one
 * "[Team #nn]" block per team with a name line, a performance line and two driver lines, then the
 * [File] version, [Tyres] and [Gears]. The reader scans the lines and acts on their prefixes, so
 * sections may come in any order and other lines are passed over. recognised, versionMismatch and
 * ignoredTeamBlocks tell the caller what it met.
 */
#include "core/ownfiles/SectionedPerformanceFile.h"

#include "core/bytes/ByteIO.h"
#include "core/bytes/Text.h"
#include "core/ownfiles/PerformanceText.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"

namespace pw::ownfiles {

const char kSectionedFirstLine[] = "** GP3edit - Performance File **";
const char kSectionedVersion[] = "213";

namespace {

// "#00".."#09", "#10": the two-digit team numbers of the section and entry names.
QByteArray teamNumber(int i) {
    // teamNumber(3) is "#03" and teamNumber(10) is "#10".
    return (i < 10 ? QByteArray("#0") : QByteArray("#")) + QByteArray::number(i);
}

QByteArray shownPower(uint16_t stored) {
    return QByteArray::number(tables::powerToDisplay(stored));
}

QByteArray driverLine(const char* key, const tables::DriverRecord& d) {
    // Race pair first, as the other tools write it.
    return QByteArray(key) + QByteArray::number(d.number) + ',' + bytes::StripNul(d.name) + ',' +
           QByteArray::number(d.raceAbility) + ',' + QByteArray::number(d.raceVariation) + ',' +
           QByteArray::number(d.qualifyAbility) + ',' + QByteArray::number(d.qualifyVariation);
}

}  // namespace

QByteArray writeSectionedPerformanceFile(const tables::EditorModel& m) {
    bytes::ByteWriter w;
    WriteLine(w, kSectionedFirstLine);
    // Blank lines match no heading prefix, so the reader passes over them.
    WriteLine(w, {});
    for (int i = 0; i < tables::kTeamCount; ++i) {
        const tables::TeamRecord& t = m.teams[i];
        WriteLine(w, "[Team " + teamNumber(i) + ']');
        WriteLine(w, "Name=" + bytes::StripNul(t.teamName) + ',' + bytes::StripNul(t.engineName));
        WriteLine(w, "Performance=" + shownPower(t.racePower) + ',' + shownPower(t.qualifyPower) +
                         ',' + QByteArray::number(t.failureRate));
        WriteLine(w, driverLine("First Driver=", m.drivers[2 * i]));
        WriteLine(w, driverLine("Second Driver=", m.drivers[2 * i + 1]));
        WriteLine(w, {});
    }
    WriteLine(w, {});
    WriteLine(w, "[File]");
    WriteLine(w, QByteArray("Version=") + kSectionedVersion);
    WriteLine(w, {});
    WriteLine(w, "[Tyres]");
    for (int i = 0; i < tables::kTeamCount; ++i)
        WriteLine(w, "Team " + teamNumber(i) + '=' + (m.teams[i].tyreBrand == 1 ? "1" : "0"));
    WriteLine(w, {});
    WriteLine(w, "[Gears]");
    for (int i = 0; i < tables::kTeamCount; ++i)
        WriteLine(w, "Team " + teamNumber(i) + '=' + QByteArray::number(m.teams[i].gearCount));
    return w.data();
}

namespace {

void readTeamBlock(TextLines& lines, int t, PerformanceFileContent& c) {
    // Blocks past the eleventh are read all the same so that a cut-short one is still noticed.
    const bool kept = t < tables::kTeamCount;
    // Values of blocks past the last team go into this local and are lost.
    PerformanceTeamValues dropped;
    PerformanceTeamValues& team = kept ? c.teams[t] : dropped;

    // nextValue throws when the line is missing or has no "=", so even a dropped block must be
    // complete.
    const QString names = lines.nextValue(QStringLiteral("the \"Name=\" line of a team block"));
    const qsizetype comma = names.indexOf(QLatin1Char(','));
    // Split at the first comma: "A,B,C" gives team "A" and engine "B,C". Without a comma the team
    // name becomes an empty text, not nothing, and the whole value is the engine.
    team.teamName = comma < 0 ? QString() : names.left(comma);
    team.engineName = comma < 0 ? names : names.mid(comma + 1);

    QString rest = lines.nextValue(QStringLiteral("the \"Performance=\" line of a team block"));
    // Missing fields come back empty instead of throwing: "Performance=700" leaves the last two
    // empty.
    team.qualifyPower = NextField(rest);
    team.racePower = NextField(rest);
    team.failureRate = NextField(rest);

    for (int k = 0; k < 2; ++k) {
        PerformanceDriverValues droppedDriver;
        PerformanceDriverValues& d = kept ? c.drivers[2 * t + k] : droppedDriver;
        rest =
            lines.nextValue(k == 0 ? QStringLiteral("the \"First Driver=\" line of a team block")
                                   : QStringLiteral("the \"Second Driver=\" line of a team block"));
        d.number = NextField(rest);
        d.name = NextField(rest);
        d.qualifyAbility = NextField(rest);
        d.qualifyVariation = NextField(rest);
        d.raceAbility = NextField(rest);
        d.raceVariation = NextField(rest);
    }
    if (!kept) ++c.ignoredTeamBlocks;
}

}  // namespace

PerformanceFileContent readSectionedPerformanceFile(const QByteArray& bytes,
                                                    const QString& fileName) {
    TextLines lines(bytes, fileName);
    PerformanceFileContent c;
    int t = 0;
    while (!lines.atEnd()) {
        // The loop checks atEnd first, so this read cannot fail and needs no label.
        QString l = lines.next(QString());
        // Each test sees the last line read before it, as the other tools' reader does.
        if (l.startsWith(QLatin1String("[Team"))) {
            readTeamBlock(lines, t++, c);
            // l becomes the block's last driver line, which starts with no heading, so the tests
            // below fall through.
            l = lines.last();
        }
        if (l.startsWith(QLatin1String("[File"))) {
            c.recognised = true;
            l = lines.next(QStringLiteral("the version line of the [File] section"));
            // A version line without "=" counts as another version: only a warning.
            if (ValueAfterEquals(l) != QString::fromLatin1(kSectionedVersion))
                c.versionMismatch = true;
        }
        if (l.startsWith(QLatin1String("[Tyre"))) {
            for (int i = 0; i < tables::kTeamCount; ++i) {
                const QString what = QStringLiteral("the tyre brand of team %1").arg(i + 1);
                // Entry keys are ignored; the eleven entries are taken by position and must be
                // integers 0 to 2, or the read throws.
                const int v = lines.integerOf(lines.nextValue(what), what);
                if (v < 0 || v >= tables::kTyreBrandCount)
                    lines.fail(QStringLiteral("a tyre brand 0 to 2 for team %1, found %2")
                                   .arg(i + 1)
                                   .arg(v));
                c.teams[i].tyreBrand = v;
            }
            // l becomes the last tyre entry, so the [Gear test below sees that line, not a
            // heading.
            l = lines.last();
        }
        if (l.startsWith(QLatin1String("[Gear"))) {
            for (int i = 0; i < tables::kTeamCount; ++i) {
                const QString what = QStringLiteral("the gear count of team %1").arg(i + 1);
                const QString text = lines.nextValue(what);
                // Unlike the tyre brands, gear counts are not range-checked; they are kept both
                // parsed and as typed.
                c.teams[i].gearPosition = lines.integerOf(text, what);
                c.teams[i].gearCaption = text;
            }
        }
    }
    return c;
}

}  // namespace pw::ownfiles
