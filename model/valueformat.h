#pragma once

#include <QDate>
#include <QSize>
#include <QString>

// Money and picture helpers shared by the trees, the detail pane, the item
// dialog and the reports.
class Item;

namespace ValueFormat {

// "$1,234.50": makes English (United States) the application's default locale.
QString moneyText(double value);
// "1,234.50": the same without the dollar sign.
QString numberText(double value);
// The largest size with the picture's aspect ratio inside the box. A picture
// without a size (one that failed to load) gets the whole box.
QSize fitImageSize(int width, int height, int boxWidth, int boxHeight);
// "01/05/2024"; an invalid date gives an empty text.
QString dateText(const QDate &date);
// The name of the item's category or location; empty when the link is broken.
QString categoryName(const Item *item);
QString locationName(const Item *item);
// The pixel size of a picture, read from the file's header where the format
// allows it (a huge photo is not decoded for it); empty when it cannot be read.
QSize pictureSize(const QString &path);
// The text to put into an <img src='...'> attribute for a picture path.
QString imageSource(const QString &path);

} // namespace ValueFormat
