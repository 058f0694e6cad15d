#include "reports/reportpictures.h"

#include "model/valueformat.h"

#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

QImage ReportPictureCache::picture(const QString &path)
{
    const auto known = m_pictures.constFind(path);
    if (known != m_pictures.constEnd())
        return *known;
    QImage picture;
    QImageReader reader(path);
    const QSize natural = reader.size();
    if (natural.isValid()) {
        reader.setScaledSize(ValueFormat::fitImageSize(natural.width(), natural.height(),
                                                       reportPictureBox, reportPictureBox));
        picture = reader.read();
    }
    m_pictures.insert(path, picture);
    return picture;
}

void addReportPictures(QTextDocument *document, const QStringList &paths,
                       ReportPictureCache *pictures)
{
    for (const QString &path : paths) {
        const QImage picture = pictures->picture(path);
        // The document looks pictures up by the text of their src attribute.
        if (!picture.isNull())
            document->addResource(QTextDocument::ImageResource,
                                  QUrl(ValueFormat::imageSource(path)), picture);
    }
}
