#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Startup.h"
#include "app/program/ProgramStart.h"
#include "cli/CommandLine.h"

namespace {

// Qt ends a program whose platform plugin cannot start (a display that does not answer, a
// platform chosen that has none) with an abort, after several lines. While the application is
// made, its messages are held back: when that fails, one line says why and the exit status is 2;
// when it succeeds, they are passed on as they came.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QByteArray(context.category), text});
        return;
    }
    QString reason = text.section(QLatin1Char('\n'), 0, 0);
    for (const HeldMessage& m : heldMessages)
        if (m.text.contains(QLatin1String("connect to display"))) reason = m.text;
    const QString line = QStringLiteral(
                             "pitwright: no display to open the window on (%1); the "
                             "commands need none: \"pitwright --help\" lists them\n")
                             .arg(reason.trimmed());
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(2);
}

void passOnHeldMessages() {
    for (const HeldMessage& m : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();
}

}  // namespace

int main(int argc, char** argv) {
    // A command runs without a window: no display, no platform plugin, no OpenGL.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (pw::cli::wantsCommandLine(arguments)) return pw::app::runCommandLine(argc, argv);
    if (pw::app::refuseWindowArguments(arguments)) return 2;
    const QtMessageHandler usual = qInstallMessageHandler(holdWhileStarting);
    pw::app::PitwrightApplication app(argc, argv);
    qInstallMessageHandler(usual);
    passOnHeldMessages();
    return pw::app::runPitwright(app);
}
