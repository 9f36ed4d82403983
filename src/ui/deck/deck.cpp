/*
 * Holds the deck being built and carries out what the user does with it: editing, clipboard,
 * files, printing and opening the analysis windows. m_deck owns the order of the cards and m_model
 * shows them, so every edit runs inside changeCards. The modified flag, the deck name and the
 * on-top choice live in the shared state; a timer turns the first two and the card count into
 * captions. Saving and loading change the flag and the name only once the file work has succeeded.
 * ApplyDeckOnTop keeps the check box, the shared state and the main window's box in step.
 */
#include "ui/deck/deck.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

#include "core/catalogue/card_field.h"
#include "core/deck/deck_caption.h"
#include "core/deck/deck_creator_layout.h"
#include "core/deck/deck_file.h"
#include "core/main/name_search.h"
#include "platform/paint/pixel_grid_image.h"
#include "platform/paint/program_font.h"
#include "platform/text/deck_collation.h"
#include "platform/text/file_name.h"
#include "platform/text/safe_save.h"
#include "platform/text/text_codec.h"
#include "platform/text/translated_text.h"
#include "platform/widgets/card_table.h"
#include "platform/widgets/card_table_model.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/look.h"
#include "platform/widgets/topmost.h"
#include "platform/widgets/window_placement.h"
#include "ui/analysis/colors.h"
#include "ui/analysis/mana.h"
#include "ui/analysis/stats.h"
#include "ui/forms.h"
#include "ui/hand/hand.h"
#include "ui/main/main.h"
#include "ui/print/print.h"
#include "ui/shared_state.h"

