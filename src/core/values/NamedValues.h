#pragma once

#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/tables/EditorModel.h"

namespace pw::values {

// Every value of the game that the window shows, under the window's own names: its page (the
// group: "cameras", "positions", "teams", "drivers", "details", "slots"), its row ("Cockpit",
// "Team 3", "Driver 12", "Wheel 2") and its column ("Dir.", "Helmets Y", "Power(BHP) Qual.").
// Values read and write an EditorModel, which holds what the game stores.
//
// Each value has two faces: what the window shows (whole numbers, decimals, texts, "#RRGGBB"
// colours, tyre brand captions) and what the game stores. A shown value reaches the model with
// the window's conversions; where those cannot give the stored value back (an odd camera
// position, a helmet between two hundredths), the stored value is carried beside it.

enum class Kind {
    Integer,  // a whole number within [minimum, maximum]
    Number,   // a decimal number
    Text,     // Latin-1 text of at most maxLength characters
    Colour,   // "#RRGGBB"
    Brand,    // one of the tyre brand captions the team's selector offers
};

// How the window shows a value: the kind of its box.
enum class BoxKind {
    Number,  // an edit box holding a number (whole or decimal, as the value's kind)
    Text,    // an edit box holding a text
    Swatch,  // a colour swatch holding the window's colour 0x00BBGGRR; `partner`, the second
             // car's swatch, is disabled whenever it is filled
    Brand,   // a selector (`partner`) whose position is the stored brand; `box` is its caption
    Gear,    // a caption panel (`box`) showing the number, stepped by a selector (`partner`)
};

// The groups of values the window fills and reads together (commands and own files work on
// whole groups).
enum Section : unsigned {
    Cameras = 1u << 0,         // the camera records' fields, the chase cameras
    CockpitWheel = 1u << 1,    // the cockpit's steering wheel position
    TeamPositions = 1u << 2,   // per team: T-Cam, helmet, arm and rim colours of car 1
    SteeringWheels = 1u << 3,  // per team: the steering wheel's Y and Z
    TeamData = 1u << 4,        // per team: names, powers, failure rate, gear count
    TyreBrands = 1u << 5,      // per team: the tyre brand
    DriverData = 1u << 6,      // per driver: number, name, abilities and variations
    TyrePositions = 1u << 7,   // the wheel positions of the collision mesh
    CarShapeNames = 1u << 8,   // per team: the car shape's name
    Dashboard = 1u << 9,       // the dashboard's position
    Cockpit = CockpitWheel | Dashboard,
    AllSections = (1u << 10) - 1,
    // What Export All takes from the window's boxes; the cockpit and the wheel positions reach
    // the model as they are edited.
    ExportedSections = Cameras | TeamPositions | SteeringWheels | CarShapeNames | TeamData |
                       TyreBrands | DriverData,
};

// A value that the model cannot take: the wrong type, out of its field's range.
class ValueError : public std::runtime_error {
public:
    explicit ValueError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

struct NamedValue {
    QString group, row, column;
    Kind kind = Kind::Integer;
    double minimum = 0, maximum = 0;  // Integer only
    int maxLength = 0;                // Text only
    int team = -1;                    // the team of a per-team value, else -1

    // The value's box in the window (object names, see BoxNames.h) and its group.
    BoxKind boxKind = BoxKind::Number;
    QString box, partner;
    Section section = Cameras;

    // The value as the window shows it, and as the game stores it (numbers, or for texts the
    // record without its padding, for colours "0xAARRGGBB").
    std::function<QJsonValue(const tables::EditorModel&)> shown;
    std::function<QJsonValue(const tables::EditorModel&)> stored;
    // The stored form of a shown value; throws ValueError when the model cannot take it.
    std::function<QJsonValue(const QJsonValue& shown)> storedFromShown;
    // Writes a stored form (as stored() gives it); throws ValueError when it is not one.
    std::function<void(tables::EditorModel&, const QJsonValue& stored)> setStored;
    // Writes a shown value as the window's box gives it to the model: converted, never refused
    // for its range (a whole number wraps to the width of its field, as the game's conversion
    // does); throws ValueError only for a value of the wrong type.
    std::function<void(tables::EditorModel&, const QJsonValue& shown)> takeShown;

    // "teams/Team 3/Power(BHP) Qual."
    QString path() const { return group + QLatin1Char('/') + row + QLatin1Char('/') + column; }
    // "Team 3 Power(BHP) Qual.": the value named in a sentence.
    QString label() const { return row + QLatin1Char(' ') + column; }
    // Whether the shown value gives the stored one back.
    bool shownIsExact(const tables::EditorModel& m) const;
    // A text typed into the window's box (a performance file's values), as a shown value.
    QJsonValue shownFromText(const QString& text) const;
};

// The groups in the window's page order.
const QStringList& groupNames();
// Every value, in the window's order: page by page, row by row, column by column.
const std::vector<NamedValue>& allValues();
// The value at that path, or nullptr.
const NamedValue* findValue(const QString& group, const QString& row, const QString& column);
// The value whose box or partner has that object name, or nullptr.
const NamedValue* findBox(const QString& objectName);

// A colour as shown ("#RRGGBB") and as the window's swatch holds it (0x00BBGGRR).
QJsonValue shownColour(uint32_t windowColour);
uint32_t windowColour(const QJsonValue& shown);  // throws ValueError

// Puts a shown value (and, when given, the stored value carried beside it) into the model:
// the stored value when it shows as `shown`, else nothing when the model already shows `shown`,
// else the window's conversion of `shown`. Returns whether the model changed. Throws ValueError.
bool applyShown(const NamedValue& value, tables::EditorModel& m, const QJsonValue& shown,
                const QJsonValue* stored = nullptr);

// Two JSON values alike (numbers by value, whatever their type).
bool sameJson(const QJsonValue& a, const QJsonValue& b);
// A shown or stored value as one line of text ("12", "-4.4", "ferrari", "#FF0000").
QString jsonText(const QJsonValue& v);

// Export All takes the T-Cam record's Y and Z from team 0's T-Cam Y and Z as shown: when those
// changed since `before`, the record follows them. (A game whose record and team 0 disagree is
// left as it is until then: applying its own values changes no byte.)
void followTeam0TCam(tables::EditorModel& m, const tables::EditorModel& before);

// Names of rows.
QString teamRow(int team);      // "Team 1" .. "Team 11"
QString driverRow(int driver);  // "Driver 1" .. "Driver 22"

}  // namespace pw::values
