#pragma once
// The author's web address that the about box shows and opens.

#include <QString>

namespace tessar {

// The address the program was built with, unless the environment variable
// TESSAR_AUTHOR_ADDRESS names another one.
QString authorWebAddress();

}  // namespace tessar
