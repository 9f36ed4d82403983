#pragma once
// The windows' font: 8 point "MS Sans Serif", or the closest sans serif the system has.

#include <QFont>

namespace tessar {

QFont programFont();

}  // namespace tessar