namespace tessar {

namespace {

constexpr QSize kDesignSize{kDeckCreatorWidth, kDeckCreatorHeight};

const char* const kDeckFilter = QT_TRANSLATE_NOOP("tessar::Tuserf", "Tessar Reader's decks");
const QString kDeckPattern = QStringLiteral("*.tsd");
const QString kDeckSuffix = QStringLiteral("tsd");

QCheckBox* makeCheckBox(const QString& caption, const QRect& place, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(place);
    return box;
}

}  // namespace

// Only the main window and the shared state are used while constructing. The analysis, print and
// hand windows are reached from the click handlers alone, so their entries in the registry may
// still be empty here.
Tuserf::Tuserf(const Forms& forms, Dialogs& dialogs, QString deckFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_forms(forms),
      m_dialogs(dialogs),
      m_folder(std::move(deckFolder)),
      m_deck(deckNameLess(), deckNameSort()) {
    setWindowTitle(tr("Deck Creator"));
    resize(kDesignSize);
    // Dragged smaller, the window snaps back to its design size.
    setMinimumSize(kDesignSize);
    setFont(programFont());

    m_uslist = new CardTable(this);
    m_uslist->setGeometry(toQRect(kDeckListPlace));
    m_uslist->setAccessibleName(tr("Deck"));
    // The model gets the address of the deck's own list, not a copy, which is why later edits have
    // to go through changeCards.
    m_model = new CardTableModel(&m_deck.cards(), &forms.tessarf->iml1(), this);
    m_uslist->setModel(m_model);
    m_uslist->installEventFilter(this);
    m_uslist->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The shortcuts keep Qt's default window scope, so they also work while a button of this
    // window has the keyboard focus.
    const auto addListAction = [this](const QString& text, const QKeySequence& keys) {
        auto* action = new QAction(text, m_uslist);
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        m_uslist->addAction(action);
        return action;
    };
    m_copyDeckList = addListAction(tr("Copy deck list"), QKeySequence::Copy);
    m_pasteDeckList = addListAction(tr("Paste deck list"), QKeySequence::Paste);
    m_sampleHand1 = addListAction(tr("Sample hand\u2026"), QKeySequence(Qt::CTRL | Qt::Key_H));

    m_panel1 = makePanel(toQRect(kDeckPanelPlace), kBluePanelColour, this);

    m_badd = makeLimeButton(tr("Add selected card"), {8, 7, 97, 25}, m_panel1);
    m_brem = makeLimeButton(tr("Remove card"), {8, 33, 97, 25}, m_panel1);
    m_bsave = makeLimeButton(tr("Save deck"), {112, 7, 81, 25}, m_panel1);
    m_bload = makeLimeButton(tr("Load deck"), {112, 33, 81, 25}, m_panel1);
    m_bhide = makeLimeButton(tr("Hide"), {200, 7, 57, 25}, m_panel1);
    m_bclear = makeLimeButton(tr("Clear"), {200, 33, 57, 25}, m_panel1);
    m_bmana = makeLimeButton(tr("Mana slots"), {264, 7, 57, 25}, m_panel1);
    m_bprint = makeLimeButton(tr("Print deck"), {264, 33, 57, 25}, m_panel1);
    m_bstat = makeLimeButton(tr("Statistics"), {328, 7, 57, 25}, m_panel1);
    m_bcolor = makeLimeButton(tr("Color slots"), {328, 33, 57, 25}, m_panel1);
    m_cbontop = makeCheckBox(tr("On top"), {402, 6, 57, 17}, m_panel1);
    // Named as its twin on the main window, which keeps this window on top too.
    m_cbontop->setAccessibleName(tr("Deck Creator on top"));
    makeBevel(QRect(392, 26, 73, 1), m_panel1);
    m_cbmana = makeCheckBox(tr("Mana bitms"), {392, 28, 97, 17}, m_panel1);
    m_cbmana->setChecked(true);
    m_cbscale = makeCheckBox(QString(), {392, 45, 97, 17}, m_panel1);

    connect(m_uslist, &CardTable::clickedRow, this, &Tuserf::ShowDeckCardInList);
    connect(m_uslist, &CardTable::keyReleased, this, &Tuserf::ShowDeckCardInList);
    connect(m_badd, &QAbstractButton::clicked, this, &Tuserf::baddClick);
    connect(m_brem, &QAbstractButton::clicked, this, &Tuserf::bremClick);
    connect(m_bsave, &QAbstractButton::clicked, this, &Tuserf::bsaveClick);
    connect(m_bload, &QAbstractButton::clicked, this, &Tuserf::bloadClick);
    connect(m_bhide, &QAbstractButton::clicked, this, &Tuserf::bhideClick);
    connect(m_bclear, &QAbstractButton::clicked, this, &Tuserf::bclearClick);
    connect(m_bmana, &QAbstractButton::clicked, this, &Tuserf::bmanaClick);
    connect(m_bstat, &QAbstractButton::clicked, this, &Tuserf::bstatClick);
    connect(m_bcolor, &QAbstractButton::clicked, this, &Tuserf::bcolorClick);
    connect(m_bprint, &QAbstractButton::clicked, this, &Tuserf::bprintClick);
    connect(m_copyDeckList, &QAction::triggered, this, &Tuserf::copyDeckList);
    connect(m_pasteDeckList, &QAction::triggered, this, &Tuserf::pasteDeckList);
    // Changed by the user or by the program: either way the state is applied once.
    connect(m_cbontop, &QCheckBox::toggled, this, &Tuserf::ApplyDeckOnTop);
    // The selection model comes with the model, so this connection has to follow setModel; a later
    // setModel would need it made again.
    connect(m_uslist->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Tuserf::currentDeckCardChanged);
    connect(m_sampleHand1, &QAction::triggered, this, &Tuserf::SampleHand1Click);

    // As a plain member the timer has no parent, and a search through this window's children would
    // miss it. The member is destroyed before QWidget deletes its children and leaves the child
    // list then, so it is not deleted twice.
    m_timer1.setParent(this);
    m_timer1.setInterval(500);
    connect(&m_timer1, &QTimer::timeout, this, &Tuserf::Timer1Timer);
    m_timer1.start();

    // The controls go by the program's names for them, which the tests find them by.
    const std::pair<QObject*, const char*> names[] = {{m_uslist, "uslist"},
                                                      {m_panel1, "Panel1"},
                                                      {m_badd, "badd"},
                                                      {m_brem, "brem"},
                                                      {m_bsave, "bsave"},
                                                      {m_bload, "bload"},
                                                      {m_bhide, "bhide"},
                                                      {m_bclear, "bclear"},
                                                      {m_bmana, "bmana"},
                                                      {m_bprint, "bprint"},
                                                      {m_bstat, "bstat"},
                                                      {m_bcolor, "bcolor"},
                                                      {m_cbontop, "cbontop"},
                                                      {m_cbmana, "cbmana"},
                                                      {m_cbscale, "cbscale"},
                                                      {&m_timer1, "Timer1"},
                                                      {m_copyDeckList, "copyDeckList"},
                                                      {m_pasteDeckList, "pasteDeckList"},
                                                      {m_sampleHand1, "SampleHand1"}};
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

    FormCreate();

    centreOnScreen(this);
}

// Needs the table and the check boxes, so the constructor calls it after building them. The column
// widths are copied once; nothing here follows a later change in the main window.
void Tuserf::FormCreate() {
    m_forms.shared->DeckModified = false;
    m_cbscale->setText(tr("Scale cards"));
    // A folder given as "decks" becomes "decks/", while "decks/" stays as it is.
    if (!m_folder.endsWith(u'/')) m_folder += u'/';
    for (int column = 0; column < static_cast<int>(kColumnCount); ++column)
        m_uslist->setColumnWidth(column, m_forms.tessarf->columnWidth(column));
}

void Tuserf::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void Tuserf::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitToFrame();
}

// Called on every move, but does its work only when the frame differs from the one last seen.
// Before the window has a native handle the frame counts as zero.
void Tuserf::fitToFrame() {
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (frame == m_frame) return;
    // The design size is the outer size, so the inside is smaller by the frame.
    const bool atSmallest = size() == minimumSize();
    m_frame = frame;
    // With a frame of 4 at the left, right and bottom and 24 at the top, the inside minimum is 8
    // narrower and 28 lower than the design size. m_frame is already updated, since resize can
    // lead straight into FormResize, which reads it.
    setMinimumSize(kDesignSize.shrunkBy(frame));
    if (atSmallest) resize(minimumSize());
    // Needed even without a resize: a new frame alone changes the outer size that the layout is
    // computed from.
    FormResize();
}

// deckCreatorLayout works in outer sizes, so the frame is added back before asking it for the
// places of the list and the panel.
void Tuserf::FormResize() {
    const QSize outer = size().grownBy(m_frame);
    const DeckCreatorLayout layout = deckCreatorLayout(outer.width(), outer.height());
    m_uslist->setGeometry(toQRect(layout.list));
    m_panel1->setGeometry(toQRect(layout.panel));
}

// Sees the key before the table does and does not consume it, so the table still handles it as
// well.
bool Tuserf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_uslist && event->type() == QEvent::KeyPress)
        uslistKeyDown(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

// Repeated presses from a held key arrive here too, so holding Delete goes on removing cards.
void Tuserf::uslistKeyDown(int key) {
    if (key == Qt::Key_Delete) bremClick();
}

// Does nothing for row -1, meaning no focus before, or for an empty deck. With 7 cards left, row 7
// is clamped to 6, the new last row.
void Tuserf::refocus(int row) {
    if (row >= 0 && m_deck.count() > 0)
        m_uslist->focusRow(std::min(row, static_cast<int>(m_deck.count()) - 1));
}

void Tuserf::AddCardToDeck(const CardPtr& card) {
    if (!card) return;
    try {
        // Read before the change, because the model forgets the focus mark during it.
        const int focused = m_uslist->focusedRow();
        std::size_t position = 0;
        m_model->changeCards([&] { position = m_deck.add(card); });
        m_forms.shared->DeckModified = true;
        // The focused card moves down a row when the new one goes above it.
        const bool above = focused >= 0 && position <= static_cast<std::size_t>(focused);
        // With row 3 focused, a card inserted at 3 pushes the focused one to row 4, so the mark
        // goes there. A card inserted at 4 lands below it, and the mark stays on 3.
        refocus(above ? focused + 1 : focused);
    } catch (const std::exception&) {
        // A failed addition is dropped; the deck keeps what it had.
    }
}

// With no current card in the main window AddCardToDeck receives null and returns at once.
void Tuserf::baddClick() {
    AddCardToDeck(m_forms.tessarf->currentCard());
}

// Does nothing without a focused row. When the last row is removed, refocus moves the mark up to
// the new last card.
void Tuserf::bremClick() {
    const int row = m_uslist->focusedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_deck.count()) return;
    try {
        m_model->changeCards([&] { m_deck.removeAt(static_cast<std::size_t>(row)); });
        m_forms.shared->DeckModified = true;
        // The card that moved up into the row holds the focus next.
        refocus(row);
    } catch (const std::exception&) {
        // A failed removal is dropped.
    }
}

