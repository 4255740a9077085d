/*
 * Builds one static table of named values, where each entry ties a group, row and column name and
 * a window box to five lambdas: read the value as shown, read it as stored, convert a shown value
 * to a stored one, and write either form into an EditorModel. Builder's integer, decimal and text
 * templates, together with addColour and addBrand, create each entry and fill in its lambdas.
 * buildValues runs the add functions once in group order; allValues caches the result, and
 * findValue and findBox search it. applyShown uses the lambdas to decide whether a shown value
 * changes the model. Every check reports a bad value by throwing ValueError, with the value
 * written by jsonText.
 */
#include "core/values/NamedValues.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

#include "core/bytes/Text.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"
#include "core/values/BoxNames.h"

namespace pw::values {

using tables::EditorModel;

// The QString is converted to a std::string, so what() returns the message.
ValueError::ValueError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

// ---- Checks of shown values -------------------------------------------------------------------

QString kindName(Kind kind) {
    // Gives the noun used in type messages, for example "3.5 is not a whole number".
    switch (kind) {
        case Kind::Integer:
            return QStringLiteral("a whole number");
        case Kind::Number:
            return QStringLiteral("a number");
        case Kind::Text:
            return QStringLiteral("a text");
        case Kind::Colour:
            return QStringLiteral("a colour \"#RRGGBB\"");
        case Kind::Brand:
            return QStringLiteral("a tyre brand");
    }
    // A value outside the enum gives an empty name.
    return {};
}

// Never returns: the message names the bad value as jsonText writes it, followed by what was
// expected.
[[noreturn]] void wrongType(Kind kind, const QJsonValue& v) {
    throw ValueError(QStringLiteral("%1 is not %2").arg(jsonText(v), kindName(kind)));
}

// Accepts only a JSON number that is finite, has no fractional part and lies within [minimum,
// maximum]. For example, 3.5 is the wrong type, and 40000 checked against the int16 range gives
// "40000 is outside -32768..32767".
int64_t wholeIn(const QJsonValue& v, double minimum, double maximum) {
    if (!v.isDouble()) wrongType(Kind::Integer, v);
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d) wrongType(Kind::Integer, v);
    if (d < minimum || d > maximum)
        throw ValueError(
            QStringLiteral("%1 is outside %2..%3")
                .arg(jsonText(v), tables::formatNumber(minimum), tables::formatNumber(maximum)));
    // The range check has already passed, so the cast cannot overflow for the ranges used in this
    // file.
    return int64_t(d);
}

// Refuses anything that is not a JSON number, and also refuses an infinite or NaN double.
double finiteNumber(const QJsonValue& v) {
    if (!v.isDouble() || !std::isfinite(v.toDouble())) wrongType(Kind::Number, v);
    return v.toDouble();
}

// A finite double can still overflow when narrowed to float: 1e39 becomes infinity here and is
// refused as too large.
float finiteFloat(double d, const QJsonValue& v) {
    const float f = float(d);
    if (!std::isfinite(f)) throw ValueError(QStringLiteral("%1 is too large").arg(jsonText(v)));
    return f;
}

// Each character must fit in one Latin-1 byte, because the text is stored with toLatin1. This
// makes maxLength a count of both characters and bytes.
QString latinText(const QJsonValue& v, int maxLength) {
    if (!v.isString()) wrongType(Kind::Text, v);
    const QString text = v.toString();
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            throw ValueError(
                QStringLiteral("\"%1\" holds a character the game cannot store").arg(text));
    if (text.size() > maxLength)
        throw ValueError(
            QStringLiteral("\"%1\" is longer than %2 characters").arg(text).arg(maxLength));
    return text;
}

// Always gives "0x" followed by 8 upper-case hex digits: 0xFF00 becomes "0x0000FF00".
QString storedColourText(uint32_t stored) {
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(stored, 8, 16, QLatin1Char('0')).toUpper();
}
// The value must be a string of exactly prefix plus the given number of digits, and the prefix may
// be in either case. toUInt then clears ok if any digit is not hex. For example, "#00ff80" with
// "#" and 6 digits gives 0x00FF80.
uint32_t colourFrom(const QJsonValue& v, const char* prefix, int digits) {
    const QString text = v.toString();
    const int prefixLength = int(qstrlen(prefix));
    bool ok = v.isString() && text.size() == prefixLength + digits &&
              text.left(prefixLength).compare(QLatin1String(prefix), Qt::CaseInsensitive) == 0;
    const uint32_t value = ok ? text.mid(prefixLength).toUInt(&ok, 16) : 0;
    if (!ok) wrongType(Kind::Colour, v);
    return value;
}

