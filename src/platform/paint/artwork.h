#pragma once
// The program's own pictures, drawn in code: mana symbols, the loading banner and the icon.

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tessar {

// The 12 x 12 mana symbol 0 black "B", 1 blue "U", 2 green "G", 3 red "R" or 4 white "W": a
// coloured disc with its letter on a transparent ground; a null pixmap for any other index.
QPixmap manaSymbol(int index);
// The 300 x 40 banner under the loading line: a horizontal colour gradient.
QImage loadingBanner();
// The program's icon at `size` x `size` pixels.
QImage programIconImage(int size);
QIcon programIcon();

}  // namespace tessar
