#pragma once

#include <QString>
#include <stdexcept>

namespace pw::cli {

// Exit statuses, as diff gives them; the last two say what a failed write left of the game.
constexpr int kExitSame = 0;
constexpr int kExitDiffer = 1;
constexpr int kExitError = 2;       // refused or failed before the first write: nothing written
constexpr int kExitRolledBack = 3;  // written, failed, and every game file put back as it was
constexpr int kExitMixed = 4;       // written and failed; some files are not as before

// Bad input, a refusal or a failed write: one line for stderr (naming the file, the key and the
// line where they are known); the command ends with its exit status, kExitError (no game file
// changed) unless it says otherwise.
class CliError : public std::runtime_error {
public:
    explicit CliError(const QString& line, int exitStatus = kExitError)
        : std::runtime_error(line.toStdString()), exitStatus_(exitStatus) {}
    QString line() const { return QString::fromUtf8(what()); }
    int exitStatus() const { return exitStatus_; }

private:
    int exitStatus_;
};

// A message followed by more: after a full stop as a sentence of its own, else after a colon.
inline QString followedBy(const QString& message, const QString& more) {
    if (!message.endsWith(QLatin1Char('.'))) return message + QStringLiteral(": ") + more;
    return message + QLatin1Char(' ') + more.left(1).toUpper() + more.mid(1);
}

}  // namespace pw::cli
