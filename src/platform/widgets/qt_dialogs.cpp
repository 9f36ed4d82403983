#include "platform/widgets/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/widgets/topmost.h"

namespace tessar {

namespace {

// Every message box of the program. Its text often names a file or quotes one, so it is shown
// as typed, never read as rich text. Return takes `byDefault`; Escape answers No where there
// is a No.
int runBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
           QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton byDefault = QMessageBox::NoButton) {
    // The format comes before the text: a rich text would be laid out (and its pictures loaded)
    // as soon as it is set.
    QMessageBox box(icon, title, QString(), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (byDefault != QMessageBox::NoButton) box.setDefaultButton(byDefault);
    if (buttons.testFlag(QMessageBox::No)) box.setEscapeButton(QMessageBox::No);
    standAboveTopmost(&box);
    return box.exec();
}

bool askYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
              QMessageBox::StandardButton byDefault) {
    return runBox(parent, icon, title, text, QMessageBox::Yes | QMessageBox::No, byDefault) ==
           QMessageBox::Yes;
}

}  // namespace

QtDialogs::~QtDialogs() {
    // Still here when it belongs to no window, or to one that outlives this object.
    delete m_fileDialog;
}

std::optional<QString> QtDialogs::runFileDialog(const FileDialogSpec& spec, bool save,
                                                QWidget* parent) {
    if (m_fileDialog == nullptr) {
        m_fileDialog = new QFileDialog(parent);
        // AnyFile lets the open dialog take a typed name of a file that does not exist.
        m_fileDialog->setFileMode(QFileDialog::AnyFile);
    } else if (m_fileDialog->parentWidget() != parent) {
        m_fileDialog->setParent(parent, m_fileDialog->windowFlags());
    }
    QFileDialog& dialog = *m_fileDialog;
    // Everything a question sets is set again, so nothing of the last one stays.
    dialog.setWindowTitle(spec.title);
    dialog.setDirectory(spec.folder);
    standAboveTopmost(&dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setNameFilter(spec.filterName + QStringLiteral(" (") + spec.pattern + u')');
    dialog.setDefaultSuffix(spec.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.confirmOverwrite);
    // Selecting no file leaves the name box as it was: it is emptied.
    if (!spec.fileName.isEmpty())
        dialog.selectFile(spec.fileName);
    else if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The name box's list of completions can stay open when the dialog closes, and an open
    // popup would take the next click anywhere for itself: it goes with the dialog.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
    if (!accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QWidget* QtDialogs::ownerWindow(QWidget* owner) const {
    // A hidden window cannot hold a dialog: then the one the user is working in does.
    if (owner != nullptr && owner->window()->isVisible()) return owner->window();
    if (QWidget* active = QApplication::activeWindow()) return active;
    return m_parent;
}

bool QtDialogs::askWarning(const QString& text, QWidget* owner) {
    return askYesNo(ownerWindow(owner), QMessageBox::Warning,
                    QCoreApplication::translate("tessar::QtDialogs", "Warning"), text,
                    QMessageBox::No);
}

bool QtDialogs::askConfirm(const QString& text, QWidget* owner) {
    return askYesNo(ownerWindow(owner), QMessageBox::NoIcon,
                    QCoreApplication::translate("tessar::QtDialogs", "Confirm"), text,
                    QMessageBox::Yes);
}

void QtDialogs::showMessage(const QString& text, QWidget* owner) {
    runBox(ownerWindow(owner), QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
           QMessageBox::Ok);
}

void QtDialogs::showError(const QString& text, QWidget* owner) {
    runBox(ownerWindow(owner), QMessageBox::Critical, QCoreApplication::applicationName(), text,
           QMessageBox::Ok);
}

std::optional<QString> QtDialogs::openFileName(const FileDialogSpec& spec, QWidget* owner) {
    return runFileDialog(spec, false, ownerWindow(owner));
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogSpec& spec, QWidget* owner) {
    return runFileDialog(spec, true, ownerWindow(owner));
}

}  // namespace tessar
