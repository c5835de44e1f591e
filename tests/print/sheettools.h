#pragma once
// Reading a PDF back with poppler's tools: its text, its words with their boxes, its page count;
// and checking its structure with qpdf, which, unlike poppler, does not repair a damaged file
// in silence.
#include <QByteArray>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

struct PdfWord {
    QString text;
    QRectF box;   // points, from the page's top left
};

// The output of a poppler tool run on a file; empty when the tool failed.
inline QString PopplerOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text in reading order, every run of white space made one blank.
inline QString PdfText(const QString& path)
{
    return PopplerOutput("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"}).simplified();
}

inline int PdfPages(const QString& path)
{
    const QRegularExpressionMatch match =
        QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption).match(PopplerOutput("pdfinfo", {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

inline QString Unescaped(QString html)
{
    return html.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
}

inline QVector<PdfWord> PdfWords(const QString& path)
{
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    QVector<PdfWord> words;
    auto it = word.globalMatch(PopplerOutput("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"}));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({Unescaped(m.captured(5)), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// What a strict check of the file's structure (qpdf --check: the cross-reference table, each
// object where the table says, the streams) finds: an empty text when it finds nothing, else
// its report. A warning counts: it is how qpdf reports a table it had to repair.
inline QString PdfStructureProblems(const QString& path)
{
    QProcess qpdf;
    qpdf.setProcessChannelMode(QProcess::MergedChannels);
    qpdf.start("qpdf", {"--check", path});
    if (!qpdf.waitForFinished(30000))
        return QStringLiteral("qpdf did not run (package qpdf, installed by scripts/deps.sh)");
    const QString report = QString::fromUtf8(qpdf.readAll());
    if (qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0 && !report.contains("WARNING") &&
        report.contains("No syntax or stream encoding errors found"))
        return QString();
    return QStringLiteral("qpdf --check %1 (exit %2): %3").arg(path).arg(qpdf.exitCode()).arg(report.simplified());
}
