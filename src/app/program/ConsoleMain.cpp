// pitwright.com, the console program installed beside the windowed pitwright.exe (Windows only).
// Typed in a console, "pitwright ..." finds it before pitwright.exe: a command runs here, so that
// the console waits for it, shows its text as it comes and gets its exit status. Anything else
// starts the window (pitwright.exe beside it) and returns at once, as the window's program would
// from a console.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>

#include "app/program/ProgramStart.h"
#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (pw::cli::wantsCommandLine(arguments)) return pw::app::runCommandLine(argc, argv);
    if (pw::app::refuseWindowArguments(arguments)) return 2;
    QCoreApplication app(argc, argv);
    const QString window =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pitwright.exe"));
    if (QProcess::startDetached(window, QCoreApplication::arguments().mid(1))) return 0;
    std::fputs(QStringLiteral("pitwright: the window cannot be started: %1\n")
                   .arg(QDir::toNativeSeparators(window))
                   .toLocal8Bit()
                   .constData(),
               stderr);
    return 2;
}
