#pragma once

class QPrinter;
class QString;

// Lays a report's HTML out as a text document and prints it on printer, with
// whatever output the printer was given (a device or a PDF file). Pictures are
// loaded from their paths during the layout.
void printReportHtml(const QString &html, QPrinter *printer);
