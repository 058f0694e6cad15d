#include "reports/reportpictures.h"

#include "model/item.h"
#include "model/missingpicture.h"
#include "model/valueformat.h"
#include "storage/inventorystore.h"

#include <QImage>
#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

void addReportPictures(QTextDocument *document, InventoryStore *store)
{
    for (const Item *item : std::as_const(store->items)) {
        const QString path = item->imageLocation();
        if (path.isEmpty())
            continue;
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
        // The document looks pictures up by the text of their src attribute.
        document->addResource(QTextDocument::ImageResource, QUrl(ValueFormat::imageSource(path)),
                              picture);
    }
}
