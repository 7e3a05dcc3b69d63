// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace duruvu {

struct Element {
    std::string_view number;
    std::string_view name;
    std::string_view symbol;
};

inline constexpr int kElementCount = 41;

// Row 0 stays empty so that a row index is also the element's running number.
const std::array<Element, kElementCount + 1>& elementTable();

// Slots 0..40 hold a permutation of the catalogue rows 1..41; slot 41 is never filled (0).
using DrawOrder = std::array<int, kElementCount + 1>;

// A pseudo-random u in [0, 1). Injected so that tests can script every draw.
using UniformSource = std::function<double()>;

// floor(u * n) + 1, the one draw rule every random choice of the drill uses.
int drawOneTo(const UniformSource& uniform, int n);

// Rejection draw: a value already taken is simply drawn again.
DrawOrder drawOrder(const UniformSource& uniform);

// A source from the standard generator; the program seeds it from the clock.
UniformSource seededUniformSource(std::uint64_t seed);

// The answer lists in the order the builders add them (catalogue order).
std::vector<std::string> symbolChoices();
std::vector<std::string> nameChoices();

// The order in which an answer box shows its items: Catalan alphabetical order, so that
// accents and the middle dot do not push a name to the end of the list.
std::vector<std::string> sortedForDisplay(std::vector<std::string> items);

}  // namespace duruvu
