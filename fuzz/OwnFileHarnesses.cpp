// The editor's own files, read and applied to a model as the open commands do. Input: the file.

#include "Harness.h"
#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/KeyedPerformanceFile.h"
#include "core/ownfiles/SectionedPerformanceFile.h"
#include "core/ownfiles/TeamFile.h"
#include "core/ownfiles/TyreSet.h"

namespace pw::fuzz {

namespace {
// Brands may only be 0, 1 or 2. They are checked on the model after applying, since the model is
// what later code reads.
void promiseBrands(const tables::EditorModel& m) {
    for (const tables::TeamRecord& t : m.teams)
        promise(t.tyreBrand >= 0 && t.tyreBrand <= 2, "every brand is 0, 1 or 2");
}
}  // namespace

void fuzzTeamFile(const uint8_t* data, size_t size) {
    // A fresh default model per input, so every file is applied to the same starting state.
    tables::EditorModel m;
    accepted([&] {
        ownfiles::applyTeamFile(
            ownfiles::readTeamFile(bytesOf(data, size), QStringLiteral("fuzzed.car")), m);
        // Inside accepted, a broken promise is not a GameFileError, so it escapes and counts as a
        // finding.
        promiseBrands(m);
    });
}

void fuzzCameraSet(const uint8_t* data, size_t size) {
    tables::EditorModel m;
    accepted([&] {
        ownfiles::applyCameraSet(
            ownfiles::readCameraSet(bytesOf(data, size), QStringLiteral("fuzzed.cam")), m);
    });
}

void fuzzTyreSet(const uint8_t* data, size_t size) {
    tables::EditorModel m;
    accepted([&] {
        ownfiles::applyTyreSet(
            ownfiles::readTyreSet(bytesOf(data, size), QStringLiteral("fuzzed.tyr")), m);
        promiseBrands(m);
    });
}

void fuzzSectionedPerformanceFile(const uint8_t* data, size_t size) {
    accepted([&] {
        const ownfiles::PerformanceFileContent c = ownfiles::readSectionedPerformanceFile(
            bytesOf(data, size), QStringLiteral("fuzzed.txt"));
        // tyreBrand is optional. Only the brands a file actually gives are checked.
        for (const auto& t : c.teams)
            if (t.tyreBrand)
                promise(*t.tyreBrand >= 0 && *t.tyreBrand <= 2, "a brand is 0, 1 or 2");
    });
}

void fuzzKeyedPerformanceFile(const uint8_t* data, size_t size) {
    accepted([&] {
        // The content is discarded. Only reading or refusing without anything else escaping is
        // tested.
        ownfiles::readKeyedPerformanceFile(bytesOf(data, size), QStringLiteral("fuzzed.txt"));
    });
}

}  // namespace pw::fuzz
