#pragma once

#include <QDate>
#include <QString>

class InventoryStore;

// The complete HTML of the report with that identifier ("ItemList",
// "FullItemList", "ItemListWithImage", "ItemsByCategory", "ItemsByLocation")
// over the store's records, dated reportDate; an empty text for any other
// identifier. Record texts go in unescaped, as the user typed them.
QString buildReport(InventoryStore *store, const QString &reportId, const QDate &reportDate);
