#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

/// Standard output of a poppler tool (pdffonts, pdftotext, pdfimages,
/// pdfinfo) run with the arguments; empty when it fails.
inline QString RunPdfTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// A box of page 1 as "pdfinfo -box" reads it ("MediaBox", "TrimBox",
/// "BleedBox"): left, bottom, right, top in points; empty when missing.
inline QList<double> PdfPageBox(const QString &path, const QString &box)
{
    const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), path});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(box + u':')) {
            QList<double> values;
            for (const QString &number : line.section(u':', 1).simplified().split(u' '))
                values.append(number.toDouble());
            return values.size() == 4 ? values : QList<double>();
        }
    return {};
}