// RRGGBB of a file colour, and the window's 0x00BBGGRR of "#RRGGBB".
uint32_t rgbOfWindow(uint32_t window) {
    // Swaps bytes 0 and 2, keeps byte 1 and drops byte 3, so it undoes itself on 24-bit values and
    // is used in both directions: 0x00332211 becomes 0x112233.
    return ((window & 0xFF) << 16) | (window & 0xFF00) | ((window >> 16) & 0xFF);
}

// ---- Building the table -----------------------------------------------------------------------

// Where the window shows a value.
struct Place {
    // A team of -1 means the value belongs to no team. An empty partner means the value has only
    // one box.
    Place(Section section, QString box, BoxKind kind = BoxKind::Number, QString partner = {},
          int team = -1)
        : section(section),
          box(std::move(box)),
          kind(kind),
          partner(std::move(partner)),
          team(team) {}
    Section section;
    QString box;
    BoxKind kind;
    QString partner;
    int team;
};

// Collects the entries in call order, and that order becomes the order of allValues.
struct Builder {
    std::vector<NamedValue> values;

    // The returned reference is valid only until the next add, because push_back may reallocate.
    // Callers therefore fill in the lambdas before they add another entry.
    NamedValue& add(QString group, QString row, QString column, Kind kind, Place place) {
        NamedValue v;
        v.group = std::move(group);
        v.row = std::move(row);
        v.column = std::move(column);
        v.kind = kind;
        v.section = place.section;
        v.box = std::move(place.box);
        v.boxKind = place.kind;
        v.partner = std::move(place.partner);
        v.team = place.team;
        values.push_back(std::move(v));
        return values.back();
    }

    // A whole number shown as display(stored) and stored as toFile(shown); stored values are
    // the integers of the field's width.
    template <typename T, typename Get, typename Set, typename Show, typename File>
    void integer(QString group, QString row, QString column, Place place, Get get, Set set,
                 Show display, File toFile) {
        // The range is found by passing the field's extreme stored values through display. Taking
        // the min and max means a display that reverses order still gives minimum <= maximum.
        NamedValue& v = add(std::move(group), std::move(row), std::move(column), Kind::Integer,
                            std::move(place));
        // The shown range is what the field's width can hold.
        const int lo = display(std::numeric_limits<T>::min());
        const int hi = display(std::numeric_limits<T>::max());
        v.minimum = std::min(lo, hi);
        v.maximum = std::max(lo, hi);
        // shown passes the stored integer through display, while stored gives the raw integer of
        // the field.
        v.shown = [get, display](const EditorModel& m) { return QJsonValue(display(get(m))); };
        v.stored = [get](const EditorModel& m) { return QJsonValue(qint64(get(m))); };
        // The shown value is checked against the range the field can display before toFile
        // converts it.
        v.storedFromShown = [toFile, lo = v.minimum, hi = v.maximum](const QJsonValue& s) {
            return QJsonValue(qint64(toFile(int(wholeIn(s, lo, hi)))));
        };
        // The stored value is checked against T's own range, so the cast to T cannot wrap.
        v.setStored = [set](EditorModel& m, const QJsonValue& s) {
            set(m, T(wholeIn(s, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())));
        };
        // Here the shown value is checked only to fit an int; -limit - 1 is exactly the int
        // minimum.
        v.takeShown = [set, toFile](EditorModel& m, const QJsonValue& s) {
            const double limit = std::numeric_limits<int>::max();
            set(m, T(toFile(int(wholeIn(s, -limit - 1, limit)))));
        };
    }

