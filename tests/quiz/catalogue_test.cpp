// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace duruvu {
namespace {

// A source that replays values in a loop, so tests decide every draw.
UniformSource replaying(std::vector<double> values) {
    // The lambda owns its copy of the values and a cursor, and the modulo wraps the cursor so a
    // short list repeats forever: {0.5} answers 0.5 on every call. An empty list would divide by
    // zero, so every caller passes at least one value.
    return [values = std::move(values), next = std::size_t{0}]() mutable {
        return values[next++ % values.size()];
    };
}

TEST(Catalogue, HoldsTheFortyOneElementsWithRowZeroEmpty) {
    const auto& table = elementTable();
    // Row zero is a blank entry, so element rows run from 1 to 41 and each row's number field
    // matches its index.
    EXPECT_EQ(table[0].number, "");
    EXPECT_EQ(table[0].name, "");
    EXPECT_EQ(table[0].symbol, "");
    const std::vector<std::pair<int, std::pair<std::string_view, std::string_view>>> samples = {
        {1, {"Alumini", "Al"}},   {3, {"Arsènic", "As"}},         {5, {"Beril·li", "Be"}},
        {20, {"Fòsfor", "P"}},    {25, {"Manganès", "Mn"}},       {27, {"Níquel", "Ni"}},
        {29, {"Or", "Au"}},       {31, {"Plata / Argent", "Ag"}}, {32, {"Platí", "Pt"}},
        {40, {"Tel·luri", "Te"}}, {41, {"Zinc", "Zn"}},
    };
    for (const auto& [row, entry] : samples) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table[row].number, std::to_string(row));
        EXPECT_EQ(table[row].name, entry.first);
        EXPECT_EQ(table[row].symbol, entry.second);
    }
    // Sets drop duplicates, so sizes of 41 prove that no two elements share a name or a symbol.
    std::set<std::string_view> names, symbols;
    for (int row = 1; row <= kElementCount; ++row) {
        names.insert(table[row].name);
        symbols.insert(table[row].symbol);
    }
    EXPECT_EQ(names.size(), 41u);
    EXPECT_EQ(symbols.size(), 41u);
}

TEST(Catalogue, AnswerListsHoldEveryItemInCatalogueOrder) {
    const auto symbols = symbolChoices();
    ASSERT_EQ(symbols.size(), 41u);
    EXPECT_EQ(symbols.front(), "Al");
    EXPECT_EQ(symbols.back(), "Zn");

    // nameChoices holds one entry more than symbolChoices. Index 30 is the stored silver name and
    // the last entry is its reversed form, so either spelling can be offered as an answer.
    const auto names = nameChoices();
    ASSERT_EQ(names.size(), 42u);
    EXPECT_EQ(names.front(), "Alumini");
    EXPECT_EQ(names[30], "Plata / Argent");
    EXPECT_EQ(names[40], "Zinc");
    EXPECT_EQ(names.back(), "Argent / Plata");
}

TEST(Catalogue, DisplayOrderIsCatalanAlphabetical) {
    const auto names = sortedForDisplay(nameChoices());
    const auto at = [&](std::string_view name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // These pairs check that accents do not decide the order first: "Fluor" precedes "Fòsfor"
    // because l sorts before o, and "Níquel" precedes "Nitrogen" because q sorts before t.
    EXPECT_LT(at("Antimoni"), at("Argent / Plata"));
    EXPECT_LT(at("Argent / Plata"), at("Arsènic"));
    EXPECT_LT(at("Fluor"), at("Fòsfor"));
    EXPECT_LT(at("Níquel"), at("Nitrogen"));
    EXPECT_LT(at("Oxigen"), at("Plata / Argent"));
    EXPECT_LT(at("Plata / Argent"), at("Platí"));
    EXPECT_EQ(names.size(), 42u);

    const auto symbols = sortedForDisplay(symbolChoices());
    EXPECT_EQ(symbols.front(), "Ag");
    // Symbols are checked with a case-insensitive character comparison, which is why "Ag" comes
    // first.
    EXPECT_TRUE(std::is_sorted(
        symbols.begin(), symbols.end(), [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(),
                [](char x, char y) { return std::tolower(x) < std::tolower(y); });
        }));
}

// Copies the first kElementCount draws, sorts them and requires exactly 1 to kElementCount, so any
// repeat or zero among them fails; later slots are not looked at.
bool isPermutationOfRows(const DrawOrder& order) {
    std::vector<int> drawn(order.begin(), order.begin() + kElementCount);
    std::sort(drawn.begin(), drawn.end());
    for (int i = 0; i < kElementCount; ++i) {
        if (drawn[i] != i + 1) return false;
    }
    return true;
}

TEST(DrawOrder, RejectsRepeatedDrawsUntilEveryRowIsTaken) {
    // 0.0 keeps drawing row 1; only the later values reach the other rows.
    std::vector<double> values(5, 0.0);
    // Under floor(u * 41) + 1, the values r/41 for r from 40 down to 1 pick rows 41 down to 2. The
    // leading zeros keep hitting the already taken row 1 and are rejected, so the order runs 1,
    // 41, 40, …, 2.
    for (int r = 40; r >= 0; --r) values.push_back(r / 41.0);
    const DrawOrder order = drawOrder(replaying(values));
    EXPECT_TRUE(isPermutationOfRows(order));
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 41);
    // The slot after the last row stays 0.
    EXPECT_EQ(order[41], 0);
}

TEST(DrawOrder, FollowsTheFloorRuleOfEachDraw) {
    std::vector<double> values;
    // Each value (r + 0.999)/41 times 41 gives r + 0.999, whose floor plus one is r + 1, so the
    // draws arrive in row order without any rejection.
    for (int r = 0; r < 41; ++r) values.push_back((r + 0.999) / 41.0);
    const DrawOrder order = drawOrder(replaying(values));
    for (int i = 0; i < kElementCount; ++i) EXPECT_EQ(order[i], i + 1);
}

TEST(DrawOrder, SeededSourcesGiveDifferentPermutations) {
    const DrawOrder a = drawOrder(seededUniformSource(1));
    const DrawOrder b = drawOrder(seededUniformSource(2));
    EXPECT_TRUE(isPermutationOfRows(a));
    EXPECT_TRUE(isPermutationOfRows(b));
    EXPECT_NE(a, b);
}

TEST(DrawOrder, DrawStaysInRangeEvenForAnEdgeValue) {
    // 0.0 maps to 1 and 0.99999 to floor(40.99959) + 1 = 41. 1.0 would give 42 but is held at 41.
    // With 2 rows, 0.5 gives floor(1.0) + 1 = 2.
    EXPECT_EQ(drawOneTo(replaying({0.0}), 41), 1);
    EXPECT_EQ(drawOneTo(replaying({0.99999}), 41), 41);
    EXPECT_EQ(drawOneTo(replaying({1.0}), 41), 41);
    EXPECT_EQ(drawOneTo(replaying({0.5}), 2), 2);
}

}  // namespace
}  // namespace duruvu
