#include "reports/reportdocumentbuilder.h"

#include "model/valueformat.h"
#include "reports/reportpictures.h"
#include "reports/reporttextwidths.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QLatin1String>
#include <QPaintDevice>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

const QLatin1String tableOpening("<table width='100%' cellspacing='0' cellpadding='2'>");
const QLatin1String tableClosing("</table>");
// A very long text in one cell should not squeeze the other columns away.
constexpr double widestColumn = 300;
// The space between a column's edge and its text, as the tables' cell padding.
constexpr double padding = 2;
// A tab stop aligned on a character that no text holds acts as a left tab,
// without the toolkit measuring the rest of the paragraph at every tab.
const QChar noDelimiter(0xFFFF);

int sectionRows(const ReportSection &section)
{
    switch (section.kind) {
    case ReportSection::Kind::ItemTable:
        return std::max(1, int(section.cells.size()));
    case ReportSection::Kind::ItemBlock:
        return int(section.cells.size() + section.picturePaths.size());
    default:
        return int(section.rows.size());
    }
}

// How many device pixels the document's tab stops and table widths, given in
// screen pixels, stand for.
double deviceScale(const QTextDocument *document)
{
    const QPaintDevice *device = document->documentLayout()->paintDevice();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!device || !screen || screen->logicalDotsPerInchY() <= 0)
        return 1.0;
    return device->logicalDpiY() / screen->logicalDotsPerInchY();
}

// True when the report's HTML reads the text just as it stands: no markup,
// no entity and no white space for it to collapse. Only such texts are
// written as they stand; the others go through the HTML.
bool readsAsHtml(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        const ushort code = character.unicode();
        if (code == ' ') {
            if (i == 0 || i + 1 == text.size() || text.at(i - 1) == QLatin1Char(' '))
                return false;
            continue;
        }
        // An ampersand starts an entity only where a semicolon follows.
        if (code == '&' && text.indexOf(QLatin1Char(';'), i) >= 0)
            return false;
        if (code < ' ' || code == '<' || code == noDelimiter.unicode() ||
            code == QChar::ObjectReplacementCharacter || (code >= 0xfdd0 && code <= 0xfdef) ||
            (character.isSpace() && code != QChar::Nbsp))
            return false;
    }
    return true;
}

// The longest word of a text: the least width its column can have.
double longestWord(const QString &text, const ReportTextWidths &widths)
{
    double widest = 0;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words)
        widest = std::max(widest, widths.width(word));
    return widest;
}

// Each column's width in device pixels, filling room, shared out as the
// document's own table layout would: every column gets its longest word, and
// what is left goes to the columns that would wrap their texts. Texts are
// measured bold, as the titles are.
QList<double> columnWidths(const QStringList &titles, const QStringList &widestTexts,
                           const ReportTextWidths &bold, double room)
{
    QList<double> least;
    QList<double> most;
    for (qsizetype column = 0; column < widestTexts.size(); ++column) {
        const double full =
            std::max(bold.width(widestTexts.at(column)), bold.width(titles.value(column)));
        const double word = std::max(longestWord(widestTexts.at(column), bold),
                                     longestWord(titles.value(column), bold));
        most << std::min(full, widestColumn) + 4 * padding;
        least << std::min(word, widestColumn) + 4 * padding;
    }
    const double sumMost = std::accumulate(most.cbegin(), most.cend(), 0.0);
    const double sumLeast = std::accumulate(least.cbegin(), least.cend(), 0.0);
    if (room <= 0)
        room = sumMost;
    QList<double> widths;
    for (qsizetype column = 0; column < most.size(); ++column) {
        if (sumMost <= room || sumMost <= sumLeast)
            widths << most.at(column);
        else if (sumLeast < room)
            widths << least.at(column) + (room - sumLeast) * (most.at(column) - least.at(column)) /
                                             (sumMost - sumLeast);
        else
            widths << least.at(column);
    }
    const double total = std::accumulate(widths.cbegin(), widths.cend(), 0.0);
    for (double &width : widths)
        width = total > 0 ? width * room / total : room / double(widths.size());
    return widths;
}

} // namespace

ReportDocumentBuilder::ReportDocumentBuilder(QTextDocument *document, const ReportContent &content,
                                             ReportPictureCache *pictures)
    : m_document(document), m_content(content), m_pictures(pictures)
{
    for (const ReportSection &section : std::as_const(m_content.sections))
        m_rowCount += sectionRows(section);
    m_document->setUndoRedoEnabled(false);
    QPaintDevice *device = m_document->documentLayout()->paintDevice();
    QFont font = m_document->defaultFont();
    m_widths = std::make_unique<ReportTextWidths>(font, device);
    font.setBold(true);
    m_boldWidths = std::make_unique<ReportTextWidths>(font, device);
    m_bold.setFontWeight(QFont::Bold);
    m_title = m_bold;
    m_title.setFontUnderline(true);
    m_separator.setBackground(QColor(QStringLiteral("LightGrey")));
}