    // A decimal shown as display(stored float) and stored as toFile(shown).
    template <typename Get, typename Set, typename Show, typename File>
    void decimal(QString group, QString row, QString column, Place place, Get get, Set set,
                 Show display, File toFile) {
        // No minimum or maximum is set for decimals.
        NamedValue& v = add(std::move(group), std::move(row), std::move(column), Kind::Number,
                            std::move(place));
        v.shown = [get, display](const EditorModel& m) { return QJsonValue(display(get(m))); };
        // The float is widened to double, so stored shows exactly what the field holds.
        v.stored = [get](const EditorModel& m) { return QJsonValue(double(get(m))); };
        // The result is narrowed to float and then widened back, so it equals what stored would
        // give after setStored. This is what lets shownIsExact and applyShown compare the two.
        v.storedFromShown = [toFile](const QJsonValue& s) {
            return QJsonValue(double(finiteFloat(toFile(finiteNumber(s)), s)));
        };
        // The value is narrowed to float and refused if that overflows.
        v.setStored = [set](EditorModel& m, const QJsonValue& s) {
            set(m, finiteFloat(finiteNumber(s), s));
        };
        // This only checks that the value is a number; toFile's result goes straight to set.
        v.takeShown = [set, toFile](EditorModel& m, const QJsonValue& s) {
            if (!s.isDouble()) wrongType(Kind::Number, s);
            set(m, toFile(s.toDouble()));
        };
    }

    // A text record: shown without NULs, stored as its bytes without the padding.
    template <typename Field, typename Show>
    void text(QString group, QString row, QString column, Place place, int maxLength, Field field,
              Show display) {
        // field returns a reference to the record's byte array. The read lambdas const_cast the
        // model because field takes a non-const model, but they only read through it.
        NamedValue& v =
            add(std::move(group), std::move(row), std::move(column), Kind::Text, std::move(place));
        v.boxKind = BoxKind::Text;
        v.maxLength = maxLength;
        v.shown = [field, display](const EditorModel& m) {
            return QJsonValue(display(field(const_cast<EditorModel&>(m))));
        };
        // Trailing NULs are chopped and the rest is read as Latin-1: "Abc\0\0" becomes "Abc".
        v.stored = [field](const EditorModel& m) {
            QByteArray bytes = field(const_cast<EditorModel&>(m));
            while (bytes.endsWith('\0')) bytes.chop(1);
            return QJsonValue(QString::fromLatin1(bytes));
        };
        // Only checks the text, using the same rules as setStored.
        v.storedFromShown = [maxLength](const QJsonValue& s) {
            return QJsonValue(latinText(s, maxLength));
        };
        // The bytes are written without padding.
        v.setStored = [field, maxLength](EditorModel& m, const QJsonValue& s) {
            field(m) = latinText(s, maxLength).toLatin1();
        };
        // takeShown does not check length or characters; the text goes through recordFromText as
        // given.
        v.takeShown = [field](EditorModel& m, const QJsonValue& s) {
            if (!s.isString()) wrongType(Kind::Text, s);
            field(m) = bytes::recordFromText(s.toString());
        };
    }
};

// Camera column captions of the Cameras and Details pages, X .. Wheels Details Front.
const char* const kCameraColumns[] = {"X",
                                      "Y",
                                      "Z",
                                      "Dir.",
                                      "Pitch",
                                      "Roll",
                                      "Car Details Rear",
                                      "Car Details Front",
                                      "Wheels Details Rear",
                                      "Wheels Details Front"};
// Column captions of the position values, indexed by axis.
const char* const kAxes[] = {"X", "Y", "Z"};

// Adds one int16 entry for each page row that has a camera record and each column in [firstColumn,
// endColumn). The column indexes kCameraColumns, so endColumn must not exceed its 10 captions, and
// cameraFieldOfColumn maps each column to its field.
void addCameraColumns(Builder& b, const QString& group, int firstColumn, int endColumn) {
    for (const tables::camrows::Row& row : tables::camrows::kPageRows) {
        const int record = row.record;
        if (record == tables::camrows::kNoRecord) continue;
        for (int column = firstColumn; column < endColumn; ++column) {
            // The T-Cam row's Y and Z are per-team values on the Positions page.
            if (record == 11 && (column == 1 || column == 2)) continue;
            const tables::CameraField field = tables::cameraFieldOfColumn(column);
            b.integer<int16_t>(
                group, QLatin1String(row.label), QLatin1String(kCameraColumns[column]),
                {Cameras, boxes::cameraField(tables::cameraFieldId(record, field))},
                [record, field](const EditorModel& m) { return m.cameras[record].field[field]; },
                [record, field](EditorModel& m, int16_t s) { m.cameras[record].field[field] = s; },
                [field](int16_t s) { return tables::cameraFieldToDisplay(field, s); },
                [field](int shown) { return tables::cameraFieldToFile(field, shown); });
        }
    }
}

