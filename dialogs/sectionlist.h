#pragma once

#include "model/section.h"

#include <QList>
#include <QString>

class InventoryStore;

// The live categories or locations of the store, by ascending id, for the
// places that treat both kinds alike.
namespace SectionList {

QList<Section *> of(const InventoryStore *store, SectionKind kind);
// The section of that kind other than except whose name equals name when
// case and surrounding spaces are ignored; null when there is none.
const Section *namedLike(const InventoryStore *store, SectionKind kind, const QString &name,
                         const Section *except);

} // namespace SectionList