ReportDocumentBuilder::~ReportDocumentBuilder() = default;

void ReportDocumentBuilder::startAt(int section, int row)
{
    m_section = section;
    m_row = row;
    m_headerDue = row > 0;
    m_rowsAppended = rowIndex(section, row);
}

int ReportDocumentBuilder::rowIndex(int section, int row) const
{
    int index = row;
    for (int before = 0; before < section; ++before)
        index += sectionRows(m_content.sections.at(before));
    return index;
}

bool ReportDocumentBuilder::atEnd() const
{
    return m_section >= m_content.sections.size();
}

const ReportDocumentBuilder::Columns &ReportDocumentBuilder::columns(const ReportSection &section)
{
    // Every item's block of a report shares one set of columns.
    const bool block = section.kind == ReportSection::Kind::ItemBlock;
    const int key = block ? -1 : m_section;
    const auto known = m_columns.constFind(key);
    if (known != m_columns.constEnd())
        return *known;
    QStringList titles = section.titles;
    const QStringList &widest = block ? m_content.blockWidestTexts : section.widestTexts;
    if (block) {
        // The label columns are as wide as their widest label.
        titles = QStringList(widest.size());
        for (const QStringList &cells : section.cells) {
            for (int column : {0, 2}) {
                if (m_boldWidths->width(cells.value(column)) >
                    m_boldWidths->width(titles.at(column)))
                    titles[column] = cells.value(column);
            }
        }
    }
    const double room = m_document->textWidth() > 0
                            ? m_document->textWidth() - 2 * m_document->documentMargin()
                            : 0;
    Columns columns;
    columns.widths = columnWidths(titles, widest, *m_boldWidths, room);
    const double scale = deviceScale(m_document);
    // Column edges on whole pixels, so that a table row with these widths
    // puts each text exactly where a paragraph's tab stop does. Tab stops
    // count from the paragraph's left margin, which stands for the padding.
    QList<QTextOption::Tab> tabs;
    double edge = 0;
    int left = 0;
    for (qsizetype column = 0; column < columns.widths.size(); ++column) {
        if (column > 0)
            tabs << QTextOption::Tab(left, QTextOption::DelimiterTab, noDelimiter);
        edge += columns.widths.at(column) / scale;
        const int right = std::max(left + 1, int(edge));
        columns.htmlWidths << right - left;
        left = right;
    }
    columns.format.setLeftMargin(padding);
    columns.format.setTabPositions(tabs);
    columns.stripes[0] = columns.format;
    columns.stripes[0].setBackground(QColor(QStringLiteral("LightGrey")));
    columns.stripes[1] = columns.format;
    columns.stripes[1].setBackground(QColor(QStringLiteral("White")));
    return *m_columns.insert(key, columns);
}

bool ReportDocumentBuilder::fits(const QStringList &texts, const Columns &columns, Bold bold)
{
    if (texts.size() > columns.widths.size())
        return false;
    for (qsizetype column = 0; column < texts.size(); ++column) {
        const QString &text = texts.at(column);
        if (text.isEmpty())
            continue;
        if (!readsAsHtml(text))
            return false;
        const bool isBold = bold == Bold::All || (bold == Bold::Labels && column % 2 == 0);
        ReportTextWidths *widths = isBold ? m_boldWidths.get() : m_widths.get();
        if (!widths->fits(text, columns.widths.at(column) - 2 * padding - 1))
            return false;
    }
    return true;
}

void ReportDocumentBuilder::appendRow(QTextCursor *cursor, const QStringList &texts,
                                      const QTextCharFormat &even, const QTextCharFormat &odd)
{
    qsizetype last = texts.size() - 1;
    while (last > 0 && texts.at(last).isEmpty())
        --last;
    if (even == m_plain && odd == m_plain) {
        cursor->insertText(texts.mid(0, last + 1).join(QLatin1Char('\t')), m_plain);
        return;
    }
    for (qsizetype column = 0; column <= last; ++column) {
        if (column > 0)
            cursor->insertText(QStringLiteral("\t"), m_plain);
        if (!texts.at(column).isEmpty())
            cursor->insertText(texts.at(column), column % 2 == 0 ? even : odd);
    }
}

void ReportDocumentBuilder::endParagraph(QTextCursor *cursor, const Part &part)
{
    m_parts.append(part);
    cursor->insertBlock(QTextBlockFormat(), m_plain);
}

void ReportDocumentBuilder::appendParagraph(QTextCursor *cursor, const QTextBlockFormat &format,
                                            const QString &text)
{
    const Part part{nullptr, cursor->position(), m_section, 0, false};
    cursor->setBlockFormat(format);
    if (!text.isEmpty())
        cursor->insertText(text, m_plain);
    endParagraph(cursor, part);
}

