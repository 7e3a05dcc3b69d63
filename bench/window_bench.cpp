// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up and one correction, beside what the toolkit itself needs for the
// same controls and the same repaint.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QWidget>

#include "bare_window.h"
#include "comparison.h"
#include "form_harness.h"

namespace duruvu::bench {
namespace {

constexpr std::chrono::seconds kPaintLimit{5};
constexpr int kWindowIterations = 40;

bool rowsMade(const FormHarness& harness) {
    return harness.form->findChild<QComboBox*>(QStringLiteral("ComboR(0)")) != nullptr;
}

// A window whose session is started and whose 41 rows are answered, painted once already.
std::unique_ptr<FormHarness> answeredWindow() {
    auto harness = std::make_unique<FormHarness>();
    showUntilFirstPaint(*harness->form, kPaintLimit);
    harness->startSession();
    harness->answerEveryRow();
    QCoreApplication::processEvents();
    return harness;
}

// The window is shown, so the posted update requests paint into its backing store here, as
// they would on a screen.
void refresh() {
    QCoreApplication::processEvents();
}

void correccio_finestra(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<FormHarness> harness = answeredWindow();
        state.ResumeTiming();
        harness->correct();
        refresh();
        state.PauseTiming();
        if (harness->form->session().score().correctedCount != kElementCount) {
            state.SkipWithError("the correction did not take the 41 answered rows");
        }
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(correccio_finestra)->Unit(benchmark::kMillisecond)->Iterations(kWindowIterations);

// The same window repainted whole, without correcting anything.
void correccio_repintat(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<FormHarness> harness = answeredWindow();
        state.ResumeTiming();
        // Every control, as the window's parts stand on a scrolled page of their own.
        for (QWidget* widget : harness->form->findChildren<QWidget*>()) widget->update();
        refresh();
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(correccio_repintat)->Unit(benchmark::kMillisecond)->Iterations(kWindowIterations);

void arrencada_finestra(benchmark::State& state) {
    for (auto _ : state) {
        auto harness = std::make_unique<FormHarness>();
        if (!showUntilFirstPaint(*harness->form, kPaintLimit)) {
            state.SkipWithError("the main window was never painted");
        }
        state.PauseTiming();
        if (rowsMade(*harness)) {
            state.SkipWithError("the rows were made before the first paint was counted");
        }
        harness.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(arrencada_finestra)->Unit(benchmark::kMillisecond)->Iterations(kWindowIterations);

// Començar pressed on a painted window, with its rows made in the idle time after the first
// paint (as a pupil meets them) or not made yet (a click quicker than that idle time).
void startSessionOnAPaintedWindow(benchmark::State& state, bool rowsMadeFirst) {
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<FormHarness>();
        showUntilFirstPaint(*harness->form, kPaintLimit);
        if (rowsMadeFirst) QCoreApplication::processEvents();
        if (rowsMade(*harness) != rowsMadeFirst) {
            state.SkipWithError("the rows did not stand as this case needs");
        }
        state.ResumeTiming();
        harness->startSession();
        refresh();
        state.PauseTiming();
        harness.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void comencar_finestra(benchmark::State& state) {
    startSessionOnAPaintedWindow(state, true);
}
BENCHMARK(comencar_finestra)->Unit(benchmark::kMillisecond)->Iterations(kWindowIterations);

void comencar_abans_files(benchmark::State& state) {
    startSessionOnAPaintedWindow(state, false);
}
BENCHMARK(comencar_abans_files)->Unit(benchmark::kMillisecond)->Iterations(kWindowIterations);

// Every control of the main window, the rows it makes after its first paint included, so the
// bare window holds all of them from its start.
WindowPlan planOfWholeWindow() {
    FormHarness harness;
    showUntilFirstPaint(*harness.form, kPaintLimit);
    QCoreApplication::processEvents();
    return planOf(*harness.form);
}

void arrencada_finestra_nua(benchmark::State& state) {
    const WindowPlan plan = planOfWholeWindow();
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = buildBareWindow(plan);
        if (!showUntilFirstPaint(*window, kPaintLimit)) {
            state.SkipWithError("the bare window was never painted");
        }
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["controls"] = static_cast<double>(plan.widgets.size());
}
BENCHMARK(arrencada_finestra_nua)->Unit(benchmark::kMillisecond)->Iterations(kWindowIterations);

// An empty window of the same size: what mapping a window costs at all.
void arrencada_finestra_buida(benchmark::State& state) {
    const QSize size = FormHarness().form->size();
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(size);
        if (!showUntilFirstPaint(*window, kPaintLimit)) {
            state.SkipWithError("the empty window was never painted");
        }
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(arrencada_finestra_buida)->Unit(benchmark::kMillisecond)->Iterations(kWindowIterations);

[[maybe_unused]] const bool registered = [] {
    addComparison({"correccio_finestra", "correccio_repintat", 0, 2.0});
    addComparison({"arrencada_finestra", "arrencada_finestra_nua", 0.9});
    addComparison({"arrencada_finestra", "arrencada_finestra_buida"});
    addComparison({"comencar_abans_files", "comencar_finestra", 0, 30.0});
    return true;
}();

}  // namespace
}  // namespace duruvu::bench
