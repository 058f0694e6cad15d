#pragma once

#include "reports/reportpagination.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QString>

#include <functional>

class InventoryStore;
class QPrinter;
class QTextDocument;
class ReportDocumentBuilder;
class ReportPictureCache;
struct ReportContent;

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
    // The pages painted so far, across the segments of the report.
    class Pages
    {
    public:
        explicit Pages(QPrinter *printer);
        bool paint(const QTextDocument &document, const QList<ReportUnit> &units,
                   const ReportPage &page, const ReportPrintJob *job);
        bool finish();
        // Ends a print begun and removes its PDF file; always false.
        bool cancel();

    private:
        bool begin(const QFont &font);
        void paintNumber(double margin);

        QPrinter *m_printer;
        QPainter m_painter;
        QFont m_font;
        QFont m_smallFont;
        int m_number = 0;
        int m_from = 1;
        int m_to = 1;
    };

    bool printSegment(QPrinter *printer, const ReportContent &content, int *section, int *row,
                      bool *done, Pages *pages);
    QList<ReportUnit> units(const QTextDocument &document, const ReportDocumentBuilder &builder,
                            QList<QPair<int, int>> *origins) const;
    // Paints the slice of the document from top to bottom, which holds the
    // units first to last (or a part of one), with its top at y.
    void paintSlice(QPainter *painter, const QTextDocument &document,
                    const QList<ReportUnit> &units, int first, int last, double top, double bottom,
                    double y) const;
    bool report(int rowCount) const;

    InventoryStore *m_store;
    QString m_reportId;
    QDate m_reportDate;
    ReportPictureCache *m_pictures;
    Progress m_progress;
    double m_margin = 0;
    QString m_runningLine;
    int m_laidOut = 0;
    int m_painted = 0;
};
