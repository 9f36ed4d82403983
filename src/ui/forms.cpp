#include "ui/forms.h"

#include <QWidget>

#include "core/catalogue/catalogue_loading.h"
#include "platform/text/author_address.h"
#include "platform/widgets/desktop_shell.h"
#include "platform/widgets/dialogs.h"
#include "ui/about/about.h"
#include "ui/analysis/colors.h"
#include "ui/analysis/mana.h"
#include "ui/analysis/stats.h"
#include "ui/deck/deck.h"
#include "ui/hand/hand.h"
#include "ui/main/main.h"
#include "ui/print/print.h"
#include "ui/shared_state.h"

namespace tessar {

template <typename Window>
Window* ProgramForms::own(std::unique_ptr<Window> window) {
    Window* created = window.get();
    m_windows.push_back(std::move(window));
    return created;
}

ProgramForms::ProgramForms(const FormsSetup& setup) : m_shared(std::make_unique<SharedState>()) {
    m_forms.shared = m_shared.get();
    CatalogueLoading* loading = setup.loading;
    if (loading == nullptr) {
        m_loading = std::make_unique<CatalogueLoading>(setup.catalogueFolder);
        loading = m_loading.get();
    }
    // Each window gets the registry as it is filled: the ones created before it are there.
    m_forms.tessarf =
        own(std::make_unique<Ttessarf>(m_forms, setup.dialogs, *loading, setup.catalogueFolder,
                                       setup.executablePath, setup.commandLineDeck));
    m_forms.userf = own(std::make_unique<Tuserf>(m_forms, setup.dialogs, setup.deckFolder));
    m_forms.manaf = own(std::make_unique<Tmanaf>(m_forms, setup.dialogs));
    m_forms.printf = own(std::make_unique<Tprintf>(setup.dialogs, m_forms.userf));
    m_forms.statsf = own(std::make_unique<Tstatsf>(m_forms, setup.dialogs));
    m_forms.colorform = own(std::make_unique<Tcolorform>(m_forms, setup.dialogs));
    if (setup.desktop == nullptr) m_desktop = std::make_unique<QtDesktopShell>();
    DesktopShell& desktop = setup.desktop != nullptr ? *setup.desktop : *m_desktop;
    m_forms.aboutf = own(std::make_unique<Taboutf>(desktop, authorWebAddress(), m_forms.tessarf));
    m_forms.handf = own(std::make_unique<Thandf>(m_forms, setup.dialogs));
    // The other windows were made while the catalogue was read; none looks at it meanwhile.
    m_forms.tessarf->takeCatalogue();
    // The program runs on with the empty table.
    if (!setup.noSpoilersReport.isEmpty()) setup.dialogs.showError(setup.noSpoilersReport);
}

ProgramForms::~ProgramForms() {
    // Later windows may use earlier ones to the last, never the reverse.
    while (!m_windows.empty()) m_windows.pop_back();
}

}  // namespace tessar
