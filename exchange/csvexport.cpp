/*
 * Turns items into RFC 4180 CSV text and writes it as one unit. Each row joins eleven fields; text
 * fields are first guarded against formula execution and then quoted where needed. write builds
 * the whole document in memory before committing it through QSaveFile.
 */
#include "exchange/csvexport.h"

#include "model/item.h"
#include "model/valueformat.h"

#include <QSaveFile>
#include <QStringList>

namespace CsvExport {

namespace {

// CRLF follows every row, including the header and the last item.
const QString lineEnd = QStringLiteral("\r\n");

// A spreadsheet runs a cell that starts like a formula; a leading
// apostrophe makes it text.
QString guarded(const QString &text)
{
    // Example: -5 becomes '-5 and =SUM(A1) becomes '=SUM(A1); the numeric columns built by row()
    // bypass this guard.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString field(const QString &text)
{
    static const QString needQuotes = QStringLiteral(",\"\r\n");
    for (const QChar c : text) {
        // Example: a"b,c becomes "a""b,c", with inner quotes doubled and the whole field wrapped.
        if (needQuotes.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

QString textField(const QString &text)
{
    // Guarding before quoting puts the apostrophe inside the quotes.
    return field(guarded(text));
}

// Plain decimals with a point and two places: no currency sign, no grouping.
QString money(double value)
{
    // Example: 1234.5 gives 1234.50, with no locale formatting.
    return QString::number(value, 'f', 2);
}

QString row(const Item *item)
{
    // Total Value is quantity times unit value computed in double; a null date gives an empty
    // field.
    const QStringList fields{textField(item->name()),
                             textField(item->manufacturer()),
                             textField(item->model()),
                             textField(item->serialNumber()),
                             textField(ValueFormat::categoryName(item)),
                             textField(ValueFormat::locationName(item)),
                             item->dateAcquired().toString(QStringLiteral("yyyy-MM-dd")),
                             QString::number(item->quantity()),
                             money(item->itemValue()),
                             money(double(item->quantity()) * item->itemValue()),
                             textField(item->imageLocation())};
    return fields.join(QLatin1Char(',')) + lineEnd;
}

} // namespace

QByteArray document(const QList<const Item *> &items)
{
    QString text = QStringLiteral("Name,Manufacturer,Model,Serial Number,Category,Location,Date "
                                  "Acquired,Quantity,Item Value,Total Value,Picture") +
                   lineEnd;
    for (const Item *item : items)
        text += row(item);
    // The byte-order mark tells spreadsheet programs the text is UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

bool write(const QString &path, const QList<const Item *> &items, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = document(items);
        // A short write or failed commit leaves any existing file at path untouched, because
        // QSaveFile discards its temporary copy when destroyed without commit.
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
    }
    // error may be null when the caller needs no reason.
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace CsvExport
