#pragma once
// The edge where a fixed English text of the core (marked with userText) becomes the text a
// window shows: its translation when one is installed, else the English.

#include <QString>
#include <string_view>

namespace tessar {

QString translatedText(std::string_view english);

}  // namespace tessar
