#pragma once

#include <QString>

// Inventories of a given size with realistic texts, written straight with SQL.
namespace BenchInventory {

struct Shape
{
    int items = 10000;
    int categories = 50;
    int locations = 50;
    // Items of category 1, so that deleting or moving it touches this many.
    int itemsInFirstCategory = 1000;
    int pictures = 0;
};

// Writes an inventory of the current format; pictures go into pictureDir.
void writeInventory(const QString &path, const Shape &shape, const QString &pictureDir);
// Writes a file of the old 1.2 format.
void writeOldInventory(const QString &path, int items, int categories);

} // namespace BenchInventory
