/*
 * Wires a button or menu entry to a CommandStep: the handler runs guarded, then one history step
 * is recorded.
 */
#include "app/commands/CommandSteps.h"

#include <QAction>
#include <QPushButton>

#include "app/Editor.h"
#include "app/commands/CommandErrors.h"
#include "app/commands/EditHistory.h"

namespace pw::app {

namespace {
void runStep(Editor& editor, const CommandStep& step) {
    runGuarded(editor.messages(), step.handler);
    // Recorded even when the handler threw, so whatever it changed before failing still forms one
    // step.
    editor.history().recordCommand(step.caption());
}
}  // namespace

void connectStep(Editor& editor, QPushButton* trigger, CommandStep step) {
    QObject::connect(trigger, &QPushButton::clicked, &editor,
                     [&editor, step = std::move(step)] { runStep(editor, step); });
}

void connectStep(Editor& editor, QAction* trigger, CommandStep step) {
    QObject::connect(trigger, &QAction::triggered, &editor,
                     [&editor, step = std::move(step)] { runStep(editor, step); });
}

}  // namespace pw::app
