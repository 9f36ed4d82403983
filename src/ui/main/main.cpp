#include "ui/main/main.h"

#include <QCloseEvent>
#include <QMenu>
#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include "core/catalogue/catalogue_loading.h"
#include "core/deck/deck_file.h"
#include "core/main/card_filter.h"
#include "core/main/lettering_glow.h"
#include "core/main/name_search.h"
#include "core/parallel/work_parts.h"
#include "core/version.h"
#include "platform/paint/edition_icon_list.h"
#include "platform/paint/program_font.h"
#include "platform/text/file_name.h"
#include "platform/text/text_codec.h"
#include "platform/text/translated_text.h"
#include "platform/widgets/active_label.h"
#include "platform/widgets/card_table.h"
#include "platform/widgets/card_table_model.h"
#include "platform/widgets/deck_type_registration.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/look.h"
#include "platform/widgets/name_list_model.h"
#include "platform/widgets/plain_label.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/screen_overlay.h"
#include "platform/widgets/topmost.h"
#include "platform/widgets/window_placement.h"
#include "ui/about/about.h"
#include "ui/analysis/stats.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/main/details_panel.h"
#include "ui/main/lettering_glow_corner.h"
#include "ui/main/options_panel.h"
#include "ui/shared_state.h"

namespace tessar {

namespace {

// What `make` makes, on a thread of its own while the window is shown and painted (its threads
// take what is left), or at the first use when no thread can be started.
template <typename Make>
auto makeInBackground(Make make) {
    const std::thread::id windowThread = std::this_thread::get_id();
    return std::async(std::launch::async | std::launch::deferred,
                      [make = std::move(make), windowThread] {
                          if (std::this_thread::get_id() != windowThread) giveWayToWindows();
                          return make();
                      })
        .share();
}

void addSeparator(QWidget* panel, int y) {
    makeBevel(QRect(0, y, panel->width(), 2), panel);
}

}  // namespace

Ttessarf::Ttessarf(const Forms& forms, Dialogs& dialogs, CatalogueLoading& loading,
                   std::filesystem::path catalogueFolder, std::filesystem::path executablePath,
                   std::filesystem::path commandLineDeck, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_forms(forms),
      m_dialogs(dialogs),
      m_folder(std::move(catalogueFolder)),
      m_executablePath(std::move(executablePath)),
      m_commandLineDeck(std::move(commandLineDeck)),
      m_loading(&loading),
      m_registration(std::async(std::launch::async | std::launch::deferred,
                                [this] { registerDeckFileType(m_executablePath); })),
      m_iml1(std::make_unique<EditionIconList>()) {
    setWindowTitle(tr("Initializing..."));
    setFixedSize(676, 546);
    setFont(programFont());

    // Built lowest first: each later region lies above the earlier ones.
    m_table = new CardTable(this);
    m_table->setGeometry(8, 8, 658, 225);
    m_table->setAccessibleName(tr("Cards"));
    m_model = new CardTableModel(&m_lv1, m_iml1.get(), this);
    m_table->setModel(m_model);
    m_options = new OptionsPanel(this);
    m_details = new DetailsPanel(this);
    m_details->setGeometry(87, 248, 513, 289);
    m_glow = new LetteringGlowCorner(m_details);
    buildDeckPanel();
    buildProgramPanel();

    m_pm1 = new QMenu(this);
    m_pm1->addAction(tr("Add Card to Deck Creator"), this, &Ttessarf::AddCardtoDeckCreator1Click);
    const auto popUp = [this](const QPoint& globalPos) {
        m_pm1->popup(globalPos - QPoint(m_pm1->sizeHint().width() / 2, 0));
    };
    connect(m_table, &CardTable::contextMenuRequested, this, popUp);
    m_details->lbd()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_details->lbd(), &QWidget::customContextMenuRequested, this,
            [this, popUp](const QPoint& pos) { popUp(m_details->lbd()->mapToGlobal(pos)); });

    connect(m_table, &CardTable::clickedRow, this, &Ttessarf::lv1Click);
    connect(m_table, &CardTable::keyTyped, this, &Ttessarf::lv1Click);
    connect(m_table, &CardTable::keyReleased, this, &Ttessarf::lv1Click);

    connect(m_details->Edit1(), &QLineEdit::textChanged, this, &Ttessarf::Edit1Change);
    connect(m_details->rg1(), &RadioGroup::itemClicked, this, &Ttessarf::rg1Click);
    connect(m_details->lbd(), &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { lbdClick(index.row()); });
    connect(m_details->lbd()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (m_details->lbd()->hasFocus() && index.isValid()) lbdClick(index.row());
            });

