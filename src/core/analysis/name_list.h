#pragma once
// The names of one analysis list, kept back to back in one buffer: a pass over a shown list of
// 100,000 cards appends that many names, and one allocation per name would dominate it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessar {

class NameList {
public:
    NameList() = default;
    NameList(std::initializer_list<std::string_view> names);

    void push_back(std::string_view name);
    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](std::size_t index) const;

    bool operator==(const NameList& other) const = default;

private:
    std::string m_text;
    std::vector<std::size_t> m_ends;  // where each name ends in m_text
};

}  // namespace tessar