// The chase row's Y and Z are kept in m.chaseY and m.chaseZ rather than in a camera record, so
// they are added after the page columns with their own conversions.
void addCameras(Builder& b) {
    const QString group = QStringLiteral("cameras");
    addCameraColumns(b, group, 0, tables::camrows::kPageColumnCount);
    const QString chase = tables::camrows::rowLabel(tables::camrows::kChase);
    b.integer<int16_t>(
        group, chase, QStringLiteral("Y"), {Cameras, boxes::cameraField(tables::camrows::kChaseY)},
        [](const EditorModel& m) { return m.chaseY; },
        [](EditorModel& m, int16_t s) { m.chaseY = s; },
        [](int16_t s) { return tables::chaseToDisplay(s); },
        [](int shown) { return tables::chaseToFile(shown); });
    b.integer<int16_t>(
        group, chase, QStringLiteral("Z"), {Cameras, boxes::cameraField(tables::camrows::kChaseZ)},
        [](const EditorModel& m) { return m.chaseZ; },
        [](EditorModel& m, int16_t s) { m.chaseZ = s; },
        [](int16_t s) { return tables::chaseToDisplay(s); },
        [](int shown) { return tables::chaseToFile(shown); });
}

// Adds, in this order, the six cockpit values, six values for each team, and then the three axes
// of each wheel.
void addPositions(Builder& b) {
    const QString group = QStringLiteral("positions");
    const char* const cockpitRows[] = {"Steering Wheel", "Dash Boards"};
    for (int block = 0; block < 2; ++block)
        for (int axis = 0; axis < 3; ++axis) {
            // The field index runs through both blocks: the Dash Boards Z (block 1, axis 2) is
            // field 5.
            const auto field = tables::CockpitField(3 * block + axis);
            b.decimal(
                group, QLatin1String(cockpitRows[block]), QLatin1String(kAxes[axis]),
                {block == 0 ? CockpitWheel : Dashboard,
                 block == 0 ? boxes::cockpitWheel(axis) : boxes::cockpitDash(axis)},
                [field](const EditorModel& m) { return tables::cockpitValue(m.cockpit, field); },
                [field](EditorModel& m, float s) { tables::setCockpitValue(m.cockpit, field, s); },
                [field](float s) { return tables::cockpitToDisplay(field, s); },
                [field](double shown) { return tables::cockpitToFile(field, shown); });
        }
    for (int t = 0; t < tables::kTeamCount; ++t) {
        const QString row = teamRow(t);
        // Each per-team value carries its team in its Place.
        const auto at = [t](Section section, QString box) {
            return Place{section, std::move(box), BoxKind::Number, {}, t};
        };
        b.integer<int16_t>(
            group, row, QStringLiteral("T-Cam Y"), at(TeamPositions, boxes::tcamY(t)),
            [t](const EditorModel& m) { return m.teams[t].tcamY; },
            [t](EditorModel& m, int16_t s) { m.teams[t].tcamY = s; },
            [](int16_t s) { return tables::tcamYToDisplay(s); },
            [](int shown) { return tables::tcamYToFile(shown); });
        b.integer<int16_t>(
            group, row, QStringLiteral("T-Cam Z"), at(TeamPositions, boxes::tcamZ(t)),
            [t](const EditorModel& m) { return m.teams[t].tcamZ; },
            [t](EditorModel& m, int16_t s) { m.teams[t].tcamZ = s; },
            [](int16_t s) { return tables::tcamZToDisplay(s); },
            [](int shown) { return tables::tcamZToFile(shown); });
        b.decimal(
            group, row, QStringLiteral("Helmets Y"), at(TeamPositions, boxes::helmetY(t)),
            [t](const EditorModel& m) { return m.teams[t].helmetY; },
            [t](EditorModel& m, float s) { m.teams[t].helmetY = s; }, tables::helmetToDisplay,
            tables::helmetToFile);
        b.decimal(
            group, row, QStringLiteral("Helmets Z"), at(TeamPositions, boxes::helmetZ(t)),
            [t](const EditorModel& m) { return m.teams[t].helmetZ; },
            [t](EditorModel& m, float s) { m.teams[t].helmetZ = s; }, tables::helmetToDisplay,
            tables::helmetToFile);
        b.decimal(
            group, row, QStringLiteral("St. Wheel Y"), at(SteeringWheels, boxes::wheelY(t)),
            [t](const EditorModel& m) { return m.teams[t].wheelY; },
            [t](EditorModel& m, float s) { m.teams[t].wheelY = s; }, tables::steeringWheelToDisplay,
            tables::steeringWheelToFile);
        b.decimal(
            group, row, QStringLiteral("St. Wheel Z"), at(SteeringWheels, boxes::wheelZ(t)),
            [t](const EditorModel& m) { return m.teams[t].wheelZ; },
            [t](EditorModel& m, float s) { m.teams[t].wheelZ = s; }, tables::steeringWheelToDisplay,
            tables::steeringWheelToFile);
    }
    // The box numbers start at 1 and run across wheels: wheel 1 X is box 1 and wheel 2 Z is box 6.
    // The model index comes from tyreFloatIndex, not from the axis itself.
    for (int w = 0; w < tables::kWheelCount; ++w)
        for (int axis = 0; axis < 3; ++axis) {
            const int index = tables::tyreFloatIndex(tables::TyreAxis(axis));
            b.decimal(
                group, QStringLiteral("Wheel %1").arg(w + 1), QLatin1String(kAxes[axis]),
                {TyrePositions, boxes::tyrePosition(3 * w + 1 + axis)},
                [w, index](const EditorModel& m) { return m.tyres.wheel[w][index]; },
                [w, index](EditorModel& m, float s) { m.tyres.wheel[w][index] = s; },
                tables::tyrePositionToDisplay, tables::tyrePositionToFile);
        }
}

