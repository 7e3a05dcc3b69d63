// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/pupil_progress.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <map>
#include <tuple>

#include "quiz/score.h"
#include "quiz/utf8.h"
#include "report/class_csv.h"

namespace duruvu {

namespace {

// The base letter of each Latin-1 and Latin Extended-A letter from U+00C0 on, in lower case;
// '*' keeps the letter itself (æ, ß, œ, ...), only its case is folded.
constexpr std::string_view kLatinBases =
    "aaaaaa*c"
    "eeeeiiii"
    "dnooooo*"
    "ouuuuy**"
    "aaaaaa*c"
    "eeeeiiii"
    "dnooooo*"
    "ouuuuy*y"
    "aaaaaacc"
    "ccccccdd"
    "ddeeeeee"
    "eeeegggg"
    "gggghhhh"
    "iiiiiiii"
    "ii**jjkk"
    "klllllll"
    "lllnnnnn"
    "nnnnoooo"
    "oo**rrrr"
    "rrssssss"
    "sstttttt"
    "uuuuuuuu"
    "uuuuwwyy"
    "yzzzzzzs";
// One table letter per code point from U+00C0 up to U+017F, so folded can index it directly with c
// - kFirstLatinLetter.
static_assert(kLatinBases.size() == 0x180 - 0xC0);
constexpr char32_t kFirstLatinLetter = 0xC0;

// U+0300 to U+036F are the combining diacritical marks; pupilKey drops them, so a decomposed
// accented letter gives the same key as its precomposed form.
bool isCombiningAccent(char32_t c) {
    return c >= 0x300 && c <= 0x36F;
}

// Tab and no-break space count as blanks just like a space.
bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0xA0;
}

// Latin-1 capitals U+00C0 to U+00DE, except the multiplication sign U+00D7, move up 0x20; even
// code points in U+0100 to U+017F move up by one; anything else comes back unchanged.
char32_t lowerKept(char32_t c) {
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0) return c + 1;
    return c;
}

// The letter without its accent and in lower case; other characters as they are.
char32_t folded(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    // Digits, punctuation and anything below U+00C0 or from U+0180 on pass through unchanged.
    if (c < kFirstLatinLetter || c >= kFirstLatinLetter + kLatinBases.size()) return c;
    const char base = kLatinBases[c - kFirstLatinLetter];
    return base == '*' ? lowerKept(c) : static_cast<char32_t>(base);
}

// The whole text must parse: "12a", "" and a value too big for int all give nothing, while
// from_chars does accept a leading minus, so "-3" gives -3.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not; the month must already be 1 to 12, as
// dayOf checks first.
int daysIn(int month, int year) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Empty parts are kept: "1//2" gives "1", "", "2", and text with no separator gives one part.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

// yyyymmdd as an integer, so comparing days compares dates: 29/2/2024 gives 20240229, while
// 29/2/2023 and a three-digit year give nothing.
std::optional<int> dayOf(std::optional<int> day, std::optional<int> month,
                         std::optional<int> year) {
    if (!day || !month || !year || *year < 1000 || *year > 9999 || *month < 1 || *month > 12 ||
        *day < 1 || *day > daysIn(*month, *year))
        return std::nullopt;
    return *year * 10000 + *month * 100 + *day;
}

// Sessions with a day sort before those without (false before true), then by day, then by file
// name.
bool sessionOrder(const PupilSession& a, const PupilSession& b) {
    const auto key = [](const PupilSession& s) {
        return std::tuple(!s.day.has_value(), s.day.value_or(0), std::string_view(s.fileName));
    };
    return key(a) < key(b);
}

}  // namespace

// A blank only sets a pending flag, so leading and trailing blanks add nothing and a run adds one
// space: "  Núria\tPuig " gives "nuria puig". Unreadable bytes become U+FFFD and stay in the key;
// C0 controls, DEL and C1 controls are dropped.
std::string pupilKey(std::string_view name) {
    std::string key;
    bool blankPending = false;
    std::size_t pos = 0;
    while (pos < name.size()) {
        const char32_t c = nextCodePoint(name, pos).value_or(0xFFFD);
        if (isCombiningAccent(c) || c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        if (isBlank(c)) {
            blankPending = !key.empty();
            continue;
        }
        if (blankPending) key += ' ';
        blankPending = false;
        appendUtf8(key, folded(c));
    }
    return key;
}

std::optional<int> sessionDay(std::string_view date) {
    date = trimBlanks(date);
    if (date.empty()) return std::nullopt;
    // The first separator that splits into exactly three parts, with four characters at one end,
    // decides: "2024-03-05" is read year first, "5.3.2024" year last.
    for (const char separator : {'/', '-', '.'}) {
        const std::vector<std::string_view> parts = splitAt(date, separator);
        if (parts.size() != 3) continue;
        if (parts[0].size() == 4)
            return dayOf(number(parts[2]), number(parts[1]), number(parts[0]));
        if (parts[2].size() == 4)
            return dayOf(number(parts[0]), number(parts[1]), number(parts[2]));
    }
    return std::nullopt;
}

int PupilProgress::bestPermil() const {
    // The sessions must not be empty, as pupils() ensures; of equal best marks the earliest is
    // taken.
    return std::ranges::max_element(sessions, {}, &PupilSession::permil)->permil;
}

void ClassProgress::add(std::string_view fileName, const SessionRecord& record) {
    const StudentLine student = splitStudentLine(record.studentLine);
    // The key, the parsed day and the clamped mark are worked out once here, so pupils() only
    // groups and sorts.
    sessions_.push_back(
        {pupilKey(student.name),
         student.name,
         {std::string(fileName), sessionDay(student.date), clampedPermil(record.permil)}});
}

std::vector<PupilProgress> ClassProgress::pupils() const {
    std::map<std::string, std::vector<const Entry*>> byKey;
    // std::map keeps the groups in key order, which sets the order of the pupils returned.
    for (const Entry& entry : sessions_) byKey[entry.key].push_back(&entry);
    std::vector<PupilProgress> pupils;
    pupils.reserve(byKey.size());
    for (auto& [key, entries] : byKey) {
        // Entries that tie on day and file name keep the order they were added in.
        std::ranges::stable_sort(entries, [](const Entry* a, const Entry* b) {
            return sessionOrder(a->session, b->session);
        });
        // The name comes from the earliest session after sorting, not from the first one added.
        PupilProgress pupil{entries.front()->name, {}};
        for (const Entry* entry : entries) pupil.sessions.push_back(entry->session);
        pupils.push_back(std::move(pupil));
    }
    return pupils;
}

std::string changeText(int permil) {
    if (permil == 0) return "0";
    // markText always gets the magnitude and the sign is added in front: -500 gives "-" followed
    // by markText(500).
    return (permil > 0 ? "+" : "-") + markText(permil > 0 ? permil : -permil);
}

// The name is the pupil's own text and is made safe; the figures are the program's own, and
// a change keeps its sign.
std::string progressCsv(const ClassProgress& progress) {
    // One row per pupil, in the key order pupils() returns.
    std::string csv(kProgressHeaderLine);
    for (const PupilProgress& pupil : progress.pupils()) {
        const std::array<std::string, 6> fields = {
            spreadsheetSafe(pupil.name),   std::to_string(pupil.sessions.size()),
            markText(pupil.firstPermil()), markText(pupil.lastPermil()),
            markText(pupil.bestPermil()),  changeText(pupil.changePermil())};
        csv += csvRow(fields);
    }
    return csv;
}

}  // namespace duruvu
