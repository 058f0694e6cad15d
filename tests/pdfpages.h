#pragma once

#include <QString>

class QPrinter;

// Printing to a PDF file, and what poppler's tools read from it.
namespace PdfPages {

// Sets printer up to write the whole page to a PDF file at path; hands it back.
QPrinter *toFile(QPrinter *printer, const QString &path);

int pageCount(const QString &path);
// The text of the whole file, or of one page (counted from 1), laid out as on paper.
QString text(const QString &path);
QString pageText(const QString &path, int page);
// The number of pictures drawn on one page.
int pageImageCount(const QString &path, int page);

} // namespace PdfPages