    connect(m_options->bapply(), &QAbstractButton::clicked, this, &Ttessarf::bapplyClick);
    connect(m_options, &OptionsPanel::Edit2EnterReleased, this, &Ttessarf::bapplyClick);
    connect(m_options->bdef(), &QAbstractButton::clicked, this, &Ttessarf::bdefClick);

    // The controls go by the program's names for them, which the tests find them by.
    const std::pair<QObject*, const char*> names[] = {
        {m_table, "lv1"},          {m_options, "Panel2"}, {m_details, "Panel1"},
        {m_glow, "LetteringGlow"}, {m_panel3, "Panel3"},  {m_lcards, "lcards"},
        {m_cbontop, "cbontop"},    {m_bshow, "bshow"},    {m_badd, "badd"},
        {m_panel4, "Panel4"},      {m_cbont, "cbont"},    {m_bstat, "bstat"},
        {m_babout, "babout"},      {m_bex, "bex"},        {m_pm1, "pm1"}};
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

    m_timer3.setInterval(1000);
    connect(&m_timer3, &QTimer::timeout, this, &Ttessarf::Timer3Timer);

    FormCreate();
}

Ttessarf::~Ttessarf() = default;

void Ttessarf::buildDeckPanel() {
    m_panel3 = makePanel(QRect(8, 248, 81, 137), kPanelColour, this);
    auto* title = new PlainLabel(tr("Deck Creator"), m_panel3);
    title->move(8, 8);
    fitLabelToText(title);
    addSeparator(m_panel3, 24);
    addSeparator(m_panel3, 48);
    m_lcards = new PlainLabel(m_panel3);
    m_lcards->setGeometry(8, 32, 65, 14);
    m_lcards->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_cbontop = new QCheckBox(tr("On top"), m_panel3);
    m_cbontop->move(8, 56);
    m_cbontop->adjustSize();
    // Two boxes of this window read "On top": the name says which window each keeps on top.
    m_cbontop->setAccessibleName(tr("Deck Creator on top"));
    m_bshow = makeSilverButton(tr("Show"), QRect(8, 78, 65, 25), m_panel3);
    m_badd = makeSilverButton(tr("Add card"), QRect(8, 104, 65, 25), m_panel3);
    connect(m_cbontop, &QCheckBox::toggled, this, &Ttessarf::cbontopClick);
    connect(m_bshow, &QAbstractButton::clicked, this, &Ttessarf::bshowClick);
    connect(m_badd, &QAbstractButton::clicked, this, &Ttessarf::baddClick);
}

void Ttessarf::buildProgramPanel() {
    m_panel4 = makePanel(QRect(8, 392, 81, 145), kPanelColour, this);
    auto* title = new Active_Label(m_panel4);
    title->setText(tr("Tessar Reader"));
    title->move(8, 8);
    fitLabelToText(title);
    addSeparator(m_panel4, 24);
    m_cbont = new QCheckBox(tr("On top"), m_panel4);
    m_cbont->move(8, 32);
    m_cbont->adjustSize();
    m_cbont->setAccessibleName(tr("Main window on top"));
    m_bstat = makeSilverButton(tr("Statistics"), QRect(8, 56, 65, 25), m_panel4);
    m_babout = makeSilverButton(tr("About"), QRect(8, 86, 65, 25), m_panel4);
    m_bex = makeSilverButton(tr("Exit"), QRect(8, 114, 65, 25), m_panel4);
    connect(m_cbont, &QCheckBox::toggled, this, &Ttessarf::cbontClick);
    connect(m_bstat, &QAbstractButton::clicked, this, &Ttessarf::bstatClick);
    connect(m_babout, &QAbstractButton::clicked, this, &Ttessarf::baboutClick);
    connect(m_bex, &QAbstractButton::clicked, this, &Ttessarf::bexClick);
}

void Ttessarf::reportError(const QString& text) {
    m_dialogs.showError(text, this);
}

