/*
 * Appends names to one text and records their ends; after "ab" and "c" the ends are 2 and 3, so
 * index 1 spans 2 to 3.
 */
#include "core/analysis/name_list.h"

namespace tessar {

NameList::NameList(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) push_back(name);
}

void NameList::push_back(std::string_view name) {
    m_text += name;
    m_ends.push_back(m_text.size());
}

std::string_view NameList::operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_text).substr(begin, m_ends[index] - begin);
}

}  // namespace tessar
