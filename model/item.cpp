/*
 * Lets code that handles either kind of section read or set an item's category or location by
 * SectionKind instead of by name.
 */
#include "model/item.h"

#include "model/category.h"
#include "model/location.h"

Section *Item::section(SectionKind kind) const
{
    if (kind == SectionKind::Category)
        return m_category;
    return m_location;
}

void Item::setSection(Section *section)
{
    if (section->kind() == SectionKind::Category)
        m_category = static_cast<Category *>(section);
    else
        m_location = static_cast<Location *>(section);
}
