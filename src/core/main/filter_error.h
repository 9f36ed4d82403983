#pragma once
// The error that stops a filter run at a card lacking the field being filtered.

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace tessar {

class FilterError : public std::runtime_error {
public:
    // `fieldIndex` is the card field (0 = Card Color ... 9 = Edition) the card does not have.
    FilterError(std::string_view cardName, std::size_t fieldIndex);
};

}  // namespace tessar
