#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class Item;

// Items as a CSV file for spreadsheets and insurers: RFC 4180 (comma
// separated, CRLF line ends, a header row, quoted fields where needed) in
// UTF-8 with a byte-order mark, one row per item in the order given.
namespace CsvExport {

// The whole file's bytes.
QByteArray document(const QList<const Item *> &items);
// Writes the file whole or not at all; on failure, error holds the reason.
bool write(const QString &path, const QList<const Item *> &items, QString *error);

} // namespace CsvExport
