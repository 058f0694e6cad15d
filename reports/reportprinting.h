#pragma once

class InventoryStore;
class QPrinter;
class QString;

// Lays a report's HTML out as a text document and prints it on printer, with
// whatever output the printer was given (a device or a PDF file). The
// pictures come from the store's items at report size.
void printReportHtml(const QString &html, QPrinter *printer, InventoryStore *store);
