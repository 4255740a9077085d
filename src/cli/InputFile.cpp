/*
 * Reads a command-line input into memory under a size limit. The standard input and special files
 * such as pipes are read chunk by chunk. Every other path goes to the byte reader the game files
 * use, and its errors become CliErrors. Messages name the input as inputName gives it.
 */
#include "cli/InputFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "cli/CliError.h"
#include "core/bytes/GameFileError.h"
#include "core/bytes/SaveFile.h"

namespace pw::cli {

namespace {
QByteArray readStream(QFile& file, const QString& name, qint64 maxSize) {
    QByteArray bytes;
    for (;;) {
        // Reads 64 KiB at a time and checks the total after each chunk, so a stream is refused as
        // soon as it passes maxSize.
        const QByteArray chunk = file.read(64 * 1024);
        // A pipe's read waits for its writer: nothing read and no error is its end.
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw CliError(
                    QStringLiteral("%1: cannot be read: %2").arg(name, file.errorString()));
            break;
        }
        bytes += chunk;
        if (bytes.size() > maxSize)
            throw CliError(QStringLiteral("%1: more than %2 bytes; not a file of this program")
                               .arg(name)
                               .arg(maxSize));
    }
    return bytes;
}
}  // namespace

QString inputName(const QString& argument) {
    return argument == QLatin1String("-") ? QStringLiteral("standard input") : argument;
}

QByteArray readInput(const QString& argument, qint64 maxSize) {
    const QString name = inputName(argument);
    const QFileInfo info(argument);
    // Only something that exists and is neither a regular file nor a folder (a pipe, a device)
    // takes the stream path; a missing path or a folder goes to readWholeFile.
    if (argument == QLatin1String("-") || (info.exists() && !info.isFile() && !info.isDir())) {
        QFile file;
        const bool opened = argument == QLatin1String("-")
                                ? file.open(stdin, QIODevice::ReadOnly)
                                : (file.setFileName(argument), file.open(QIODevice::ReadOnly));
        if (!opened)
            throw CliError(
                QStringLiteral("%1: cannot be opened: %2").arg(name, file.errorString()));
        return readStream(file, name, maxSize);
    }
    try {
        return bytes::readWholeFile(argument, maxSize);
    } catch (const bytes::GameFileError& e) {
        throw CliError(e.message());
    }
}

}  // namespace pw::cli
