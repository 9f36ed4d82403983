#pragma once
// The about box's picture and the lettering the main window's glow paints, drawn in code.

#include <QImage>

namespace tessar {

// 300 x 200: a navy card-and-lens drawing on a uniform magenta background (which also fills
// pixel (1, 1)); the version label, the link and "OK" lie on the drawing's lower band.
QImage aboutPicture();
// 200 x 50, two colours: black script lettering on white.
QImage letteringPicture();

}  // namespace tessar
