/*
 * Damages one file of a demo game at a time and checks that import, export and loading the user's
 * own files fail only for the part that file holds. Each test builds an EditorHarness over a demo
 * folder, imports, damages or replaces a file, reruns the action and then inspects the harness's
 * shown and error message lists, the status line and the window's box values. Box values are
 * compared with a healthy import's through windowValues, so a damaged file must leave every other
 * box exactly as a clean run fills it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>

#include "EditorHarness.h"
#include "GameFileFixtures.h"
#include "WindowValues.h"
#include "app/window/ComponentNames.h"
#include "app/window/ImagesPage.h"
#include "core/tables/SaveState.h"

using namespace pw;
using namespace pw::test;
namespace names = pw::app::names;

namespace {

// Joins the messages with newlines so a failed assertion prints every message, not only the count.
std::string joined(const QStringList& list) {
    return list.join('\n').toStdString();
}

// What a healthy import of the demo game shows in every box but the wheel positions.
WindowValues healthyValues() {
    // A fresh harness, so its demo folder has never been damaged.
    EditorHarness h;
    h.importAll();
    return windowValues(h.editor(), performanceBoxes());
}

}  // namespace

// A damaged cars archive is one without a collision mesh: its message, the rest of the game is
// imported, and Export All writes everything but the wheel positions, saying so.
TEST(DamagedGameFiles, ADamagedCarsArchiveStopsOnlyTheWheelPositions) {
    // Taken once before the loop; every case's damaged import is compared against these values.
    const WindowValues healthy = healthyValues();
    struct Case {
        const char* name;
        std::function<void(EditorHarness&, uint32_t mesh)> damage;
    };
    const std::vector<Case> cases{
        {"directory larger than the file",
         [](EditorHarness& h, uint32_t) {
             // The archive is read whole, its first four bytes replaced by 100000 as a
             // little-endian 32-bit value, and written back; the case name reads this as a
             // directory larger than the file.
             QByteArray bytes = readFile(h.game().carsWad());
             poke(bytes, 0, u32le(100000));
             writeFile(h.game().carsWad(), bytes);
         }},
        {"collision mesh cut short",
         [](EditorHarness& h, uint32_t mesh) {
             QFile file(h.game().carsWad());
             // Truncates the archive to 100 bytes past the collision mesh's start, so the mesh is
             // cut short.
             ASSERT_TRUE(file.resize(mesh + 100));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorHarness h;
        h.importAll();
        // The first import reads the collision mesh offset from the still healthy archive; the
        // damage needs that offset before the file changes.
        c.damage(h, *h.model().tyres.collisionMeshOffset);
        // Cleared so only the second import's messages are counted.
        h.messages.shown.clear();
        h.importAll();
        ASSERT_EQ(h.messages.shown.size(), 1) << joined(h.messages.shown);
        EXPECT_TRUE(h.messages.shown[0].contains("cars.wad")) << joined(h.messages.shown);
        EXPECT_TRUE(h.messages.shown[0].contains("damaged")) << joined(h.messages.shown);
        EXPECT_TRUE(windowValues(h.editor(), performanceBoxes()) == healthy);

        // The game's files before export; the save file is the only entry later patched to what
        // export should write.
        auto expected = h.game().snapshot();
        h.setText(names::driverNumber(0), "7");
        // A tyre position edit is made too, so the test can check that it does not reach the
        // damaged archive.
        h.setText(names::tyrePosition(1), "75");
        h.messages.shown.clear();
        h.editor().exportAll();
        EXPECT_TRUE(h.messages.errors.isEmpty()) << joined(h.messages.errors);
        ASSERT_EQ(h.messages.shown.size(), 1) << joined(h.messages.shown);
        EXPECT_TRUE(h.messages.shown[0].contains("tyre positions haven't been exported"));
        EXPECT_EQ(h.editor().status(), "Export Done");
        // Expected save: the driver-numbers byte becomes 7, then the trailing four-byte checksum
        // is recomputed over every byte before it, so the save must also carry a matching
        // checksum.
        QByteArray& save = expected["f1gstate.sav"];
        poke(save, tables::save::kDriverNumbers, u8le(7));
        poke(save, save.size() - 4, u32le(tables::saveStateChecksumOf(save.left(save.size() - 4))));
        EXPECT_TRUE(h.game().snapshot() == expected);
    }
}

// A picture that is missing or short leaves its box empty with one error; the other pictures and
// every field are still filled.
TEST(DamagedGameFiles, AMissingOrShortPictureStopsOnlyThatPicture) {
    const WindowValues healthy = healthyValues();
    // -1 stands for deleting the picture file, 1000 for truncating it to 1000 bytes.
    for (const qint64 size : {qint64(-1), qint64(1000)}) {
        SCOPED_TRACE(size);
        EditorHarness h;
        h.editor().setTeamImages(nullptr);  // the window's own pictures
        const QString first = h.game().file(QStringLiteral("MenuData/PC/GP2001/images/33.gpi"));
        if (size < 0) {
            ASSERT_TRUE(QFile::remove(first));
        } else {
            QFile file(first);
            ASSERT_TRUE(file.resize(size));
        }
        h.editor().importAll();
        ASSERT_EQ(h.messages.errors.size(), 1) << joined(h.messages.errors);
        EXPECT_TRUE(h.messages.errors[0].contains("33.gpi")) << joined(h.messages.errors);
        EXPECT_EQ(h.editor().status(), "Import Done");
        EXPECT_TRUE(windowValues(h.editor(), performanceBoxes()) == healthy);
        app::ImagesPage* page = h.window().imagesPage();
        // The test expects 33.gpi to back driver picture 0, so only that picture is empty.
        EXPECT_TRUE(page->driverPicture(0)->pixmap().isNull());
        EXPECT_FALSE(page->driverPicture(1)->pixmap().isNull());
        EXPECT_FALSE(page->gridCarPicture()->pixmap().isNull());
    }
}

// An own file far larger than any of its kind is refused before it is read whole.
TEST(DamagedGameFiles, OwnFilesLargerThanAnyOfTheirKindAreRefused) {
    EditorHarness h;
    h.importAll();
    // Holds the oversized files; QTemporaryDir removes it and its contents when the test ends.
    QTemporaryDir dir;
    // Taken before any load, since a refused load must leave every box unchanged.
    const WindowValues before = windowValues(h.editor(), everyValueBox());
    struct Case {
        const char* file;
        qint64 size;
        QAction* load;
    };
    // The .car and .cam files are 70 KiB and go through the team load action; the .g4p file is one
    // byte over 1 MiB and goes through the performance load action.
    for (const Case& c : {Case{"big.car", 70 * 1024, h.window().loadTeamAction()},
                          Case{"big.cam", 70 * 1024, h.window().loadTeamAction()},
                          Case{"big.g4p", 1024 * 1024 + 1, h.window().loadPerformanceAction()}}) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QLatin1String(c.file));
        writeFile(path, patternBytes(c.size));
        h.messages.errors.clear();
        // Queued so the file dialog the action opens answers with this path.
        h.dialogs.files.push_back(path);
        c.load->trigger();
        ASSERT_EQ(h.messages.errors.size(), 1) << joined(h.messages.errors);
        EXPECT_TRUE(h.messages.errors[0].contains("too large")) << joined(h.messages.errors);
        EXPECT_TRUE(windowValues(h.editor(), everyValueBox()) == before);
    }
}
