// SPDX-License-Identifier: GPL-3.0-or-later
// Writes saved-session files for tests and timings:
//   duruvu_fixture_maker ARXIU.tlx NOM DATA ENCERTS TOTAL [M:SS]
//   duruvu_fixture_maker --many QUANTS CARPETA
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "made_sessions.h"

namespace {

using duruvu::made::TimeSpent;

// Reads the whole text as a decimal int; an empty text, trailing characters or a value outside int
// give nullopt, so "12x" is rejected rather than read as 12.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first colon, so "2:05" gives 2 minutes and 5 seconds; only the form is checked
// here, and both numbers pass to TimeSpent as parsed.
std::optional<TimeSpent> timeSpent(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto minutes = number(text.substr(0, colon));
    const auto seconds = number(text.substr(colon + 1));
    if (!minutes || !seconds) return std::nullopt;
    return TimeSpent{*minutes, *seconds};
}

// Any existing file is truncated. The result is the stream's state after the write, so a failed
// open or a short write both give false.
bool write(const std::string& path, const duruvu::SessionRecord& record) {
    const duruvu::Bytes bytes = duruvu::made::tlxBytes(record);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Scores and times vary from file to file so that no two reports are alike.
int writeMany(int count, const std::string& folder) {
    // Worked values: i = 1 gives total 40, 13 right and 1:07; i = 7 gives total 41, 91 % 42 = 7
    // right and 7:49. The right count is taken modulo total + 1, so it never exceeds the total,
    // and totals stay between 35 and 41.
    for (int i = 1; i <= count; ++i) {
        char name[32];
        // Zero-padded to four digits, so file names sort in number order up to 9999.
        std::snprintf(name, sizeof name, "alumne-%04d.tlx", i);
        const int total = 41 - i % 7;
        const auto record =
            duruvu::made::session("Alumne " + std::to_string(i), "14/03/2024",
                                  (i * 13) % (total + 1), total, TimeSpent{i % 60, (i * 7) % 60});
        // The first failed write ends the run with exit code 1; files already written stay.
        if (!write(folder + "/" + name, record)) return 1;
    }
    return 0;
}

int usage() {
    std::fputs(
        "duruvu_fixture_maker ARXIU.tlx NOM DATA ENCERTS TOTAL [M:SS]\n"
        "duruvu_fixture_maker --many QUANTS CARPETA\n",
        stderr);
    // Misuse exits with 2, apart from the 1 of a failed write.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A count that does not parse prints the usage; a zero or negative count writes no file and
    // exits 0.
    if (argc == 4 && std::string_view(argv[1]) == "--many") {
        const auto count = number(argv[2]);
        return count ? writeMany(*count, argv[3]) : usage();
    }
    if (argc != 6 && argc != 7) return usage();
    const auto rightCount = number(argv[4]);
    const auto total = number(argv[5]);
    // The time is optional, but a seventh argument that is not M:SS is a usage error rather than a
    // session without a time.
    const std::optional<TimeSpent> spent = argc == 7 ? timeSpent(argv[6]) : std::nullopt;
    if (!rightCount || !total || (argc == 7 && !spent)) return usage();
    return write(argv[1], duruvu::made::session(argv[2], argv[3], *rightCount, *total, spent)) ? 0
                                                                                               : 1;
}
