#pragma once
// The program's windows: one registry of them, handed to every window so that each reaches the
// others through their named operations, and the one place that creates them.

#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

class QWidget;

namespace tessar {

class CatalogueLoading;
class DesktopShell;
class Dialogs;
class QtDesktopShell;
class Taboutf;
class Ttessarf;
class Tuserf;
class Tmanaf;
class Tprintf;
class Tstatsf;
class Tcolorform;
class Thandf;
struct SharedState;

// The windows in their creation order; each is created once and lives until the program ends.
struct Forms {
    Ttessarf* tessarf = nullptr;
    Tuserf* userf = nullptr;
    Tmanaf* manaf = nullptr;
    Tprintf* printf = nullptr;
    Tstatsf* statsf = nullptr;
    Tcolorform* colorform = nullptr;
    Taboutf* aboutf = nullptr;
    // The sample hand of the Deck Creator's deck.
    Thandf* handf = nullptr;
    // The values the windows share; they live as long as the windows.
    SharedState* shared = nullptr;
};

struct FormsSetup {
    Dialogs& dialogs;
    // The catalogue folder in use: its spoiler files and edition bitmaps, and the marker "1.1".
    std::filesystem::path catalogueFolder;
    // The program file as the file system names it (bytes, not decoded).
    std::filesystem::path executablePath;
    // The first program argument as the file system names it, or empty.
    std::filesystem::path commandLineDeck{};
    // Where the deck dialogs start.
    QString deckFolder{};
    // Shown once after the main window is made when no spoiler file was found; else empty.
    QString noSpoilersReport{};
    // Where the about box's link goes; the real desktop when none is given.
    DesktopShell* desktop{};
    // The catalogue folder's loading, when the caller started it before it made the windows;
    // otherwise it starts with them.
    CatalogueLoading* loading{};
};

// Owns the windows: creates them in their order, the main window first (it loads the
// catalogue, which is read while the others are made), and deletes them in the reverse order.
class ProgramForms {
public:
    explicit ProgramForms(const FormsSetup& setup);
    ~ProgramForms();
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    const Forms& forms() const { return m_forms; }
    Ttessarf& tessarf() const { return *m_forms.tessarf; }
    Tuserf& userf() const { return *m_forms.userf; }
    Tmanaf& manaf() const { return *m_forms.manaf; }
    Tprintf& printf() const { return *m_forms.printf; }
    Tstatsf& statsf() const { return *m_forms.statsf; }
    Tcolorform& colorform() const { return *m_forms.colorform; }
    Taboutf& aboutf() const { return *m_forms.aboutf; }
    Thandf& handf() const { return *m_forms.handf; }
    SharedState& shared() const { return *m_shared; }

private:
    // Takes the new window into the list of owned windows.
    template <typename Window>
    Window* own(std::unique_ptr<Window> window);

    std::unique_ptr<QtDesktopShell> m_desktop;
    std::unique_ptr<CatalogueLoading> m_loading;
    std::unique_ptr<SharedState> m_shared;
    Forms m_forms;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

}  // namespace tessar
