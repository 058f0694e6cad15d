#include "reports/reportpictures.h"

#include "model/missingpicture.h"
#include "model/valueformat.h"

#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

QImage ReportPictureCache::picture(const QString &path)
{
    const auto known = m_pictures.constFind(path);
    if (known != m_pictures.constEnd())
        return *known;
    QImageReader reader(path);
    const QSize natural = reader.size();
    const QSize shown = ValueFormat::fitImageSize(natural.width(), natural.height(),
                                                  reportPictureBox, reportPictureBox);
    // A format that does not tell its size up front is read as it is.
    if (natural.isValid())
        reader.setScaledSize(shown);
    QImage picture = reader.read();
    if (picture.isNull())
        picture = MissingPicture::image(path, shown);
    m_pictures.insert(path, picture);
    return picture;
}

void addReportPictures(QTextDocument *document, const QStringList &paths,
                       ReportPictureCache *pictures)
{
    for (const QString &path : paths) {
        const QImage picture = pictures->picture(path);
        // The document looks pictures up by the text of their src attribute.
        document->addResource(QTextDocument::ImageResource, QUrl(ValueFormat::imageSource(path)),
                              picture);
    }
}
