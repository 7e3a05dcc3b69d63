// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/session_record.h"
#include "report/class_summary.h"
#include "report/painter.h"
#include "report/pupil_progress.h"
#include "report/report.h"
#include "report/summary_painter.h"

namespace duruvu::informe {

// A session as the run reads it, handed to every output in turn.
class ReadSession {
  public:
    ReadSession(QString path, SessionRecord record);
    const QString& path() const { return path_; }
    const SessionRecord& record() const { return record_; }
    // The file's name as the CSVs and the progress show it.
    std::string shownFileName() const;
    // Built on first use, so that a run without a page output never builds a page.
    const ReportPage& page() const;

  private:
    QString path_;
    SessionRecord record_;
    mutable std::optional<ReportPage> page_;
};

// One file the run writes. Every output is opened before any input is read, is given each
// session as it is read and keeps nothing of it it does not need, and replaces its target only
// once every output is complete.
class Output {
  public:
    explicit Output(const QString& path) : file_(path) {}
    virtual ~Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    const QString& path() const { return file_.path(); }
    AtomicFile& file() { return file_; }
    const AtomicFile& file() const { return file_; }

    // Makes the temporary file and writes what comes before the sessions.
    virtual bool open() { return file_.open(); }
    virtual void add(const ReadSession& session) = 0;
    // Writes what comes after the last session.
    virtual void close() {}

  protected:
    AtomicFile file_;
};

// The class CSV, one row per session.
class CsvOutput final : public Output {
  public:
    using Output::Output;
    bool open() override;
    void add(const ReadSession& session) override;
};

// One report page per session.
class PdfOutput final : public Output {
  public:
    using Output::Output;
    void add(const ReadSession& session) override;
    void close() override;

  private:
    ReportPdfWriter pdf_{file_.device()};
};

// Each element's encerts and errors over the class, written once every session is read.
class ElementsOutput final : public Output {
  public:
    using Output::Output;
    void add(const ReadSession& session) override;
    void close() override;

  private:
    ClassTally tally_;
};

// The class summary: a row per session as it comes, the class figures and the chart of the
// most missed elements at the end; only the page being filled is kept.
class SummaryOutput final : public Output {
  public:
    explicit SummaryOutput(const QString& path);
    void add(const ReadSession& session) override;
    void close() override;

  private:
    void addPage(const SummaryPage& page);

    ClassTally tally_;
    ClassProgress progress_;
    SummaryPdf pdf_{&file_.device()};
    ClassSummaryPages pages_;
};

// The outputs of one run, written together: all of them complete, or none replaces its target.
class Outputs {
  public:
    void add(std::unique_ptr<Output> output) { outputs_.push_back(std::move(output)); }
    bool empty() const { return outputs_.empty(); }

    bool openAll();
    // Gives the session to each output; false once any output has failed.
    bool addSession(const ReadSession& session);
    // Closes every output and syncs it to disk, and only then lets each replace its target;
    // when one cannot, those replaced before it are put back.
    bool closeAndCommitAll();
    // Gives up: no output replaces its target.
    void discardAll();

    // The output that failed first, or nothing.
    const Output* failed() const;

  private:
    std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace duruvu::informe
