#pragma once
// The windows' font: 8 point "MS Sans Serif", or a sans serif of its widths: Liberation Sans
// (Arial's metrics), else the system's sans serif condensed to those widths.

#include <QFont>

namespace tessar {

QFont programFont();

}  // namespace tessar
