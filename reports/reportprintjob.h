#pragma once

#include "reports/reportpagination.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class InventoryStore;
class QPainter;
class QPrinter;
class QTextDocument;
class ReportDocumentBuilder;
class ReportPictureCache;

// Prints one report: lays it out at the printer's page width, cuts it into
// pages between rows and paints the pages with their numbers. The column
// titles repeat on every page that continues a table; a group's summary stays
// on one page with its column titles and first row, and an item's block with
// its picture is never cut, unless one is taller than a page. Every page after
// the first carries the report's title and date at the top.
class ReportPrintJob
{
public:
    // Told the work done and the work in all after each step; returning false
    // cancels the job.
    using Progress = std::function<bool(int done, int total)>;

    ReportPrintJob(InventoryStore *store, const QString &reportId, const QDate &reportDate,
                   ReportPictureCache *pictures);

    void setProgress(const Progress &progress) { m_progress = progress; }
    // False when cancelled or when the printer could not start: then nothing
    // is left claimed as printed (a PDF file begun is removed).
    bool print(QPrinter *printer);

private:
    QList<ReportUnit> units(const QTextDocument &document,
                            const ReportDocumentBuilder &builder) const;
    bool paintPages(QPrinter *printer, const QTextDocument &document,
                    const QList<ReportUnit> &units, const QList<ReportPage> &pages, int doneBefore,
                    int total) const;
    void paintSlice(QPainter *painter, const QTextDocument &document, double top, double bottom,
                    double y) const;
    bool report(int done, int total) const;

    InventoryStore *m_store;
    QString m_reportId;
    QDate m_reportDate;
    ReportPictureCache *m_pictures;
    Progress m_progress;
    double m_margin = 0;
    QString m_runningLine;
};
