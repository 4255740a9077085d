/*
 * On Windows, sends text bound for a console to it as UTF-16 through WriteConsoleW. For a file or
 * a pipe, and on every other system, no device is made and the streams keep writing bytes.
 */
#include "cli/ConsoleOutput.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <QStringDecoder>
#endif

namespace pw::cli {

#ifdef _WIN32
namespace {

class ConsoleDevice : public QIODevice {
public:
    explicit ConsoleDevice(HANDLE console) : console_(console) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Returns size once all the text is out, even if the console took it over several calls,
    // because the caller counts the UTF-8 bytes it handed over, not the characters written.
    qint64 writeData(const char* data, qint64 size) override {
        // Stateful: a letter cut between two writes is joined again.
        const QString text = utf8_.decode(QByteArrayView(data, size));
        const wchar_t* next = reinterpret_cast<const wchar_t*>(text.utf16());
        qsizetype left = text.size();
        while (left > 0) {
            DWORD written = 0;
            // At most 16 × 1024 UTF-16 units go into each call. A call that writes nothing counts
            // as a failure, so the loop always moves forward or stops.
            const DWORD chunk = DWORD(qMin<qsizetype>(left, 16 * 1024));
            if (!WriteConsoleW(console_, next, chunk, &written, nullptr) || written == 0) {
                setErrorString(QStringLiteral("the console takes no more text"));
                return -1;
            }
            next += written;
            left -= written;
        }
        return size;
    }

private:
    HANDLE console_;
    QStringDecoder utf8_{QStringDecoder::Utf8};
};

}  // namespace

std::unique_ptr<QIODevice> consoleFor(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
    std::fflush(stream);  // what was written through the stream comes first
    return std::make_unique<ConsoleDevice>(handle);
}

#else

std::unique_ptr<QIODevice> consoleFor(std::FILE*) {
    return nullptr;
}

#endif

}  // namespace pw::cli
