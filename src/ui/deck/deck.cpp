#include "ui/deck/deck.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <algorithm>

#include "core/catalogue/card_field.h"
#include "core/catalogue/shared_state.h"
#include "core/deck/deck_caption.h"
#include "core/deck/deck_file.h"
#include "core/main/name_search.h"
#include "platform/card_table.h"
#include "platform/card_table_model.h"
#include "platform/deck_collation.h"
#include "platform/dialogs.h"
#include "platform/flat_button.h"
#include "platform/panel_colours.h"
#include "platform/program_font.h"
#include "platform/text_codec.h"
#include "platform/window_placement.h"
#include "ui/main/main.h"

namespace tessar {

namespace {

// The design size, which is also the smallest size.
constexpr QSize kDesignSize{672, 318};
// Design places; the list follows all four edges, the button panel the bottom and the centre.
constexpr QRect kListPlace{0, 0, 663, 201};
constexpr QRect kPanel1Place{104, 216, 473, 65};

constexpr QColor kPanel1Colour{128, 128, 255};

const QString kDeckFilter = QStringLiteral("Tessar Reader's decks");
const QString kDeckPattern = QStringLiteral("*.tsd");
const QString kDeckSuffix = QStringLiteral("tsd");

TFlatButton* makeDeckButton(const QString& caption, const QRect& place, QWidget* parent) {
    auto* button = new TFlatButton(parent);
    button->setText(caption);
    button->setGeometry(place);
    button->setBoundsColor(QColor(0, 255, 0));
    button->setSelectedColor(QColor(255, 255, 0));
    button->setClickedColor(QColor(166, 202, 240));
    button->setAlternativeFill(true);
    return button;
}

QCheckBox* makeCheckBox(const QString& caption, const QRect& place, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(place);
    return box;
}

bool writeWholeFile(QSaveFile& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size();
}

// The text reported when a deck file cannot be read.
QString readErrorText(const QFile& file) {
    if (!QFileInfo::exists(file.fileName())) return QStringLiteral("File not found");
    return file.errorString();
}

}  // namespace

Tuserf::Tuserf(Ttessarf& main, Dialogs& dialogs, QString programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_main(main),
      m_dialogs(dialogs),
      m_folder(std::move(programFolder)),
      m_writeDeckFile(writeWholeFile),
      m_deck(deckNameLess()) {
    setWindowTitle(QStringLiteral("Deck Creator"));
    resize(kDesignSize);
    // Dragged smaller, the window snaps back to its design size.
    setMinimumSize(kDesignSize);
    setFont(programFont());

    m_uslist = new CardTable(this);
    m_uslist->setGeometry(kListPlace);
    m_model = new CardTableModel(&m_deck.cards(), &main.iml1(), this);
    m_uslist->setModel(m_model);
    m_uslist->installEventFilter(this);

    m_panel1 = new QWidget(this);
    m_panel1->setGeometry(kPanel1Place);
    setPanelColours(m_panel1, kPanel1Colour);

    m_badd = makeDeckButton(QStringLiteral("Add selected card"), {8, 7, 97, 25}, m_panel1);
    m_brem = makeDeckButton(QStringLiteral("Remove card"), {8, 33, 97, 25}, m_panel1);
    m_bsave = makeDeckButton(QStringLiteral("Save deck"), {112, 7, 81, 25}, m_panel1);
    m_bload = makeDeckButton(QStringLiteral("Load deck"), {112, 33, 81, 25}, m_panel1);
    m_bhide = makeDeckButton(QStringLiteral("Hide"), {200, 7, 57, 25}, m_panel1);
    m_bclear = makeDeckButton(QStringLiteral("Clear"), {200, 33, 57, 25}, m_panel1);
    m_bmana = makeDeckButton(QStringLiteral("Mana slots"), {264, 7, 57, 25}, m_panel1);
    m_bprint = makeDeckButton(QStringLiteral("Print deck"), {264, 33, 57, 25}, m_panel1);
    m_bstat = makeDeckButton(QStringLiteral("Statistics"), {328, 7, 57, 25}, m_panel1);
    m_bcolor = makeDeckButton(QStringLiteral("Color slots"), {328, 33, 57, 25}, m_panel1);
    m_cbontop = makeCheckBox(QStringLiteral("On top"), {402, 6, 57, 17}, m_panel1);
    auto* bevel1 = new QFrame(m_panel1);
    bevel1->setGeometry(392, 26, 73, 1);
    bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    m_cbmana = makeCheckBox(QStringLiteral("Mana bitms"), {392, 28, 97, 17}, m_panel1);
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
    // Changed by the user or by the program: either way the state is applied once.
    connect(m_cbontop, &QCheckBox::toggled, this, &Tuserf::ApplyDeckOnTop);

    m_timer1.setInterval(500);
    connect(&m_timer1, &QTimer::timeout, this, &Tuserf::Timer1Timer);
    m_timer1.start();

    FormCreate();

    centreOnScreen(this);
}

void Tuserf::FormCreate() {
    shared().DeckModified = false;
    m_cbscale->setText(QStringLiteral("Scale cards"));
    if (!m_folder.endsWith(u'/')) m_folder += u'/';
    const CardTable* lv1 = m_main.cardTable();
    for (int column = 0; column < static_cast<int>(kColumnCount); ++column)
        m_uslist->setColumnWidth(column, lv1->columnWidth(column));
}

void Tuserf::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void Tuserf::FormResize() {
    // The list follows all four edges; the panel keeps its distance from the bottom and its
    // centre at the same fraction of the width.
    m_uslist->resize(width() - (kDesignSize.width() - kListPlace.width()),
                     height() - (kDesignSize.height() - kListPlace.height()));
    const int centreTwice =
        (2 * kPanel1Place.x() + kPanel1Place.width()) * width() / kDesignSize.width();
    m_panel1->move((centreTwice - kPanel1Place.width()) / 2,
                   height() - (kDesignSize.height() - kPanel1Place.y()));
}

bool Tuserf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_uslist && event->type() == QEvent::KeyPress)
        uslistKeyDown(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void Tuserf::uslistKeyDown(int key) {
    if (key == Qt::Key_Delete) bremClick();
}

void Tuserf::refocus(int row) {
    if (row >= 0 && m_deck.count() > 0)
        m_uslist->focusRow(std::min(row, static_cast<int>(m_deck.count()) - 1));
}

void Tuserf::AddCardToDeck(const CardPtr& card) {
    if (!card) return;
    try {
        const int focused = m_uslist->focusedRow();
        std::size_t position = 0;
        m_model->changeCards([&] { position = m_deck.add(card); });
        shared().DeckModified = true;
        // The focused card moves down a row when the new one goes above it.
        const bool above = focused >= 0 && position <= static_cast<std::size_t>(focused);
        refocus(above ? focused + 1 : focused);
    } catch (const std::exception&) {
        // A failed addition is dropped; the deck keeps what it had.
    }
}

void Tuserf::baddClick() {
    AddCardToDeck(m_main.currentCard());
}

void Tuserf::bremClick() {
    const int row = m_uslist->focusedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_deck.count()) return;
    try {
        m_model->changeCards([&] { m_deck.removeAt(static_cast<std::size_t>(row)); });
        shared().DeckModified = true;
        // The card that moved up into the row holds the focus next.
        refocus(row);
    } catch (const std::exception&) {
        // A failed removal is dropped.
    }
}

void Tuserf::bclearClick() {
    // Clearing an empty deck deletes nothing, so it changes nothing.
    if (m_deck.count() == 0) return;
    m_model->changeCards([&] { m_deck.clear(); });
    shared().DeckModified = true;
}

void Tuserf::bhideClick() {
    hide();
}

void Tuserf::ShowDeckCardInList() {
    const int row = m_uslist->focusedRow();
    const CardList& lv1 = m_main.lv1();
    if (row < 0 || static_cast<std::size_t>(row) >= m_deck.count() || lv1.empty()) return;
    try {
        // By name only: the last card of that name in the shown list, else its first card.
        const std::string_view name = m_deck.cards().at(static_cast<std::size_t>(row)).name();
        m_main.showCardAt(lastPositionNamed(lv1, name).value_or(0));
    } catch (const std::exception&) {
        // Showing a card fails silently.
    }
}

void Tuserf::Timer1Timer() {
    const DeckCaptionText text =
        DeckCaption(m_deck.count(), shared().DeckModified, shared().DeckName);
    setWindowTitle(toDisplay(text.caption));
    m_main.lcards()->setText(toDisplay(text.cardsLabel));
}

void Tuserf::ApplyDeckOnTop() {
    const bool onTop = m_cbontop->isChecked();
    shared().DeckOnTop = onTop;
    // A change runs the main window's handler, which sets this box again: already equal.
    m_main.cbontop()->setChecked(onTop);
    setTopmost(onTop);
    bringToFront();
}

void Tuserf::setTopmost(bool on) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    // Changing the flag hides the window and re-creates it.
    const bool wasVisible = isVisible();
    const QRect place = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    setGeometry(place);
    if (wasVisible) show();
}

