/*
 * Tests the two performance-file formats and the line parsing under them. Both writers turn an
 * EditorModel into CR LF text and are checked line by line. Both readers turn bytes back into a
 * PerformanceFileContent of optional text fields and are checked three ways: by round trips from
 * sampleModel, by hand-built files, and by bad input. Bad input must throw a GameFileError that
 * names the file and the line. ValueAfterEquals and NextField are the helpers that take a line
 * apart.
 */
#include <gtest/gtest.h>

#include <QByteArrayList>

#include "OwnFileSamples.h"
#include "core/bytes/GameFileError.h"
#include "core/ownfiles/KeyedPerformanceFile.h"
#include "core/ownfiles/PerformanceText.h"
#include "core/ownfiles/SectionedPerformanceFile.h"

using namespace pw::ownfiles;
using namespace pw::bytes;
using namespace pw::tables;
using pw::ownfiles::testing::sampleModel;

namespace {

// These names are passed to the readers, and the bad-input tests check that each error reports the
// name it was given.
const QString kTxt = QStringLiteral("perf.txt");
const QString kG4p = QStringLiteral("perf.g4p");

// The lines of a file whose every line ends in CR LF (a missing final CR LF fails the test).
QList<QByteArray> crlfLines(const QByteArray& file) {
    EXPECT_TRUE(file.endsWith("\r\n"));
    EXPECT_EQ(file.count("\n"), file.count("\r\n")) << "a line ends without CR";
    // Splitting on LF leaves an empty element after the final CR LF, which removeLast drops;
    // chop(1) then removes each line's CR.
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast();
    for (QByteArray& l : lines) l.chop(1);
    return lines;
}

// Undoes crlfLines: every line gets CR LF, the last one too.
QByteArray joined(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines) out += l + "\r\n";
    return out;
}

QString text(int v) {
    return QString::number(v);
}

// A sectioned file of a few team blocks and a [File] section, in the other tools' style.
QList<QByteArray> sectioned(const QList<QByteArray>& body) {
    // The first line is arbitrary text, so the reader needs no set heading. The [File] section
    // with Version=213 makes the result recognised and without a version mismatch.
    return QList<QByteArray>{"anything at all", ""} + body +
           QList<QByteArray>{"", "[File]", "Version=213"};
}

// Five lines with no blank after them: "team,engine", three performance fields, then two driver
// lines of number, name and four values.
QList<QByteArray> teamBlock(const QByteArray& number, const QByteArray& name) {
    return {"[Team #" + number + "]", "Name=" + name + ",V10", "Performance=900,850,5",
            "First Driver=1,A,10,11,12,13", "Second Driver=2,B,20,21,22,23"};
}

}  // namespace

