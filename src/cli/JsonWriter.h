#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <vector>

namespace pw::cli {

// Writes a JSON document in the order it is given, indented by two spaces as jq prints (Qt's
// own writer sorts an object's keys and indents by four).
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The key of the next value, inside an object.
    void key(const QString& name);
    // A number, text, true, false or null.
    void value(const QJsonValue& v);
    // The document, ended by a newline.
    QByteArray text() const { return text_ + '\n'; }

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    QByteArray text_;
    std::vector<int> counts_;  // values written so far in each open container
    bool keyWritten_ = false;
};

// A number, text, true, false or null as JSON text.
QByteArray jsonScalar(const QJsonValue& v);

}  // namespace pw::cli
