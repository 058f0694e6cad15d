#pragma once

class InventoryStore;
class QTextDocument;

// Pictures in a report fit a square of this many pixels.
inline constexpr int reportPictureBox = 200;

// Hands the document every item's picture at the size the reports show it (within
// reportPictureBox), so that laying a report out does not decode each
// photo at full size: two hundred phone photos would take gigabytes.
void addReportPictures(QTextDocument *document, InventoryStore *store);
