// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/catalogue.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace duruvu {

const std::array<Element, kElementCount + 1>& elementTable() {
    // Row 31 holds both of its names in one string. The numbers are text and match the row index.
    static constexpr std::array<Element, kElementCount + 1> table{{
        {"", "", ""},
        {"1", "Alumini", "Al"},
        {"2", "Antimoni", "Sb"},
        {"3", "Arsènic", "As"},
        {"4", "Bari", "Ba"},
        {"5", "Beril·li", "Be"},
        {"6", "Bor", "B"},
        {"7", "Brom", "Br"},
        {"8", "Cadmi", "Cd"},
        {"9", "Calci", "Ca"},
        {"10", "Carboni", "C"},
        {"11", "Cesi", "Cs"},
        {"12", "Clor", "Cl"},
        {"13", "Cobalt", "Co"},
        {"14", "Coure", "Cu"},
        {"15", "Crom", "Cr"},
        {"16", "Estany", "Sn"},
        {"17", "Estronci", "Sr"},
        {"18", "Ferro", "Fe"},
        {"19", "Fluor", "F"},
        {"20", "Fòsfor", "P"},
        {"21", "Hidrogen", "H"},
        {"22", "Iode", "I"},
        {"23", "Liti", "Li"},
        {"24", "Magnesi", "Mg"},
        {"25", "Manganès", "Mn"},
        {"26", "Mercuri", "Hg"},
        {"27", "Níquel", "Ni"},
        {"28", "Nitrogen", "N"},
        {"29", "Or", "Au"},
        {"30", "Oxigen", "O"},
        {"31", "Plata / Argent", "Ag"},
        {"32", "Platí", "Pt"},
        {"33", "Plom", "Pb"},
        {"34", "Potassi", "K"},
        {"35", "Rubidi", "Rb"},
        {"36", "Seleni", "Se"},
        {"37", "Silici", "Si"},
        {"38", "Sodi", "Na"},
        {"39", "Sofre", "S"},
        {"40", "Tel·luri", "Te"},
        {"41", "Zinc", "Zn"},
    }};
    return table;
}

int drawOneTo(const UniformSource& uniform, int n) {
    // For n = 41, u = 0.5 gives floor(20.5) + 1 = 21, and u = 0.99 gives floor(40.59) + 1 = 41.
    const int r = static_cast<int>(std::floor(uniform() * n)) + 1;
    // A source that ever returned 1.0 must not index past the catalogue.
    return std::clamp(r, 1, n);
}

DrawOrder drawOrder(const UniformSource& uniform) {
    DrawOrder order{};
    // Indexed by catalogue row; slot 0 is never marked, since every draw is at least 1.
    std::array<bool, kElementCount + 1> taken{};
    for (int i = 0; i < kElementCount; ++i) {
        int r = drawOneTo(uniform, kElementCount);
        while (taken[r]) r = drawOneTo(uniform, kElementCount);
        taken[r] = true;
        order[i] = r;
    }
    return order;
}

UniformSource seededUniformSource(std::uint64_t seed) {
    // The engine lives inside the lambda and changes with each call. Copying the returned function
    // copies the engine state, so both copies then give the same sequence.
    return [engine = std::mt19937_64(seed)]() mutable {
        // A fresh distribution per call keeps no state of its own, so each value depends only on
        // the engine.
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    };
}

std::vector<std::string> symbolChoices() {
    std::vector<std::string> items;
    for (int row = 1; row <= kElementCount; ++row) items.emplace_back(elementTable()[row].symbol);
    return items;
}

std::vector<std::string> nameChoices() {
    std::vector<std::string> items;
    for (int row = 1; row <= kElementCount; ++row) items.emplace_back(elementTable()[row].name);
    // The name list has one more entry than the catalogue, 42 in all: row 31's two names in the
    // other order.
    items.emplace_back("Argent / Plata");
    return items;
}

namespace {

// Folds the accented letters and the middle dot of Catalan names so that "Níquel" sorts
// before "Nitrogen" and "Fòsfor" after "Fluor", as in a dictionary.
std::string collationKey(std::string_view text) {
    static const std::pair<std::string_view, char> folds[] = {
        {"à", 'a'}, {"è", 'e'}, {"é", 'e'}, {"í", 'i'}, {"ï", 'i'}, {"ò", 'o'},
        {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ç", 'c'}, {"À", 'a'}, {"È", 'e'},
        {"É", 'e'}, {"Í", 'i'}, {"Ò", 'o'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ç", 'c'},
    };
    std::string key;
    for (std::size_t i = 0; i < text.size();) {
        // The middle dot is dropped entirely, so "Beril·li" is keyed as "berilli".
        if (text.substr(i).starts_with("·")) {
            i += std::string_view("·").size();
            continue;
        }
        bool folded = false;
        for (const auto& [accented, base] : folds) {
            if (text.substr(i).starts_with(accented)) {
                key += base;
                i += accented.size();
                folded = true;
                break;
            }
        }
        if (folded) continue;
        // Each step consumes either a whole sequence from the fold table or one byte; other
        // non-ASCII bytes are copied unchanged.
        const char c = text[i++];
        // Only ASCII capitals are lowered, so the key ignores case for plain letters only.
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

}  // namespace

std::vector<std::string> sortedForDisplay(std::vector<std::string> items) {
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        const std::string ka = collationKey(a);
        const std::string kb = collationKey(b);
        // When two keys match, the raw strings decide, so the result does not depend on input
        // order. For example, "Zinc" and "zinc" share a key, and "Zinc" comes first because
        // capitals sort before lower-case bytes.
        return ka != kb ? ka < kb : a < b;
    });
    return items;
}

}  // namespace duruvu
