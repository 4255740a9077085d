/*
 * Drives LoadShape and compileShape into a RecordingGlSink, which keeps the state calls and
 * emitted vertices of each display list, and checks them against hand-traced expectations. The
 * fixtures give a two-object shape with three texture names, a fake archive that serves one entry
 * behind 64 filler bytes, and a temporary start folder holding some of the textures as TGA files.
 * The tests cover the state sequence and coordinate transform of car and dashboard slots, how each
 * texture is found and whether its v is flipped, which failures keep or empty a slot, and when a
 * repeat load with the same stamp reuses the parsed shape and its textures.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FileTimes.h"
#include "PreviewFixtures.h"
#include "RecordingGlSink.h"
#include "core/archive/CarShapeWriter.h"
#include "core/bytes/ByteIO.h"
#include "core/bytes/FileStamp.h"
#include "core/images/TgaImage.h"
#include "preview/ShapeLoader.h"

using namespace pw::preview;
using namespace pw::preview::fakes;
using pw::archive::CarShape;
using pw::archive::ShapeObject;
using pw::archive::ShapeVertex;

namespace {

const Rgba kArm{0.5f, 0.25f, 0.75f, 1};

// Two objects (formats 23 and the given one); texture 0 "dash.bmp", 1 "body.bmp", 2 "none.bmp".
CarShape shapeOf(int version, int32_t secondFormat) {
    CarShape s;
    s.version = version;
    s.textureNames = {"dash.bmp", "body.bmp", "none.bmp"};
    ShapeObject a;
    a.format = 23;
    a.vertices = {{1, 2, 3, 0, 1, 0, 0.25f, 0.1f},
                  {2, 2, 3, 0, 1, 0, 0.5f, 0.5f},
                  {1, 3, 3, 0, 1, 0, 0.75f, 1}};
    // Batches are first triangle, triangle count, texture index: object a draws triangle 0 with
    // texture 0 and triangle 1 with texture 1.
    a.triangles = {{0, 1, 2}, {2, 1, 0}};
    a.batches = {{0, 1, 0}, {1, 1, 1}};
    ShapeObject b;
    b.format = secondFormat;
    b.vertices = a.vertices;
    // The two triangles that repeat one vertex are still emitted, so the shape yields 2 + 3 = 5
    // triangles, 15 vertices.
    b.triangles = {{1, 2, 0}, {0, 0, 0}, {2, 2, 2}};
    // One batch of all three triangles with texture 2, for which the folder has no image.
    b.batches = {{0, 3, 2}};
    s.objects = {a, b};
    return s;
}

// A start-up folder with hi_dash.tga (no dash.tga) and body.tga carrying the TGA 2.0 footer.
struct TextureFolder {
    TextureFolder() {
        // Only the hi_ variant of dash exists, so texture 0 must be found under that name.
        writeFile(dir.path(), QStringLiteral("CamTextures/hi_dash.tga"),
                  pw::images::encodeTga(solidImage(1, 1, 9, 9, 9)));
        writeFile(dir.path(), QStringLiteral("CamTextures/body.tga"),
                  pw::images::encodeTga(solidImage(1, 1, 8, 8, 8), false, true));
    }
    QTemporaryDir dir;
};

// Any other name is NotFound; the 64 filler bytes with offset 64 make the loader start reading at
// the offset, and sourceName prefixes error texts such as the one checked below.
ShapeLookup archiveWith(const QString& entry, const QByteArray& shapeBytes) {
    return [=](const QString& name) {
        ShapeSource s;
        if (name != entry) {
            s.status = ShapeSource::Status::NotFound;
            return s;
        }
        s.status = ShapeSource::Status::Found;
        s.bytes = QByteArray(64, '\x22') + shapeBytes;
        s.offset = 64;
        s.sourceName = QStringLiteral("cars.wad");
        return s;
    };
}

ShapeCompileInputs inputs(bool cockpit) {
    ShapeCompileInputs in;
    in.cockpitView = cockpit;
    in.cockpit.dashX = -0.006f;
    in.cockpit.dashY = -0.005f;
    in.cockpit.dashZ = 0.05f;
    in.armColour = kArm;
    // Shows up as "bind 77" for every batch of the dashboard slot.
    in.dashboardTexture = 77;
    return in;
}

}  // namespace

TEST(ShapeCompile, CarSlotOfEveryVersionAndBatchSize) {
    // Six cases; each gets its own folder, sink and slot so nothing carries over.
    for (int version : {4, 7}) {
        for (int32_t format : {23, 39, 5}) {
            SCOPED_TRACE(testing::Message() << "version " << version << " format " << format);
            TextureFolder folder;
            RecordingGlSink gl;
            CollectedMessages messages;
            ShapeSlot slot{kCarSlot, 110, ShapeTextures()};
            const QString name = QStringLiteral("car_x_car1_lod_0.gp4");
            const ShapeLoadResult r =
                LoadShape(gl, messages,
                          archiveWith(name, pw::archive::writeCarShape(shapeOf(version, format))),
                          name, slot, inputs(false), folder.dir.path(), 1);
            ASSERT_EQ(r.status, ShapeLoadStatus::Loaded) << r.error.toStdString();
            EXPECT_TRUE(messages.shown.isEmpty());
            // Texture 0 is the hi_ image, texture 1 the plain one with its flip flag.
            const TextureName hiDash = slot.textures.texture[0], body = slot.textures.texture[1];
            ASSERT_NE(hiDash, 0u);
            ASSERT_NE(body, 0u);
            EXPECT_EQ(slot.textures.texture[2], 0u);

            // Scaling by -200 mirrors x into world units and 1 / -200 = -0.005 undoes it after the
            // batches; the white diffuse goes with the plain image, the arm colour with the
            // texture that has no image at all.
            const QStringList expected{
                "material Specular 0.4 0.4 0.4 1",
                "material Ambient 0.1 0.1 0.1 1",
                "AlphaTest off",
                "shininess 4",
                "Texture2D on",
                "scale -200 200 200",
                QStringLiteral("bind %1").arg(hiDash),
                "begin Triangles",
                "material Diffuse 0.5 0.25 0.75 1",  // only the hi_ image: arm colour
                "end",
                QStringLiteral("bind %1").arg(body),
                "begin Triangles",
                "material Diffuse 1 1 1 1",
                "end",
                "bind 0",
                "begin Triangles",
                "material Diffuse 0.5 0.25 0.75 1",
                "end",
                "scale -0.005 0.005 0.005",
            };
            EXPECT_EQ(gl.stateCalls(110), expected);

            const auto& v = gl.vertices(110);
            // Five triangles of three vertices each.
            ASSERT_EQ(v.size(), 3u * 5);
            // Triangle order and stored vertex order; mirrored in x, scaled by 200.
            EXPECT_EQ(v[0].world, QVector3D(-200, 400, 600));
            // Vertex (2, 2, 3) gives x = 2 * -200 = -400.
            EXPECT_EQ(v[1].world, QVector3D(-400, 400, 600));
            // Index 3 is the first vertex of the second batch; triangle (2, 1, 0) starts with
            // vertex (1, 3, 3).
            EXPECT_EQ(v[3].world,
                      QVector3D(-200, 600, 600));  // second batch: triangle 1 = (2, 1, 0)
            EXPECT_EQ(v[0].normal, QVector3D(0, 1, 0));
            // No flip on the hi_ image; the footer image is drawn with 1 - v.
            EXPECT_EQ(v[0].tex, QVector2D(0.25f, 0.1f));
            // Index 5 is the last vertex of triangle (2, 1, 0), vertex 0 with v 0.1, drawn with
            // body's texture: 1 - 0.1 = 0.9.
            EXPECT_EQ(v[5].tex, QVector2D(0.25f, 0.9f));
            // Local coordinates stay in shape units, unscaled and unmirrored.
            EXPECT_EQ(v[6].local, QVector3D(2, 2, 3));  // object 2 starts at its triangle (1, 2, 0)
        }
    }
}

// The dashboard slot wraps its batches in translations: the cockpit one only in cockpit view, the
// dash one always, each undone after the inverse scale.
TEST(ShapeCompile, CockpitViewAndDashboardTranslations) {
    TextureFolder folder;
    const QByteArray bytes = pw::archive::writeCarShape(shapeOf(7, 39));
    const QString dash = QStringLiteral("cockpit_dash.gp4");
    for (bool cockpit : {false, true}) {
        RecordingGlSink gl;
        CollectedMessages messages;
        ShapeSlot slot{kDashboardSlot, 108, ShapeTextures()};
        ASSERT_EQ(LoadShape(gl, messages, archiveWith(dash, bytes), dash, slot, inputs(cockpit),
                            folder.dir.path(), 2)
                      .status,
                  ShapeLoadStatus::Loaded);
        const QStringList calls = gl.stateCalls(108);
        QStringList head{"material Specular 1 1 1 1", "material Ambient 1 1 1 1", "AlphaTest on",
                         "shininess 4", "Texture2D on"};
        if (cockpit) head << "translate 0 -18 170";
        head << "translate 1.8 13 -5.5"
             << "scale -200 200 200";
        // Only the opening calls are compared here and only the closing ones below, leaving the
        // batch calls to the filters.
        EXPECT_EQ(calls.mid(0, head.size()), head);
        QStringList tail{"scale -0.005 0.005 0.005"};
        if (cockpit) tail << "translate 0 18 -170";
        tail << "translate -1.8 -7 5.5"
             << "AlphaTest off"
             << "material Specular 0.4 0.4 0.4 1"
             << "material Ambient 0.1 0.1 0.1 1";
        // The tail also puts alpha test, specular and ambient back to the values the car slot
        // uses.
        EXPECT_EQ(calls.mid(calls.size() - tail.size()), tail);
        // Every batch is drawn with the displays texture; the diffuse rule still follows the
        // shape's own texture names.
        EXPECT_EQ(calls.filter(QStringLiteral("bind ")),
                  QStringList({"bind 77", "bind 77", "bind 77"}));
        // Textures 0 and 2 give the arm colour and texture 1 white, as in the car slot.
        EXPECT_EQ(calls.filter(QStringLiteral("material Diffuse")),
                  QStringList({"material Diffuse 0.5 0.25 0.75 1", "material Diffuse 1 1 1 1",
                               "material Diffuse 0.5 0.25 0.75 1"}));
        const QVector3D first = gl.vertices(108)[0].world;
        // The first vertex (-200, 400, 600) plus the dash translation (1.8, 13, -5.5), plus (0,
        // -18, 170) in cockpit view.
        const QVector3D expected = cockpit ? QVector3D(1.8f - 200, 13 + 400 - 18, -5.5f + 600 + 170)
                                           : QVector3D(1.8f - 200, 13 + 400, -5.5f + 600);
        EXPECT_NEAR(first.x(), expected.x(), 1e-3);
        EXPECT_NEAR(first.y(), expected.y(), 1e-3);
        EXPECT_NEAR(first.z(), expected.z(), 1e-3);
    }
}

TEST(ShapeLoad, MissingArchiveSpeaksOnlyInTheFirstPaint) {
    RecordingGlSink gl;
    CollectedMessages messages;
    ShapeSlot slot{kCarSlot, 110, ShapeTextures()};
    // A default ShapeSource stands for an archive that cannot be opened.
    const ShapeLookup none = [](const QString&) { return ShapeSource{}; };
    for (int counter : {1, 1, 2, 5})
        EXPECT_EQ(
            LoadShape(gl, messages, none, "car_cockpit_00.gp4", slot, inputs(true), ".", counter)
                .status,
            ShapeLoadStatus::ArchiveMissing);
    // Of the four calls, with counters 1, 1, 2 and 5, only two add a message.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(
        messages.shown[0].text,
        QStringLiteral("Sorry but as the cars wad can't be found, car shapes won't be displayed"));
    // No list is ever made for the slot while the archive is missing.
    EXPECT_FALSE(gl.hasList(110));
}

TEST(ShapeLoad, MissingEntryEmptiesTheSlotAndBadShapeKeepsIt) {
    TextureFolder folder;
    RecordingGlSink gl;
    CollectedMessages messages;
    ShapeSlot slot{kCarSlot, 110, ShapeTextures()};
    const QString name = QStringLiteral("car_a_car1_lod_0.gp4");
    const QByteArray good = pw::archive::writeCarShape(shapeOf(4, 23));
    ASSERT_EQ(LoadShape(gl, messages, archiveWith(name, good), name, slot, inputs(false),
                        folder.dir.path(), 1)
                  .status,
              ShapeLoadStatus::Loaded);
    const QStringList loaded = gl.allCalls(110);
    const TextureName body = slot.textures.texture[1];

    // A broken shape: the slot keeps its list and its textures, the reason comes back.
    CarShape bad = shapeOf(4, 23);
    // With three texture names, index 3 is out of range for object 1's batch.
    bad.objects[1].batches[0].textureIndex = 3;
    const ShapeLoadResult refused =
        LoadShape(gl, messages, archiveWith(name, pw::archive::writeCarShape(bad)), name, slot,
                  inputs(false), folder.dir.path(), 2);
    EXPECT_EQ(refused.status, ShapeLoadStatus::Refused);
    EXPECT_TRUE(refused.error.startsWith(
        QStringLiteral("cars.wad: a texture index below 3 in object 1, not 3")))
        << refused.error.toStdString();
    // A refused shape leaves the earlier compile in place: one compile, the same calls, no texture
    // deleted.
    EXPECT_EQ(gl.compileCount(110), 1);
    EXPECT_EQ(gl.allCalls(110), loaded);
    EXPECT_TRUE(gl.deleted.empty());

    // An entry that is not there: nothing else is parsed in its place, the slot draws nothing,
    // and the old textures go.
    const ShapeLoadResult missing =
        LoadShape(gl, messages, archiveWith(QStringLiteral("other.gp4"), good), name, slot,
                  inputs(false), folder.dir.path(), 3);
    EXPECT_EQ(missing.status, ShapeLoadStatus::NotFound);
    // A missing entry recompiles the list empty rather than leaving the old drawing, and frees
    // body's texture, without a message.
    EXPECT_EQ(gl.compileCount(110), 2);
    EXPECT_TRUE(gl.allCalls(110).isEmpty());
    EXPECT_NE(std::find(gl.deleted.begin(), gl.deleted.end(), body), gl.deleted.end());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A drag of the dashboard loads the same entry again and again: with the same stamp the shape
// is neither parsed nor given its textures again, yet the slot draws exactly what a full compile
// of it would; another arm colour, another stamp (the archive replaced) or a changed texture
// folder each redo what depends on them.
TEST(ShapeLoad, TheSameStampPlacesTheKeptShapeAgain) {
    // Restored to the default at the end of the test.
    pw::bytes::setSettleTime(0);
    TextureFolder folder;
    // Older than any change the test makes, so that adding a texture changes the folder's stamp.
    const QString textures = folder.dir.filePath(QStringLiteral("CamTextures"));
    // An empty result means the time was set.
    const QString failed =
        pw::test::setModifiedTime(textures, QDateTime::currentDateTimeUtc().addYears(-10));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

    const QString dash = QStringLiteral("cockpit_dash.gp4");
    QByteArray bytes = pw::archive::writeCarShape(shapeOf(7, 39));
    // The lookup captures bytes and stamp by reference, so replacing either later is seen by the
    // next load; a new stamp object stands for a replaced archive.
    auto stamp = std::make_shared<int>(1);
    int lookups = 0;
    const ShapeLookup lookup = [&](const QString& name) {
        ++lookups;
        ShapeSource s = archiveWith(dash, bytes)(name);
        s.stamp = stamp;
        return s;
    };
    RecordingGlSink gl;
    CollectedMessages messages;
    // The fourth field is a second list, 109; its compile count shows when it is rebuilt.
    ShapeSlot slot{kDashboardSlot, 108, ShapeTextures(), 109};
    ShapeCompileInputs in = inputs(true);
    // What the slot must draw: the shape as the bytes hold it, compiled in one list.
    const auto expectDrawnAsAFullCompile = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(LoadShape(gl, messages, lookup, dash, slot, in, folder.dir.path(), 2).status,
                  ShapeLoadStatus::Loaded);
        // Same 64-byte prefix as archiveWith, hence the seek to 64.
        pw::bytes::ByteReader reader(QByteArray(64, '\x22') + bytes, QStringLiteral("cars.wad"));
        reader.seek(64, "the car shape");
        compileShape(gl, 200, kDashboardSlot, pw::archive::parseCarShape(reader), slot.textures,
                     in);
        EXPECT_EQ(gl.allCalls(108), gl.allCalls(200));
    };

    expectDrawnAsAFullCompile("first load");
    const size_t uploads = gl.uploads.size();
    in.cockpit.dashX = 0.01f;
    in.cockpit.dashZ = -0.02f;
    expectDrawnAsAFullCompile("a drag step");
    // Moving the dashboard uploads and deletes no texture and leaves list 109 as it was.
    EXPECT_EQ(gl.uploads.size(), uploads);
    EXPECT_TRUE(gl.deleted.empty());
    EXPECT_EQ(gl.compileCount(109), 1);

    in.armColour = {0.1f, 0.2f, 0.3f, 1};
    expectDrawnAsAFullCompile("another arm colour");
    EXPECT_EQ(gl.compileCount(109), 2);
    EXPECT_EQ(gl.uploads.size(), uploads);

    bytes = pw::archive::writeCarShape(shapeOf(4, 5));
    stamp = std::make_shared<int>(2);
    expectDrawnAsAFullCompile("the archive replaced");
    // A new stamp makes the textures load again.
    EXPECT_GT(gl.uploads.size(), uploads);

    // Texture 2 ("none.bmp") had no image; one is added.
    EXPECT_FALSE(slot.textures.plainImage[2]);
    writeFile(folder.dir.path(), QStringLiteral("CamTextures/none.tga"),
              pw::images::encodeTga(solidImage(1, 1, 7, 7, 7)));
    expectDrawnAsAFullCompile("a texture added");
    EXPECT_TRUE(slot.textures.plainImage[2]);
    // One lookup per load: the lookup runs every time, even when the stamp matches.
    EXPECT_EQ(lookups, 5);
    pw::bytes::setSettleTime(pw::bytes::kDefaultSettleMs);
}
