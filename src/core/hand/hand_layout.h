#pragma once
// Where the faces of a sample hand go: in rows of equal columns, as large as the space allows
// but never above their printed size, each with room for its name below.

#include <cstddef>

namespace tessar {

struct HandLayout {
    std::size_t columns = 1;
    std::size_t rows = 1;
    int faceWidth = 0;  // the printed face's proportions, scaled
    int faceHeight = 0;
};

struct HandSpace {
    int width = 0;  // the space for the faces, captions and gaps
    int height = 0;
    int faceWidth = 0;  // the printed face
    int faceHeight = 0;
    int captionHeight = 0;  // the name below each face
    int gap = 0;            // between columns and between rows
};

// The number of rows that shows `cards` faces largest (the fewest rows among equals); a face is
// at least one pixel across.
HandLayout handLayout(std::size_t cards, const HandSpace& space);

}  // namespace tessar
