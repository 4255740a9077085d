/*
 * Checks the window's value boxes against the table of named values. The first test looks each
 * value's box and partner box up by name and checks its widget type, that no box name is used
 * twice and that the label reached from either box is the value's own and unique. The second
 * compares the boxes after Import All with a model read straight from the game files, then shows a
 * changed model in the boxes and reads it back.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "EditorHarness.h"
#include "app/commands/ValueBoxes.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/Stepper.h"
#include "app/window/BoxLabels.h"
#include "app/window/MainWindow.h"
#include "core/tables/Conversions.h"
#include "core/values/GameRead.h"
#include "core/values/NamedValues.h"

using namespace pw;
using namespace pw::test;
using values::BoxKind;
using values::NamedValue;

namespace {

template <typename Widget>
bool holds(app::Editor& editor, const QString& name) {
    // False both for a name with no box and for a box of another type.
    return qobject_cast<Widget*>(editor.window().fields().find(name)) != nullptr;
}

// Every value of the table has a box of its kind in the window, named once, and a label that
// names it alone.
TEST(ValueBoxes, EveryValueHasABoxOfItsKindAndALabelOfItsOwn) {
    EditorHarness h;
    QSet<QString> boxes, labels;
    for (const NamedValue& value : values::allValues()) {
        SCOPED_TRACE(value.path().toStdString());
        bool ofItsKind = false;
        switch (value.boxKind) {
            case BoxKind::Number:
            case BoxKind::Text:
                ofItsKind = holds<app::FieldEdit>(h.editor(), value.box);
                break;
            case BoxKind::Swatch:
                // A swatch value has two colour swatches, box and partner; a brand or gear value
                // has a label panel with a stepper as partner.
                ofItsKind = holds<app::ColourSwatch>(h.editor(), value.box) &&
                            holds<app::ColourSwatch>(h.editor(), value.partner);
                break;
            case BoxKind::Brand:
            case BoxKind::Gear:
                ofItsKind = holds<app::LabelPanel>(h.editor(), value.box) &&
                            holds<app::Stepper>(h.editor(), value.partner);
                break;
        }
        EXPECT_TRUE(ofItsKind) << value.box.toStdString();
        EXPECT_FALSE(boxes.contains(value.box));
        boxes << value.box;
        if (!value.partner.isEmpty()) {
            EXPECT_FALSE(boxes.contains(value.partner));
            boxes << value.partner;
        }
        const QString label = app::boxLabel(value.box);
        EXPECT_EQ(label, value.label());
        EXPECT_FALSE(labels.contains(label)) << label.toStdString();
        labels << label;
        if (!value.partner.isEmpty()) {
            // The partner box gives the same label as its main box.
            EXPECT_EQ(app::boxLabel(value.partner), label);
        }
    }
}

// The boxes show what the game stores and give it back: Import All fills every box from the
// table, and reading every box into an empty model gives every stored value the window can show.
TEST(ValueBoxes, TheBoxesGiveBackWhatImportAllShowed) {
    EditorHarness h;
    h.importAll();
    const DemoFolder& game = h.game();
    // The stored model is read straight from the demo game's files, independently of the window.
    const tables::EditorModel stored =
        values::ReadGame(
            values::GameFilePaths{game.path(), game.exe(), game.saveState(), game.carsWad()})
            .model;
    tables::EditorModel taken;
    app::takeValues(h.editor().fields(), taken, values::AllSections);
    int exact = 0;
    for (const NamedValue& value : values::allValues()) {
        SCOPED_TRACE(value.path().toStdString());
        // Values whose shown form loses detail are skipped; more than half of all values must
        // compare exactly.
        if (!value.shownIsExact(stored)) continue;
        ++exact;
        EXPECT_TRUE(values::sameJson(value.stored(taken), value.stored(stored)))
            << values::jsonText(value.stored(taken)).toStdString() << " against "
            << values::jsonText(value.stored(stored)).toStdString();
    }
    EXPECT_GT(exact, int(values::allValues().size()) / 2);

    // And a model put into the boxes comes back from them.
    tables::EditorModel changed = stored;
    // The uint16_t cast wraps on overflow, so the field stays in range whatever the stored power.
    changed.teams[3].qualifyPower = uint16_t(stored.teams[3].qualifyPower + 17);
    changed.drivers[21].name = "Zed Zeta";
    changed.teams[1].tyreBrand = 2;
    // The camera field is raised by 4 in display units and converted back to file units, so the
    // round trip goes through both conversions.
    changed.cameras[5].field[tables::CamDir] = tables::cameraFieldToFile(
        tables::CamDir,
        tables::cameraFieldToDisplay(tables::CamDir, stored.cameras[5].field[tables::CamDir]) + 4);
    app::showValues(h.editor().fields(), changed, values::AllSections);
    tables::EditorModel back;
    app::takeValues(h.editor().fields(), back, values::AllSections);
    EXPECT_EQ(back.teams[3].qualifyPower, changed.teams[3].qualifyPower);
    EXPECT_EQ(back.drivers[21].name, QByteArray("Zed Zeta"));
    EXPECT_EQ(back.teams[1].tyreBrand, 2);
    EXPECT_EQ(back.cameras[5].field[tables::CamDir], changed.cameras[5].field[tables::CamDir]);
}

}  // namespace
