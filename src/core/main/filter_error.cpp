/*
 * Builds the message of a stopped filter run from the card's name and the caption of the field it
 * lacks.
 */
#include "core/main/filter_error.h"

#include <string>

#include "core/catalogue/card_field.h"

namespace tessar {

namespace {

UserMessage filterMessage(std::string_view cardName, std::size_t fieldIndex) {
    // Captions sit one place after the card fields, so field 0 reads kColumns[1]; an index past
    // the last column is shown as its number.
    const std::size_t column = fieldIndex + 1;
    UserMessage field = column < kColumns.size() ? UserMessage{kColumns[column].caption}
                                                 : UserMessage{userText("core", "field %1"),
                                                               {std::to_string(fieldIndex)}};
    return {userText("core", "The card \"%1\" has no \"%2\" field, so the filter stopped there."),
            {std::string(cardName), std::move(field)}};
}

}  // namespace

FilterError::FilterError(std::string_view cardName, std::size_t fieldIndex)
    : UserError(filterMessage(cardName, fieldIndex)) {}

}  // namespace tessar
