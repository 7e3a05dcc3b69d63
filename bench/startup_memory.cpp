// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of one start-up: the main window, or the bare window with the same controls.
//   duruvu_startup_memory form PLAN   starts the main window, then writes its controls to PLAN
//   duruvu_startup_memory bare PLAN   builds the bare window from PLAN
// Prints the peak resident set size in KiB.
#include <sys/resource.h>

#include <QApplication>
#include <QTextStream>
#include <cstdio>

#include "bare_window.h"
#include "form_harness.h"

namespace {

constexpr std::chrono::seconds kPaintLimit{10};

long peakKibibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int startMainWindow(const QString& planPath) {
    duruvu::bench::FormHarness harness;
    if (!duruvu::bench::showUntilFirstPaint(*harness.form, kPaintLimit)) return 1;
    QCoreApplication::processEvents();
    const long peak = peakKibibytes();
    if (!duruvu::bench::savePlan(duruvu::bench::planOf(*harness.form), planPath)) return 1;
    std::printf("%ld\n", peak);
    return 0;
}

int startBareWindow(const QString& planPath) {
    const std::optional<duruvu::bench::WindowPlan> plan = duruvu::bench::loadPlan(planPath);
    if (!plan) return 1;
    std::unique_ptr<QWidget> window = duruvu::bench::buildBareWindow(*plan);
    if (!duruvu::bench::showUntilFirstPaint(*window, kPaintLimit)) return 1;
    QCoreApplication::processEvents();
    std::printf("%ld\n", peakKibibytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "ús: duruvu_startup_memory form|bare PLA\n");
        return 2;
    }
    if (arguments[1] == u"form") return startMainWindow(arguments[2]);
    if (arguments[1] == u"bare") return startBareWindow(arguments[2]);
    std::fprintf(stderr, "mode desconegut: %s\n", qPrintable(arguments[1]));
    return 2;
}
