/*
 * Gives the message and dialog interfaces their Qt forms, and translates "Name|*.ext|..." pipe
 * filters to Qt's filter strings and back. Each question builds a QMessageBox with its own buttons
 * and maps the clicked button to an answer; closing the box counts as its escape button. The file
 * dialogs get their filters through setPipeFilter and their start state through startDialog.
 * saveFile maps Qt's selected filter back to its 1-based pipe index, and keeps the default suffix
 * in step while the user switches filters.
 */
#include "app/dialogs/UserPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/AppInfo.h"
#include "app/dialogs/RestoreDialog.h"
#include "app/widgets/ColourSwatch.h"

namespace pw::app {

namespace {
// The fixed texts use the game platform's "\r\n" line ends.
QString forDisplay(QString text) {
    // Only the copy passed in is changed; the caller's text is untouched.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
}  // namespace

void WidgetMessageSink::show(const QString& text) {
    QMessageBox::information(parent_, QLatin1String(kApplicationTitle), forDisplay(text));
}

void WidgetMessageSink::showCaptioned(const QString& caption, const QString& text) {
    QMessageBox::information(parent_, caption, forDisplay(text));
}

void WidgetMessageSink::showError(const QString& text) {
    QMessageBox::critical(parent_, QLatin1String(kApplicationTitle), forDisplay(text));
}

void WidgetMessageSink::beep() {
    QApplication::beep();
}

UnexportedAnswer WidgetMessageSink::askBeforeQuit() {
    QMessageBox box(QMessageBox::Question, QLatin1String(kApplicationTitle),
                    QLatin1String(kQuitQuestion), QMessageBox::NoButton, parent_);
    QPushButton* exportAll = box.addButton(QStringLiteral("&Export All"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    // Return, like Escape, loses nothing and writes nothing.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // exec blocks until a button is pressed or the box is closed; closing acts as the escape
    // button.
    box.exec();
    if (box.clickedButton() == exportAll) return UnexportedAnswer::ExportAll;
    if (box.clickedButton() == discard) return UnexportedAnswer::Discard;
    // Anything other than the two named buttons, including Escape and closing, answers Cancel.
    return UnexportedAnswer::Cancel;
}

bool WidgetMessageSink::askDiscardEdits() {
    QMessageBox box(QMessageBox::Question, QLatin1String(kApplicationTitle),
                    QLatin1String(kDiscardQuestion), QMessageBox::NoButton, parent_);
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Only an explicit Discard returns true.
    return box.clickedButton() == discard;
}

bool WidgetMessageSink::askPutBackUnfinishedExport(const QString& question) {
    QMessageBox box(QMessageBox::Warning, QLatin1String(kApplicationTitle), question,
                    QMessageBox::NoButton, parent_);
    QPushButton* putBack = box.addButton(QStringLiteral("Put Back"), QMessageBox::AcceptRole);
    QPushButton* leave =
        box.addButton(QStringLiteral("Leave As They Are"), QMessageBox::RejectRole);
    // Here Return puts the files back, while Escape or closing leaves them as they are.
    box.setDefaultButton(putBack);
    box.setEscapeButton(leave);
    box.exec();
    return box.clickedButton() == putBack;
}

SecondWindowAnswer WidgetMessageSink::askSecondWindow() {
    QMessageBox box(QMessageBox::Question, QLatin1String(kApplicationTitle),
                    QLatin1String(kSecondWindowQuestion), QMessageBox::NoButton, parent_);
    QPushButton* forward =
        box.addButton(QStringLiteral("&Bring That Window Forward"), QMessageBox::AcceptRole);
    QPushButton* second =
        box.addButton(QStringLiteral("&Open A Second Window"), QMessageBox::RejectRole);
    box.setDefaultButton(forward);
    box.setEscapeButton(second);
    box.exec();
    // Escape or closing the box answers OpenSecond.
    return box.clickedButton() == forward ? SecondWindowAnswer::BringForward
                                          : SecondWindowAnswer::OpenSecond;
}

QString qtFileFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Names and patterns alternate, and a trailing name without patterns is dropped. For example,
    // "Cars|*.car; *.bak|All|*.*" gives "Cars (*.car *.bak);;All (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QLatin1String(";;"));
}

QStringList setPipeFilter(QFileDialog& dialog, const QString& pipeFilter) {
    // Qt reads the patterns from the brackets it shows; hiding them leaves each name as written,
    // brackets of its own included.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = qtFileFilter(pipeFilter).split(QLatin1String(";;"));
    dialog.setNameFilters(filters);
    return filters;
}

int pipeFilterIndex(const QString& pipeFilter, const QString& selectedNameFilter) {
    // With the patterns hidden, Qt names the chosen filter by its shown name; a native dialog
    // may still give the whole filter.
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    const QStringList filters = qtFileFilter(pipeFilter).split(QLatin1String(";;"));
    // Filter i corresponds to name parts[2i]. A match on either the bare name or the full Qt form
    // counts.
    for (int i = 0; i < filters.size() && 2 * i < parts.size(); ++i)
        if (parts[2 * i] == selectedNameFilter || filters[i] == selectedNameFilter) return i;
    return -1;
}

QString pipeFilterSuffix(const QString& pipeFilter, int index) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    if (index < 0 || 2 * index + 1 >= parts.size()) return {};
    // Only the first pattern counts. "*.cam;*.bak" gives "*.cam", which gives "cam". "*.*" gives
    // "*" and so an empty suffix. "*" has no dot and also gives empty.
    const QString first = parts[2 * index + 1].section(QLatin1Char(';'), 0, 0).trimmed();
    const int dot = first.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : first.mid(dot + 1);
    return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

namespace {
// Default extension ("*.gpi", ".txt" and "car" all mean a suffix), initial folder and name.
void startDialog(QFileDialog& dialog, QString suffix, const QString& folder, const QString& name) {
    // "*.gpi", ".gpi" and "gpi" all become "gpi". An empty result leaves the dialog's default
    // suffix as it was.
    suffix.remove(QLatin1Char('*')).remove(QLatin1Char('.'));
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (!folder.isEmpty()) dialog.setDirectory(QDir::fromNativeSeparators(folder));
    if (!name.isEmpty()) dialog.selectFile(QDir::fromNativeSeparators(name));
}
}  // namespace

QString WidgetDialogRunner::openFile(const OpenFileRequest& request) {
    QFileDialog dialog(parent_, request.title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    setPipeFilter(dialog, request.filter);
    startDialog(dialog, request.defaultSuffix, request.initialFolder, request.initialName);
    // Cancelling, or accepting with nothing selected, gives the empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<SaveFileAnswer> WidgetDialogRunner::saveFile(const SaveFileRequest& request) {
    QFileDialog dialog(parent_, request.title);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = setPipeFilter(dialog, request.filter);
    // filterIndex counts from 1. An index out of range leaves Qt's own choice, the first filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // A name typed without an extension gets the one of the filter chosen, so that the file
    // written in that filter's format also carries its extension (and loads as that kind).
    const auto suffixFor = [&request](int index) {
        const QString suffix = pipeFilterSuffix(request.filter, index);
        return suffix.isEmpty() ? request.defaultSuffix : suffix;
    };
    // With filterIndex 0 or less, index -1 makes pipeFilterSuffix empty, so request.defaultSuffix
    // is used.
    startDialog(dialog, suffixFor(request.filterIndex - 1), request.initialFolder,
                request.initialName);
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, &request, &suffixFor](const QString& chosen) {
            // A filter name that matches none gives -1 and so falls back to request.defaultSuffix.
            // An empty result clears the dialog's default suffix.
            QString suffix = suffixFor(pipeFilterIndex(request.filter, chosen));
            dialog.setDefaultSuffix(suffix.remove(QLatin1Char('*')).remove(QLatin1Char('.')));
        });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // When Qt reports a filter that matches none, the request's own filterIndex is returned
    // unchanged.
    const int chosenFilter = pipeFilterIndex(request.filter, dialog.selectedNameFilter());
    return SaveFileAnswer{dialog.selectedFiles().constFirst(),
                          chosenFilter < 0 ? request.filterIndex : chosenFilter + 1};
}

std::optional<uint32_t> WidgetDialogRunner::chooseColour(uint32_t initial) {
    const QColor start = ColourSwatch::toQColor(initial);
    // The custom colours hold the swatch's colour alone.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    QColorDialog::setCustomColor(0, start);
    const QColor chosen = QColorDialog::getColor(start, parent_, QString());
    // A cancelled colour dialog returns an invalid QColor.
    if (!chosen.isValid()) return std::nullopt;
    return ColourSwatch::fromQColor(chosen);
}

std::optional<int> WidgetDialogRunner::chooseBackup(const std::vector<BackupListing>& backups) {
    RestoreDialog dialog(backups, parent_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // On acceptance the dialog's chosen() answer is returned as it is.
    return dialog.chosen();
}

}  // namespace pw::app
