#pragma once

#include <QMap>
#include <QString>

class Category;
class Item;
class Location;
class RecordKeeper;

// Reads the live rows of the open file into new records, in id order. The
// maps are filled only when every read succeeded.
class InventoryReader
{
public:
    explicit InventoryReader(RecordKeeper *records);

    bool read();
    QString errorText() const { return m_errorText; }

    QMap<int, Category *> categories;
    QMap<int, Location *> locations;
    QMap<int, Item *> items;

private:
    RecordKeeper *m_records;
    QString m_errorText;
};