// The value is the text after the first '='. Trailing blanks are trimmed but leading ones are kept
// (" 1"), "a=" gives an empty string, and a line without '=' gives nullopt, the empty line
// included.
TEST(PerformanceText, ValueAfterEquals) {
    const struct {
        const char* line;
        std::optional<QString> value;
    } cases[] = {
        {"Name=Ferrari,Ferrari  ", QStringLiteral("Ferrari,Ferrari")},
        {"Team #00= 1 ", QStringLiteral(" 1")},
        {"a=b=c", QStringLiteral("b=c")},
        {"a=", QString()},
        {"=x", QStringLiteral("x")},
        {"no equals sign", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueAfterEquals(QString::fromLatin1(c.line)), c.value) << c.line;
}

// Each call removes the text up to the next comma, and the comma, from rest. Blanks inside a field
// stay (" 2 "), but blanks at the end of the last field go. A trailing comma yields one empty
// field, and once rest is empty every call returns an empty string.
TEST(PerformanceText, NextField) {
    const struct {
        const char* rest;
        std::vector<const char*> fields;  // then empty fields for ever
    } cases[] = {
        {"1, 2 ,3  ", {"1", " 2 ", "3"}},
        {"a,,b", {"a", "", "b"}},
        {"x  ", {"x"}},
        {"a,", {"a", ""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        QString rest = QString::fromLatin1(c.rest);
        for (const char* f : c.fields) EXPECT_EQ(NextField(rest), QString::fromLatin1(f));
        EXPECT_TRUE(rest.isEmpty());
        EXPECT_EQ(NextField(rest), QString());
        EXPECT_EQ(NextField(rest), QString());
    }
}

// Shown powers are stored minus 32817, so 32817 shows as 0 and 0 as -32817. The race value comes
// first on the Performance line, and the race pair comes first on each driver line. The variation
// 65535 is written as stored, and the team name's NUL padding is dropped.
TEST(SectionedPerformanceFile, Has97CrLfLinesWithRaceValuesFirst) {
    EditorModel m = sampleModel();
    m.teams[0].teamName = QByteArray("Ferrari\0\0\0", 10);
    m.teams[0].racePower = 32817;        // shown 0
    m.teams[0].qualifyPower = 0;         // shown -32817
    m.drivers[1].raceVariation = 65535;  // a shown -1 as stored
    const QList<QByteArray> lines = crlfLines(writeSectionedPerformanceFile(m));
    // The 97 lines are: heading and blank (1–2); eleven blocks of five lines plus a blank (3–68,
    // so team 10 starts at 3 + 6·10 = 63); a blank, [File] and Version (69–71); a blank and
    // [Tyres] with eleven entries (72–84); a blank and [Gears] with eleven entries (85–97).
    ASSERT_EQ(lines.size(), 97);
    const struct {
        int line;  // counted from 1
        QByteArray text;
    } expected[] = {
        {1, "** GP3edit - Performance File **"},
        {2, ""},
        {3, "[Team #00]"},
        {4, "Name=Ferrari,Engine0"},
        {5, "Performance=0,-32817,10"},
        {6, "First Driver=1,Driver 0,3000,4000,1000,2000"},
        {7, "Second Driver=2,Driver 1,3001,65535,1001,2001"},
        {8, ""},
        {15, "[Team #02]"},
        {63, "[Team #10]"},
        {65, "Performance=810,710,20"},
        {68, ""},
        {69, ""},
        {70, "[File]"},
        {71, "Version=213"},
        {72, ""},
        {73, "[Tyres]"},
        {74, "Team #00=0"},
        {75, "Team #01=0"},  // McLaren is written as Bridgestone
        {76, "Team #02=0"},
        {77, "Team #03=1"},
        {84, "Team #10=0"},
        {85, ""},
        {86, "[Gears]"},
        {87, "Team #00=6"},
        {97, "Team #10=6"},
    };
    for (const auto& e : expected) EXPECT_EQ(lines[e.line - 1], e.text) << "line " << e.line;
}

// The reader takes the first value of each pair as the qualifying one, so reading what the writer
// wrote swaps every qualifying and race value. Tyre brand 2 comes back as 0, and the gear count
// fills both the caption and the position.
TEST(SectionedPerformanceFile, RoundTripExchangesQualifyingAndRaceValues) {
    const EditorModel m = sampleModel();
    const PerformanceFileContent c =
        readSectionedPerformanceFile(writeSectionedPerformanceFile(m), kTxt);
    EXPECT_TRUE(c.recognised);
    EXPECT_FALSE(c.versionMismatch);
    for (int i = 0; i < kTeamCount; ++i) {
        SCOPED_TRACE(i);
        const TeamRecord& t = m.teams[i];
        EXPECT_EQ(c.teams[i].teamName, QString::fromLatin1(t.teamName));
        EXPECT_EQ(c.teams[i].engineName, QString::fromLatin1(t.engineName));
        EXPECT_EQ(c.teams[i].qualifyPower, text(t.racePower - 32817));
        EXPECT_EQ(c.teams[i].racePower, text(t.qualifyPower - 32817));
        EXPECT_EQ(c.teams[i].failureRate, text(t.failureRate));
        EXPECT_EQ(c.teams[i].tyreBrand, t.tyreBrand == 1 ? 1 : 0);
        EXPECT_EQ(c.teams[i].gearCaption, text(t.gearCount));
        EXPECT_EQ(c.teams[i].gearPosition, t.gearCount);
    }
    for (int d = 0; d < kDriverCount; ++d) {
        SCOPED_TRACE(d);
        const DriverRecord& r = m.drivers[d];
        EXPECT_EQ(c.drivers[d].number, text(r.number));
        EXPECT_EQ(c.drivers[d].name, QString::fromLatin1(r.name));
        EXPECT_EQ(c.drivers[d].qualifyAbility, text(r.raceAbility));
        EXPECT_EQ(c.drivers[d].qualifyVariation, text(r.raceVariation));
        EXPECT_EQ(c.drivers[d].raceAbility, text(r.qualifyAbility));
        EXPECT_EQ(c.drivers[d].raceVariation, text(r.qualifyVariation));
    }
}

// body holds two five-line blocks, so index 6 is the Williams Name line and index 7 its
// Performance line.
TEST(SectionedPerformanceFile, BlocksFillTeamsInTheOrderTheyComeWhateverTheirNumbers) {
    QList<QByteArray> body = teamBlock("05", "Jordan") + teamBlock("02", "Williams");
    body[6] = "Name=OnlyEngine";      // no comma: all of it is the engine
    body[7] = "Performance=900,850";  // two fields: failure % empty
    // Blocks 05 and 02 fill teams 0 and 1 in file order. Their drivers fill drivers 0–3, since
    // team i owns drivers 2i and 2i+1.
    const PerformanceFileContent c = readSectionedPerformanceFile(joined(sectioned(body)), kTxt);
    EXPECT_TRUE(c.recognised);
    EXPECT_EQ(c.teams[0].teamName, QStringLiteral("Jordan"));
    EXPECT_EQ(c.teams[0].engineName, QStringLiteral("V10"));
    EXPECT_EQ(c.teams[0].qualifyPower, QStringLiteral("900"));
    // With no comma the team name is set but empty, unlike a team with no block at all, whose
    // fields stay unset (teams[2]).
    EXPECT_EQ(c.teams[1].teamName, QString());
    EXPECT_EQ(c.teams[1].engineName, QStringLiteral("OnlyEngine"));
    EXPECT_EQ(c.teams[1].racePower, QStringLiteral("850"));
    EXPECT_EQ(c.teams[1].failureRate, QString());
    EXPECT_EQ(c.drivers[3].number, QStringLiteral("2"));
    // 23 is the last of the four values on "Second Driver", read as the race variation.
    EXPECT_EQ(c.drivers[3].raceVariation, QStringLiteral("23"));
    EXPECT_FALSE(c.teams[2].teamName) << "teams without a block are left alone";
    EXPECT_FALSE(c.drivers[4].name);
    // With no [Tyres] section, no tyre brand is set.
    EXPECT_FALSE(c.teams[0].tyreBrand);
}

// A file is recognised only when it has a [File] section. The version matches only when its value
// is exactly 213; a leading blank makes it a mismatch.
TEST(SectionedPerformanceFile, FileSectionAndVersion) {
    const struct {
        QList<QByteArray> lines;
        bool recognised, mismatch;
    } cases[] = {
        {{"** GP3edit - Performance File **", "[File]", "Version=213"}, true, false},
        {{"[File]", "Version=212"}, true, true},
        {{"[File]", "Version= 213"}, true, true},
        {teamBlock("00", "X"), false, false},  // values kept, but not a performance file
        {{}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.lines).toStdString());
        const PerformanceFileContent r = readSectionedPerformanceFile(joined(c.lines), kTxt);
        EXPECT_EQ(r.recognised, c.recognised);
        EXPECT_EQ(r.versionMismatch, c.mismatch);
    }
    // A section straight after "[File]" takes the version line's place and is still read.
    QList<QByteArray> lines{"[File]", "[Tyres]"};
    // The keys here are not zero-padded ("Team #4"), yet the fifth entry's 1 still reaches team 4.
    for (int i = 0; i < kTeamCount; ++i)
        lines << "Team #" + QByteArray::number(i) + "=" + (i == 4 ? "1" : "0");
    const PerformanceFileContent r = readSectionedPerformanceFile(joined(lines), kTxt);
    EXPECT_TRUE(r.versionMismatch);
    EXPECT_EQ(r.teams[4].tyreBrand, 1);
    EXPECT_EQ(r.teams[5].tyreBrand, 0);
}

// Of thirteen blocks, the first eleven fill the teams: team 10 gets "Team10", and driver 21 is its
// second driver. The last two blocks are only counted.
TEST(SectionedPerformanceFile, BlocksPastTheEleventhAreDropped) {
    QList<QByteArray> body;
    for (int t = 0; t < 13; ++t)
        body += teamBlock(QByteArray::number(t), "Team" + QByteArray::number(t));
    const PerformanceFileContent c = readSectionedPerformanceFile(joined(sectioned(body)), kTxt);
    EXPECT_EQ(c.ignoredTeamBlocks, 2);
    EXPECT_EQ(c.teams[10].teamName, QStringLiteral("Team10"));
    EXPECT_EQ(c.drivers[21].number, QStringLiteral("2"));
}

TEST(SectionedPerformanceFileBadInput, IsRefusedWholeWithTheLineNamed) {
    // The keys run from "Team #00" to "Team #010", since "#0" goes before each number. Entry i
    // sits at index i + 1, after the heading.
    QList<QByteArray> tyres{"[Tyres]"};
    for (int i = 0; i < kTeamCount; ++i) tyres << "Team #0" + QByteArray::number(i) + "=0";
    QList<QByteArray> gears{"[Gears]"};
    for (int i = 0; i < kTeamCount; ++i) gears << "Team #0" + QByteArray::number(i) + "=6";
    const auto with = [](QList<QByteArray> lines, int index, const QByteArray& line) {
        lines[index] = line;
        return lines;
    };
    const struct {
        const char* name;
        QList<QByteArray> lines;
        const char* expected;
    } cases[] = {
        {"block cut short", teamBlock("00", "X").mid(0, 3), "file ends before line 4"},
        {"[File] last", {"x", "[File]"}, "file ends before line 3"},
        {"tyres cut short", tyres.mid(0, 6), "file ends before line 7"},
        {"value without =", with(teamBlock("00", "X"), 2, "Performance 1,2,3"), "line 3"},
        {"driver without =", with(teamBlock("00", "X"), 4, ""), "line 5"},
        {"tyre not a number", with(tyres, 3, "Team #02=x"), "line 4"},
        {"tyre brand 3", with(tyres, 11, "Team #10=3"),
         "line 12: a tyre brand 0 to 2 for team 11,"},
        {"tyre brand -1", with(tyres, 1, "Team #00=-1"), "line 2"},
        {"gear not a number", with(gears, 2, "Team #01=six"), "line 3"},
        {"tyre without =", with(tyres, 5, "Team #04"), "line 6"},
    };
    // Any bad line makes the whole read throw, so there is never a partial result to check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readSectionedPerformanceFile(joined(c.lines), kTxt);
            ADD_FAILURE() << "accepted";
        } catch (const GameFileError& e) {
            EXPECT_EQ(e.file(), kTxt);
            EXPECT_TRUE(e.expected().startsWith(QLatin1String(c.expected)))
                << e.message().toStdString();
        }
    }
}

