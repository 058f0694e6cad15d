#pragma once

#include "reports/reportsections.h"

#include <QList>

class QTextDocument;
class QTextFrame;
class ReportPictureCache;

// Writes a report into a text document as a run of top-level tables, a number
// of rows at a time. A document lays out and paints its top-level tables one
// by one, so what has arrived can be shown while the rest follows; one outer
// table holding the whole report, as its HTML has it, must be laid out whole
// first. Long item tables are cut into consecutive tables with the same
// column widths, so their columns stay in line.
class ReportDocumentBuilder
{
public:
    // Where a section, or a part of an item table, stands in the document.
    struct Part
    {
        // The item table's part or the nested table of the section; for an
        // outer row, the table whose row outerRow it is.
        QTextFrame *frame = nullptr;
        int section = 0;
        // For a part of an item table: the first row it holds (the column
        // titles stand above that row in the table's first part).
        int firstRow = 0;
        bool hasHeader = false;
        int outerRow = -1;
    };

    ReportDocumentBuilder(QTextDocument *document, ReportContent content,
                          ReportPictureCache *pictures);

    // Starts the document at a row of the report instead of its beginning; an
    // item table begun in the middle gets its column titles first.
    void startAt(int section, int row);
    // Appends about this many more rows (whole nested tables of the report
    // count as their rows).
    void append(int rows);
    bool atEnd() const;
    int rowsAppended() const { return m_rowsAppended; }
    int rowCount() const { return m_rowCount; }
    // The count of rows of the report before this one.
    int rowIndex(int section, int row) const;

    const ReportContent &content() const { return m_content; }
    const QList<Part> &parts() const { return m_parts; }

private:
    void appendItemRows(const ReportSection &section, int rows, QString *html, QList<Part> *parts);

    QTextDocument *m_document;
    ReportContent m_content;
    ReportPictureCache *m_pictures;
    QList<Part> m_parts;
    int m_section = 0;
    int m_row = 0;
    int m_rowsAppended = 0;
    int m_rowCount = 0;
    bool m_headerDue = false;
};
