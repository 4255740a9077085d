// The preview's costs on a real OpenGL context (run under Xvfb), each beside its floor on the
// same context: a frame of each kind of view against a frame that only clears, a drag step
// against a bare repaint of the same view, a car shape parsed and compiled against its triangles
// put into a display list straight from arrays. The editor runs on a demo game whose cars
// archive holds 4,000 entries. Run through scripts/bench.sh.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "DemoGame.h"
#include "GlBenchEditor.h"
#include "app/Editor.h"
#include "app/PreviewBinding.h"
#include "app/SelectionState.h"
#include "app/commands/ChangeMarks.h"
#include "app/commands/MouseActions.h"
#include "app/dialogs/UserPrompts.h"
#include "app/window/CameraRows.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "core/archive/CarShape.h"
#include "core/archive/CarShapeWriter.h"
#include "core/archive/WadDirectory.h"
#include "core/archive/WadWriter.h"
#include "core/bytes/ByteIO.h"
#include "core/location/SettingsStore.h"
#include "preview/OpenGlSink.h"
#include "preview/ShapeCompiler.h"

using namespace pw;
using namespace pw::bench;
namespace camrows = pw::app::camrows;

namespace pw::bench {

// Set in main once the editor is built, and cleared after the run. The benchmarks here reach the
// editor through it.
Editor* editor = nullptr;

// The row is selected and painted once before timing, so the loading of its shapes is not counted.
// glFinish in each iteration puts the GPU's work inside the time.
void frame(benchmark::State& state, int row) {
    editor->select(row);
    for (auto _ : state) {
        editor->binding->requestRepaint();
        editor->finish();
    }
}

void dragSteps(benchmark::State& state, const std::function<void(QPoint)>& press,
               const std::function<void(QPoint)>& move, const std::function<void()>& release) {
    // The drag is pressed at a fixed point, then moves alternate between (502, 498) for odd i and
    // (501, 499) for even i. Each step is one pixel from the last on both axes. The release comes
    // after the loop, so the drag is ended once the state runs out.
    const QPoint start(500, 500);
    press(start);
    int i = 0;
    for (auto _ : state) {
        ++i;
        move(start + QPoint(i % 2 + 1, -(i % 2) - 1));
        editor->finish();
    }
    release();
}

// One object of n triangles over a grid of vertices, one texture batch.
QByteArray shapeOf(int triangles) {
    // The shape is a single object with one texture name, which the single batch refers to as
    // index 0.
    archive::CarShape shape;
    shape.version = 7;
    shape.textureNames = {"body.bmp"};
    archive::ShapeObject object;
    object.format = 23;
    // A 200 by 200 grid of 40,000 vertices whatever the triangle count. Each vertex is x/200,
    // y/200, x*y/40000, then 0, 0, 1, then x/200 and y/200 again.
    const int side = 200;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            object.vertices.push_back({float(x) / side, float(y) / side,
                                       float(x * y) / (side * side), 0, 0, 1, float(x) / side,
                                       float(y) / side});
    // Two triangles per cell, on odd and even t. Cells wrap after 199 * 199 = 39,601. For example,
    // t = 401 gives cell 200, which is row 200 / 199 = 1 and column 200 % 199 = 1, so v = 1 * 200
    // + 1 = 201.
    for (int t = 0; t < triangles; ++t) {
        const int cell = (t / 2) % ((side - 1) * (side - 1));
        const int v = cell / (side - 1) * side + cell % (side - 1);
        object.triangles.push_back(t % 2 ? std::array<int32_t, 3>{v, v + 1, v + side}
                                         : std::array<int32_t, 3>{v + 1, v + side + 1, v + side});
    }
    // One batch covering all the triangles with texture 0.
    object.batches.push_back({0, triangles, 0});
    shape.objects.push_back(object);
    return archive::writeCarShape(shape);
}

}  // namespace pw::bench

