#pragma once
// A colour by its red, green and blue channels, 0 to 255 each.

namespace tessar {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

}  // namespace tessar