void Tuserf::bclearClick() {
    // Clearing an empty deck deletes nothing, so it changes nothing.
    if (m_deck.count() == 0) return;
    // No refocus follows, as there is no row left to hold the mark. The deck name is kept, so the
    // caption goes on showing it.
    m_model->changeCards([&] { m_deck.clear(); });
    m_forms.shared->DeckModified = true;
}

// An empty deck leaves the clipboard's contents alone instead of replacing them with empty text.
void Tuserf::copyDeckList() {
    if (m_deck.count() == 0) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(deckCountLines(m_deck.cards())));
}

// Cards that were recognised are added even when other lines were not; those lines are then
// reported in one message. If nothing was recognised, the deck and its modified flag stay
// untouched.
void Tuserf::pasteDeckList() {
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    if (text.empty()) return;
    try {
        const DeckLines read = readDeckLines(text, CatalogueIndex(m_forms.tessarf->lidef()));
        if (!read.cards.empty()) {
            const int focused = m_uslist->focusedRow();
            m_model->changeCards([&] { m_deck.addAll(read.cards); });
            m_forms.shared->DeckModified = true;
            // The mark returns to the same row number, not the same card: pasted cards that sort
            // above it shift the others down.
            refocus(focused);
        }
        if (read.unknown.empty()) return;
        QString message = tr("Lines of the pasted list that named no card: %1")
                              .arg(static_cast<qulonglong>(read.unknown.size()));
        // Caps the length of the message. If the limit were 10, 12 unknown lines would give ten
        // listed lines and a closing "and 2 more".
        const std::size_t listed = std::min(read.unknown.size(), kListedUnknownLines);
        for (std::size_t i = 0; i < listed; ++i) message += u'\n' + toDisplayLine(read.unknown[i]);
        if (read.unknown.size() > listed)
            message += u'\n' +
                       tr("and %1 more").arg(static_cast<qulonglong>(read.unknown.size() - listed));
        m_dialogs.showMessage(message, this);
    } catch (const std::exception& e) {
        m_dialogs.showError(errorText(e), this);
    }
}