// The 222 lines, none of them blank, are six driver sections of a heading and 22 entries (1–138),
// then seven team sections of a heading and 11 entries (139–222). Team keys carry on from 22 to
// 32, with the team index as value. Powers appear as stored (32817, 33617), a NUL inside a name is
// dropped, and with the sample model [QP] and [RP] hold the abilities while [QA] and [RA] hold the
// variations.
TEST(KeyedPerformanceFile, Has222CrLfLinesInThirteenSections) {
    EditorModel m = sampleModel();
    m.teams[2].qualifyPower = 32817;  // shown 0
    m.drivers[0].name = QByteArray("Schu\0macher", 11);
    const QList<QByteArray> lines = crlfLines(writeKeyedPerformanceFile(m));
    ASSERT_EQ(lines.size(), 222);
    for (const QByteArray& l : lines) EXPECT_FALSE(l.isEmpty());
    const struct {
        int line;
        QByteArray text;
    } expected[] = {
        {1, "[NBR]"},         {2, "0=1"},       {23, "21=22"},    {24, "[Name]"},
        {25, "0=Schumacher"}, {47, "[QP]"},     {48, "0=1000"},   {70, "[RP]"},
        {71, "0=3000"},       {93, "[QA]"},     {94, "0=2000"},   {116, "[RA]"},
        {117, "0=4000"},      {139, "[TNBR]"},  {140, "22=0"},    {150, "32=10"},
        {151, "[TNAME]"},     {152, "0=Team0"}, {163, "[TENG]"},  {175, "[TQP]"},
        {178, "2=32817"},     {187, "[TRP]"},   {188, "0=33617"}, {199, "[TFAIL]"},
        {211, "[CGEARS]"},    {222, "10=6"},
    };
    for (const auto& e : expected) EXPECT_EQ(lines[e.line - 1], e.text) << "line " << e.line;
}

