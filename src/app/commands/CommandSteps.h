#pragma once

#include <QString>
#include <functional>

class QAction;
class QPushButton;

namespace pw::app {

class Editor;

// A command the user starts with a button or a menu entry, declared with what starts it, its
// handler and its step on the Edit menu. The handler runs first (its errors shown as every
// command's are); then the step is taken under the caption, so it holds whatever the command
// changed, and nothing when it changed nothing. The caption is asked for after the handler ran
// (a loaded file's kind is known only then).
struct CommandStep {
    std::function<QString()> caption;
    std::function<void()> handler;
};

void connectStep(Editor& editor, QPushButton* trigger, CommandStep step);
void connectStep(Editor& editor, QAction* trigger, CommandStep step);

// A fixed caption.
inline std::function<QString()> caption(const char* text) {
    return [text] { return QString::fromLatin1(text); };
}

}  // namespace pw::app
