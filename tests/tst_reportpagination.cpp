#include "reports/reportpagination.h"

#include <QtTest>

namespace {

// Units of the given heights, one below the other from 0.
QList<ReportUnit> stacked(const QList<double> &heights)
{
    QList<ReportUnit> units;
    double top = 0;
    for (double height : heights) {
        units.append({top, top + height, false, -1});
        top += height;
    }
    return units;
}

QString describe(const QList<ReportPage> &pages)
{
    QStringList parts;
    for (const ReportPage &page : pages)
        parts << QStringLiteral("%1-%2/%3").arg(page.top).arg(page.bottom).arg(page.header);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class ReportPaginationTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesEndBetweenUnits();
    void columnTitlesRepeatOnContinuedPages();
    void unitsThatKeepTogetherMoveOn();
    void runTallerThanPageIsCut();
    void unitTallerThanPageIsSliced();
    void blankUnitsNeverBeginAPage_data();
    void blankUnitsNeverBeginAPage();
    void pagesNameTheirUnits();
    void emptyReportHasNoPages();
};

void ReportPaginationTest::pagesEndBetweenUnits()
{
    QCOMPARE(describe(paginateReport(stacked({40, 40, 40, 40, 40}), 100)),
             QStringLiteral("0-80/-1 80-160/-1 160-200/-1"));
}

void ReportPaginationTest::columnTitlesRepeatOnContinuedPages()
{
    // A header of 20 and rows of 30: a continued page holds the header and
    // two rows in 100.
    QList<ReportUnit> units = stacked({20, 30, 30, 30, 30, 30});
    for (int row = 1; row < units.size(); ++row)
        units[row].header = 0;
    QCOMPARE(describe(paginateReport(units, 100)), QStringLiteral("0-80/-1 80-140/0 140-170/0"));
}

void ReportPaginationTest::unitsThatKeepTogetherMoveOn()
{
    // A group heading that keeps with its titles, which keep with the first
    // row: none of them is left at the foot of the first page.
    QList<ReportUnit> units = stacked({50, 20, 10, 10, 10, 10});
    units[1].keepWithNext = true;
    units[2].keepWithNext = true;
    QCOMPARE(describe(paginateReport(units, 80)), QStringLiteral("0-50/-1 50-110/-1"));
}

void ReportPaginationTest::runTallerThanPageIsCut()
{
    // A run of units that keep together but cannot fit one page breaks where it must.
    QList<ReportUnit> units = stacked({30, 30, 30, 30});
    for (ReportUnit &unit : units)
        unit.keepWithNext = true;
    QCOMPARE(describe(paginateReport(units, 70)), QStringLiteral("0-60/-1 60-120/-1"));
}

void ReportPaginationTest::unitTallerThanPageIsSliced()
{
    QCOMPARE(describe(paginateReport(stacked({20, 250, 20}), 100)),
             QStringLiteral("0-20/-1 20-120/-1 120-220/-1 220-270/-1 270-290/-1"));
}

void ReportPaginationTest::blankUnitsNeverBeginAPage_data()
{
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QList<int>>("blanks");
    QTest::addColumn<QString>("pages");
    QTest::newRow("between") << QList<double>{40, 40, 30, 40} << QList<int>{2}
                             << QStringLiteral("0-80/-1 110-150/-1");
    QTest::newRow("two between") << QList<double>{40, 40, 30, 30, 40} << QList<int>{2, 3}
                                 << QStringLiteral("0-80/-1 140-180/-1");
    QTest::newRow("at the end") << QList<double>{40, 40, 30} << QList<int>{2}
                                << QStringLiteral("0-80/-1");
    QTest::newRow("fitting") << QList<double>{40, 20, 40} << QList<int>{1}
                             << QStringLiteral("0-100/-1");
    QTest::newRow("only") << QList<double>{30} << QList<int>{0} << QString();
}

void ReportPaginationTest::blankUnitsNeverBeginAPage()
{
    // The blank lines after a group: left out where they would begin a page.
    QFETCH(QList<double>, heights);
    QFETCH(QList<int>, blanks);
    QFETCH(QString, pages);
    QList<ReportUnit> units = stacked(heights);
    for (int blank : blanks)
        units[blank].blank = true;
    QCOMPARE(describe(paginateReport(units, 100)), pages);
}

void ReportPaginationTest::pagesNameTheirUnits()
{
    // What a page is painted from, so that the units beside it stay off it.
    QList<ReportUnit> units = stacked({40, 40, 30, 250, 20});
    units[2].blank = true;
    QStringList ranges;
    for (const ReportPage &page : paginateReport(units, 100))
        ranges << QStringLiteral("%1-%2").arg(page.first).arg(page.last);
    QCOMPARE(ranges.join(QLatin1Char(' ')), QStringLiteral("0-1 3-3 3-3 3-3 4-4"));
}

void ReportPaginationTest::emptyReportHasNoPages()
{
    QVERIFY(paginateReport({}, 100).isEmpty());
}

QTEST_APPLESS_MAIN(ReportPaginationTest)
#include "tst_reportpagination.moc"