// Unlike the sectioned file, the keyed one keeps qualifying and race values in place. A stored
// race power of 0 reads back as "-32817".
TEST(KeyedPerformanceFile, RoundTripGivesBackEveryShownValue) {
    EditorModel m = sampleModel();
    m.teams[3].racePower = 0;  // shown -32817
    m.drivers[5].qualifyAbility = 65535;
    const PerformanceFileContent c = readKeyedPerformanceFile(writeKeyedPerformanceFile(m), kG4p);
    EXPECT_TRUE(c.recognised);
    for (int i = 0; i < kTeamCount; ++i) {
        SCOPED_TRACE(i);
        const TeamRecord& t = m.teams[i];
        EXPECT_EQ(c.teams[i].teamName, QString::fromLatin1(t.teamName));
        EXPECT_EQ(c.teams[i].engineName, QString::fromLatin1(t.engineName));
        EXPECT_EQ(c.teams[i].qualifyPower, text(t.qualifyPower - 32817));
        EXPECT_EQ(c.teams[i].racePower, text(t.racePower - 32817));
        EXPECT_EQ(c.teams[i].failureRate, text(t.failureRate));
        EXPECT_EQ(c.teams[i].gearCaption, text(t.gearCount));
        EXPECT_EQ(c.teams[i].gearPosition, t.gearCount);
        EXPECT_FALSE(c.teams[i].tyreBrand) << "the keyed list carries no tyre brands";
    }
    EXPECT_EQ(c.teams[3].racePower, QStringLiteral("-32817"));
    for (int d = 0; d < kDriverCount; ++d) {
        SCOPED_TRACE(d);
        const DriverRecord& r = m.drivers[d];
        EXPECT_EQ(c.drivers[d].number, text(r.number));
        EXPECT_EQ(c.drivers[d].name, QString::fromLatin1(r.name));
        EXPECT_EQ(c.drivers[d].qualifyAbility, text(r.qualifyAbility));
        EXPECT_EQ(c.drivers[d].qualifyVariation, text(r.qualifyVariation));
        EXPECT_EQ(c.drivers[d].raceAbility, text(r.raceAbility));
        EXPECT_EQ(c.drivers[d].raceVariation, text(r.raceVariation));
    }
}

