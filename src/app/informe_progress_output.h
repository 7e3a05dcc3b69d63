// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/informe_outputs.h"
#include "report/pupil_progress.h"

namespace duruvu::informe {

// Each pupil's progress, one row per pupil, written once every session is read.
class ProgressOutput final : public Output {
  public:
    using Output::Output;
    void add(const ReadSession& session) override;
    void close() override;

  private:
    ClassProgress progress_;
};

}  // namespace duruvu::informe