void Ttessarf::FormCreate() {
    m_forms.shared->OpenDeckAtStart = false;
    // A registration that cannot be written is reported, but the catalogue still loads.
    try {
        m_registration.get();
    } catch (const std::exception& e) {
        reportError(errorText(e));
    }
    m_details->lbd()->resize(m_details->lbd()->width(), 0);
    m_options->Label16()->setText(tr("Apply to\nthe cards\nin the list"));
    fitLabelToText(m_options->Label16());

    m_overlay = std::make_unique<ScreenOverlay>();
    m_overlay->showLoadingTitle();
}

void Ttessarf::takeCatalogue() {
    if (m_loading == nullptr) return;
    CatalogueLoading::Outcome loaded = m_loading->finish([this](const std::string& fileName) {
        m_overlay->showLoadingFile(QString::fromLocal8Bit(fileName));
    });
    m_loading = nullptr;
    for (const PixelGrid& icon : loaded.icons) m_iml1->addEditionPicture(icon);
    m_model->changeCards([&] {
        // The loader leaves two equal lists; the shown one becomes a copy that keeps the
        // catalogue's stamp, so that what the search makes for it serves again after "Default",
        // in room of its own that the filter writes into.
        m_lidef = std::move(loaded.lidef);
        m_lidef.stamp();
        m_lv1.assign(m_lidef);
    });
    // The keys the first search needs are made once the message loop runs, after the window
    // is on the screen: long before a first letter can come.
    QTimer::singleShot(0, this, [this] { m_search.prepare(m_lv1); });
    // Only reading a deck needs the index.
    m_names = makeInBackground([this] { return std::make_shared<const CatalogueIndex>(m_lidef); });
    // Filters read them once they are made; until then they read the fields.
    m_filterKeys = makeInBackground([this] {
        try {
            return std::make_shared<const FilterKeys>(m_lidef);
        } catch (const std::bad_alloc&) {
            return std::shared_ptr<const FilterKeys>();
        }
    });
    QString error;
    if (loaded.failure) {
        try {
            std::rethrow_exception(loaded.failure);
        } catch (const std::exception& e) {
            error = errorText(e);
        }
    }
    QStringList skipped;
    for (const auto& entry : loaded.skipped)
        skipped.append(QStringLiteral("    ") + qtFileName(entry.filename().native()));
    m_overlay->clearTexts();
    m_overlay.reset();
    if (!error.isEmpty()) reportError(error);
    if (!skipped.isEmpty())
        m_dialogs.showMessage(
            tr("These entries of the catalogue folder are not files and were skipped:\n%1")
                .arg(skipped.join(u'\n')),
            this);
    // Started after loading: the overlay lets timers run while it paints, and a caption during
    // loading would count a half-read catalogue.
    m_timer3.start();
    centreOnScreen(this);
}

void Ttessarf::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void Ttessarf::FormShow() {
    if (!glowKeptOff(m_folder)) m_glow->start();
    if (!m_commandLineDeck.empty()) m_forms.userf->openCommandLineDeck(m_commandLineDeck);
}

void Ttessarf::Timer3Timer() {
    setWindowTitle(tr("Tessar Reader (v %1) Total: %2 cards in the list")
                       .arg(QString::fromUtf8(kVersion), QString::number(m_lv1.count())));
}

void Ttessarf::closeEvent(QCloseEvent* event) {
    if (m_forms.shared->DeckModified &&
        !m_dialogs.askWarning(tr("Deck in the deck creator has been modified and "
                                 "not saved! Close the program anyway?"),
                              this)) {
        event->ignore();
        return;
    }
    repaint();
    ScreenOverlay overlay;
    overlay.showClosing(x());
    m_timer3.stop();
    m_glow->stop();
    m_forms.userf->stopTimer();
    m_details->removeManaSymbols();
    overlay.clearTexts();
    event->accept();
    emit closed();
}

CardPtr Ttessarf::currentCard() const {
    const int row = m_table->focusedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_lv1.count()) return nullptr;
    return m_lv1.ptrAt(static_cast<std::size_t>(row));
}

void Ttessarf::showCardAt(std::size_t row) {
    m_table->focusRow(static_cast<int>(row));
    lv1Click();
}

void Ttessarf::bringToFront() {
    raise();
    activateWindow();
}

int Ttessarf::columnWidth(int column) const {
    return m_table->columnWidth(column);
}

void Ttessarf::showDeckCount(const QString& text) {
    m_lcards->setText(text);
}

void Ttessarf::setDeckOnTopBox(bool on) {
    m_cbontop->setChecked(on);
}