// The box is car 1's swatch and the partner is car 2's, so findBox gives this one entry for either
// swatch. shown converts the file colour through colourToWindow to "#RRGGBB", while stored is "0x"
// plus 8 hex digits.
void addColour(Builder& b, int t, bool arm) {
    NamedValue& v = b.add(
        QStringLiteral("teams"), teamRow(t),
        arm ? QStringLiteral("Arm Colors Car 1") : QStringLiteral("Rim Colors Car 1"), Kind::Colour,
        {TeamPositions, arm ? boxes::armSwatch(t, 0) : boxes::rimSwatch(t, 0), BoxKind::Swatch,
         arm ? boxes::armSwatch(t, 1) : boxes::rimSwatch(t, 1), t});
    auto get = [t, arm](const EditorModel& m) {
        return arm ? m.teams[t].armColour : m.teams[t].rimColour;
    };
    const auto toFile = [arm](uint32_t window) {
        return arm ? tables::armColourToFile(window) : tables::rimColourToFile(window);
    };
    v.shown = [get](const EditorModel& m) { return shownColour(tables::colourToWindow(get(m))); };
    v.stored = [get](const EditorModel& m) { return QJsonValue(storedColourText(get(m))); };
    // "#RRGGBB" becomes the window's 0x00BBGGRR, which the arm or rim conversion then turns into
    // the file colour.
    v.storedFromShown = [toFile](const QJsonValue& s) {
        return QJsonValue(storedColourText(toFile(windowColour(s))));
    };
    // A stored colour must be "0x" followed by exactly 8 hex digits.
    v.setStored = [t, arm](EditorModel& m, const QJsonValue& s) {
        (arm ? m.teams[t].armColour : m.teams[t].rimColour) = colourFrom(s, "0x", 8);
    };
    v.takeShown = [t, arm, toFile](EditorModel& m, const QJsonValue& s) {
        (arm ? m.teams[t].armColour : m.teams[t].rimColour) = toFile(windowColour(s));
    };
}

// The brands team t's selector offers: all three for the second team, the first two otherwise.
int brandCountOf(int t) {
    // Only the McLaren index gets every brand; each other team gets one fewer.
    return t == tables::McLaren ? tables::kTyreBrandCount : tables::kTyreBrandCount - 1;
}

