#pragma once

#include "model/category.h"
#include "model/item.h"
#include "model/location.h"

#include <QSet>

#include <memory>
#include <vector>

// Owns every record the store made or adopted, so that pointers held by the
// window and dialogs stay valid across reloads until they are let go.
class RecordKeeper
{
public:
    Category *newCategory();
    Location *newLocation();
    Item *newItem();

    // Takes over a record made elsewhere; a record already owned stays as it is.
    Category *adopt(Category *category);
    Location *adopt(Location *location);
    Item *adopt(Item *item);

    // Frees every record that keep does not name.
    void keepOnly(const QSet<const void *> &keep);

private:
    std::vector<std::unique_ptr<Category>> m_categories;
    std::vector<std::unique_ptr<Location>> m_locations;
    std::vector<std::unique_ptr<Item>> m_items;
};
