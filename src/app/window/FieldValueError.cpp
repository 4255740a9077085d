/*
 * Turns a field whose text is not a number into an exception: what() holds a short technical line,
 * while message() phrases the problem for the user and names the field by its label in the window.
 */
#include "app/window/FieldValueError.h"

#include "app/window/BoxLabels.h"

namespace pw::app {

FieldValueError::FieldValueError(QString componentName, QString text, Kind kind)
    : std::runtime_error("field " + componentName.toStdString() + " is not a number"),
      name_(std::move(componentName)),
      text_(std::move(text)),
      kind_(kind) {}

QString FieldValueError::message() const {
    const QString what =
        kind_ == Kind::Integer ? QStringLiteral("a whole number") : QStringLiteral("a number");
    if (text_.trimmed().isEmpty())
        return QStringLiteral("%1 is empty; it must hold %2.").arg(describeField(name_), what);
    return QStringLiteral("%1 holds \"%2\", which is not %3.")
        .arg(describeField(name_), text_, what);
}

QString describeField(const QString& name) {
    const QString label = boxLabel(name);
    // When boxLabel gives back the name unchanged, the field has no known label, so the component
    // name itself is shown after "The field".
    return label == name ? QStringLiteral("The field %1").arg(name) : label;
}

}  // namespace pw::app