void addBrand(Builder& b, int t) {
    NamedValue& v =
        b.add(QStringLiteral("teams"), teamRow(t), QStringLiteral("Brand Types"), Kind::Brand,
              {TyreBrands, boxes::brandCaption(t), BoxKind::Brand, boxes::brandStepper(t), t});
    // A brand index outside the names is shown as the raw number rather than being refused.
    v.shown = [t](const EditorModel& m) {
        const int brand = m.teams[t].tyreBrand;
        return brand >= 0 && brand < tables::kTyreBrandCount
                   ? QJsonValue(QLatin1String(tables::TyreBrandNames[brand]))
                   : QJsonValue(brand);
    };
    v.stored = [t](const EditorModel& m) { return QJsonValue(m.teams[t].tyreBrand); };
    // The name must match one of this team's offered brands exactly, including case, and the match
    // gives its index. Otherwise the error lists the names that are allowed.
    v.storedFromShown = [t](const QJsonValue& s) {
        for (int brand = 0; brand < brandCountOf(t); ++brand)
            if (s.isString() && s.toString() == QLatin1String(tables::TyreBrandNames[brand]))
                return QJsonValue(brand);
        QStringList offered;
        for (int brand = 0; brand < brandCountOf(t); ++brand)
            offered << QLatin1String(tables::TyreBrandNames[brand]);
        throw ValueError(QStringLiteral("%1 is not one of %2")
                             .arg(jsonText(s), offered.join(QStringLiteral(", "))));
    };
    v.setStored = [t](EditorModel& m, const QJsonValue& s) {
        // A stored brand must be an index from 0 to one less than this team's brand count.
        m.teams[t].tyreBrand = int(wholeIn(s, 0, brandCountOf(t) - 1));
    };
    // This captures a copy of storedFromShown, so it depends on that lambda having been assigned
    // above.
    v.takeShown = [t, from = v.storedFromShown](EditorModel& m, const QJsonValue& s) {
        m.teams[t].tyreBrand = from(s).toInt();
    };
}

// Each team's entries are added in this order: arm colour, rim colour, brand, the two 13-character
// names, the two powers, failure rate and gear count.
void addTeams(Builder& b) {
    const QString group = QStringLiteral("teams");
    for (int t = 0; t < tables::kTeamCount; ++t) {
        const QString row = teamRow(t);
        const auto at = [t](QString box) {
            return Place{TeamData, std::move(box), BoxKind::Number, {}, t};
        };
        addColour(b, t, true);
        addColour(b, t, false);
        addBrand(b, t);
        b.text(
            group, row, QStringLiteral("Team Names"), at(boxes::teamName(t)), 13,
            [t](EditorModel& m) -> QByteArray& { return m.teams[t].teamName; },
            bytes::textFromRecord);
        b.text(
            group, row, QStringLiteral("Engine Names"), at(boxes::engineName(t)), 13,
            [t](EditorModel& m) -> QByteArray& { return m.teams[t].engineName; },
            bytes::textFromRecord);
        b.integer<uint16_t>(
            group, row, QStringLiteral("Power(BHP) Qual."), at(boxes::qualifyPower(t)),
            [t](const EditorModel& m) { return m.teams[t].qualifyPower; },
            [t](EditorModel& m, uint16_t s) { m.teams[t].qualifyPower = s; },
            tables::powerToDisplay, tables::powerToFile);
        b.integer<uint16_t>(
            group, row, QStringLiteral("Power(BHP) Race"), at(boxes::racePower(t)),
            [t](const EditorModel& m) { return m.teams[t].racePower; },
            [t](EditorModel& m, uint16_t s) { m.teams[t].racePower = s; }, tables::powerToDisplay,
            tables::powerToFile);
        b.integer<uint16_t>(
            group, row, QStringLiteral("Failure %"), at(boxes::failureRate(t)),
            [t](const EditorModel& m) { return m.teams[t].failureRate; },
            [t](EditorModel& m, uint16_t s) { m.teams[t].failureRate = s; },
            tables::failureRateToDisplay, tables::failureRateToFile);
        // The gear count uses a caption box with its stepper as partner, so findBox finds this
        // entry from either of them.
        b.integer<uint8_t>(
            group, row, QStringLiteral("Gear"),
            {TeamData, boxes::gearCaption(t), BoxKind::Gear, boxes::gearStepper(t), t},
            [t](const EditorModel& m) { return m.teams[t].gearCount; },
            [t](EditorModel& m, uint8_t s) { m.teams[t].gearCount = s; },
            tables::gearCountToDisplay, tables::gearCountToFile);
    }
}

