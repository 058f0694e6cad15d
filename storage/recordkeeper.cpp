/*
 * Keeps records alive by holding one vector of unique_ptr per record type. New and adopted records
 * are appended to their vector, and keepOnly erases each owner whose raw pointer is not in the
 * keep set, which destroys that record. A pointer handed out stays valid until a keepOnly call
 * leaves it out.
 */
#include "storage/recordkeeper.h"

#include <algorithm>

namespace {

template <typename Record> Record *make(std::vector<std::unique_ptr<Record>> &owned)
{
    owned.push_back(std::make_unique<Record>());
    return owned.back().get();
}

// Scans from the back, so a record adopted soon after it was made is reached first. A pointer that
// is already owned is returned without a second owner, which would free it twice.
template <typename Record>
Record *adoptInto(std::vector<std::unique_ptr<Record>> &owned, Record *record)
{
    if (!record)
        return nullptr;
    const bool known =
        std::any_of(owned.rbegin(), owned.rend(), [record](const std::unique_ptr<Record> &owner) {
            return owner.get() == record;
        });
    if (!known)
        owned.emplace_back(record);
    return record;
}

template <typename Record>
void keepAlive(std::vector<std::unique_ptr<Record>> &owned, const QSet<const void *> &keep)
{
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [&keep](const std::unique_ptr<Record> &record) {
                                   return !keep.contains(record.get());
                               }),
                owned.end());
}

} // namespace

Category *RecordKeeper::newCategory()
{
    return make(m_categories);
}

Location *RecordKeeper::newLocation()
{
    return make(m_locations);
}

Item *RecordKeeper::newItem()
{
    return make(m_items);
}

Category *RecordKeeper::adopt(Category *category)
{
    return adoptInto(m_categories, category);
}

Location *RecordKeeper::adopt(Location *location)
{
    return adoptInto(m_locations, location);
}

Item *RecordKeeper::adopt(Item *item)
{
    return adoptInto(m_items, item);
}

void RecordKeeper::keepOnly(const QSet<const void *> &keep)
{
    keepAlive(m_items, keep);
    keepAlive(m_categories, keep);
    keepAlive(m_locations, keep);
}
