#pragma once
// Table cases show as their label (or name) in the test log instead of as their bytes. Each
// test file brings this in with `using test::PrintTo;` beside its case structs.

#include <ostream>
#include <string_view>

namespace tessar::test {

template <typename Case>
concept LabelledCase = requires(const Case& c) {
    std::string_view(c.label);
};

template <typename Case>
concept NamedCase = requires(const Case& c) {
    std::string_view(c.name);
};

template <LabelledCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

// A case with both calls itself by its label; its `name` is then data.
template <NamedCase Case>
requires(!LabelledCase<Case>) void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace tessar::test
