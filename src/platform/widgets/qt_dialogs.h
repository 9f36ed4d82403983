#pragma once
// The program's dialogs as Qt's message boxes and file dialogs.

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "platform/widgets/dialogs.h"

namespace tessar {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    // The window a dialog without an owner belongs to when no window of the program is active.
    void setParent(QWidget* parent) { m_parent = parent; }

    bool askWarning(const QString& text, QWidget* owner = nullptr) override;
    bool askConfirm(const QString& text, QWidget* owner = nullptr) override;
    void showMessage(const QString& text, QWidget* owner = nullptr) override;
    void showError(const QString& text, QWidget* owner = nullptr) override;
    std::optional<QString> openFileName(const FileDialogSpec& spec,
                                        QWidget* owner = nullptr) override;
    std::optional<QString> saveFileName(const FileDialogSpec& spec,
                                        QWidget* owner = nullptr) override;

private:
    // The window the dialog is centred on and modal to.
    QWidget* ownerWindow(QWidget* owner) const;
    std::optional<QString> runFileDialog(const FileDialogSpec& spec, bool save, QWidget* parent);

    QPointer<QWidget> m_parent;
    // One file dialog serves every question for a file, made at the first. A file dialog writes
    // Qt's remembered places (and syncs the file to disk) as it is destroyed: kept, it does so
    // once, at the end, rather than after every choice while the window waits.
    QPointer<QFileDialog> m_fileDialog;
};

}  // namespace tessar
