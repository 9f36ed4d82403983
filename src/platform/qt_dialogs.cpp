#include "platform/qt_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tessar {

namespace {

bool askYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

bool QtDialogs::askWarning(const QString& text) {
    return askYesNo(m_parent, QMessageBox::Warning, QStringLiteral("Warning"), text);
}

bool QtDialogs::askConfirm(const QString& text) {
    return askYesNo(m_parent, QMessageBox::Question, QStringLiteral("Confirm"), text);
}

void QtDialogs::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<QString> QtDialogs::openFileName(const FileDialogSpec& spec) {
    return runFileDialog(spec, false);
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogSpec& spec) {
    return runFileDialog(spec, true);
}

std::optional<QString> QtDialogs::runFileDialog(const FileDialogSpec& spec, bool save) {
    QFileDialog dialog(m_parent, spec.title, spec.folder);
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
