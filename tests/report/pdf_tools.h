// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

// Reading a written PDF back with the poppler tools.
namespace duruvu::testing {

// Defaults mean no result: ran stays false and exitCode stays -1 when the tool never started or
// timed out. A tool that crashed still has its output read, but ran is false because only a normal
// exit sets it.
struct ToolResult {
    bool ran = false;
    int exitCode = -1;
    QString out;
    QString err;
};

inline ToolResult runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    // Waits up to 10 s for the start and 30 s for the finish. On either failure it records a
    // non-fatal test failure and returns the defaults, so callers go on parsing empty output.
    if (!process.waitForStarted(10000) || !process.waitForFinished(30000)) {
        ADD_FAILURE() << program.toStdString()
                      << " did not run: " << process.errorString().toStdString();
        return result;
    }
    result.ran = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

struct PdfInfo {
    int pages = 0;
    double width = 0;
    double height = 0;
};

// Fields that pdfinfo's output does not match stay 0, so a missing or unreadable file gives 0
// pages rather than an error. For example, "Page size: 595.28 x 841.89 pts" sets width 595.28 and
// height 841.89.
inline PdfInfo pdfInfo(const QString& path) {
    const ToolResult tool = runTool("pdfinfo", {path});
    PdfInfo info;
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(tool.out);
    if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(tool.out);
    if (size.hasMatch()) {
        info.width = size.captured(1).toDouble();
        info.height = size.captured(2).toDouble();
    }
    return info;
}

inline QString pdfText(const QString& path, int page = 1) {
    const QString number = QString::number(page);
    // Passing the same number to -f and -l limits the text to that one page. "-" sends it to
    // standard output, and -layout keeps the columns where they stand on the page.
    return runTool("pdftotext", {"-layout", "-f", number, "-l", number, path, "-"}).out;
}

struct PdfWord {
    QString text;
    QRectF box;  // points, from the page's top left
};

inline std::vector<PdfWord> pdfWords(const QString& path) {
    // Only page 1 is read. The -bbox output is HTML with one word element per word, and the
    // pattern needs its four coordinates in exactly this order.
    const QString html = runTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"}).out;
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (const auto& m : word.globalMatch(html)) {
        QString text = m.captured(5);
        text.replace("&apos;", "'").replace("&#39;", "'").replace("&quot;", "\"");
        // "&amp;" is decoded last, so an escaped "&amp;lt;" becomes the literal "&lt;" and not
        // "<".
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The first page as an image at dpi dots per inch.
inline QImage pdfImage(const QString& path, const QString& prefix, int dpi) {
    // The tool's result is ignored. -singlefile makes pdftoppm write prefix + ".png", so if the
    // render fails the returned QImage is null.
    runTool("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", "-png",
                         path, prefix});
    return QImage(prefix + ".png");
}

}  // namespace duruvu::testing
