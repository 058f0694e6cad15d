/*
 * Points a QPrinter at a PDF file, then reads that file back through the pdfinfo, pdftotext and
 * pdfimages command-line tools. Each tool runs as a child process, and its standard output is
 * parsed. Every reader goes through run, and the readers limited to one page share pageRange for
 * their page arguments.
 */
#include "pdfpages.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace PdfPages {

namespace {

// Waits up to 60 seconds for the program and returns whatever it wrote to standard output by then,
// decoded as UTF-8. Standard error is never read.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pageRange(int page)
{
    // The first and last page are both set to page, so the tool looks at that page alone. For page
    // 3 this gives -f 3 -l 3.
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page)};
}

} // namespace

QPrinter *toFile(QPrinter *printer, const QString &path)
{
    printer->setFullPage(true);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

int pageCount(const QString &path)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    // Matches the line pdfinfo prints as "Pages: N". If the tool fails or prints no such line, the
    // empty capture converts to 0.
    return pages.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).toInt();
}

QString text(const QString &path)
{
    // The trailing "-" makes pdftotext write to standard output, which run collects, instead of to
    // a file.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString pageText(const QString &path, int page)
{
    return run(QStringLiteral("pdftotext"), QStringList{QStringLiteral("-layout")} +
                                                pageRange(page) +
                                                QStringList{path, QStringLiteral("-")});
}

int pageImageCount(const QString &path, int page)
{
    // A header of two lines, then one line per picture.
    const QStringList lines =
        run(QStringLiteral("pdfimages"),
            QStringList{QStringLiteral("-list")} + pageRange(page) + QStringList{path})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Clamped so that empty output, as when the tool cannot run, counts as no pictures rather than
    // a negative number.
    return std::max(0, int(lines.size()) - 2);
}

} // namespace PdfPages
