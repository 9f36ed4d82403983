/*
 * Gives a pass its lists up front, in caption order, because visitCards sizes its part lists from
 * them.
 */
#include "core/analysis/analysis_pass.h"

namespace tessar {

AnalysisPass emptyPass(std::span<const std::string_view> captions) {
    AnalysisPass pass;
    pass.lists.reserve(captions.size());
    for (const std::string_view caption : captions)
        pass.lists.push_back({std::string(caption), {}, std::nullopt});
    return pass;
}

}  // namespace tessar
