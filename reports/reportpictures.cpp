#include "reports/reportpictures.h"

#include "model/item.h"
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
        if (!natural.isValid())
            continue;
        reader.setScaledSize(ValueFormat::fitImageSize(natural.width(), natural.height(),
                                                       reportPictureBox, reportPictureBox));
        const QImage picture = reader.read();
        // The document looks pictures up by the text of their src attribute.
        if (!picture.isNull())
            document->addResource(QTextDocument::ImageResource,
                                  QUrl(ValueFormat::imageSource(path)), picture);
    }
}