void Tuserf::bprintClick() {
    m_forms.printf->PrintDeck(
        deck(), {m_cbscale->isChecked(), m_cbmana->isChecked(), logicalDpiX(), logicalDpiY()});
}

void Tuserf::bhideClick() {
    hide();
}

// Runs on a click and on a key release in the deck list, so the main window follows the mouse and
// the arrow keys alike. The check for an empty shown list comes first because the fallback,
// position 0, needs at least one card.
void Tuserf::ShowDeckCardInList() {
    const int row = m_uslist->focusedRow();
    const CardList& lv1 = m_forms.tessarf->lv1();
    if (row < 0 || static_cast<std::size_t>(row) >= m_deck.count() || lv1.empty()) return;
    try {
        // By name only: the last card of that name in the shown list, else its first card.
        const std::string_view name = m_deck.cards().at(static_cast<std::size_t>(row)).name();
        m_forms.tessarf->showCardAt(lastPositionNamed(lv1, name).value_or(0));
    } catch (const std::exception&) {
        // Showing a card fails silently.
    }
}

// Polls twice a second, so code that changes the deck, DeckModified or DeckName need not announce
// it; the captions catch up within about half a second.
void Tuserf::Timer1Timer() {
    const DeckCaptionText text =
        DeckCaption(m_deck.count(), m_forms.shared->DeckModified, m_forms.shared->DeckName);
    // The caption's one part beyond ASCII is the deck name, which is a file name.
    setWindowTitle(translatedText(text.caption));
    m_forms.tessarf->showDeckCount(translatedText(text.cardsLabel));
}

