// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/session_record.h"

namespace duruvu {

// What makes two sessions one pupil's: the name trimmed, in lower case, without accents and
// with every run of blanks made one blank ("Núria  Puig " and "nuria puig" give one key).
std::string pupilKey(std::string_view name);

// A session date as d/m/yyyy (also with '-' or '.') or yyyy-mm-dd, as yyyymmdd; nothing when
// it is not a real day.
std::optional<int> sessionDay(std::string_view date);

struct PupilSession {
    std::string fileName;
    std::optional<int> day;
    int permil = 0;
};

// One pupil's sessions in date order: a date that cannot be read comes last, and sessions of
// one day, or without a date, go by file name.
struct PupilProgress {
    std::string name;  // as written in the first session
    std::vector<PupilSession> sessions;

    int firstPermil() const { return sessions.front().permil; }
    int lastPermil() const { return sessions.back().permil; }
    int bestPermil() const;
    int changePermil() const { return lastPermil() - firstPermil(); }
};

// The sessions of a class gathered by pupil; it keeps three small fields per session.
class ClassProgress {
  public:
    void add(std::string_view fileName, const SessionRecord& record);
    // Every pupil, ordered by key, each with at least one session.
    std::vector<PupilProgress> pupils() const;
    bool empty() const { return sessions_.empty(); }

  private:
    struct Entry {
        std::string key;
        std::string name;
        PupilSession session;
    };
    std::vector<Entry> sessions_;
};

// A change of mark as the progress shows it: "+1'2", "-0'5", "0".
std::string changeText(int permil);

inline constexpr std::string_view kProgressHeaderLine =
    "alumne,sessions,primera,darrera,millor,canvi\r\n";

// The header, then one row per pupil, CR LF after each line, spreadsheet-safe.
std::string progressCsv(const ClassProgress& progress);

}  // namespace duruvu
