/*
 * Walks the document's blocks, and the fragments within each, in order, and returns the first
 * character format that is an image format.
 */
#include "tests/shownimage.h"

#include <QTextBlock>
#include <QTextDocument>

namespace ShownImage {

QTextImageFormat firstIn(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                return format.toImageFormat();
        }
    }
    return QTextImageFormat();
}

} // namespace ShownImage