void ReportDocumentBuilder::appendTable(QTextCursor *cursor, const QString &rows, int row,
                                        bool isHeader)
{
    // The table is found once the edit ends: within it, the document does not
    // tell which table a position is in yet.
    m_tablesDue << int(m_parts.size());
    m_parts.append({nullptr, cursor->position(), m_section, row, isHeader});
    cursor->insertHtml(tableOpening + rows + tableClosing);
    cursor->movePosition(QTextCursor::End);
}

void ReportDocumentBuilder::appendItemRows(QTextCursor *cursor, const ReportSection &section,
                                           int rows)
{
    const int count = std::min(rows, int(section.cells.size()) - m_row);
    const Columns &layout = columns(section);
    if (m_row == 0 || m_headerDue) {
        m_headerDue = false;
        if (fits(section.titles, layout, Bold::All)) {
            const Part header{nullptr, cursor->position(), m_section, m_row, true};
            cursor->setBlockFormat(layout.format);
            appendRow(cursor, section.titles, m_title, m_title);
            endParagraph(cursor, header);
        } else {
            appendTable(cursor, section.headerRow(layout.htmlWidths), m_row, true);
        }
    }
    // Rows that cannot be paragraphs go, a run at a time, into a table whose
    // first row carries the column widths.
    QString tableRows;
    int tableFirst = 0;
    for (int row = m_row; row <= m_row + count; ++row) {
        const bool plain = row < m_row + count && fits(section.cells.at(row), layout, Bold::None);
        if (!tableRows.isEmpty() && (plain || row == m_row + count)) {
            appendTable(cursor, tableRows, tableFirst, false);
            tableRows.clear();
        }
        if (row == m_row + count)
            break;
        if (plain) {
            const Part part{nullptr, cursor->position(), m_section, row, false};
            cursor->setBlockFormat(layout.stripes[row % 2]);
            appendRow(cursor, section.cells.at(row), m_plain, m_plain);
            endParagraph(cursor, part);
            continue;
        }
        if (tableRows.isEmpty())
            tableFirst = row;
        tableRows += section.itemRow(row, tableRows.isEmpty() ? layout.htmlWidths : QList<int>());
    }
    m_row += count;
    m_rowsAppended += std::max(count, 1);
    if (m_row >= section.cells.size()) {
        ++m_section;
        m_row = 0;
    }
}

void ReportDocumentBuilder::appendItemBlock(QTextCursor *cursor, const ReportSection &section)
{
    addReportPictures(m_document, section.picturePaths, m_pictures);
    const Columns &layout = columns(section);
    bool plain = true;
    for (const QStringList &cells : section.cells)
        plain = plain && fits(cells, layout, Bold::Labels);
    if (!plain) {
        appendTable(cursor, section.blockRows(), 0, false);
        return;
    }
    // One paragraph of lines: the block and its picture are laid out, and
    // kept on a printed page, as one.
    const Part part{nullptr, cursor->position(), m_section, 0, false};
    cursor->setBlockFormat(layout.format);
    for (qsizetype line = 0; line < section.cells.size(); ++line) {
        if (line > 0)
            cursor->insertText(QString(QChar::LineSeparator), m_plain);
        appendRow(cursor, section.cells.at(line), m_bold, m_plain);
    }
    for (const QString &path : section.picturePaths) {
        cursor->insertText(QString(QChar::LineSeparator), m_plain);
        QTextImageFormat picture;
        picture.setName(ValueFormat::imageSource(path));
        picture.setWidth(section.pictureSize.width());
        picture.setHeight(section.pictureSize.height());
        cursor->insertImage(picture);
    }
    endParagraph(cursor, part);
}

void ReportDocumentBuilder::append(int rows)
{
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const int wanted = m_rowsAppended + std::max(rows, 1);
    while (!atEnd() && m_rowsAppended < wanted) {
        const ReportSection &section = m_content.sections.at(m_section);
        switch (section.kind) {
        case ReportSection::Kind::ItemTable:
            appendItemRows(&cursor, section, wanted - m_rowsAppended);
            continue;
        case ReportSection::Kind::ItemBlock:
            appendItemBlock(&cursor, section);
            break;
        case ReportSection::Kind::Separator:
            // The document hides an empty paragraph beside a table: a space
            // keeps the grey bar.
            appendParagraph(&cursor, m_separator, QStringLiteral(" "));
            break;
        case ReportSection::Kind::GroupEnd:
            appendParagraph(&cursor, QTextBlockFormat(), QString(2, QChar::LineSeparator));
            break;
        case ReportSection::Kind::Summary:
        case ReportSection::Kind::GroupSummary:
            appendTable(&cursor, section.rows.join(QString()), 0, false);
            break;
        }
        m_rowsAppended += sectionRows(section);
        ++m_section;
    }
    cursor.endEditBlock();
    for (int index : std::as_const(m_tablesDue)) {
        Part &part = m_parts[index];
        QTextCursor inside(m_document);
        inside.setPosition(part.position + 1);
        part.table = inside.currentTable();
    }
    m_tablesDue.clear();
}
