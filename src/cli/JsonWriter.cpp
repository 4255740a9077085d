/*
 * Builds JSON text in the order of the calls. open and close keep a count of the values in each
 * open container. beforeValue puts the comma, newline and indentation before each key or value,
 * except right after a key, where the value stays on the key's line.
 */
#include "cli/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace pw::cli {

QByteArray jsonScalar(const QJsonValue& v) {
    // Qt's own spelling of texts and numbers: the array's brackets taken off.
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

void JsonWriter::beforeValue() {
    if (keyWritten_) {
        keyWritten_ = false;
        return;
    }
    if (counts_.empty()) return;
    // The first entry in a container gets only a newline, later ones a comma first; indentation is
    // two spaces per open container, so an entry two containers deep is indented by four.
    text_ += counts_.back()++ > 0 ? ",\n" : "\n";
    text_ += QByteArray(qsizetype(2 * counts_.size()), ' ');
}

void JsonWriter::open(char bracket) {
    beforeValue();
    text_ += bracket;
    counts_.push_back(0);
}

void JsonWriter::close(char bracket) {
    const bool empty = counts_.back() == 0;
    counts_.pop_back();
    if (!empty) text_ += '\n' + QByteArray(qsizetype(2 * counts_.size()), ' ');
    text_ += bracket;
}

void JsonWriter::beginObject() {
    open('{');
}

void JsonWriter::endObject() {
    close('}');
}

void JsonWriter::beginArray() {
    open('[');
}

void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::key(const QString& name) {
    beforeValue();
    text_ += jsonScalar(name) + ": ";
    keyWritten_ = true;
}

void JsonWriter::value(const QJsonValue& v) {
    beforeValue();
    text_ += jsonScalar(v);
}

}  // namespace pw::cli