TEST(KeyedPerformanceFile, ReadsByPositionNotByKey) {
    QList<QByteArray> lines = crlfLines(writeKeyedPerformanceFile(sampleModel()));
    lines[0] = "[whatever]";
    lines[1] = "key=9";
    lines[139] = "not an entry";  // inside [TNBR]: never read
    const PerformanceFileContent c = readKeyedPerformanceFile(joined(lines), kG4p);
    EXPECT_EQ(c.drivers[0].number, QStringLiteral("9"));
}

TEST(KeyedPerformanceFileBadInput, IsRefusedWholeWithTheLineNamed) {
    const QList<QByteArray> good = crlfLines(writeKeyedPerformanceFile(sampleModel()));
    // Every prefix, from no lines up to all but the last, is refused.
    for (int n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(readKeyedPerformanceFile(joined(good.mid(0, n)), kG4p), GameFileError);
    }
    const struct {
        int line;  // counted from 1
        QByteArray text;
    } cases[] = {
        {2, "no equals"},                        // a driver number entry
        {152, "Team0"},                          // a team name entry
        {176, "0=fast"},                         // a qualifying power
        {188, "0=99999999999"}, {212, "0=six"},  // a gear count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QList<QByteArray> lines = good;
        lines[c.line - 1] = c.text;
        try {
            readKeyedPerformanceFile(joined(lines), kG4p);
            ADD_FAILURE() << "accepted";
        } catch (const GameFileError& e) {
            EXPECT_TRUE(e.expected().startsWith(QStringLiteral("line %1:").arg(c.line)))
                << e.message().toStdString();
        }
    }
}