void Tuserf::bringToFront() {
    if (!isVisible()) return;
    raise();
    activateWindow();
}

void Tuserf::bsaveClick() {
    const std::optional<QString> chosen =
        m_dialogs.saveFileName({QStringLiteral("Save deck as"), kDeckFilter, kDeckPattern,
                                kDeckSuffix, m_folder, m_sd1FileName, true});
    if (!chosen) return;
    m_sd1FileName = *chosen;

    // Written to a temporary file that replaces the old one only when complete.
    QSaveFile file(*chosen);
    const QByteArray bytes = QByteArray::fromStdString(deckFileText(m_deck.cards()));
    if (!file.open(QIODevice::WriteOnly) || !m_writeDeckFile(file, bytes) || !file.commit()) {
        const QString error = file.errorString();
        file.cancelWriting();
        m_dialogs.showError(
            QStringLiteral("Cannot save the deck as \"%1\": %2").arg(*chosen, error));
        return;
    }
    shared().DeckModified = false;
    shared().DeckName = DeckNameFromFile(fromDisplay(*chosen));
}

void Tuserf::bloadClick() {
    loadDeck();
}

bool Tuserf::loadDeck() {
    if (shared().OpenDeckAtStart) {
        shared().OpenDeckAtStart = false;
    } else {
        if (shared().DeckModified &&
            !m_dialogs.askWarning(
                QStringLiteral("Deck in has been modified and not saved! Load the deck anyway?")))
            return false;
        const std::optional<QString> chosen =
            m_dialogs.openFileName({QStringLiteral("Load deck"), kDeckFilter, kDeckPattern,
                                    kDeckSuffix, m_folder, m_od1FileName, false});
        if (!chosen) return false;
        m_od1FileName = *chosen;
    }

    // Read first: a file that cannot be read leaves the deck as it was.
    QFile file(m_od1FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_dialogs.showError(readErrorText(file));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_dialogs.showError(file.errorString());
        return false;
    }

    const CardList& lidef = m_main.lidef();
    m_model->changeCards([&] {
        m_deck.clear();
        for (const std::string& line : deckFileLines(bytes.toStdString()))
            if (CardPtr card = FindCatalogueCard(line, lidef)) m_deck.add(std::move(card));
    });
    shared().DeckModified = false;
    shared().DeckName = DeckNameFromFile(fromDisplay(m_od1FileName));
    return true;
}

void Tuserf::openCommandLineDeck(const QString& argument) {
    shared().OpenDeckAtStart = true;
    // File names on Linux are exact, so the name as given is the name on disk.
    m_od1FileName = QFileInfo(argument).absoluteFilePath();
    if (!loadDeck()) return;
    m_main.cbontop()->setChecked(true);
    m_main.cbontopClick();
    show();
}

}  // namespace tessar
