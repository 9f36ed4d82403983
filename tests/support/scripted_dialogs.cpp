/*
 * Each dialog is recorded first, which also runs the hook, and only then is an answer taken, so a
 * hook can still queue the answer to the dialog it is called for. Questions and file dialogs draw
 * on separate queues, oldest entry first.
 */
#include "support/scripted_dialogs.h"

#include <QFileInfo>

namespace tessar {

bool ScriptedDialogs::askWarning(const QString& text, QWidget* owner) {
    record({QStringLiteral("Warning"), text, {}, owner});
    return nextAnswer();
}

bool ScriptedDialogs::askConfirm(const QString& text, QWidget* owner) {
    record({QStringLiteral("Confirm"), text, {}, owner});
    return nextAnswer();
}

void ScriptedDialogs::showMessage(const QString& text, QWidget* owner) {
    record({QStringLiteral("Message"), text, {}, owner});
}

void ScriptedDialogs::showError(const QString& text, QWidget* owner) {
    record({QStringLiteral("Error"), text, {}, owner});
}

std::optional<QString> ScriptedDialogs::openFileName(const FileDialogSpec& spec, QWidget* owner) {
    record({QStringLiteral("Open"), spec.title, spec, owner});
    return nextFile();
}

std::optional<QString> ScriptedDialogs::saveFileName(const FileDialogSpec& spec, QWidget* owner) {
    record({QStringLiteral("Save"), spec.title, spec, owner});
    const std::optional<QString> path = nextFile();
    // A name with a dot in it already has a suffix.
    if (!path || spec.defaultSuffix.isEmpty() || QFileInfo(*path).fileName().contains(u'.'))
        return path;
    // With the suffix "txt", "deck" becomes "deck.txt" while "deck.old" stays; a dot in a folder's
    // name does not count.
    return *path + u'.' + spec.defaultSuffix;
}

void ScriptedDialogs::record(Shown shown) {
    m_shown.push_back(std::move(shown));
    // The hook's reference points into m_shown, so it holds only until another dialog is recorded
    // or clear() is called.
    if (m_whileShown) m_whileShown(m_shown.back());
}

bool ScriptedDialogs::nextAnswer() {
    if (m_answers.empty()) return false;
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

std::optional<QString> ScriptedDialogs::nextFile() {
    // A queued Cancel gives the same result but uses up its entry.
    if (m_files.empty()) return std::nullopt;
    const std::optional<QString> path = m_files.front();
    m_files.pop_front();
    return path;
}

}  // namespace tessar