// Takes the check box as the source and copies its state outwards, so callers set the box first.
// The shared state is written before the main window's box, whose handler may come back here
// through setOnTop.
void Tuserf::ApplyDeckOnTop() {
    const bool onTop = m_cbontop->isChecked();
    m_forms.shared->DeckOnTop = onTop;
    // A change runs the main window's handler, which sets this box again: already equal.
    m_forms.tessarf->setDeckOnTopBox(onTop);
    setTopmost(this, onTop);
    bringToFront();
}

// The first call reaches ApplyDeckOnTop only if the box really changes, since toggled is not
// emitted otherwise. The second applies the state in the unchanged case too.
void Tuserf::setOnTop(bool on) {
    m_cbontop->setChecked(on);
    setTopmost(this, on);
}

// The explicit call is for a box that already matches DeckOnTop: setChecked emits nothing then,
// yet the window still has to be put in its place.
void Tuserf::restoreOnTop() {
    m_cbontop->setChecked(m_forms.shared->DeckOnTop);
    ApplyDeckOnTop();
}

bool Tuserf::switchOnTopOff() {
    const bool remembered = m_forms.shared->DeckOnTop;
    // Unticking runs ApplyDeckOnTop when the box was on; once more applies off in any case.
    m_cbontop->setChecked(false);
    // This writes false into DeckOnTop, so a caller that wants the user's choice back after the
    // analysis window closes has to store the returned value again.
    ApplyDeckOnTop();
    return remembered;
}

void Tuserf::bmanaClick() {
    // The box stays unticked while DeckOnTop already holds the remembered choice again; the
    // closing analysis window reads it there through restoreOnTop.
    m_forms.shared->DeckOnTop = switchOnTopOff();
    m_forms.manaf->showLayingOut();
}

void Tuserf::bstatClick() {
    const bool remembered = switchOnTopOff();
    m_forms.statsf->showCountingDeck();
    // Here the choice is written back last, so DeckOnTop is still false while the Statistics
    // window comes up.
    m_forms.shared->DeckOnTop = remembered;
}

void Tuserf::bcolorClick() {
    m_forms.colorform->showModal();
}

// Gives null when no row is focused or when the focused row lies beyond the end of the deck.
CardPtr Tuserf::currentDeckCard() const {
    const int row = m_uslist->focusedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_deck.count()) return nullptr;
    return m_deck.cards().ptrAt(static_cast<std::size_t>(row));
}

void Tuserf::SampleHand1Click() {
    m_forms.handf->showDealing();
}

void Tuserf::showInFront() {
    showAboveTopmost(this, m_forms.tessarf);
}

// Leaves a hidden window alone, because ApplyDeckOnTop also runs when the main window's box
// changes while this window is hidden.
void Tuserf::bringToFront() {
    if (!isVisible()) return;
    raise();
    activateWindow();
}

