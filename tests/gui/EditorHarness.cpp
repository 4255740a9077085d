/*
 * Builds a test editor over a generated game folder and isolated settings: the game is registered,
 * then the settings store, the main window and an editor wired to recording messages, scripted
 * dialogs and recording team pictures. Helpers then type, click and import the way a user would.
 */
#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/widgets/FieldEdit.h"
#include "app/window/WindowFields.h"

namespace pw::test {

EditorHarness::EditorHarness(const HarnessOptions& options) : game_(options.demo) {
    if (options.registerGame) isolated_.registerGame(game_.path());
    settings_ = std::make_unique<location::SettingsStore>();
    window_ = std::make_unique<app::MainWindow>();
    // The editor is not deleted here; the window owns it.
    editor_ = new app::Editor(*window_, *settings_, messages, dialogs);
    editor_->setTeamImages(&images);
    // Counts each terminate request instead of ending the process.
    editor_->setTerminateHandler([this] { ++terminations; });
}

EditorHarness::~EditorHarness() {
    // The window owns the editor; both go before the settings they use.
    window_.reset();
}

QString EditorHarness::text(const QString& name) const {
    return editor_->fields().text(name);
}

void EditorHarness::setText(const QString& name, const QString& text) {
    app::FieldEdit* field = editor_->fields().edit(name);
    // Selecting everything first makes the insert replace the whole text.
    field->selectAll();
    field->insert(text);
}

void EditorHarness::click(const QString& name) {
    QWidget* widget = window_->fields().find(name);
    // Falls back to any child widget with that object name, such as the quick camera buttons.
    if (!widget) widget = window_->findChild<QWidget*>(name);
    if (!widget) throw std::logic_error("no widget named " + name.toStdString());
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
}

void EditorHarness::importAll() {
    editor_->importAll();
    ASSERT_TRUE(messages.errors.isEmpty()) << messages.errors.join('\n').toStdString();
    // Treats any status other than "Import Done" as a failed import.
    ASSERT_EQ(editor_->status(), QStringLiteral("Import Done"));
}

}  // namespace pw::test
