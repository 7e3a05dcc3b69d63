// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's batch tool on a class of 10,000 saved sessions, beside only reading those files:
// its time in this process, and its peak memory as a program of its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <string>
#include <vector>

#include "app/informe.h"
#include "comparison.h"
#include "form_harness.h"
#include "saved_class.h"

namespace duruvu::bench {
namespace {

void runTool(benchmark::State& state, const QStringList& arguments, int expectedPages = 0) {
    const SavedClass& saved = SavedClass::instance();
    for (auto _ : state) {
        DiscardingPrinter printer;
        QString outText;
        QString errText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        QStringList withFolder = arguments;
        withFolder << saved.sessions();
        if (informe::run(withFolder, printer, out, err) != 0) {
            state.SkipWithError(errText.toStdString().c_str());
        }
        if (printer.pages != expectedPages) state.SkipWithError("not every session was printed");
    }
}

void eina_mestre_impressora(benchmark::State& state) {
    runTool(state, {}, kClassSize);
}
BENCHMARK(eina_mestre_impressora)->Unit(benchmark::kMillisecond)->Iterations(3);

void eina_mestre_csv(benchmark::State& state) {
    runTool(state, {QStringLiteral("--csv"), SavedClass::instance().output("classe.csv")});
}
BENCHMARK(eina_mestre_csv)->Unit(benchmark::kMillisecond)->Iterations(5);

struct ProcessRun {
    bool succeeded = false;
    long peakKib = 0;  // the most memory the child held, as the system counted it
};

ProcessRun runBuiltTool(const QStringList& arguments) {
    std::vector<std::string> words{DURUVU_INFORME};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument).toStdString());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return {};
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss};
}

// The program as a teacher runs it: wall time and peak memory of the whole run, start-up of
// the toolkit included. Once: a run of 10,000 PDF pages takes half a minute.
void runToolProgram(benchmark::State& state, const QStringList& outputs) {
    long peakKib = 0;
    for (auto _ : state) {
        const ProcessRun run =
            runBuiltTool(outputs + QStringList{SavedClass::instance().sessions()});
        if (!run.succeeded) state.SkipWithError("the tool failed");
        peakKib = std::max(peakKib, run.peakKib);
    }
    state.counters["pic_KiB"] = static_cast<double>(peakKib);
}

void eina_mestre_programa_csv(benchmark::State& state) {
    runToolProgram(state, {QStringLiteral("--csv"), SavedClass::instance().output("p.csv")});
}
BENCHMARK(eina_mestre_programa_csv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void eina_mestre_programa_pdf_csv(benchmark::State& state) {
    runToolProgram(state, {QStringLiteral("--pdf"), SavedClass::instance().output("p.pdf"),
                           QStringLiteral("--csv"), SavedClass::instance().output("p.csv")});
}
BENCHMARK(eina_mestre_programa_pdf_csv)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Listing the folder and reading every file whole: the floor of any tool that reads them.
void eina_mestre_lectura(benchmark::State& state) {
    const QDir folder(SavedClass::instance().sessions());
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString& name :
             folder.entryList({QStringLiteral("*.tlx")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read a session");
            total += file.readAll().size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(eina_mestre_lectura)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool registered = [] {
    addComparison({"eina_mestre_impressora", "eina_mestre_lectura"});
    addComparison({"eina_mestre_csv", "eina_mestre_lectura", 3});
    addComparison({"eina_mestre_programa_csv", "eina_mestre_lectura"});
    addComparison({"eina_mestre_programa_pdf_csv", "eina_mestre_lectura"});
    return true;
}();

}  // namespace
}  // namespace duruvu::bench
