#include "reports/reportprinting.h"

#include "reports/reportpictures.h"

#include <QPrinter>
#include <QString>
#include <QTextDocument>

void printReportHtml(const QString &html, QPrinter *printer, InventoryStore *store)
{
    QTextDocument document;
    if (html.contains(QLatin1String("<img")))
        addReportPictures(&document, store);
    document.setHtml(html);
    document.print(printer);
}
