#pragma once
// Every question, error report and file dialog of the program goes through this interface, so
// that tests can answer them. Each belongs to `owner`, the window that asks, and stands above
// it; without one, to the window the user is working in.

#include <QString>
#include <optional>

class QWidget;

namespace tessar {

class Dialogs {
public:
    // Every member has a default, so callers name only the ones they set.
    struct FileDialogSpec {
        QString title{};
        QString filterName{};
        QString pattern{};
        QString defaultSuffix{};
        QString folder{};
        QString fileName{};
        bool confirmOverwrite = false;
    };

    virtual ~Dialogs() = default;

    // "Warning" box with the warning icon, Yes and No; true for Yes. It asks before work is
    // thrown away, so Return and Escape both answer No.
    virtual bool askWarning(const QString& text, QWidget* owner = nullptr) = 0;
    // "Confirm" box with Yes and No, no icon; true for Yes. Return answers Yes, Escape No.
    virtual bool askConfirm(const QString& text, QWidget* owner = nullptr) = 0;
    // A box with the application's title, no icon and OK; returns when the user clicks OK.
    virtual void showMessage(const QString& text, QWidget* owner = nullptr) = 0;
    // The standard error box: the application's title, the error icon and OK.
    virtual void showError(const QString& text, QWidget* owner = nullptr) = 0;
    // The chosen file's full path, or nothing when the user cancels. The open dialog accepts the
    // name of a file that does not exist; the save dialog adds the default suffix to a name
    // without one.
    virtual std::optional<QString> openFileName(const FileDialogSpec& spec,
                                                QWidget* owner = nullptr) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogSpec& spec,
                                                QWidget* owner = nullptr) = 0;
};

}  // namespace tessar