// The four ability columns share one type and one pair of conversions, so a table of member
// pointers drives them through one loop.
void addDrivers(Builder& b) {
    const QString group = QStringLiteral("drivers");
    using Field = uint16_t tables::DriverRecord::*;
    const struct {
        const char* column;
        Field field;
        QString (*box)(int);
    } values[] = {
        {"Qualify Ability", &tables::DriverRecord::qualifyAbility, boxes::qualifyAbility},
        {"Qualify Var.", &tables::DriverRecord::qualifyVariation, boxes::qualifyVariation},
        {"Race Ability", &tables::DriverRecord::raceAbility, boxes::raceAbility},
        {"Race Var.", &tables::DriverRecord::raceVariation, boxes::raceVariation},
    };
    for (int d = 0; d < tables::kDriverCount; ++d) {
        const QString row = driverRow(d);
        b.integer<uint8_t>(
            group, row, QStringLiteral("Nb"), {DriverData, boxes::driverNumber(d)},
            [d](const EditorModel& m) { return m.drivers[d].number; },
            [d](EditorModel& m, uint8_t s) { m.drivers[d].number = s; },
            tables::driverNumberToDisplay, tables::driverNumberToFile);
        b.text(
            group, row, QStringLiteral("Driver Names"), {DriverData, boxes::driverName(d)}, 24,
            [d](EditorModel& m) -> QByteArray& { return m.drivers[d].name; },
            bytes::textFromRecord);
        for (const auto& value : values)
            b.integer<uint16_t>(
                group, row, QLatin1String(value.column), {DriverData, value.box(d)},
                [d, field = value.field](const EditorModel& m) { return m.drivers[d].*field; },
                [d, field = value.field](EditorModel& m, uint16_t s) { m.drivers[d].*field = s; },
                tables::driverValueToDisplay, tables::driverValueToFile);
    }
}

// These are the camera columns beyond the Cameras page, from its column count up to the full
// count.
void addDetails(Builder& b) {
    addCameraColumns(b, QStringLiteral("details"), tables::camrows::kPageColumnCount,
                     tables::camrows::kColumnCount);
}

// Car-shape names are limited to 32 characters, and each is shown as bytes::Mister of its Latin-1
// text.
void addSlots(Builder& b) {
    for (int t = 0; t < tables::kTeamCount; ++t)
        b.text(
            QStringLiteral("slots"), teamRow(t), QStringLiteral("Current Names"),
            {CarShapeNames, boxes::carShapeName(t), BoxKind::Text, {}, t}, 32,
            [t](EditorModel& m) -> QByteArray& { return m.teams[t].carShapeName; },
            [](const QByteArray& name) { return bytes::Mister(QString::fromLatin1(name)); });
}

// The groups are added in the same order as groupNames lists them.
std::vector<NamedValue> buildValues() {
    Builder b;
    addCameras(b);
    addPositions(b);
    addTeams(b);
    addDrivers(b);
    addDetails(b);
    addSlots(b);
    return std::move(b.values);
}

}  // namespace

// The index starts at 0 but the label starts at 1: team 0 is "Team 1".
QString teamRow(int team) {
    return QStringLiteral("Team %1").arg(team + 1);
}
QString driverRow(int driver) {
    return QStringLiteral("Driver %1").arg(driver + 1);
}

const QStringList& groupNames() {
    static const QStringList groups{QStringLiteral("cameras"), QStringLiteral("positions"),
                                    QStringLiteral("teams"),   QStringLiteral("drivers"),
                                    QStringLiteral("details"), QStringLiteral("slots")};
    return groups;
}

// The table is built on the first call and never changes afterwards, so pointers into it stay
// valid while the program runs.
const std::vector<NamedValue>& allValues() {
    static const std::vector<NamedValue> values = buildValues();
    return values;
}

// A linear search that returns the first entry matching all three names, or nullptr if there is
// none.
const NamedValue* findValue(const QString& group, const QString& row, const QString& column) {
    for (const NamedValue& v : allValues())
        if (v.column == column && v.row == row && v.group == group) return &v;
    return nullptr;
}

// The index is built from each entry's box and partner names. If a name appears twice, the later
// insert replaces the earlier one.
const NamedValue* findBox(const QString& objectName) {
    static const QHash<QString, const NamedValue*> byBox = [] {
        QHash<QString, const NamedValue*> index;
        for (const NamedValue& v : allValues()) {
            index.insert(v.box, &v);
            if (!v.partner.isEmpty()) index.insert(v.partner, &v);
        }
        return index;
    }();
    return byBox.value(objectName, nullptr);
}

