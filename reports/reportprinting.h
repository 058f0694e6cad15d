#pragma once

class InventoryStore;
class QDate;
class QPrinter;
class QString;

// Prints on printer exactly what the report dialog's Print button prints
// after that report was picked on that date, with whatever output the printer
// was given (a device or a PDF file).
void printReport(InventoryStore *store, const QString &reportId, const QDate &reportDate,
                 QPrinter *printer);
