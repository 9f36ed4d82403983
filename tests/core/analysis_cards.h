#pragma once
// Cards and a readable summary of an analysis pass, for the analysis rule tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/analysis/analysis_pass.h"

namespace tessar {

using test::PrintTo;

struct TestCard {
    std::string name;
    std::string cost;
    std::string type;
    std::string rarity;
    std::size_t fields = Card::kWellFormedFields;  // fewer makes a malformed card
};

inline CardList cardList(const std::vector<TestCard>& cards) {
    CardList list;
    for (const TestCard& c : cards) {
        std::vector<std::string> fields{"", c.cost, c.type, "", "", "", "", c.rarity, "", "Ed"};
        fields.resize(std::min(fields.size(), c.fields));
        list.append(makeCard(c.name, fields, -1));
    }
    return list;
}

// Long enough for several parts; card i is of type i % 3 and the odd ones are rares; the card
// at `shortAt` has a single field.
inline CardList longList(std::size_t cards, std::size_t shortAt) {
    const CardList kinds = cardList({{"Wolf", "2G", "Creature", "C"},
                                     {"Bolt", "R", "Instant", "R"},
                                     {"Dirt", "", "Land", "C"},
                                     {"Owl", "1U", "Creature", "R"},
                                     {"Zap", "R", "Instant", "C"},
                                     {"Mud", "", "Land", "R"},
                                     {"Cut", "R", "Instant", "R", 1}});
    CardList list;
    for (std::size_t i = 0; i < cards; ++i) list.append(kinds.at(i == shortAt ? 6 : i % 6));
    return list;
}

// The non-empty lists as "Caption name,name; ...", the names those of the counted list's cards.
inline std::string listsOf(const AnalysisPass& pass, const CardList& counted) {
    std::string out;
    for (const AnalysisList& l : pass.lists) {
        if (l.cards.empty()) continue;
        if (!out.empty()) out += "; ";
        out += l.caption;
        out += ' ';
        for (std::size_t i = 0; i < l.cards.size(); ++i) {
            if (i != 0) out += ',';
            out += counted.at(l.cards[i]).name();
        }
    }
    return out;
}

// Every label in list order, "-" for one the pass leaves alone.
inline std::string labelsOf(const AnalysisPass& pass) {
    std::string out;
    for (std::size_t i = 0; i < pass.lists.size(); ++i) {
        if (i != 0) out += ' ';
        out += pass.lists[i].label ? pass.lists[i].label->english() : "-";
    }
    return out;
}

// "stopped at N: text", or empty when the pass went through.
inline std::string stopOf(const AnalysisPass& pass) {
    if (!pass.stop) return {};
    return "stopped at " + std::to_string(pass.stop->card) + ": " + pass.stop->message.english();
}

// One row of a pass table: the cards counted and what the pass gives for them.
struct PassCase {
    const char* label;
    std::vector<TestCard> cards;
    std::string lists;
    std::string labels;
    std::string stop;
};

// Runs the pass over the case's cards and compares what it gives.
inline void expectPass(AnalysisPass (*run)(const CardList&), const PassCase& c) {
    const CardList counted = cardList(c.cards);
    const AnalysisPass pass = run(counted);
    EXPECT_EQ(listsOf(pass, counted), c.lists);
    EXPECT_EQ(labelsOf(pass), c.labels);
    EXPECT_EQ(stopOf(pass), c.stop);
}

inline std::string caseName(const testing::TestParamInfo<PassCase>& info) {
    return info.param.label;
}

}  // namespace tessar
