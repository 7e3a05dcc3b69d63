// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "report/report.h"

namespace duruvu {

// Where a report page goes. The program prints on the default printer; tests and the
// teacher tool write PDF.
class ReportPrinter {
  public:
    virtual ~ReportPrinter() = default;
    // False when nothing was printed: no printer, a refused job, a painter that cannot begin.
    virtual bool print(const std::vector<PrintOp>& page) = 0;
};

// The system's default printer, no dialog.
class DefaultPrinter final : public ReportPrinter {
  public:
    bool print(const std::vector<PrintOp>& page) override;
};

}  // namespace duruvu
