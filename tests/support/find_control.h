#pragma once
// Finds a window's control by the object name the window gives it, the program's name for the
// control ("lv1", "bstat"), so the tests reach controls without accessors of their own.

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace tessar::test {

// The window's control of that name and type; throws when it has none, so a control renamed
// or retyped fails the test that looks for it.
template <typename Control>
Control* control(const QObject& window, const char* name) {
    Control* found = window.findChild<Control*>(QLatin1String(name));
    if (found == nullptr)
        throw std::logic_error(std::string("The window has no control named ") + name);
    return found;
}

}  // namespace tessar::test