void Tuserf::bsaveClick() {
    const std::optional<QString> chosen =
        m_dialogs.saveFileName({tr("Save deck as"), tr(kDeckFilter), kDeckPattern, kDeckSuffix,
                                m_folder, m_sd1FileName, true},
                               this);
    if (!chosen) return;
    // Remembered before the save is tried, so after a failure the next dialog starts from the same
    // name.
    m_sd1FileName = *chosen;

    // A failed save leaves the old file, the modified flag and the deck name as they were.
    try {
        saveFileSafely(fileSystemPath(*chosen), deckFileText(m_deck.cards()));
    } catch (const FileWriteError& e) {
        // A write error has its own handler so that the message can name the chosen file and the
        // reason; other failures show their own text.
        m_dialogs.showError(tr("Cannot save the deck as \"%1\": %2").arg(*chosen, e.reason()),
                            this);
        return;
    } catch (const std::exception& e) {
        m_dialogs.showError(errorText(e), this);
        return;
    }
    m_forms.shared->DeckModified = false;
    m_forms.shared->DeckName = DeckNameFromFile(fileSystemPath(*chosen).native());
}

void Tuserf::bloadClick() {
    loadDeck();
}

// There are two ways in. With OpenDeckAtStart set, m_od1File already names the file and no
// question is asked; otherwise the user confirms losing unsaved changes and picks a file.
// Declining the warning or cancelling the dialog also returns false, with no message.
bool Tuserf::loadDeck() {
    if (m_forms.shared->OpenDeckAtStart) {
        // Cleared at once, before anything can fail, so the next load asks the user again.
        m_forms.shared->OpenDeckAtStart = false;
    } else {
        if (m_forms.shared->DeckModified &&
            !m_dialogs.askWarning(
                tr("Deck in has been modified and not saved! Load the deck anyway?"), this))
            return false;
        const std::optional<QString> chosen =
            m_dialogs.openFileName({tr("Load deck"), tr(kDeckFilter), kDeckPattern, kDeckSuffix,
                                    m_folder, qtFileName(m_od1File.native()), false},
                                   this);
        if (!chosen) return false;
        // Kept even if reading fails, so the next dialog offers this file name again.
        m_od1File = fileSystemPath(*chosen);
    }

    // Read first: a file that cannot be read leaves the deck as it was. Whatever fails (memory
    // too), the handler reports it and the program goes on.
    try {
        const std::vector<const Card*> cards =
            readDeckFile(m_od1File, m_forms.tessarf->catalogueNames());
        // The deck is replaced only after the whole file has been read. The old focus row means
        // nothing in the new deck, so it is not restored.
        m_model->changeCards([&] { m_deck.assign(cards); });
    } catch (const std::exception& e) {
        m_dialogs.showError(errorText(e), this);
        return false;
    }
    m_forms.shared->DeckModified = false;
    m_forms.shared->DeckName = DeckNameFromFile(m_od1File.native());
    return true;
}

void Tuserf::openCommandLineDeck(const std::filesystem::path& argument) {
    // Makes loadDeck skip the warning and the dialog and take m_od1File as set below.
    m_forms.shared->OpenDeckAtStart = true;
    // The bytes as given are the name on disk; only a relative name is completed.
    std::error_code ec;
    // The overload with an error code does not throw; on failure it gives an empty path. In the
    // folder /home, "decks/../a.tsd" becomes "/home/a.tsd", worked out from the text of the path
    // without resolving links.
    m_od1File = std::filesystem::absolute(argument, ec).lexically_normal();
    if (!loadDeck()) return;
    // Reached only after a successful load: a deck that cannot be read neither changes the on-top
    // state nor shows this window. The on-top state is set before the window is shown.
    m_forms.tessarf->setDeckOnTopBox(true);
    m_forms.tessarf->cbontopClick();
    showInFront();
}

}  // namespace tessar
