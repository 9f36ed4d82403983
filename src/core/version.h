#pragma once
// The version both programs report.

#include <string_view>

namespace tessar {

inline constexpr std::string_view kVersion = "0.97b";

}  // namespace tessar
