#pragma once

#include <QString>

// What poppler's tools read from a PDF file.
namespace PdfPages {

int pageCount(const QString &path);
// The text of the whole file, or of one page (counted from 1), laid out as on paper.
QString text(const QString &path);
QString pageText(const QString &path, int page);
// The number of pictures drawn on one page.
int pageImageCount(const QString &path, int page);

} // namespace PdfPages
