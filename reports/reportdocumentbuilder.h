#pragma once

#include "reports/reportsections.h"

#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <memory>

class QTextCursor;
class QTextDocument;
class QTextFrame;
class ReportPictureCache;
class ReportTextWidths;

// Writes a report into a text document, a number of rows at a time, so that
// what has arrived can be shown while the rest follows. The rows of item
// tables and the items' blocks are paragraphs whose columns stand at tab
// stops: the document lays a paragraph out many times faster than a table
// row, whose every cell it lays out twice. A row with a text too wide for its
// column, or one the report's HTML would read otherwise, is written as a
// table row with the same column widths, which wraps its texts. Summaries
// stay tables.
class ReportDocumentBuilder
{
public:
    // Where a section, or a run of an item table's rows, stands in the document.
    struct Part
    {
        // A table: a summary, an item's block or item rows written as a table;
        // null for a paragraph.
        QTextFrame *table = nullptr;
        // Where the paragraph or table starts.
        int position = -1;
        int section = 0;
        // For an item table: the first row the part holds, or for its column
        // titles the row they stand above.
        int row = 0;
        bool isHeader = false;
    };

    // The content stays the caller's and must outlive the builder.
    ReportDocumentBuilder(QTextDocument *document, const ReportContent &content,
                          ReportPictureCache *pictures);
    ~ReportDocumentBuilder();

    // Starts the document at a row of the report instead of its beginning; an
    // item table begun in the middle gets its column titles first.
    void startAt(int section, int row);
    // Appends about this many more rows (an item's block or a summary counts
    // as its rows).
    void append(int rows);
    bool atEnd() const;
    int rowsAppended() const { return m_rowsAppended; }
    int rowCount() const { return m_rowCount; }
    // The count of rows of the report before this one.
    int rowIndex(int section, int row) const;

    const ReportContent &content() const { return m_content; }
    const QList<Part> &parts() const { return m_parts; }

private:
    // Where the columns of a table or of the items' blocks stand, in pixels
    // of the document's device.
    struct Columns
    {
        QList<double> widths;
        // The widths for a table's cells, in screen pixels.
        QList<int> htmlWidths;
        QTextBlockFormat format;
        // The LightGrey and White rows of an item table.
        QTextBlockFormat stripes[2];
    };
    // Which texts of a row are bold: the column titles, or the labels of an
    // item's block (every other column, from the first).
    enum class Bold
    {
        None,
        Labels,
        All
    };

    const Columns &columns(const ReportSection &section);
    bool fits(const QStringList &texts, const Columns &columns, Bold bold);
    void appendItemRows(QTextCursor *cursor, const ReportSection &section, int rows);
    void appendItemBlock(QTextCursor *cursor, const ReportSection &section);
    void appendParagraph(QTextCursor *cursor, const QTextBlockFormat &format, const QString &text);
    void appendRow(QTextCursor *cursor, const QStringList &texts, const QTextCharFormat &even,
                   const QTextCharFormat &odd);
    void appendTable(QTextCursor *cursor, const QString &rows, int row, bool isHeader);
    void endParagraph(QTextCursor *cursor, const Part &part);

    QTextDocument *m_document;
    const ReportContent &m_content;
    ReportPictureCache *m_pictures;
    std::unique_ptr<ReportTextWidths> m_widths;
    std::unique_ptr<ReportTextWidths> m_boldWidths;
    QHash<int, Columns> m_columns;
    QTextCharFormat m_plain;
    QTextCharFormat m_bold;
    QTextCharFormat m_title;
    QTextBlockFormat m_separator;
    QList<Part> m_parts;
    // The parts of this append that are tables.
    QList<int> m_tablesDue;
    int m_section = 0;
    int m_row = 0;
    int m_rowsAppended = 0;
    int m_rowCount = 0;
    bool m_headerDue = false;
};
