#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QTextDocument;

// What the pane, the item dialog's preview and the reports show for a picture
// file that is missing or cannot be read, instead of the toolkit's
// broken-image icon blown up to the picture's box.
namespace MissingPicture {

// A light frame with "Picture not found" and the file's name, drawn at size.
QImage image(const QString &path, const QSize &size);
// Gives document the stand-in at size as its resource for the <img> of path
// when that picture cannot be read (picture, the size the caller read from the
// file, is empty); a readable picture is left to the document. The HTML stays
// as it is.
void supply(QTextDocument *document, const QString &path, const QSize &picture, const QSize &size);

} // namespace MissingPicture
