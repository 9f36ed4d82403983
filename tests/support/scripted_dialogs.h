#pragma once
// Dialogs answered from a script, for tests: answers are queued beforehand and every dialog
// shown is recorded. A dialog with no answer queued is answered No or cancelled. The save
// dialog adds the default suffix to a chosen name without one, as the real one does.

#include <deque>
#include <functional>
#include <vector>

#include "platform/widgets/dialogs.h"

namespace tessar {

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;  // "Warning", "Confirm", "Message", "Error", "Open" or "Save"
        QString text;
        FileDialogSpec spec;
        QWidget* owner = nullptr;  // the window that asked
    };

    // The answer to the next Warning or Confirm question.
    void answerNext(bool yes) { m_answers.push_back(yes); }
    // The choice of the next file dialog; nothing means Cancel.
    void chooseFileNext(std::optional<QString> path) { m_files.push_back(std::move(path)); }

    const std::vector<Shown>& shown() const { return m_shown; }
    // Forgets what was shown; queued answers stay.
    void clear() { m_shown.clear(); }
    // Called as each dialog is shown, while it would be open.
    void setWhileShown(std::function<void(const Shown&)> call) { m_whileShown = std::move(call); }

    bool askWarning(const QString& text, QWidget* owner = nullptr) override;
    bool askConfirm(const QString& text, QWidget* owner = nullptr) override;
    void showMessage(const QString& text, QWidget* owner = nullptr) override;
    void showError(const QString& text, QWidget* owner = nullptr) override;
    std::optional<QString> openFileName(const FileDialogSpec& spec,
                                        QWidget* owner = nullptr) override;
    std::optional<QString> saveFileName(const FileDialogSpec& spec,
                                        QWidget* owner = nullptr) override;

private:
    void record(Shown shown);
    bool nextAnswer();
    std::optional<QString> nextFile();

    std::deque<bool> m_answers;
    std::deque<std::optional<QString>> m_files;
    std::vector<Shown> m_shown;
    std::function<void(const Shown&)> m_whileShown;
};

}  // namespace tessar
