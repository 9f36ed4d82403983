#pragma once
// Card faces and page pictures drawn with Qt Gui from the core's drawing steps; used by the
// print run and by the command-line sheets alike.

#include <QFont>
#include <QImage>
#include <cstddef>

#include "core/catalogue/card.h"
#include "core/print/card_face.h"
#include "core/print/page_layout.h"

namespace tessar {

// The white 176 x 247 template with its frame and the two rules below the title and the cost.
QImage cardTemplate();
// The 16 x 16 mana symbol for printing, opaque on white: 0 black, 1 blue, 2 green, 3 red,
// 4 white; a null image for any other index.
QImage printManaSymbol(int index);
// The font of a face text.
QFont faceFont(FaceFont font);

// One card face, 176 x 247; throws ListIndexError for a card lacking a field it prints.
QImage DrawCardFace(const Card& card, bool manaSymbols);

// The white page picture of the layout's size with the faces of deck cards `first` up to the
// page's end or the deck's, each at its slot. A failing card throws, and the page is lost.
QImage composePage(const CardList& deck, std::size_t first, const PageLayout& layout,
                   bool manaSymbols);

}  // namespace tessar
