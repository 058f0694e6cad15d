#include "model/missingpicture.h"

#include "model/valueformat.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

namespace MissingPicture {

QImage image(const QString &path, const QSize &size)
{
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0xb4, 0xb4, 0xb4), 2));
    painter.drawRect(picture.rect().adjusted(1, 1, -1, -1));

    // Text in proportion to the box, within what still reads well.
    const QRect inside = picture.rect().adjusted(8, 8, -8, -8);
    QFont font = painter.font();
    font.setPixelSize(qBound(8, qMin(picture.width(), picture.height()) / 14, 18));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    const int lineHeight = QFontMetrics(font).height();
    const QRect upper(inside.left(), inside.center().y() - lineHeight, inside.width(), lineHeight);
    painter.drawText(upper, Qt::AlignCenter, QStringLiteral("Picture not found"));

    font.setBold(false);
    painter.setFont(font);
    const QString name =
        QFontMetrics(font).elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, inside.width());
    const QRect lower(inside.left(), upper.bottom() + 1, inside.width(), lineHeight);
    painter.drawText(lower, Qt::AlignCenter, name);
    return picture;
}

void supply(QTextDocument *document, const QString &path, const QSize &picture, const QSize &size)
{
    if (path.isEmpty())
        return;
    // The document looks pictures up by the text of their src attribute; an
    // empty resource lets it load a picture that has become readable again.
    const QUrl source(ValueFormat::imageSource(path));
    if (!picture.isEmpty())
        document->addResource(QTextDocument::ImageResource, source, QVariant());
    else
        document->addResource(QTextDocument::ImageResource, source, image(path, size));
}

} // namespace MissingPicture
