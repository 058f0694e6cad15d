#pragma once

class InventoryStore;
class QTextDocument;

// Hands the document every item's picture at the size the reports show it (at
// most 200 by 200 pixels), so that laying a report out does not decode each
// photo at full size: two hundred phone photos would take gigabytes.
void addReportPictures(QTextDocument *document, InventoryStore *store);
