#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tessar {

namespace {

bool askYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

QWidget* QtDialogs::owner() const {
    // Over the window that asks: one below it would be raised in front of the asking window
    // and keep the focus once the box is gone.
    if (QWidget* active = QApplication::activeWindow()) return active;
    return m_parent;
}

bool QtDialogs::askWarning(const QString& text) {
    return askYesNo(owner(), QMessageBox::Warning, QStringLiteral("Warning"), text);
}

bool QtDialogs::askConfirm(const QString& text) {
    return askYesNo(owner(), QMessageBox::Question, QStringLiteral("Confirm"), text);
}

void QtDialogs::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, owner());
    box.exec();
}

std::optional<QString> QtDialogs::openFileName(const FileDialogSpec& spec) {
    return runFileDialog(spec, false);
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogSpec& spec) {
    return runFileDialog(spec, true);
}

std::optional<QString> QtDialogs::runFileDialog(const FileDialogSpec& spec, bool save) {
    QFileDialog dialog(owner(), spec.title, spec.folder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the open dialog take a typed name of a file that does not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(spec.filterName + QStringLiteral(" (") + spec.pattern + u')');
    dialog.setDefaultSuffix(spec.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.confirmOverwrite);
    if (!spec.fileName.isEmpty()) dialog.selectFile(spec.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace tessar
