#pragma once
// A count with its noun in English: "1 card", "2 cards", "0 cards".

#include <cstddef>
#include <string>
#include <string_view>

namespace tessar {

inline std::string plural(std::size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace tessar
