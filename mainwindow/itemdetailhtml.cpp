/*
 * Builds the item detail pane as HTML. An outer one-row table has a left cell that holds a nested
 * table of label and value rows, and a right cell that holds the picture. The three-argument form
 * reads the picture's size with ValueFormat::pictureSize and passes it on to the four-argument
 * form. That form fits the size into the box through the store.
 */
#include "mainwindow/itemdetailhtml.h"

#include "model/item.h"
#include "model/valueformat.h"
#include "storage/inventorystore.h"

namespace {

// HTML font size 4, used for both labels and values.
const QString fontSize = QStringLiteral("4");

// The label goes in bold in the first cell and the value in the second; grey picks the row's
// background colour.
QString dataRow(bool grey, const QString &label, const QString &value)
{
    const QString opening = grey ? QStringLiteral("<tr bgcolor='lightgrey'><td><font size='")
                                 : QStringLiteral("<tr bgcolor='white'><td><font size='");
    return opening + fontSize + QStringLiteral("'><b>") + label +
           QStringLiteral("</b></font></td><td><font size='") + fontSize + QStringLiteral("'>") +
           value + QStringLiteral("</font></td></tr>");
}

QString pictureCell(InventoryStore *store, const QString &path, const QSize &picture,
                    const QSize &box)
{
    // An empty path gives the no-image cell, and fitImageSize is not called.
    if (path.isEmpty())
        return QStringLiteral(
            "<td bgcolor='white' align='center' valign='center'><br><br><b>No image.</b></td>");
    // fitImageSize takes the picture's size and the box's size and returns the size to draw; the
    // width and height attributes make the browser scale the image to it.
    const QSize shown =
        store->fitImageSize(picture.width(), picture.height(), box.width(), box.height());
    return QStringLiteral("<td bgcolor='white' align='right'><img src='") +
           ValueFormat::imageSource(path) + QStringLiteral("' width='") +
           QString::number(shown.width()) + QStringLiteral("' height='") +
           QString::number(shown.height()) + QStringLiteral("'></td>");
}

} // namespace

QString itemDetailHtml(InventoryStore *store, const Item *item, const QSize &pictureBox)
{
    return itemDetailHtml(store, item, pictureBox, ValueFormat::pictureSize(item->imageLocation()));
}

QString itemDetailHtml(InventoryStore *store, const Item *item, const QSize &pictureBox,
                       const QSize &pictureSize)
{
    QString html = QStringLiteral(
        "<html><body><center><table width='100%' border='1' cellspacing='0' cellpadding='2' "
        "bgcolor='black'><tr><td bgcolor='white'><table width='100%' cellpadding='2' "
        "cellspacing='0'>");
    // Rows alternate grey and white by hand, starting grey with the name, so inserting a row means
    // flipping the flags of the rows below.
    html += dataRow(true, QStringLiteral("Item Name:"), item->name());
    html += dataRow(false, QStringLiteral("Manufacturer:"), item->manufacturer());
    html += dataRow(true, QStringLiteral("Model:"), item->model());
    html += dataRow(false, QStringLiteral("Category:"), ValueFormat::categoryName(item));
    html += dataRow(true, QStringLiteral("Location:"), ValueFormat::locationName(item));
    html += dataRow(false, QStringLiteral("Serial Number:"), item->serialNumber());
    html += dataRow(true, QStringLiteral("Date Acquired:"),
                    ValueFormat::dateText(item->dateAcquired()));
    html += dataRow(false, QStringLiteral("Quantity:"), QString::number(item->quantity()));
    html += dataRow(true, QStringLiteral("Item Value:"), store->moneyText(item->itemValue()));
    // Closes the left cell; the picture cell follows in the same row of the outer table.
    html += QStringLiteral("</table></td>");
    // The picture's own size comes before the box here, the reverse of this function's parameter
    // order.
    html += pictureCell(store, item->imageLocation(), pictureSize, pictureBox);
    html += QStringLiteral("</tr></table></center></body></html>");
    return html;
}
