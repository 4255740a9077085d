/*
 * Sets up and paints the preview's fixed-function scene through GlSink. setup must run first: it
 * fixes the lights and state, reserves the display-list base that list() offsets from, loads the
 * textures and builds the fixed parts. Each paint then sets the projection for the selected camera
 * row, applies that row's camera transform, and rebuilds the lists that went stale. After that it
 * calls the lists in order. The view flags, the pending-load flags and the tyre batch list persist
 * from paint to paint.
 */
#include "preview/PreviewRenderer.h"

#include <cmath>
#include <map>
#include <vector>

namespace pw::preview {

PreviewRenderer::PreviewRenderer(GlSink& gl, MessageSink& messages, ShapeLookup lookup,
                                 QString startFolder)
    : gl_(gl),
      messages_(messages),
      lookup_(std::move(lookup)),
      startFolder_(std::move(startFolder)) {}

bool PreviewRenderer::setup(const SceneInputs& in) {
    gl_.clearColour({0.85f, 0.94f, 1.0f, 0.0f});
    gl_.smoothShading();
    gl_.clearDepth(1.0);
    gl_.enable(Feature::Lighting, true);
    gl_.twoSidedLighting(true);
    gl_.separateSpecularColour(true);

    // Light positions are given with the identity model-view matrix.
    gl_.matrixMode(MatrixStack::ModelView);
    gl_.loadIdentity();
    // A null ambient or specular colour leaves that light's colour unset. A position with w 0 is a
    // direction, and one with w 1 is a point.
    struct Light {
        Vec4 position;
        const Rgba* ambient;
        Rgba diffuse;
        const Rgba* specular;
        bool on;
    };
    const Rgba white{1, 1, 1, 1}, half{0.5f, 0.5f, 0.5f, 1};
    const Light lights[] = {
        {{-300, -3000, -1000, 0}, &white, half, &white, true},
        {{-500, -200, -200, 1}, &half, half, nullptr, true},
        {{300, 3000, 1000, 0}, nullptr, {0.2f, 0.2f, 0.2f, 1}, nullptr, true},
        {{0, -10000, 200, 0}, nullptr, white, nullptr, false},
        {{300, -3000, -1000, 0}, nullptr, {0.7f, 0.7f, 0.7f, 1}, nullptr, false},
        {{300, -3000, -1000, 0}, nullptr, white, nullptr, false},
        {{300, 3000, -1000, 0}, nullptr, white, nullptr, false},
    };
    // Sets all seven lights, but only the first three are switched on.
    for (int i = 0; i < 7; ++i) {
        const Light& l = lights[i];
        gl_.lightPosition(i, l.position);
        if (l.ambient) gl_.lightColour(i, LightColour::Ambient, *l.ambient);
        gl_.lightColour(i, LightColour::Diffuse, l.diffuse);
        if (l.specular) gl_.lightColour(i, LightColour::Specular, *l.specular);
        gl_.light(i, l.on);
    }
    gl_.enable(Feature::DepthTest, true);
    gl_.alphaFuncGreater(0.4f);

    // Reserves kSlotCount consecutive list names; every slot's list is the base plus its offset,
    // so this must precede every list() call below.
    base_ = gl_.genLists(kSlotCount);
    dashboard_ = ShapeSlot{kDashboardSlot, list(kDashboardSlot), ShapeTextures(),
                           list(kDashboardBatchesSlot)};
    car_ = ShapeSlot{kCarSlot, list(kCarSlot), ShapeTextures(), list(kCarBatchesSlot)};

    // The texture set is kept even when loading asks the program to end; setup then stops before
    // building any scene part.
    const TextureSetLoad load = LoadTextureSet(gl_, messages_, startFolder_);
    textures_ = load.set;
    if (load.mustEndProgram) return false;

    Buildtyres(gl_, list(kTyreSlot), in, textures_);
    Buildarms(gl_, list(kArmsSlot), in, textures_);
    Buildlandscape(gl_, list(kSceneryList));
    BuildHelmet(gl_, list(kHelmetSlot), in);
    Buildstwheel(gl_, list(kWheelSlot), in, textures_);
    Buildcockpitwheel(gl_, list(kCockpitWheelSlot), in, textures_);
    BuildShadow(gl_, list(kShadowSlot), textures_);
    return true;
}

// Rows other than the chase camera take their fields at offsets of 10 from the row. m, m+10 and
// m+20 are the position, and m+30, m+40 and m+50 are the angles. The position is applied doubled
// and with sign changes after the three rotations.
void PreviewRenderer::cameraTransform(const PreviewInputs& in, int m, PaintOutcome& out) {
    const auto v = [&](int n) { return in.field(n); };
    if (m != kChaseRow) {
        gl_.rotate(float(v(m + 50)), 0, 0, 1);
        gl_.rotate(float(v(m + 40)), -1, 0, 0);
        gl_.rotate(float(180 - v(m + 30)), 0, -1, 0);
        int tcamY = in.tcamY, tcamZ = in.tcamZ;
        // This fallback, and its report in `out`, happen for every non-chase row, though only the
        // T-Cam row's translation uses these values.
        if (tcamY == 0 && tcamZ == 0) {
            tcamY = in.team0TcamY;
            tcamZ = in.team0TcamZ;
            out.tcamTakenFromTeam0 = true;
            out.tcamY = tcamY;
            out.tcamZ = tcamZ;
        }
        // Example: tcamY and tcamZ both 0, with team 0 at 120 and -40, gives a translation of
        // (2·v, 80, -240).
        if (m == kTcamRow)
            gl_.translate(float(2 * v(kTcamRow)), float(-2 * tcamZ), float(-2 * tcamY));
        else
            gl_.translate(float(2 * v(m)), float(-2 * v(m + 20)), float(-2 * v(m + 10)));
        return;
    }
    const double a = v(tables::camrows::kChaseY), b = v(tables::camrows::kChaseZ);
    const double A = std::abs(2 * a), B = std::abs(2 * b);
    // atan2 is the angle whose tangent is the quotient; with Y at 0 it gives the limit, +-90
    // degrees (the camera looks straight down or up), instead of dividing by zero.
    const double phi = std::atan2(B - ((A + B) / 7 - 70), A) * 180.0 / 3.14159265358979323846;
    gl_.rotate(float(-phi), -1, 0, 0);
    // Turns the camera around when the sign of Y disagrees with the direction being viewed: a rear
    // view with a negative Y, or a front view with a positive Y.
    if ((!in.chaseFront && 2 * a < 0) || (in.chaseFront && 2 * a > 0)) gl_.rotate(180, 0, -1, 0);
    if (!in.chaseFront)
        gl_.translate(0, float(-2 * b), float(100 - 2 * a));
    else
        gl_.translate(0, float(-2 * b), float(2 * a));
}

void PreviewRenderer::loadShape(const QString& name, ShapeSlot& slot, const PreviewInputs& in,
                                PaintOutcome& out) {
    ShapeCompileInputs c;
    c.cockpitView = cockpitView_;
    c.cockpit = in.scene.cockpit;
    c.armColour = in.armColour;
    c.dashboardTexture = textures_[TextureSet::DashboardDisplays];
    const ShapeLoadResult r =
        LoadShape(gl_, messages_, lookup_, name, slot, c, startFolder_, in.paintCounter);
    if (r.status == ShapeLoadStatus::Refused) out.shapeErrors << r.error;
}

// Reads each field the row's paint needs. The T-Cam reads four, because its Y and Z come from the
// team inputs, and the chase camera reads two. Any other field id falls through to the original
// reader.
PreviewInputs PreviewRenderer::withCameraFieldsRead(const PreviewInputs& in) {
    const int m = CameraRow(in.selectedCamera);
    std::vector<int> ids;
    if (m == kChaseRow)
        ids = {tables::camrows::kChaseY, tables::camrows::kChaseZ};
    else if (m == kTcamRow)
        ids = {m, m + 30, m + 40, m + 50};
    else
        ids = {m, m + 10, m + 20, m + 30, m + 40, m + 50};
    std::map<int, int> values;
    for (int id : ids) values[id] = in.field(id);
    PreviewInputs read = in;
    read.field = [values = std::move(values), field = in.field](int n) {
        const auto found = values.find(n);
        return found != values.end() ? found->second : field(n);
    };
    return read;
}

PaintOutcome PreviewRenderer::paint(const PreviewInputs& in) {
    PaintOutcome out;
    const int row = CameraRow(in.selectedCamera);
    // Cockpit: 58 degrees, near plane 80. T-Cam: 64 degrees, near plane 80. Other rows: 35
    // degrees, near plane 30. Every row uses a 4:3 aspect and a far plane of 40000.
    const double fov = row == kCockpitRow ? 58 : row == kTcamRow ? 64 : 35;
    const double zNear = row == kCockpitRow || row == kTcamRow ? 80 : 30;
    gl_.matrixMode(MatrixStack::Projection);
    gl_.loadIdentity();
    gl_.perspective(fov, 4.0 / 3.0, zNear, 40000);
    out.selectedCamera = row;

    const bool cockpit = row == kCockpitRow;
    // A change of view is recorded as pending before cameraTransform, whose field reads may throw.
    // The flags are cleared only after it returns, so a stopped paint leaves the shape loads to
    // the next one.
    if (cockpit != cockpitView_) shapePending_ = true;
    cockpitView_ = cockpit;
    if (cockpit != dashboardView_) dashboardPending_ = true;
    dashboardView_ = cockpit;

    cameraTransform(in, row, out);
    const bool shapeChanged = in.shapeChanged || shapePending_;
    const bool dashboardChanged = in.dashboardChanged || dashboardPending_;
    shapePending_ = dashboardPending_ = false;

    SceneInputs scene = in.scene;
    if (in.tyresChanged) {
        // Set-up built the first tyres vertex by vertex; rebuilds call the batches' lists.
        if (!tyreBatches_) tyreBatches_ = CompileTyreBatches(gl_);
        Buildtyres(gl_, list(kTyreSlot), scene, textures_, tyreBatches_);
    }
    if (dashboardChanged) loadShape(QStringLiteral("cockpit_dash.gp4"), dashboard_, in, out);
    if (shapeChanged) {
        const QString name = cockpitView_ ? QStringLiteral("car_cockpit_00.gp4")
                                          : QStringLiteral("car_") + in.currentShapeName +
                                                QStringLiteral("_car1_lod_0.gp4");
        loadShape(name, car_, in, out);
    }
    // Offsets of exactly 0 fall back to team 0's, and the outcome reports it.
    if (scene.wheelOffsetY == 0.0f && scene.wheelOffsetZ == 0.0f) {
        scene.wheelOffsetY = in.team0WheelOffsetY;
        scene.wheelOffsetZ = in.team0WheelOffsetZ;
        out.usedTeam0SteeringWheel = true;
    }
    Buildstwheel(gl_, list(kWheelSlot), scene, textures_);
    Buildcockpitwheel(gl_, list(kCockpitWheelSlot), scene, textures_);

    // For rows 5 and 9 only the shadow and the scenery are drawn. The helmet list is rebuilt each
    // paint before it is called.
    if (row != 5 && row != 9) {
        gl_.callList(list(kTyreSlot));
        gl_.callList(list(kCarSlot));
        BuildHelmet(gl_, list(kHelmetSlot), scene);
        if (cockpitView_) {
            gl_.callList(list(kCockpitWheelSlot));
            gl_.callList(list(kDashboardSlot));
        } else {
            gl_.callList(list(kWheelSlot));
            gl_.callList(list(kHelmetSlot));
            // The arms take the arm colour as their diffuse material, set just before their list.
            gl_.material(MaterialColour::Diffuse, in.armColour);
            gl_.callList(list(kArmsSlot));
        }
    }
    gl_.callList(list(kShadowSlot));
    gl_.callList(list(kSceneryList));
    return out;
}

}  // namespace pw::preview
