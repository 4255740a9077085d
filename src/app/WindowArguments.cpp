/*
 * Decides whether the command line and environment let the window open. Every argument after the
 * program name must be the quit-after-first-frame option or one of the Qt window options listed
 * here. On Unix other than macOS, a display or a chosen platform must also be present.
 * WindowRefusal walks the arguments once, skips the value word of options that take one, and
 * returns the first refusal it meets, or none.
 */
#include "app/WindowArguments.h"

#include <QtGlobal>
#include <cstddef>

#include "app/Startup.h"

namespace pw::app {

namespace {

// The options every Qt program with a window takes (QGuiApplication and QApplication), with or
// without a value, each written "-name" or "--name".
constexpr const char* kQtOptionsWithValue[] = {"platform",
                                               "platformpluginpath",
                                               "platformtheme",
                                               "plugin",
                                               "qmljsdebugger",
                                               "qwindowgeometry",
                                               "qwindowicon",
                                               "qwindowtitle",
                                               "session",
                                               "display",
                                               "geometry",
                                               "style",
                                               "stylesheet",
                                               "name",
                                               "title",
                                               "visual",
                                               "ncols",
                                               "cmap",
                                               "im",
                                               "inputstyle",
                                               "fn",
                                               "font",
                                               "bg",
                                               "background",
                                               "fg",
                                               "foreground",
                                               "btn",
                                               "button"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Compares the name exactly, case included, against each entry; N is taken from the array, so both
// tables share this one check.
template <std::size_t N>
bool listed(const QString& name, const char* const (&list)[N]) {
    for (const char* option : list)
        if (name == QLatin1String(option)) return true;
    return false;
}

}  // namespace

std::optional<Refusal> WindowRefusal(const QStringList& arguments) {
    // A platform set in the environment counts as chosen, as does a -platform option found below;
    // either one lifts the display check at the end.
    bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    // Starts at 1 because entry 0 is the program itself.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String(kQuitAfterFirstFrameOption)) continue;
        // Example: "--style=fusion" drops two dashes and keeps the text before '=', giving
        // "style"; "-style" also gives "style". An argument without a leading dash yields a name
        // too, but the startsWith tests below turn it away.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1)
                                 .section(QLatin1Char('='), 0, 0);
        if (argument.startsWith(QLatin1Char('-')) && listed(name, kQtOptionsWithValue)) {
            // With "-style fusion", the word "fusion" is consumed here; if it is missing, i passes
            // the end and the loop ends without a refusal.
            if (!argument.contains(QLatin1Char('='))) ++i;  // the value follows
            if (name == QLatin1String("platform")) platformChosen = true;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')) && listed(name, kQtFlags)) continue;
        // The first argument that matches nothing ends the walk, so the arguments after it are
        // never checked.
        return Refusal{QStringLiteral("pitwright: unknown option \"%1\"").arg(argument), true};
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without a chosen platform and with neither display variable set, there is nothing to open
    // the window on.
    if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return Refusal{
            QStringLiteral("pitwright: no display to open the window on (neither "
                           "DISPLAY nor WAYLAND_DISPLAY is set); the commands need "
                           "none: \"pitwright --help\" lists them")};
#else
    // Other platforms make no display check, so the flag is read only in the Unix branch.
    Q_UNUSED(platformChosen);
#endif
    return std::nullopt;
}

}  // namespace pw::app
