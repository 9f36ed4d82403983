#pragma once
// The error that stops a filter run at a card lacking the field being filtered.

#include <cstddef>
#include <string_view>

#include "core/user_error.h"

namespace tessar {

class FilterError : public UserError {
public:
    // `fieldIndex` is the card field (0 = Card Color ... 9 = Edition) the card does not have.
    FilterError(std::string_view cardName, std::size_t fieldIndex);
};

}  // namespace tessar
