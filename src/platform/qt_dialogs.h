#pragma once
// The program's dialogs as Qt's message boxes and file dialogs.

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace tessar {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    // The window the dialogs are centred on and modal to when no window of the program is
    // active.
    void setParent(QWidget* parent) { m_parent = parent; }

    bool askWarning(const QString& text) override;
    bool askConfirm(const QString& text) override;
    void showError(const QString& text) override;
    std::optional<QString> openFileName(const FileDialogSpec& spec) override;
    std::optional<QString> saveFileName(const FileDialogSpec& spec) override;

private:
    std::optional<QString> runFileDialog(const FileDialogSpec& spec, bool save);
    // The active window of the program, else the parent.
    QWidget* owner() const;

    QPointer<QWidget> m_parent;
};

}  // namespace tessar
