/*
 * Gathers the store's categories or locations into one list of sections and searches that list for
 * a name clash.
 */
#include "dialogs/sectionlist.h"

#include "storage/inventorystore.h"

namespace SectionList {

QList<Section *> of(const InventoryStore *store, SectionKind kind)
{
    QList<Section *> sections;
    if (kind == SectionKind::Category) {
        for (Category *category : std::as_const(store->categories))
            sections << category;
    } else {
        for (Location *location : std::as_const(store->locations))
            sections << location;
    }
    return sections;
}

const Section *namedLike(const InventoryStore *store, SectionKind kind, const QString &name,
                         const Section *except)
{
    const QString wanted = name.trimmed();
    const QList<Section *> sections = of(store, kind);
    for (const Section *section : sections) {
        // except is skipped, so a section renamed to its own name in another case or spacing does
        // not clash with itself; the first match in list order is returned.
        if (section != except &&
            section->name().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return section;
    }
    return nullptr;
}

} // namespace SectionList
