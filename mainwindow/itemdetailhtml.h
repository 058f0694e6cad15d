#pragma once

#include <QSize>
#include <QString>

class InventoryStore;
class Item;

// The detail pane's HTML for an item: its fields on the left, its picture
// fitted into pictureBox (or "No image.") on the right.
QString itemDetailHtml(InventoryStore *store, const Item *item, const QSize &pictureBox);
// The same for a caller that has read the picture's size already.
QString itemDetailHtml(InventoryStore *store, const Item *item, const QSize &pictureBox,
                       const QSize &pictureSize);