namespace {

constexpr int kArchiveEntries = 4000;

// The demo archive's entries after enough others to make kArchiveEntries: every lookup of the
// preview's shapes walks past all of them.
void enlargeArchive(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no demo archive");
    const QByteArray bytes = f.readAll();
    f.close();
    // The count is the first little-endian 32-bit word. Each 136-byte record holds the name in its
    // first 128 bytes, the data offset at 128 and the length at 132.
    const uint32_t count = bytes::le::u32(bytes.constData());
    std::vector<archive::WadFileEntry> entries;
    // The filler entries come first, then the team benchmarks' entries, then the demo's own. For
    // example, a demo archive of 10 entries gets 3,990 fillers.
    for (int i = 0; i < kArchiveEntries - int(count); ++i)
        entries.push_back({"cars\\other" + QByteArray::number(i) + "\\car_other" +
                               QByteArray::number(i) + "_car1_lod_0.gp4",
                           QByteArray(8, 'x')});
    for (archive::WadFileEntry& entry : teamBenchmarkEntries()) entries.push_back(std::move(entry));
    for (uint32_t i = 0; i < count; ++i) {
        const char* record = bytes.constData() + 4 + 136 * i;
        // qstrnlen stops at the first NUL or at 128 bytes, so a name that fills its field is kept
        // whole.
        const QByteArray name(record, int(qstrnlen(record, 128)));
        entries.push_back(
            {name, bytes.mid(bytes::le::u32(record + 128), bytes::le::u32(record + 132))});
    }
    archive::WriteWad(path, entries);
}

// The floor for frames: the same context is made current, both buffers are cleared and the work is
// waited for, with nothing drawn.
void clearFrame(benchmark::State& state) {
    editor->select(camrows::kCockpit);
    for (auto _ : state) {
        editor->view().makeCurrent();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        editor->view().doneCurrent();
    }
}

void dragDirectionField(benchmark::State& state) {
    editor->select(2);  // "Camera 1", whose Dir. field is 32
    app::MouseActions& mouse = editor->editor->mouse();
    dragSteps(
        state, [&](QPoint p) { mouse.cameraFieldPressed(32, p); },
        [&](QPoint p) { mouse.fieldMoved(p, Qt::LeftButton); }, [&] { mouse.fieldReleased(); });
}

// The same drag while a hundred values differ from the game, with the changes marked as they are
// made or not followed.
void dragDirectionFieldMarked(benchmark::State& state, bool marks) {
    // The hundred changed values stay for the rest of the run. Following is turned back on
    // afterwards, so later benchmarks run with the marks followed.
    app::ChangeMarks& changeMarks = editor->editor->changeMarks();
    changeHundredValues(*editor->editor, app::names::cameraField(32));
    changeMarks.setFollowing(marks);
    dragDirectionField(state);
    changeMarks.setFollowing(true);
}

void dragInPreview(benchmark::State& state) {
    editor->select(camrows::kCockpit);
    app::MouseActions& mouse = editor->editor->mouse();
    dragSteps(
        state, [&](QPoint p) { mouse.previewPressed(Qt::LeftButton, p); },
        [&](QPoint p) { mouse.previewMoved(p); }, [&] { mouse.previewReleased(); });
}

void dragDashboard(benchmark::State& state) {
    editor->select(camrows::kCockpit);
    app::MouseActions& mouse = editor->editor->mouse();
    // Counted before the press, so the check below covers only this drag.
    const long long readsBefore = archive::directoryReads();
    dragSteps(
        state, [&](QPoint p) { mouse.decimalFieldPressed(app::names::cockpitDash(0), p); },
        [&](QPoint p) { mouse.fieldMoved(p, Qt::LeftButton); }, [&] { mouse.fieldReleased(); });
    // Only a changed archive is read again; this one never changes.
    if (archive::directoryReads() != readsBefore)
        state.SkipWithError("the archive directory was read again during the drag");
}

// The context stays current for the whole loop. Each iteration parses the bytes anew and compiles
// into the same list, replacing its contents. The list is deleted before the context is released.
void shapeParseAndCompile(benchmark::State& state, int triangles) {
    const QByteArray bytes = shapeOf(triangles);
    editor->view().makeCurrent();
    preview::OpenGlSink gl;
    const preview::ListName list = gl.genLists(1);
    const preview::ShapeTextures textures(1);
    const preview::ShapeCompileInputs inputs;
    for (auto _ : state) {
        bytes::ByteReader reader(bytes, QStringLiteral("cars.wad"));
        const archive::CarShape shape = archive::parseCarShape(reader);
        preview::compileShape(gl, list, preview::kCarSlot, shape, textures, inputs);
        glFinish();
    }
    glDeleteLists(list, 1);
    editor->view().doneCurrent();
}

// Parsing and flattening happen before timing, at 8 floats per corner: 20,000 triangles make
// 480,000 floats. Each iteration only records them into the list in immediate mode.
void rawCompile(benchmark::State& state, int triangles) {
    const QByteArray bytes = shapeOf(triangles);
    bytes::ByteReader reader(bytes, QStringLiteral("cars.wad"));
    const archive::CarShape shape = archive::parseCarShape(reader);
    std::vector<float> flat;  // u, v, normal, position per corner
    for (const auto& t : shape.objects[0].triangles)
        for (int32_t i : t) {
            const archive::ShapeVertex& v = shape.objects[0].vertices[size_t(i)];
            flat.insert(flat.end(), {v.u, v.v, v.nx, v.ny, v.nz, v.x, v.y, v.z});
        }
    editor->view().makeCurrent();
    const GLuint list = glGenLists(1);
    for (auto _ : state) {
        glNewList(list, GL_COMPILE);
        glBegin(GL_TRIANGLES);
        for (size_t k = 0; k < flat.size(); k += 8) {
            glTexCoord2f(flat[k], flat[k + 1]);
            glNormal3f(flat[k + 2], flat[k + 3], flat[k + 4]);
            glVertex3f(flat[k + 5], flat[k + 6], flat[k + 7]);
        }
        glEnd();
        glEndList();
        glFinish();
    }
    glDeleteLists(list, 1);
    editor->view().doneCurrent();
}

// Registered at run time, after the editor exists. A name of the form step@floor pairs a step with
// the benchmark named by the floor.
void registerAll() {
    using benchmark::RegisterBenchmark;
    const struct {
        const char* name;
        int row;
    } views[] = {{"frame_cockpit@clear_frame", camrows::kCockpit},
                 {"frame_tcam@clear_frame", camrows::kTCam},
                 {"frame_chase@clear_frame", camrows::kChase},
                 {"frame_camera1@clear_frame", 2},
                 {"frame_camera4_no_car@clear_frame", 5}};
    for (const auto& v : views) {
        // Copied into the lambda, since the loop variable does not outlive the loop.
        const int row = v.row;
        RegisterBenchmark(v.name, [row](benchmark::State& s) {
            frame(s, row);
        })->Unit(benchmark::kMicrosecond);
    }
    RegisterBenchmark("clear_frame", clearFrame)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("repaint_camera1", [](benchmark::State& s) {
        frame(s, 2);
    })->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("repaint_cockpit", [](benchmark::State& s) {
        frame(s, camrows::kCockpit);
    })->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("drag_direction_field@repaint_camera1", dragDirectionField)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("drag_direction_field_marked@drag_direction_field_unmarked",
                      [](benchmark::State& s) { dragDirectionFieldMarked(s, true); })
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("drag_direction_field_unmarked", [](benchmark::State& s) {
        dragDirectionFieldMarked(s, false);
    })->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("drag_preview_left@repaint_cockpit", dragInPreview)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("drag_dashboard_4000@repaint_cockpit", dragDashboard)
        ->Unit(benchmark::kMicrosecond);
    // Two sizes, each with a parse-and-compile step beside its raw floor.
    for (int n : {20000, 60000}) {
        const std::string suffix = std::to_string(n);
        RegisterBenchmark(("shape_parse_compile_" + suffix + "@raw_compile_" + suffix).c_str(),
                          [n](benchmark::State& s) { shapeParseAndCompile(s, n); })
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark(("raw_compile_" + suffix).c_str(), [n](benchmark::State& s) {
            rawCompile(s, n);
        })->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Settings of their own, the demo game registered there.
    QTemporaryDir config;
    // Set before QApplication is made, so the settings and the demo game's registration go to the
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTemporaryDir game;
    demo::writeDemoGame(game.path());
    demo::registerDemoGame(game.path());
    // Rewritten before the editor is made, so the editor imports the enlarged archive.
    enlargeArchive(game.filePath(QStringLiteral("cars.wad")));
    // Old enough for its directory to be kept, as a game's archive is.
    QThread::msleep(archive::kDefaultSettleMs + 200);

    // Lives on main's stack for the whole run. Its constructor throws if OpenGL or the preview
    // cannot be set up.
    Editor e;
    editor = &e;
    registerAll();
    registerTeamBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleared before e is destroyed, so the pointer does not outlive it.
    editor = nullptr;
    return 0;
}