// The window colour 0x00FF8000 becomes RGB 0x0080FF and is shown as "#0080FF", upper case with
// leading zeros.
QJsonValue shownColour(uint32_t windowColour) {
    const uint32_t rgb = rgbOfWindow(windowColour);
    return QJsonValue(QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
}

// This is the inverse of shownColour: "#0080FF" gives 0x00FF8000.
uint32_t windowColour(const QJsonValue& shown) {
    return rgbOfWindow(colourFrom(shown, "#", 6));
}

// True when converting the shown value back gives exactly the stored one. It is false when display
// loses precision, and also when the shown value fails the checks and throws.
bool NamedValue::shownIsExact(const tables::EditorModel& m) const {
    try {
        return sameJson(storedFromShown(shown(m)), stored(m));
    } catch (const ValueError&) {
        return false;
    }
}

// Turns the text of a window box into a shown value. Colour and brand text pass through unchanged
// and are checked later by storedFromShown.
QJsonValue NamedValue::shownFromText(const QString& text) const {
    switch (kind) {
        case Kind::Integer:
            if (const std::optional<int> value = tables::parseInteger(text))
                return QJsonValue(*value);
            throw ValueError(QStringLiteral("\"%1\" is not a whole number").arg(text));
        case Kind::Number:
            if (const std::optional<double> value = tables::parseNumber(text))
                return QJsonValue(*value);
            throw ValueError(QStringLiteral("\"%1\" is not a number").arg(text));
        case Kind::Text:
            // The window's box holds at most this many characters.
            return QJsonValue(text.left(maxLength));
        default:
            return QJsonValue(text);
    }
}

// If a stored value is given and it displays as shown, that stored value is used, so a value that
// display rounds keeps its exact stored form. Otherwise the shown value is converted. Returns true
// only when the model changed.
bool applyShown(const NamedValue& value, tables::EditorModel& m, const QJsonValue& shown,
                const QJsonValue* stored) {
    std::optional<QJsonValue> target;
    if (stored) {
        // The stored value is tried on a copy so that m is untouched if it does not match. If it
        // fails its checks, the ValueError leaves applyShown before m changes.
        tables::EditorModel probe = m;
        value.setStored(probe, *stored);
        if (sameJson(value.shown(probe), shown)) target = value.stored(probe);
    }
    if (!target) {
        // Checked even when unchanged: a value the window could not hold is refused.
        const QJsonValue fromShown = value.storedFromShown(shown);
        // An unchanged shown value leaves the stored value exactly as it is, even when converting
        // shown to stored would round it.
        if (sameJson(value.shown(m), shown)) return false;
        target = fromShown;
    }
    // A target equal to the current stored value is not written again.
    if (sameJson(value.stored(m), *target)) return false;
    value.setStored(m, *target);
    return true;
}

// Numbers are compared by their double value, whatever form the QJsonValue was built from; other
// values use QJsonValue's own equality.
bool sameJson(const QJsonValue& a, const QJsonValue& b) {
    if (a.isDouble() && b.isDouble()) return a.toDouble() == b.toDouble();
    return a == b;
}

// Writes a value for messages: strings in quotes, numbers through formatNumber, and lists or
// objects only by their kind.
QString jsonText(const QJsonValue& v) {
    switch (v.type()) {
        case QJsonValue::Double:
            return tables::formatNumber(v.toDouble());
        case QJsonValue::String:
            return QStringLiteral("\"%1\"").arg(v.toString());
        case QJsonValue::Bool:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Array:
            return QStringLiteral("a list");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

// Only a Y or Z that differs from before is copied, so other edits to record 11 stay. Each value
// goes from team 1's T-Cam display form through the camera-position file conversion.
void followTeam0TCam(tables::EditorModel& m, const tables::EditorModel& before) {
    tables::CarCamera& record = m.cameras[11];
    const tables::TeamRecord& team0 = m.teams[0];
    if (team0.tcamY != before.teams[0].tcamY)
        record.field[tables::CamY] =
            tables::cameraPositionToFile(tables::tcamYToDisplay(team0.tcamY));
    if (team0.tcamZ != before.teams[0].tcamZ)
        record.field[tables::CamZ] =
            tables::cameraPositionToFile(tables::tcamZToDisplay(team0.tcamZ));
}

}  // namespace pw::values
