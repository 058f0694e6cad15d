#include "model/valueformat.h"

#include "model/category.h"
#include "model/item.h"
#include "model/location.h"

#include <QImageReader>
#include <QLocale>
#include <QUrl>

namespace ValueFormat {

namespace {

QString formatted(const QString &format, double value)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return format.arg(value, 0, 'f', 2, QLatin1Char(' '));
}

} // namespace

QString moneyText(double value)
{
    return formatted(QStringLiteral("$%L1"), value);
}

QString numberText(double value)
{
    return formatted(QStringLiteral("%L1"), value);
}

QSize fitImageSize(int width, int height, int boxWidth, int boxHeight)
{
    if (width <= 0 || height <= 0)
        return QSize(boxWidth, boxHeight);
    const qint64 w = qint64(boxHeight) * width / height;
    if (w <= boxWidth)
        return QSize(int(w), boxHeight);
    return QSize(boxWidth, int(qint64(boxWidth) * height / width));
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString categoryName(const Item *item)
{
    return item->category() ? item->category()->name() : QString();
}

QString locationName(const Item *item)
{
    return item->location() ? item->location()->name() : QString();
}

QSize pictureSize(const QString &path)
{
    // An item without a picture has no file to read (Qt would warn of it).
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid())
        return size;
    return reader.read().size();
}

QString imageSource(const QString &path)
{
    // Qt's rich text cuts a single-quoted attribute at an apostrophe (even an
    // entity) and reads # ? % as URL syntax; such paths go percent-encoded.
    static const QString special = QStringLiteral("'\"&#?%");
    for (const QChar c : path) {
        if (special.contains(c))
            return QString::fromLatin1(QUrl::toPercentEncoding(path, "/\\: "));
    }
    return path;
}

} // namespace ValueFormat
