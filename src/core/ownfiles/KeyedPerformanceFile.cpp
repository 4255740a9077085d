/*
 * Writes and reads the keyed-list performance file. The writer emits thirteen sections in a fixed
 * order, each a heading line followed by one "key=value" line per driver or team, every line ended
 * with CR LF by WriteLine. The reader walks the same order through TextLines purely by position:
 * headings are skipped, keys are ignored, and each value goes into PerformanceFileContent as text.
 * Powers are the exception, rebased by kPowerBias, and so is the gear count, which is also parsed
 * to an integer. Writer and reader must keep the same section order and counts, or values land in
 * the wrong boxes.
 */
#include "core/ownfiles/KeyedPerformanceFile.h"

#include <functional>

#include "core/bytes/ByteIO.h"
#include "core/bytes/Text.h"
#include "core/ownfiles/PerformanceText.h"
#include "core/tables/Conversions.h"

namespace pw::ownfiles {

namespace {

// Writes the heading, then count lines keyed firstKey, firstKey + 1 and so on, with value(k)
// giving the text of entry k.
template <typename Value>
void section(bytes::ByteWriter& w, const char* name, int count, int firstKey, Value value) {
    WriteLine(w, name);
    for (int k = 0; k < count; ++k) WriteLine(w, QByteArray::number(firstKey + k) + '=' + value(k));
}

// Removes every NUL character, wherever it stands, so a padded name does not carry them into a
// box.
QString withoutNul(QString s) {
    return s.remove(QChar(0));
}

}  // namespace

QByteArray writeKeyedPerformanceFile(const tables::EditorModel& m) {
    using tables::kDriverCount;
    using tables::kTeamCount;
    const auto& d = m.drivers;
    const auto& t = m.teams;
    bytes::ByteWriter w;
    section(w, "[NBR]", kDriverCount, 0, [&](int k) { return QByteArray::number(d[k].number); });
    section(w, "[Name]", kDriverCount, 0, [&](int k) { return bytes::StripNul(d[k].name); });
    section(w, "[QP]", kDriverCount, 0,
            [&](int k) { return QByteArray::number(d[k].qualifyAbility); });
    section(w, "[RP]", kDriverCount, 0,
            [&](int k) { return QByteArray::number(d[k].raceAbility); });
    section(w, "[QA]", kDriverCount, 0,
            [&](int k) { return QByteArray::number(d[k].qualifyVariation); });
    section(w, "[RA]", kDriverCount, 0,
            [&](int k) { return QByteArray::number(d[k].raceVariation); });
    // Keys continue after the driver keys while the values are the team indexes. With eleven teams
    // making up 222 lines there are 22 drivers, so team 0's line is "22=0".
    section(w, "[TNBR]", kTeamCount, kDriverCount, [](int k) { return QByteArray::number(k); });
    // Unlike [TNBR], the name sections key their teams from 0.
    section(w, "[TNAME]", kTeamCount, 0, [&](int k) { return bytes::StripNul(t[k].teamName); });
    section(w, "[TENG]", kTeamCount, 0, [&](int k) { return bytes::StripNul(t[k].engineName); });
    section(w, "[TQP]", kTeamCount, 0,
            [&](int k) { return QByteArray::number(t[k].qualifyPower); });
    section(w, "[TRP]", kTeamCount, 0, [&](int k) { return QByteArray::number(t[k].racePower); });
    section(w, "[TFAIL]", kTeamCount, 0,
            [&](int k) { return QByteArray::number(t[k].failureRate); });
    section(w, "[CGEARS]", kTeamCount, 0,
            [&](int k) { return QByteArray::number(t[k].gearCount); });
    return w.data();
}

PerformanceFileContent readKeyedPerformanceFile(const QByteArray& bytes, const QString& fileName) {
    TextLines lines(bytes, fileName);
    PerformanceFileContent c;
    // No signature is checked: any file that reads through to the end counts as a performance
    // file.
    c.recognised = true;

    // One section: its heading line skipped unread, then count entries taken by position.
    const auto entries = [&](const char* name, int count,
                             const std::function<void(int, const QString&)>& take) {
        const QString section = QString::fromLatin1(name);
        // The heading's text is never compared with name; it only labels the error when the file
        // ends there.
        lines.next(QStringLiteral("the %1 section line").arg(section));
        for (int k = 0; k < count; ++k)
            take(k, lines.nextValue(QStringLiteral("entry %1 of %2").arg(k).arg(section)));
    };
    // Takes the number as the file holds it and subtracts kPowerBias in 64 bits, giving the text
    // the box shows. Text that is not an integer throws through integerOf.
    const auto shownPower = [&](const QString& text, const QString& what) {
        return QString::number(qint64(lines.integerOf(text, what)) - tables::kPowerBias);
    };
    auto& d = c.drivers;
    auto& t = c.teams;
    using tables::kDriverCount;
    using tables::kTeamCount;

    // Driver values are kept as raw text; nothing here checks that they are numbers.
    entries("[NBR]", kDriverCount, [&](int k, const QString& v) { d[k].number = v; });
    entries("[Name]", kDriverCount, [&](int k, const QString& v) { d[k].name = withoutNul(v); });
    entries("[QP]", kDriverCount, [&](int k, const QString& v) { d[k].qualifyAbility = v; });
    entries("[RP]", kDriverCount, [&](int k, const QString& v) { d[k].raceAbility = v; });
    entries("[QA]", kDriverCount, [&](int k, const QString& v) { d[k].qualifyVariation = v; });
    entries("[RA]", kDriverCount, [&](int k, const QString& v) { d[k].raceVariation = v; });
    // "[TNBR]" with its eleven entries and the "[TNAME]" line: never read.
    for (int k = 0; k < kTeamCount + 2; ++k) lines.next(QStringLiteral("the [TNBR] section"));
    for (int k = 0; k < kTeamCount; ++k)
        t[k].teamName = withoutNul(lines.nextValue(QStringLiteral("entry %1 of [TNAME]").arg(k)));
    entries("[TENG]", kTeamCount,
            [&](int k, const QString& v) { t[k].engineName = withoutNul(v); });
    entries("[TQP]", kTeamCount, [&](int k, const QString& v) {
        t[k].qualifyPower =
            shownPower(v, QStringLiteral("the qualifying power of team %1").arg(k + 1));
    });
    entries("[TRP]", kTeamCount, [&](int k, const QString& v) {
        t[k].racePower = shownPower(v, QStringLiteral("the race power of team %1").arg(k + 1));
    });
    entries("[TFAIL]", kTeamCount, [&](int k, const QString& v) { t[k].failureRate = v; });
    // The gear count serves twice: parsed for the selector position, and kept as typed for the
    // caption.
    entries("[CGEARS]", kTeamCount, [&](int k, const QString& v) {
        t[k].gearPosition =
            lines.integerOf(v, QStringLiteral("the gear count of team %1").arg(k + 1));
        t[k].gearCaption = v;
    });
    return c;
}

}  // namespace pw::ownfiles
