#include <gtest/gtest.h>

#include <set>

#include "core/tables/CameraRows.h"
#include "core/tables/Conversions.h"

using namespace pw::tables;

namespace {

TEST(CameraRows, EveryFieldFindsItsRowAndColumn) {
    const struct {
        int field, row, column;
    } cases[] = {
        {1, 1, 0},     {10, 10, 0},   {20, 10, 1},    {60, 10, 5},    {59, 9, 5},
        {13, 3, 1},    {70, 10, 6},   {100, 10, 9},   {101, 101, -1}, {102, 101, -1},
        {104, 104, 0}, {154, 104, 5}, {105, 105, 0},  {125, 105, 2},  {196, 106, 9},
        {106, 106, 0}, {156, 106, 5}, {103, 103, -1}, {107, 107, -1}, {204, 204, -1},
        {0, 0, -1},    {-5, -5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(camrows::CameraRow(c.field), c.row);
        EXPECT_EQ(camrows::columnOfField(c.field), c.column);
    }
}

// The pages list every record of the game once, each under its FieldId base, and the two rows
// that are no record; the FieldIds of the records are the ones the conversions give.
TEST(CameraRows, ThePageRowsHoldEveryRecordOnce) {
    std::set<int> records;
    for (const camrows::Row& row : camrows::kPageRows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(camrows::rowLabel(row.base), row.label);
        if (row.record == camrows::kNoRecord) continue;
        EXPECT_TRUE(records.insert(row.record).second);
        EXPECT_EQ(camrows::recordBase(row.record), row.base);
        for (int column = 0; column < camrows::kColumnCount; ++column) {
            const int id = cameraFieldId(row.record, cameraFieldOfColumn(column));
            EXPECT_EQ(camrows::CameraRow(id), row.base);
            EXPECT_EQ(camrows::columnOfField(id), column);
        }
    }
    EXPECT_EQ(records.size(), size_t(kCameraCount));
    EXPECT_EQ(camrows::rowLabel(camrows::kChase), "Chase Cameras");
}

}  // namespace
