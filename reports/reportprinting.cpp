/*
 * Prints one report by running a print job with a picture cache that lives only for this call.
 */
#include "reports/reportprinting.h"

#include "reports/reportpictures.h"
#include "reports/reportprintjob.h"

void printReport(InventoryStore *store, const QString &reportId, const QDate &reportDate,
                 QPrinter *printer)
{
    ReportPictureCache pictures;
    ReportPrintJob job(store, reportId, reportDate, &pictures);
    job.print(printer);
}
