#pragma once

#include <QTextImageFormat>

class QTextDocument;

namespace ShownImage {

// The format of the first picture in the document; an empty format (no
// name) when it shows none.
QTextImageFormat firstIn(const QTextDocument *document);

} // namespace ShownImage
