#include "core/main/filter_error.h"

#include <string>

#include "core/catalogue/card_field.h"

namespace tessar {

namespace {

std::string message(std::string_view cardName, std::size_t fieldIndex) {
    const std::size_t column = fieldIndex + 1;
    const std::string field = column < kColumns.size() ? std::string(kColumns[column].caption)
                                                       : "field " + std::to_string(fieldIndex);
    return "The card \"" + std::string(cardName) + "\" has no \"" + field +
           "\" field, so the filter stopped there.";
}

}  // namespace

FilterError::FilterError(std::string_view cardName, std::size_t fieldIndex)
    : std::runtime_error(message(cardName, fieldIndex)) {}

}  // namespace tessar