void Ttessarf::lv1Click() {
    if (m_lv1.empty()) return;
    m_details->removeManaSymbols();
    const CardPtr card = currentCard();
    if (!card) return;
    try {
        m_details->showCard(*card, *m_iml1);
    } catch (const std::exception&) {
        // A short card fills the rows it has; the rest keep the previous card's texts.
    }
}

void Ttessarf::replaceShownCards(const CardList& cards) {
    // Copied into the table's own list, whose room (the whole catalogue's after loading) it
    // keeps: no new memory to fault in and no old to give back.
    m_model->changeCards([&] { m_lv1.assign(cards); });
}

void Ttessarf::Edit1Change() {
    NameListModel* model = m_details->lbdModel();
    UniformListView* lbd = m_details->lbd();
    const std::string text = fromDisplay(m_details->Edit1()->text());
    const int mode = m_details->rg1()->itemIndex();
    if (text.empty()) {
        // Nothing matches an empty text: the list empties and closes, the current card stays.
        model->setCards({});
        lbd->resize(lbd->width(), 0);
        return;
    }
    const std::vector<std::size_t>& matches = m_search.find(m_lv1, text, mode);
    model->setCards(m_lv1.selection(matches));
    if (matches.empty()) return;
    lbd->resize(lbd->width(), dropListHeight(mode));
    showCardAt(matches.back());
}

void Ttessarf::rg1Click() {
    Edit1Change();
}

void Ttessarf::lbdClick(int row) {
    if (row < 0) return;
    const auto position =
        cardForDropEntry(m_lv1, m_details->lbdModel()->cards(), static_cast<std::size_t>(row));
    if (position) showCardAt(*position);
}

void Ttessarf::bapplyClick() {
    QProgressBar* progress = m_options->pgb1();
    const std::string text = fromDisplay(m_options->Edit2()->text());
    if (text.empty()) {
        progress->setValue(0);
        return;
    }
    const FilterQuery query =
        makeFilterQuery(m_options->RadioGroup1()->itemIndex(), text,
                        m_options->RadioGroup2()->itemIndex(), m_options->rg3()->itemIndex());
    // Unticked, the run starts from the whole catalogue. It reads the catalogue itself rather
    // than a copy of it in the table: the outcome is the same and the table is reset once.
    const bool wholeCatalogue = !m_options->cb1()->isChecked();
    const CardList& source = wholeCatalogue ? m_lidef : m_lv1;
    progress->setValue(0);
    // At least one step: a range of 0..0, from a single card, is drawn as a busy bar.
    if (!source.empty()) progress->setMaximum(std::max(1, static_cast<int>(source.count()) - 1));
    // The run's parts go on other threads, which may not touch the bar, and it is over within a
    // frame or two: the bar is told where the run got to when it is over.
    const bool keysMade = m_filterKeys.valid() && m_filterKeys.wait_for(std::chrono::seconds(0)) ==
                                                      std::future_status::ready;
    const FilterRun run =
        m_filter.apply(m_lv1, m_lidef, wholeCatalogue, query, keysMade ? filterKeys() : nullptr);
    // Written into the table's own list, whose room it keeps, as replaceShownCards does.
    if (run.shown != FilterRun::Shown::kAsBefore)
        m_model->changeCards([&] { m_filter.show(run, m_lv1, m_lidef); });
    if (run.error) {
        progress->setValue(static_cast<int>(run.examined));
        reportError(errorText(*run.error));
        return;
    }
    if (!m_lv1.empty()) showCardAt(0);
    progress->setValue(0);
}

void Ttessarf::bdefClick() {
    replaceShownCards(m_lidef);
}

void Ttessarf::bshowClick() {
    m_forms.userf->showInFront();
}

void Ttessarf::baddClick() {
    const CardPtr card = currentCard();
    if (card) m_forms.userf->AddCardToDeck(card);
}

void Ttessarf::AddCardtoDeckCreator1Click() {
    baddClick();
}

void Ttessarf::cbontopClick() {
    m_forms.userf->setOnTop(m_cbontop->isChecked());
    bringToFront();
}

void Ttessarf::cbontClick() {
    setTopmost(this, m_cbont->isChecked());
    bringToFront();
}

void Ttessarf::bstatClick() {
    m_forms.statsf->showCountingShownList();
}

void Ttessarf::baboutClick() {
    showAboveTopmost(m_forms.aboutf, this);
}

void Ttessarf::bexClick() {
    close();
}

}  // namespace tessar
