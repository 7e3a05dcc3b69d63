// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window reading the class of 10,000 saved sessions until it shows it, beside the
// teacher's tool writing --csv for the same folder, and the longest the window went without a
// repaint meanwhile.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "classe/class_window.h"
#include "comparison.h"
#include "saved_class.h"

namespace duruvu::bench {
namespace {

// The longest time between two paints of any widget, from the first paint on: while the files
// are read the progress bar is painted, and at the end the table, the figures and the rest.
class RepaintGaps final : public QObject {
  public:
    RepaintGaps() {
        QCoreApplication::instance()->installEventFilter(this);
        clock_.start();
    }
    ~RepaintGaps() override { QCoreApplication::instance()->removeEventFilter(this); }
    RepaintGaps(const RepaintGaps&) = delete;
    RepaintGaps& operator=(const RepaintGaps&) = delete;

    double longestMilliseconds() const { return static_cast<double>(longest_) / 1e6; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock_.nsecsElapsed();
            if (painted_) longest_ = std::max(longest_, now - last_);
            last_ = now;
            painted_ = true;
        }
        return false;
    }

  private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    bool painted_ = false;
};

void finestra_classe_lectura(benchmark::State& state) {
    classe::ClassWindow window(classe::Desktop{});
    window.resize(1000, 700);
    window.show();
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("cancella"));
    auto* table = window.findChild<QTableView*>(QStringLiteral("taulaSessions"));
    const QString folder = SavedClass::instance().sessions();
    double longest = 0;
    for (auto _ : state) {
        RepaintGaps gaps;
        window.openFolder(folder);
        QCoreApplication::processEvents();
        while (cancel->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        if (table->model()->rowCount() != kClassSize) state.SkipWithError("the class is not shown");
        longest = std::max(longest, gaps.longestMilliseconds());
    }
    state.counters["repintat_max_ms"] = longest;
}
BENCHMARK(finestra_classe_lectura)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

[[maybe_unused]] const bool registered = [] {
    addComparison({"finestra_classe_lectura", "eina_mestre_csv"});
    return true;
}();

}  // namespace
}  // namespace duruvu::bench
