/*
 * Line-level text handling shared by both performance file layouts. TextLines splits the bytes
 * once into Latin-1 lines, each with its start offset. The readers then pull lines in order with
 * next and nextValue, and every failure throws GameFileError naming the file, the offset of the
 * line last read and its number counted from 1. The order of calls therefore decides which line an
 * error points at.
 */
#include "core/ownfiles/PerformanceText.h"

#include "core/bytes/ByteIO.h"
#include "core/bytes/GameFileError.h"
#include "core/tables/Conversions.h"

namespace pw::ownfiles {

namespace {
// Only spaces are trimmed; tabs stay.
QString withoutTrailingSpaces(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == QLatin1Char(' ')) --end;
    return s.left(end);
}
}  // namespace

std::optional<QString> ValueAfterEquals(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return std::nullopt;
    // Splits at the first "=", so "a=b=c" gives "b=c".
    return withoutTrailingSpaces(line.mid(eq + 1));
}

QString NextField(QString& rest) {
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        const QString field = rest.left(comma);
        // From "12,Ann,30" this returns "12" and leaves "Ann,30". A field before a comma keeps its
        // trailing spaces.
        rest.remove(0, comma + 1);
        return field;
    }
    const QString field = withoutTrailingSpaces(rest);
    rest.clear();
    return field;
}

void WriteLine(bytes::ByteWriter& w, const QByteArray& text) {
    w.bytes(text + "\r\n");
}

TextLines::TextLines(const QByteArray& bytes, QString fileName)
    : size_(bytes.size()), fileName_(std::move(fileName)) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        qsizetype textEnd = end;
        // A CR is dropped only just before the LF or the end of the file. A final "\n" adds no
        // empty line, because the loop stops once start reaches the size.
        if (textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
        lines_.push_back({QString::fromLatin1(bytes.mid(start, textEnd - start)), start});
        start = next;
    }
}

QString TextLines::next(const QString& what) {
    if (atEnd())
        throw bytes::GameFileError(
            fileName_, size_,
            QStringLiteral("file ends before line %1 (%2)").arg(lines_.size() + 1).arg(what));
    return lines_[next_++].text;
}

QString TextLines::nextValue(const QString& what) {
    const std::optional<QString> v = ValueAfterEquals(next(what));
    // next has already advanced, so fail reports the line just consumed.
    if (!v) fail(QStringLiteral("a \"=\" in %1").arg(what));
    return *v;
}

int TextLines::integerOf(const QString& text, const QString& what) const {
    const std::optional<int> v = tables::parseInteger(text);
    if (!v) fail(QStringLiteral("an integer for %1, found \"%2\"").arg(what, text));
    return *v;
}

QString TextLines::last() const {
    // next_ counts the lines returned, so after the first call lastNumber is 1 and this is line
    // index 0.
    return next_ == 0 ? QString() : lines_[next_ - 1].text;
}

qint64 TextLines::lastOffset() const {
    return next_ == 0 ? 0 : lines_[next_ - 1].offset;
}

void TextLines::fail(const QString& expected) const {
    throw bytes::GameFileError(fileName_, lastOffset(),
                               QStringLiteral("line %1: %2").arg(lastNumber()).arg(expected));
}

}  // namespace pw::ownfiles
