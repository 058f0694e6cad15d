#include "reports/reportprinting.h"

#include <QPrinter>
#include <QString>
#include <QTextDocument>

void printReportHtml(const QString &html, QPrinter *printer)
{
    QTextDocument document;
    document.setHtml(html);
    document.print(printer);
}
