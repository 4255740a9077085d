/*
 * Builds the object names of the value boxes by appending a number to a fixed prefix; the window
 * and the value table must call the same function for a box to be found under one name. Where two
 * series share a prefix, the second is offset by a constant so that, over the stated index ranges,
 * their numbers never meet.
 */
#pragma once

#include <QString>

// Object names of the window's boxes that show the game's values: the table of values names each
// value's box with them, and the window finds its boxes by them. i is a team index 0..10, d a
// driver index 0..21.
namespace pw::values::boxes {

inline QString numbered(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

inline QString cameraField(int fieldId) {
    return numbered("LMDEdit", fieldId);
}
inline QString cockpitWheel(int axis) {
    return numbered("LMDSW", axis);
}  // X, Y, Z = 0, 1, 2
inline QString cockpitDash(int axis) {
    return numbered("LMDDB", axis);
}
inline QString tcamY(int i) {
    return numbered("LMDTC", i);
}
inline QString tcamZ(int i) {
    // Z names sit 20 above Y: team 3 gives LMDTC3 for Y and LMDTC23 for Z, and with teams 0..10
    // the ranges 0..10 and 20..30 stay apart; helmet and wheel names follow the same scheme.
    return numbered("LMDTC", i + 20);
}
inline QString helmetY(int i) {
    return numbered("LMDHP", i);
}
inline QString helmetZ(int i) {
    return numbered("LMDHP", i + 20);
}
inline QString wheelY(int i) {
    return numbered("LMDEW", i);
}
inline QString wheelZ(int i) {
    return numbered("LMDEW", i + 20);
}
inline QString armSwatch(int i, int car) {
    // Each car takes its own block of 20: team 4 of car 1 is PanelAC24.
    return numbered("PanelAC", i + 20 * car);
}  // car 0, 1
inline QString rimSwatch(int i, int car) {
    return numbered("PanelRC", i + 20 * car);
}
inline QString brandStepper(int i) {
    // Brand steppers take UpDown1..UpDown11 and gear steppers UpDown12..UpDown22, so the shared
    // prefix never yields one name twice.
    return numbered("UpDown", i + 1);
}
inline QString brandCaption(int i) {
    // Captions start at 21: team 0 is PanelTT21, team 10 is PanelTT31.
    return numbered("PanelTT", i + 21);
}
inline QString teamName(int i) {
    return numbered("LMDTN", i);
}
inline QString engineName(int i) {
    return numbered("LMDEN", i);
}
inline QString qualifyPower(int i) {
    return numbered("LMDPQ", i);
}
inline QString racePower(int i) {
    return numbered("LMDPR", i);
}
inline QString failureRate(int i) {
    return numbered("LMDFA", i);
}
inline QString gearCaption(int i) {
    return numbered("PanelCG", i);
}
inline QString gearStepper(int i) {
    return numbered("UpDown", i + 12);
}
inline QString carShapeName(int i) {
    return numbered("LMDSlot", i);
}
inline QString driverNumber(int d) {
    return numbered("LMDNB", d);
}
inline QString driverName(int d) {
    return numbered("LMDDN", d);
}
inline QString qualifyAbility(int d) {
    return numbered("LMDQA", d);
}
inline QString qualifyVariation(int d) {
    return numbered("LMDQV", d);
}
inline QString raceAbility(int d) {
    return numbered("LMDRA", d);
}
inline QString raceVariation(int d) {
    return numbered("LMDRV", d);
}
inline QString tyrePosition(int field) {
    return numbered("LMDTP", field);
}  // 1..12
}  // namespace pw::values::boxes
