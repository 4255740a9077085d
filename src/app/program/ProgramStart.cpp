/*
 * Both programs take these steps before any window opens. runCommandLine runs a command in the
 * caller's console under the window's application name and version. refuseWindowArguments writes
 * why the window cannot open with the given arguments.
 */
#include "app/program/ProgramStart.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>

#include "app/AppInfo.h"
#include "app/WindowArguments.h"
#include "cli/CallersConsole.h"
#include "cli/CommandLine.h"

namespace pw::app {

int runCommandLine(int argc, char** argv) {
    cli::useCallersConsole();
    QCoreApplication app(argc, argv);
    // The same name as the window's, so that both find the same backups.
    QCoreApplication::setApplicationName(QLatin1String(kApplicationName));
    QCoreApplication::setApplicationVersion(QLatin1String(kApplicationVersion));
    // The command's exit status is passed straight back, for main to return as the process status.
    return cli::run(QCoreApplication::arguments());
}

bool refuseWindowArguments(const QStringList& arguments) {
    // With no refusal, nothing is written and the caller goes on to open the window.
    const std::optional<Refusal> refusal = WindowRefusal(arguments);
    if (!refusal) return false;
    QString text = refusal->line + QLatin1Char('\n');
    // The usage line is added only when the refusal asks for it, under the reason line.
    if (refusal->showUsage) text += cli::UsageLine() + QLatin1Char('\n');
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return true;
}

}  // namespace pw::app
