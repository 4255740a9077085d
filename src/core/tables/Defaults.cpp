/*
 * Fills an EditorModel with the built-in defaults, which are kept in the units the window shows,
 * and converts each one to file form through the Conversions functions. The cameraRows table is
 * resolved row by row to camera records through camrows::kPageRows, and per-team positions,
 * colours, power figures and driver values are converted in fixed team and driver order. Teams are
 * filled before the brand word and the current shape name, because those two read the team records
 * that were just written.
 */
#include "core/tables/Defaults.h"

#include "core/bytes/ByteIO.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"

namespace pw::tables {

namespace DefaultTables {

int camera4Z(uint16_t versionByte) {
    return versionByte == 0 ? 26 : -20;
}

// The order of the rows only matters for display; each row finds its own record through its
// fieldBase.
std::array<CameraRow, kCameraRowCount> cameraRows(uint16_t versionByte) {
    // An empty optional marks a column that has no value of its own, and the loop in applyDefaults
    // skips it.
    const std::optional<int> none;
    return {{
        {camrows::kCockpit, {0, -48, 14, 0, 0, 0}},
        {1, {0, 160, 26, -180, 0, 0}},
        {2, {40, -92, 32, 0, 0, 0}},
        {3, {72, -228, 34, 0, 0, 0}},
        {4, {30, -116, 13, -180, 0, 0}},
        {5, {-40, -220, camera4Z(versionByte), 175, 0, 0}},
        {6, {-30, -116, 13, -180, 0, 0}},
        {7, {-72, -228, 34, 0, 0, 0}},
        {8, {-40, -92, 32, 0, 0, 0}},
        {9, {0, 160, 18, 0, 0, 0}},
        {10, {40, 122, -16, 0, 0, 0}},
        {camrows::kTCam, {0, none, none, 0, -10, 0}},
        {camrows::kVirtual, {69, -27, 65, -90, -39, 0}},
    }};
}

const std::array<TeamPositions, kTeamCount> kTeamPositions{{
    {-62, 63, -15, 1, 10, -11.0f},
    {-62, 63, -15, 5, 4, -4.4f},
    {-62, 63, -15, 4, 11, -9.0f},
    {-75, 62, -26, 2, 0, -10.0f},
    {-65, 63, -16, 1, 10, -13.0f},
    {-65, 61, -22, 5, 8, -4.0f},
    {-70, 66, -22, 8, 8, -2.0f},
    {-75, 64, -28, 6, -6, 0.0f},
    {-75, 64, -25, 5, 0, -2.0f},
    {-74, 70, -17, 1, 5, -11.0f},
    {-85, 58, -33, -3, -6, -17.0f},
}};

// These are window colour values in 0x00BBGGRR form, so 0x2429EE has red 0xEE, and armColourToFile
// stores it as 0xFFEE2924.
const std::array<TeamColours, kTeamCount> kTeamColours{{
    {0x2429EE, 0x263036, 0},
    {0xEDFBFF, 0xB9CDC9, 2},
    {0x916043, 0xCFD1C7, 1},
    {0xD7B76B, 0x242021, 1},
    {0x9FE6F4, 0x010000, 0},
    {0x4CE7FF, 0x090B0F, 0},
    {0x1C6ACA, 0x1A1C20, 0},
    {0xB27252, 0xCFDCE3, 0},
    {0x394B29, 0x29617B, 1},
    {0x131718, 0x0A0A0A, 1},
    {0x834F21, 0xE1E9E9, 1},
}};

// Power is given in BHP as shown, so Ferrari's 855 is stored as 855 + 32817 = 33672.
const std::array<TeamData, kTeamCount> kTeamData{{
    {"Ferrari", "ferrari", "ferrari", 855, 845, 963, 7},
    {"McLaren", "mclaren", "mercedes", 845, 840, 5782, 6},
    {"Williams", "williams", "bmw", 860, 850, 4336, 6},
    {"Benetton", "benetton", "renault", 820, 815, 2891, 6},
    {"Bar", "bar", "honda", 835, 825, 3854, 6},
    {"Jordan", "jordan", "honda", 835, 825, 3373, 6},
    {"Arrows", "arrows", "asiatech", 790, 790, 5300, 6},
    {"Sauber", "sauber", "petronas", 835, 830, 2891, 7},
    {"Jaguar", "jaguar", "cosworth", 830, 825, 4818, 7},
    {"Minardi", "minardi", "european", 790, 790, 6746, 6},
    {"Prost", "prost", "acer", 830, 825, 3854, 7},
}};

const std::array<DriverData, kDriverCount> kDriverData{{
    {16256, 128},  {15936, 384},  {15872, 576}, {15872, 640},  {15808, 512}, {15616, 704},
    {14720, 1024}, {14464, 1152}, {15424, 576}, {15552, 448},  {15552, 640}, {15872, 416},
    {14848, 832},  {14720, 896},  {15488, 512}, {15360, 512},  {15232, 512}, {14976, 768},
    {13952, 1024}, {14592, 832},  {14976, 640}, {13952, 1152},
}};

// Fictional names; entry 12 has two given names, entry 14 three.
const std::array<const char*, kDriverCount> kDriverNames{
    "marco valenti",       "jonas hallberg",   "rafael ortega",     "stefan kroll",
    "luca bellandi",       "tomas vrana",      "pierre lamarque",   "kenji moriyama",
    "oliver brandt",       "diego ferraz",     "mikael lindqvist",  "andre sauvion",
    "juan carlos mendoza", "niklas aho",       "jan erik ola berg", "felipe arruda",
    "henrik solberg",      "matteo rinaldi",   "yuri petrakov",     "callum mcandrew",
    "lars ekholm",         "bruno castellani",
};

// kCockpitPositions holds the model values these field texts stand for, so wheel X text "-0.6" and
// the float -0.006f describe the same value.
const std::array<const char*, 6> kCockpitTexts{"-0.6", "45", "3", "-0.6", "62.5", "13"};
const CockpitPositions kCockpitPositions{-0.006f, -0.45f, 0.03f, -0.006f, -0.005f, 0.05f};

const std::array<std::array<float, 3>, kWheelCount> kTyreFloats{{
    {0.6991f, -0.22925f, 1.1435f},
    {-0.7156f, -0.22925f, 1.1435f},
    {0.6967f, -0.2294f, -1.8051f},
    {-0.7133f, -0.2294f, -1.8051f},
}};
// The values are in window order X, Y, Z, so wheel 0's Y of 114 matches p2 (1.1435f) and its Z of
// -23 matches p1 (-0.22925f).
const std::array<std::array<int, 3>, kWheelCount> kTyreShown{{
    {70, 114, -23},
    {-72, 114, -23},
    {70, -181, -23},
    {-71, -181, -23},
}};

}  // namespace DefaultTables

namespace {

// This is a linear search of the page rows for the row whose base matches fieldBase.
int cameraRecordOfBase(int fieldBase) {
    for (const camrows::Row& row : camrows::kPageRows)
        if (row.base == fieldBase) return row.record;
    return camrows::kNoRecord;  // "Virtual Cam": kept in the settings, not in the game files
}

}  // namespace

void applyDefaults(EditorModel& model, uint16_t versionByte) {
    using namespace DefaultTables;
    model.versionByte = versionByte;

    for (const CameraRow& row : cameraRows(versionByte)) {
        const int record = cameraRecordOfBase(row.fieldBase);
        // Only rows that map to a record of 0 or more are written into the model.
        if (record < 0) continue;
        for (int column = 0; column < kCameraColumnCount; ++column) {
            if (!row.value[column]) continue;
            const CameraField field = cameraFieldOfColumn(column);
            // Window columns Y and Z become file fields CamY and CamZ. For example, Camera 1's Y
            // of 160 is stored as 320, and its Dir of -180 is stored as -180 x 182 = -32760.
            model.cameras[record].field[field] = cameraFieldToFile(field, *row.value[column]);
        }
    }
    // The T-Cam record takes its Y and Z from team 0's T-Cam fields, doubled, as Export All does.
    model.cameras[11].field[CamY] = cameraPositionToFile(kTeamPositions[0].tcamY);
    // Team 0 has T-Cam Z 63, so record 11 stores 126, while the Y of -62 is stored as -124.
    model.cameras[11].field[CamZ] = cameraPositionToFile(kTeamPositions[0].tcamZ);
    // The chase Y of -768 is stored as -1536, and the chase Z of 192 is stored as 384.
    model.chaseY = chaseToFile(kChaseY);
    model.chaseZ = chaseToFile(kChaseZ);

    model.cockpit = kCockpitPositions;
    // Each shown whole number goes to the float slot that tyreFloatIndex gives for its axis.
    for (int w = 0; w < kWheelCount; ++w)
        for (TyreAxis axis : {TyreX, TyreY, TyreZ})
            model.tyres.wheel[w][tyreFloatIndex(axis)] = tyrePositionToFile(kTyreShown[w][axis]);

    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord& team = model.teams[t];
        const TeamPositions& p = kTeamPositions[t];
        // For team 0, a Y of -62 is stored as -124 + 160 = 36, and a Z of 63 is stored as 126 -
        // 122 = 4.
        team.tcamY = tcamYToFile(p.tcamY);
        team.tcamZ = tcamZToFile(p.tcamZ);
        team.helmetY = helmetToFile(p.helmetY);
        team.helmetZ = helmetToFile(p.helmetZ);
        team.wheelY = steeringWheelToFile(p.wheelY);
        // The window shows the float rounded to one decimal and writes that back.
        team.wheelZ = steeringWheelToFile(roundToOneDecimal(floatToDecimal(p.wheelZ)));

        team.armColour = armColourToFile(kTeamColours[t].arm);
        team.rimColour = rimColourToFile(kTeamColours[t].rim);
        team.tyreBrand = kTeamColours[t].tyreBrand;

        const TeamData& d = kTeamData[t];
        team.carShapeName = d.carShapeName;
        team.teamName = d.teamName;
        team.engineName = d.engineName;
        team.qualifyPower = powerToFile(d.qualifyPower);
        team.racePower = powerToFile(d.racePower);
        team.failureRate = failureRateToFile(d.failureRate);
        team.gearCount = gearCountToFile(d.gearCount);
    }
    // This must run after the team loop, because it reads the tyre brand that the loop gave
    // McLaren (team 1).
    model.mclarenBrandWord =
        bytes::le::padded(TyreBrandWords[model.teams[McLaren].tyreBrand], kTyreBrandWordSize);

    for (int d = 0; d < kDriverCount; ++d) {
        DriverRecord& driver = model.drivers[d];
        // Driver 12 gets number 14.
        driver.number = driverNumberToFile(driverNumber(d));
        driver.name = kDriverNames[d];
        // The chained assignment gives qualifying and race the same value.
        driver.qualifyAbility = driver.raceAbility = driverValueToFile(kDriverData[d].ability);
        driver.qualifyVariation = driver.raceVariation =
            driverValueToFile(kDriverData[d].variation);
    }

    model.SelectedTeam = 0;
    model.SelectedCamera = camrows::kCockpit;
    // Team 0's car shape name was written by the team loop above, so this line has to come after
    // it.
    model.currentShapeName = QString::fromLatin1(model.teams[0].carShapeName);
}

}  // namespace pw::tables
