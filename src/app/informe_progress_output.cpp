// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/informe_progress_output.h"

namespace duruvu::informe {

void ProgressOutput::add(const ReadSession& session) {
    progress_.add(session.shownFileName(), session.record());
}

void ProgressOutput::close() {
    // The progress CSV is written whole at close, from every session that was added.
    file_.write(progressCsv(progress_));
}

}  // namespace duruvu::informe
