// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/informe_outputs.h"

#include <QFileInfo>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/native_path.h"
#include "report/class_csv.h"

namespace duruvu::informe {

ReadSession::ReadSession(QString path, SessionRecord record)
    : path_(std::move(path)), record_(std::move(record)) {}

const ReportPage& ReadSession::page() const {
    // The page is built at most once per session and kept in the mutable page_ for any later
    // caller.
    if (!page_) page_ = buildReport(record_, savedSessionHasTimeLine(record_));
    return *page_;
}

bool CsvOutput::open() {
    if (!file_.open()) return false;
    // The header is written as soon as the temporary file exists; if that write fails, opening
    // fails.
    return file_.write(kClassCsvHeaderLine);
}

std::string ReadSession::shownFileName() const {
    // Only the last path component is kept, so two files with the same name in different folders
    // are shown alike.
    return shownPath(QFileInfo(path_).fileName()).toStdString();
}

void CsvOutput::add(const ReadSession& session) {
    file_.write(classCsvRow(session.shownFileName(), session.record()));
}

void PdfOutput::add(const ReadSession& session) {
    // A drawing failure is recorded on the file, and Outputs::addSession checks for it after each
    // add to stop the run.
    if (!pdf_.addPage(session.page()))
        file_.fail(QStringLiteral("no s'ha pogut dibuixar l'informe"));
}

void PdfOutput::close() {
    if (!pdf_.finish()) file_.fail(QStringLiteral("no s'ha pogut acabar el PDF"));
}

void ElementsOutput::add(const ReadSession& session) {
    tally_.add(session.record());
}

void ElementsOutput::close() {
    // Nothing is written until close, when the tally covers every session.
    file_.write(elementsCsv(tally_));
}

SummaryOutput::SummaryOutput(const QString& path)
    : Output(path), pages_([this](const SummaryPage& page) { addPage(page); }, pdf_.area()) {}

void SummaryOutput::addPage(const SummaryPage& page) {
    if (!pdf_.add(page)) file_.fail(QStringLiteral("no s'ha pogut dibuixar el resum"));
}

void SummaryOutput::add(const ReadSession& session) {
    tally_.add(session.record());
    progress_.add(session.shownFileName(), session.record());
    pages_.addSession(session.record());
}

void SummaryOutput::close() {
    // The closing pages with the class figures are laid out before the PDF is ended.
    pages_.finish(tally_, progress_);
    if (!pdf_.finish()) file_.fail(QStringLiteral("no s'ha pogut acabar el PDF"));
}

bool Outputs::openAll() {
    // all_of stops at the first output that fails to open, and the outputs after it are not
    // opened.
    return std::ranges::all_of(outputs_, [](const auto& output) { return output->open(); });
}

bool Outputs::addSession(const ReadSession& session) {
    for (const auto& output : outputs_) {
        output->add(session);
        // The outputs after a failed one are not given this session.
        if (output->file().failed()) return false;
    }
    return true;
}

bool Outputs::closeAndCommitAll() {
    std::vector<AtomicFile*> files;
    for (const auto& output : outputs_) {
        // Every output is closed before any file is committed, and all the files go to
        // commitTogether in a single call.
        output->close();
        files.push_back(&output->file());
    }
    return commitTogether(files);
}

void Outputs::discardAll() {
    for (const auto& output : outputs_) output->file().discard();
}

const Output* Outputs::failed() const {
    const auto failing =
        std::ranges::find_if(outputs_, [](const auto& output) { return output->file().failed(); });
    return failing == outputs_.end() ? nullptr : failing->get();
}

}  // namespace duruvu::informe
