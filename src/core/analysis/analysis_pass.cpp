#include "core/analysis/analysis_pass.h"

namespace tessar {

AnalysisPass emptyPass(std::initializer_list<const char*> captions) {
    AnalysisPass pass;
    pass.lists.reserve(captions.size());
    for (const char* caption : captions) pass.lists.push_back({caption, {}, std::nullopt});
    return pass;
}

}  // namespace tessar
