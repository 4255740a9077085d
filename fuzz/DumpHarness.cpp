// A dump (the command line's JSON), applied to a game's values as "apply" does. Input: the file.
// What it accepts must dump again into a text that it accepts, and applying that text to the
// same values changes none of them (a dump of a game applied to it changes no byte).

#include "Harness.h"
#include "cli/CliError.h"
#include "cli/ValueJson.h"

namespace pw::fuzz {

void fuzzDump(const uint8_t* data, size_t size) {
    tables::EditorModel m;
    try {
        cli::applyJson(bytesOf(data, size), QStringLiteral("fuzzed.json"), m);
    } catch (const cli::CliError&) {
        return;
    }
    const QByteArray again = cli::dumpText(m, QStringLiteral("fuzz"));
    tables::EditorModel same = m;
    try {
        cli::applyJson(again, QStringLiteral("again.json"), same);
    } catch (const cli::CliError& e) {
        throw BrokenPromise(std::string("its own dump is refused: ") + e.what());
    }
    promise(cli::changesBetween(cli::valuesToJson(m), cli::valuesToJson(same)).empty(),
            "a dump applied to the values it was made from changes none");
}

}  // namespace pw::fuzz
