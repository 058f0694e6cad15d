// Measures the figures the program promises for large inventories and prints
// them as a Markdown table. Run by hand: build/bench/vantoro-bench
#include "benchinventory.h"

#include "exchange/csvexport.h"
#include "mainwindow/vantoro.h"
#include "model/itemfilter.h"
#include "model/valueformat.h"
#include "reports/reportdialog.h"
#include "reports/reporthtml.h"
#include "reports/reportpictures.h"
#include "reports/reportprinting.h"
#include "reports/reportview.h"
#include "storage/backupfolder.h"
#include "storage/dailybackup.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"
#include "tests/modalanswerer.h"
#include "tests/pdfpages.h"
#include "tests/treerows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// One line of the final table. A target of 0 means no target. Otherwise the figure counts as met
// when value ≤ target, in the same unit.
struct Figure
{
    QString name;
    double value;
    QString unit;
    double target;
};

// The figures in the order they were measured; main prints them as the table at the end.
std::vector<Figure> figures;

// Sorts a copy. For an even count it returns the upper of the two middle values: for 4 values that
// is sorted index 2. Callers pass at least one value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Runs prepare (not timed) and then work (timed) several times; the median in ms.
double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    // prepare runs outside the timer, so copying files or closing the previous window is not
    // counted. Each run is timed in nanoseconds and stored in ms.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// Prints each figure as soon as it is measured, with the name padded to 62 columns, and flushes so
// the progress shows even when stdout is a pipe.
void report(const QString &name, double value, const QString &unit, double target = 0)
{
    figures.push_back({name, value, unit, target});
    std::printf("  %-62s %10.1f %s\n", qPrintable(name), value, qPrintable(unit));
    std::fflush(stdout);
}

// The high-water mark of this process image. getrusage() would also count
// the parent's memory, which a forked child carries over its exec.
long peakKilobytes()
{
    // Reads a line such as "VmHWM:   123456 kB": mid(6) trimmed gives "123456 kB", whose first
    // field is 123456. Returns 0 when /proc cannot be read or has no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

long residentKilobytes()
{
    // The second field of statm is the resident size in pages, counted here as 4 kB each: 25,000
    // pages give 100,000 kB. Returns 0 when the file cannot be read.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * 4;
}

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(to);
    QFile::copy(from, to);
}

// The main window as the user starts it: system.db names the file.
std::unique_ptr<Vantoro> openWindow(const QString &path)
{
    {
        // The system database goes out of scope before the window is built, so the window finds
        // path as the last file.
        SystemDatabase systemDatabase;
        systemDatabase.setLastFile(path);
    }
    auto window = std::make_unique<Vantoro>();
    // Lets the window handle the events queued while it was being built before the caller stops
    // its timer.
    QApplication::processEvents();
    return window;
}

// Top-level rows are matched by their UserRole text, such as "Categories", and their children by
// their UserRole id. Returns nullptr when nothing matches.
QTreeWidgetItem *sectionRow(QTreeWidget *sections, const QString &root, int id)
{
    for (int i = 0; i < sections->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = sections->topLevelItem(i);
        if (top->data(0, Qt::UserRole).toString() != root)
            continue;
        for (int j = 0; j < top->childCount(); ++j) {
            if (top->child(j)->data(0, Qt::UserRole).toInt() == id)
                return top->child(j);
        }
    }
    return nullptr;
}

void trigger(Vantoro *window, const char *action)
{
    // Actions are looked up by object name, for example "actionEditItem".
    window->findChild<QAction *>(QLatin1String(action))->trigger();
}

// The order must match the rows of the dialog's report tree, because showReport clicks by row
// index. peakReportMode clicks row 2, ItemListWithImage.
const QStringList reportIds = {
    QStringLiteral("ItemList"), QStringLiteral("FullItemList"), QStringLiteral("ItemListWithImage"),
    QStringLiteral("ItemsByCategory"), QStringLiteral("ItemsByLocation")};

// The report dialog as the window shows it, on a large screen.
std::unique_ptr<ReportDialog> openReportDialog(InventoryStore *store)
{
    // The dialog gets a large size so that "first screen" covers a large viewport.
    auto dialog = std::make_unique<ReportDialog>(nullptr, Qt::WindowFlags(), store);
    dialog->resize(1600, 1000);
    dialog->show();
    QApplication::processEvents();
    return dialog;
}

QTextBrowser *reportBrowser(ReportDialog *dialog)
{
    return dialog->findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
}

// Both times are in ms and count from the same click.
struct ShowTimes
{
    double firstScreen = 0;
    double whole = 0;
};

// From the click on a report to its first screen painted, and to the whole
// report in the document.
ShowTimes showReport(ReportDialog *dialog, int row)
{
    auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));
    auto *view = dialog->findChild<ReportView *>();
    // The spy exists before the click, so an arrived signal sent during the click is still
    // counted.
    QSignalSpy arrived(view, &ReportView::arrived);
    ShowTimes times;
    QElapsedTimer timer;
    timer.start();
    TreeRows::clickRow(tree, tree->topLevelItem(row));
    // repaint() paints right away, so firstScreen includes painting the visible part.
    reportBrowser(dialog)->viewport()->repaint();
    times.firstScreen = double(timer.nsecsElapsed()) / 1e6;
    // Waits only while parts are still arriving, for up to ten minutes. Otherwise whole is taken
    // right after firstScreen.
    if (view->isArriving())
        arrived.wait(600000);
    times.whole = double(timer.nsecsElapsed()) / 1e6;
    return times;
}

// The way before parts: the report's HTML handed to the browser whole, with
// its pictures at report size.
double showPlainReport(InventoryStore *store, const QString &id)
{
    QTextBrowser browser;
    browser.resize(1400, 950);
    browser.show();
    QApplication::processEvents();
    // Pictures are added only for the picture report: the paths of every item that has an image,
    // as buildReport's HTML refers to them.
    ReportPictureCache pictures;
    QElapsedTimer timer;
    timer.start();
    const QString html = buildReport(store, id, QDate::currentDate());
    if (id == QLatin1String("ItemListWithImage")) {
        QStringList paths;
        for (const Item *item : std::as_const(store->items)) {
            if (!item->imageLocation().isEmpty())
                paths << item->imageLocation();
        }
        addReportPictures(browser.document(), paths, &pictures);
    }
    // Setting the HTML and painting happen inside the timer, as in showReport.
    browser.setHtml(html);
    browser.viewport()->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Words that the report shown in parts does not hold where the report's HTML,
// laid out whole, holds them.
long wordsAmiss(ReportDialog *dialog, InventoryStore *store, const QString &id)
{
    // Compares word by word at the same position. The result is the difference in word count plus
    // the positions that differ: 100 expected words, 98 shown and one mismatch among the first 98
    // give 2 + 1 = 3. One missing word shifts every word after it.
    QTextDocument plain;
    plain.setHtml(buildReport(store, id, QDate::currentDate()));
    const QStringList expected = plain.toPlainText().simplified().split(QLatin1Char(' '));
    const QStringList shown =
        reportBrowser(dialog)->toPlainText().simplified().split(QLatin1Char(' '));
    long amiss = std::labs(long(expected.size()) - long(shown.size()));
    for (qsizetype i = 0; i < std::min(expected.size(), shown.size()); ++i)
        amiss += expected.at(i) != shown.at(i) ? 1 : 0;
    return amiss;
}

void benchReports(const QString &label, const QString &path, bool withReference)
{
    // Each file is loaded once, and one dialog serves all five reports.
    InventoryStore store(nullptr);
    store.openFile(path);
    store.loadInventory();
    auto dialog = openReportDialog(&store);
    for (int row = 0; row < reportIds.size(); ++row) {
        const QString &id = reportIds.at(row);
        // The picture report is measured only on the file whose label mentions photos.
        if (id == QLatin1String("ItemListWithImage") && !label.contains(QLatin1String("photos")))
            continue;
        // The first pick decodes the photos; later picks of the dialog reuse them.
        const ShowTimes first = showReport(dialog.get(), row);
        if (id == QLatin1String("ItemListWithImage"))
            report(QStringLiteral("show %1, %2, first pick: first screen").arg(id, label),
                   first.firstScreen, QStringLiteral("ms"), 500);
        // The second pick is the regular figure. The first pick is reported only for pictures,
        // where it includes decoding them.
        const ShowTimes again = showReport(dialog.get(), row);
        const bool photos = id == QLatin1String("ItemListWithImage");
        report(QStringLiteral("show %1, %2: first screen").arg(id, label), again.firstScreen,
               QStringLiteral("ms"), photos ? 500 : 300);
        report(QStringLiteral("show %1, %2: whole report").arg(id, label), again.whole,
               QStringLiteral("ms"), photos ? 3000 : (store.items.size() > 1000 ? 2000 : 300));
        report(QStringLiteral("words amiss against the HTML laid out whole, %1, %2").arg(id, label),
               double(wordsAmiss(dialog.get(), &store, id)), QStringLiteral("words"), 0.5);
        if (withReference)
            report(QStringLiteral("reference: setHtml of the whole HTML, %1, %2").arg(id, label),
                   showPlainReport(&store, id), QStringLiteral("ms"));
    }
}

// Runs in a child process so the high-water mark covers only this work: the picture report at row
// 2 is shown, then printed to peak.pdf. The peak in kB goes to stdout for childFigure.
int peakReportMode(const QString &path)
{
    InventoryStore store(nullptr);
    store.openFile(path);
    store.loadInventory();
    auto dialog = openReportDialog(&store);
    showReport(dialog.get(), 2);
    QPrinter printer(QPrinter::ScreenResolution);
    printReport(&store, QStringLiteral("ItemListWithImage"), QDate::currentDate(),
                PdfPages::toFile(&printer, QDir::current().filePath(QStringLiteral("peak.pdf"))));
    std::printf("%ld\n", peakKilobytes());
    return 0;
}

int peakOpenMode(const QString &path)
{
    auto window = openWindow(path);
    std::printf("%ld\n", peakKilobytes());
    return 0;
}

// 1,000 single-item edits through the store, freeing dropped records at the
// end of each command as the window does.
int editGrowthMode(const QString &path)
{
    // Cycles through the item ids, so with 10,000 items each item is edited at most once. Prints
    // the growth of resident memory in kB.
    InventoryStore store(nullptr);
    store.openFile(path);
    store.loadInventory();
    const QList<int> ids = store.items.keys();
    const long before = residentKilobytes();
    for (int i = 0; i < 1000; ++i) {
        Item *item = store.items.value(ids.at(i % ids.size()));
        // Raising the value by one makes each save write a different record.
        item->setItemValue(item->itemValue() + 1);
        store.saveItem(item);
        store.releaseDroppedRecords();
    }
    std::printf("%ld\n", residentKilobytes() - before);
    return 0;
}

long childFigure(const QString &mode, const QString &path)
{
    // Starts this same executable with the mode and the path; main dispatches the mode before
    // making any inventories. Waits up to ten minutes and reads stdout as a number, which gives 0
    // if the output is not one.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(600000);
    return child.readAllStandardOutput().trimmed().toLong();
}

void benchLoad(const QString &label, const QString &path, const QString &workDir)
{
    InventoryStore store(nullptr);
    store.openFile(path);
    // Loads the same store five times without preparation and takes the median.
    const double load = medianMs(
        5, [] {}, [&] { store.loadInventory(); });
    report(QStringLiteral("loadInventory, %1").arg(label), load, QStringLiteral("ms"));
    const double tool = medianMs(
        5, [] {},
        [&] {
            // The sqlite3 tool's output goes to the null device, so its time is process start plus
            // reading the rows. The ratio below has a target of 3×.
            QProcess sqlite;
            sqlite.setStandardOutputFile(QProcess::nullDevice());
            sqlite.start(QStringLiteral("sqlite3"),
                         {path, QStringLiteral("SELECT * FROM item WHERE deleted = 0")});
            sqlite.waitForFinished();
        });
    report(QStringLiteral("sqlite3 tool reading the same rows, %1").arg(label), tool,
           QStringLiteral("ms"));
    report(QStringLiteral("loadInventory / sqlite3 tool, %1").arg(label), load / tool,
           QStringLiteral("x"), 3);
    Q_UNUSED(workDir)
}

// The daily backup alone, and the opening with and without it, in one run.
// The window opens first and writes the backup after it shows.
void benchBackups(const QString &medium, const QString &large)
{
    // Deleting the backup folder before each timed run lets every run write its backup from no
    // earlier backups.
    const auto removeBackups = [] { QDir(BackupFolder::path()).removeRecursively(); };
    const auto backUp = [](const QString &path) {
        QString error;
        // The window writes the day's backup itself once it shows.
        if (DailyBackup::write(path, &error) == DailyBackup::Result::Failed)
            std::fprintf(stderr, "daily backup failed: %s\n", qPrintable(error));
    };
    // The window outlives the loop. Resetting it in prepare keeps the previous window's teardown
    // out of the timing.
    std::unique_ptr<Vantoro> window;
    const std::vector<std::pair<QString, QString>> files = {
        {QStringLiteral("10,000 items"), medium}, {QStringLiteral("100,000 items"), large}};
    for (const auto &[label, path] : files) {
        // Lambdas cannot capture structured bindings before C++20, so the path is copied into a
        // plain variable.
        const QString file = path;
        report(QStringLiteral("daily backup, %1").arg(label),
               medianMs(5, removeBackups, [&] { backUp(file); }), QStringLiteral("ms"));
        report(QStringLiteral("open a file and show it without the daily backup, %1").arg(label),
               medianMs(
                   3, [&] { window.reset(); }, [&] { window = openWindow(file); }),
               QStringLiteral("ms"));
        report(QStringLiteral("open a file and show it, then the daily backup, %1").arg(label),
               medianMs(
                   3,
                   [&] {
                       window.reset();
                       removeBackups();
                   },
                   [&] {
                       window = openWindow(file);
                       backUp(file);
                   }),
               QStringLiteral("ms"));
    }
    window.reset();
    removeBackups();
}

// Loading, opening, editing, deleting, moving, building reports, upgrading and memory.
void benchCommands(const QString &small, const QString &medium, const QString &large,
                   const QString &withPictures, const QString &old, const QString &work)
{
    benchLoad(QStringLiteral("1,000 items"), small, QDir::currentPath());
    benchLoad(QStringLiteral("10,000 items"), medium, QDir::currentPath());
    benchLoad(QStringLiteral("100,000 items"), large, QDir::currentPath());

    std::unique_ptr<Vantoro> window;
    // Each prepare destroys the previous window, so only opening and showing are timed.
    report(QStringLiteral("open a file and show it, 10,000 items"),
           medianMs(
               5, [&] { window.reset(); }, [&] { window = openWindow(medium); }),
           QStringLiteral("ms"), 300);
    report(QStringLiteral("open a file and show it, 100,000 items"),
           medianMs(
               3, [&] { window.reset(); }, [&] { window = openWindow(large); }),
           QStringLiteral("ms"), 3000);

    {
        // Edits go to a copy, so the medium file stays unchanged for later figures.
        copyFile(medium, work);
        window = openWindow(work);
        auto *items = window->findChild<QTreeWidget *>(QStringLiteral("itemsTreeWidget"));
        ModalAnswerer answerer;
        // Prepare selects the first item. The timed part arms the answerer and triggers the edit;
        // the answerer clicks Save once the dialog is up, so the span covers dialog, save, reload
        // and refill.
        const double edit = medianMs(
            7, [&] { TreeRows::clickRow(items, items->topLevelItem(0)); },
            [&] {
                answerer.expect([](QWidget *dialog) {
                    ModalAnswerer::clickLater(
                        dialog->findChild<QPushButton *>(QStringLiteral("saveButton")));
                });
                trigger(window.get(), "actionEditItem");
            });
        report(QStringLiteral("edit one item (dialog, save, reload, show all), 10,000 items"), edit,
               QStringLiteral("ms"), 100);
    }

    {
        // Holding Down in the sections tree: every row the key reaches is
        // listed, and the list may not fall behind the key.
        copyFile(medium, work);
        window = openWindow(work);
        auto *sections = window->findChild<QTreeWidget *>(QStringLiteral("sectionsTreeWidget"));
        // The number of children of the first top-level row: with 50 categories that is 49 presses
        // of Down, and the total is divided by 49.
        const int rows = sections->topLevelItem(0)->childCount();
        const double down = medianMs(
            3, [&] { TreeRows::clickRow(sections, sections->topLevelItem(0)->child(0)); },
            [&] {
                for (int row = 1; row < rows; ++row) {
                    // Events are processed after each key, so the list has to catch up before the
                    // next key is pressed.
                    QTest::keyClick(sections, Qt::Key_Down);
                    QApplication::processEvents();
                }
            });
        report(QStringLiteral("keyboard Down through the categories, per key, 10,000 items"),
               down / (rows - 1), QStringLiteral("ms"));
        window.reset();
    }

    {
        // The quick filter in the window, a key at a time: the list follows
        // each key at 10,000 items; at 100,000 it follows once typing pauses.
        const QString word = QStringLiteral("lamp");
        for (const auto &[label, path] : {std::pair{QStringLiteral("10,000"), medium},
                                          std::pair{QStringLiteral("100,000"), large}}) {
            window = openWindow(path);
            auto *field = window->findChild<QLineEdit *>(QStringLiteral("filterLineEdit"));
            std::vector<double> keys;
            for (int round = 0; round < 3; ++round) {
                // Clearing and then waiting 300 ms lets any work queued by the clear finish
                // outside the timed letters.
                field->clear();
                QTest::qWait(300);
                for (const QChar letter : word) {
                    QElapsedTimer key;
                    key.start();
                    // Three rounds of the 4 letters of "lamp" give 12 samples; their median is
                    // compared with 50 ms or 300 ms.
                    field->insert(letter);
                    QApplication::processEvents();
                    keys.push_back(double(key.nsecsElapsed()) / 1e6);
                }
            }
            report(QStringLiteral("filter, one key typed in the window, %1 items").arg(label),
                   median(keys), QStringLiteral("ms"), label == QLatin1String("10,000") ? 50 : 300);
            window.reset();
        }
    }

    {
        ModalAnswerer answerer;
        // Every run starts from a fresh copy, because the deletion changes the file. Category 1
        // holds the 1,000 items of itemsInFirstCategory, and the answerer is set to pick "Delete
        // Items" in the question.
        const double remove = medianMs(
            3,
            [&] {
                window.reset();
                copyFile(medium, work);
                window = openWindow(work);
                auto *sections =
                    window->findChild<QTreeWidget *>(QStringLiteral("sectionsTreeWidget"));
                TreeRows::clickRow(sections, sectionRow(sections, QStringLiteral("Categories"), 1));
                answerer.pressButtonText(QStringLiteral("Delete Items"));
            },
            [&] { trigger(window.get(), "actionDeleteCategory"); });
        report(QStringLiteral("delete a category holding 1,000 items (Delete Items)"), remove,
               QStringLiteral("ms"), 1000);

        const double move = medianMs(
            3,
            [&] {
                window.reset();
                copyFile(medium, work);
                window = openWindow(work);
                auto *sections =
                    window->findChild<QTreeWidget *>(QStringLiteral("sectionsTreeWidget"));
                TreeRows::clickRow(sections, sectionRow(sections, QStringLiteral("Categories"), 1));
                answerer.pressButtonText(QStringLiteral("Move Items"));
                // After "Move Items", the next dialog's combo is set to the entry whose data is
                // category id 2, and OK is clicked.
                answerer.expect([](QWidget *dialog) {
                    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("movetoComboBox"));
                    combo->setCurrentIndex(combo->findData(2));
                    ModalAnswerer::clickLater(
                        dialog->findChild<QPushButton *>(QStringLiteral("okButton")));
                });
            },
            [&] { trigger(window.get(), "actionDeleteCategory"); });
        report(QStringLiteral("move 1,000 items to another category and delete the old one"), move,
               QStringLiteral("ms"), 1000);
        window.reset();
    }

    {
        // Only the HTML is built here; nothing is shown or painted.
        InventoryStore store(nullptr);
        store.openFile(withPictures);
        store.loadInventory();
        const QStringList reports = {QStringLiteral("ItemList"), QStringLiteral("FullItemList"),
                                     QStringLiteral("ItemListWithImage"),
                                     QStringLiteral("ItemsByCategory"),
                                     QStringLiteral("ItemsByLocation")};
        for (const QString &id : reports) {
            report(QStringLiteral("build report %1, 10,000 items, 200 pictures").arg(id),
                   medianMs(
                       5, [] {}, [&] { buildReport(&store, id, QDate::currentDate()); }),
                   QStringLiteral("ms"), 100);
        }
    }

    {
        // The store is reused. Prepare copies the 1.2 file and connects it with connectFile, so
        // only upgradeFile is timed.
        InventoryStore store(nullptr);
        report(QStringLiteral("upgrade a 1.2 file of 5,000 items in 20 categories"),
               medianMs(
                   3,
                   [&] {
                       copyFile(old, work);
                       store.connectFile(work);
                   },
                   [&] { store.upgradeFile(QStringLiteral("1.2")); }),
               QStringLiteral("ms"), 2000);
    }

    // The child reports kB, and dividing by 1024 gives MB: 153,600 kB is exactly the 150 MB
    // target.
    report(QStringLiteral("peak memory with the file open, 10,000 items"),
           double(childFigure(QStringLiteral("--peak-open"), medium)) / 1024.0,
           QStringLiteral("MB"), 150);
    // The edit-growth child saves into the work copy, not into medium.
    copyFile(medium, work);
    report(QStringLiteral("memory growth over 1,000 single-item edits, 10,000 items"),
           double(childFigure(QStringLiteral("--edit-growth"), work)) / 1024.0,
           QStringLiteral("MB"), 20);
}

void benchReportFigures(const QString &small, const QString &medium, const QString &withPictures)
{
    benchReports(QStringLiteral("1,000 items"), small, true);
    benchReports(QStringLiteral("10,000 items"), medium, true);
    benchReports(QStringLiteral("10,000 items, 200 photos"), withPictures, true);

    InventoryStore store(nullptr);
    store.openFile(medium);
    store.loadInventory();
    // The PDF goes into the temporary folder, which main makes the current directory.
    const QString pdf = QDir::current().filePath(QStringLiteral("bench.pdf"));
    report(QStringLiteral("print Item List to a PDF file, 10,000 items"),
           medianMs(
               3, [] {},
               [&] {
                   QPrinter printer(QPrinter::ScreenResolution);
                   printReport(&store, QStringLiteral("ItemList"), QDate::currentDate(),
                               PdfPages::toFile(&printer, pdf));
               }),
           QStringLiteral("ms"), 5000);
    // The reference is run once only.
    report(QStringLiteral(
               "reference: the whole HTML printed by QTextDocument, Item List, 10,000 items"),
           medianMs(
               1, [] {},
               [&] {
                   QPrinter printer(QPrinter::ScreenResolution);
                   QTextDocument document;
                   document.setHtml(
                       buildReport(&store, QStringLiteral("ItemList"), QDate::currentDate()));
                   document.print(PdfPages::toFile(&printer, pdf));
               }),
           QStringLiteral("ms"));
    // Measured in a child process, so the memory already used by this process does not count.
    report(
        QStringLiteral("peak memory, picture report shown and printed, 10,000 items, 200 photos"),
        double(childFigure(QStringLiteral("--peak-report"), withPictures)) / 1024.0,
        QStringLiteral("MB"), 300);
}

// The filter's words as typed, one keystroke at a time: a word most items
// hold, a name, and a serial-number fragment.
const QStringList keystrokes = {QStringLiteral("k"),        QStringLiteral("ki"),
                                QStringLiteral("kit"),      QStringLiteral("kitc"),
                                QStringLiteral("kitch"),    QStringLiteral("kitch d"),
                                QStringLiteral("kitch dr"), QStringLiteral("kitch dri"),
                                QStringLiteral("e"),        QStringLiteral("sn-1")};

// Pointers into the store's items, valid only while the store is alive.
QList<const Item *> storeItems(const InventoryStore &store)
{
    QList<const Item *> items;
    for (const Item *item : std::as_const(store.items))
        items.append(item);
    return items;
}

QList<const Item *> filtered(const QList<const Item *> &items, const QString &text,
                             FoldedTextCache *cache)
{
    // One filter per text. The shared cache keeps folded texts from call to call.
    const ItemFilter filter(text);
    QList<const Item *> passed;
    for (const Item *item : items) {
        if (filter.matches(item, cache))
            passed.append(item);
    }
    return passed;
}

// The matches as rows of a five-column list, as a window fills its item list.
void fillTree(QTreeWidget *tree, const QList<const Item *> &items)
{
    // Rows are built first and added in one call after the clear.
    tree->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(items.size());
    for (const Item *item : items) {
        rows.append(new QTreeWidgetItem(QStringList{
            item->name(), item->manufacturer(), ValueFormat::categoryName(item),
            ValueFormat::locationName(item), ValueFormat::moneyText(item->itemValue())}));
    }
    tree->addTopLevelItems(rows);
}

// The quick filter at one size: each keystroke with the folded texts known,
// the first keystroke after a load (which folds every item), and a keystroke
// with the list refilled.
void benchFilter(const QString &label, const QString &path, double target)
{
    InventoryStore store(nullptr);
    store.openFile(path);
    store.loadInventory();
    const QList<const Item *> items = storeItems(store);
    FoldedTextCache cache;
    // The cache is cleared in prepare, so every timed run folds every item again.
    report(QStringLiteral("filter, first keystroke after a load (folds every item), %1").arg(label),
           medianMs(
               5, [&] { cache.clear(); }, [&] { filtered(items, keystrokes.front(), &cache); }),
           QStringLiteral("ms"), target);
    std::vector<double> times;
    // Each of the 10 texts is timed with a warm cache. The median and the slowest are reported
    // against the same target.
    for (const QString &text : keystrokes) {
        times.push_back(medianMs(
            3, [] {}, [&] { filtered(items, text, &cache); }));
    }
    report(QStringLiteral("filter, one keystroke (median of %1 texts), %2")
               .arg(keystrokes.size())
               .arg(label),
           median(times), QStringLiteral("ms"), target);
    report(QStringLiteral("filter, slowest keystroke, %1").arg(label),
           *std::max_element(times.begin(), times.end()), QStringLiteral("ms"), target);
    // The tree is shown, so refilling it includes layout and painting, which processEvents runs
    // inside the timer.
    QTreeWidget tree;
    tree.setColumnCount(5);
    tree.show();
    times.clear();
    for (const QString &text : keystrokes) {
        times.push_back(medianMs(
            3, [] {},
            [&] {
                fillTree(&tree, filtered(items, text, &cache));
                QApplication::processEvents();
            }));
    }
    report(QStringLiteral("filter and refill a 5-column list, slowest keystroke, %1").arg(label),
           *std::max_element(times.begin(), times.end()), QStringLiteral("ms"), target);
}

// The processor time of the children waited for so far, in ms.
double childrenCpuMs()
{
    // RUSAGE_CHILDREN counts only children already waited for, so the difference around one
    // waitForFinished is that child's user plus system time.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &time) {
        return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs of the built program, whole process, as a script starts it: the median
// wall time, and the median processor time, which other work on a shared
// machine does not stretch.
void benchProgram(const QString &name, const QStringList &arguments, double target)
{
    // DISPLAY and QT_QPA_PLATFORM are removed, so the program starts as it would on a machine
    // without a display. A nonzero exit prints the child's stderr, but the run still counts.
    std::vector<double> cpu;
    const double wall = medianMs(
        3, [] {},
        [&] {
            const double before = childrenCpuMs();
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            program.setProcessEnvironment(environment);
            program.start(QStringLiteral(VANTORO_PROGRAM), arguments);
            program.waitForFinished(600000);
            if (program.exitCode() != 0)
                std::fprintf(stderr, "%s\n", program.readAllStandardError().constData());
            cpu.push_back(childrenCpuMs() - before);
        });
    report(name + QStringLiteral(", whole process"), wall, QStringLiteral("ms"), target);
    report(name + QStringLiteral(", processor time"), median(cpu), QStringLiteral("ms"), target);
}

// The quick filter, the CSV export and the two commands without a screen.
void benchExchange(const QString &medium, const QString &large)
{
    // The quick filter targets are 50 ms at 10,000 items and 300 ms at 100,000.
    benchFilter(QStringLiteral("10,000 items"), medium, 50);
    benchFilter(QStringLiteral("100,000 items"), large, 300);

    InventoryStore store(nullptr);
    store.openFile(large);
    store.loadInventory();
    const QList<const Item *> items = storeItems(store);
    const QString csv = QDir::current().filePath(QStringLiteral("bench.csv"));
    // An in-process export of the 100,000 loaded items, timed apart from the command run below.
    report(QStringLiteral("export 100,000 items as CSV"),
           medianMs(
               3, [] {}, [&] { CsvExport::write(csv, items, nullptr); }),
           QStringLiteral("ms"), 2000);
    benchProgram(QStringLiteral("vantoro --export-csv, 100,000 items"),
                 {QStringLiteral("--export-csv"), csv, large}, 3000);
    benchProgram(QStringLiteral("vantoro --report item-list --pdf, 10,000 items"),
                 {QStringLiteral("--report"), QStringLiteral("item-list"), QStringLiteral("--pdf"),
                  QDir::current().filePath(QStringLiteral("bench.pdf")), medium},
                 3000);
}

} // namespace

// Debug traces (for example one line per converted item) would measure the terminal.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The offscreen platform's notice about size hints says nothing here either.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char *argv[])
{
    // The handler is installed before QApplication, so messages from its start-up are filtered
    // too. The platform variable must be set before QApplication reads it; offscreen is used
    // unless one is already given.
    qInstallMessageHandler(quiet);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Everything is written into the temporary directory, which is deleted when dir goes out of
    // scope at the end of main.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    // Backups made while measuring stay in the temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    // Child modes are handled before any inventory is generated, since they get their file from
    // the parent. --write-inventory uses the default shape with only the item count taken from
    // argv[3].
    if (argc == 3 && std::strcmp(argv[1], "--peak-open") == 0)
        return peakOpenMode(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--write-inventory") == 0) {
        BenchInventory::Shape shape;
        shape.items = QByteArray(argv[3]).toInt();
        BenchInventory::writeInventory(QString::fromLocal8Bit(argv[2]), shape, dir.path());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--edit-growth") == 0)
        return editGrowthMode(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--peak-report") == 0)
        return peakReportMode(QString::fromLocal8Bit(argv[2]));
    // Exactly one of --reports, --exchange or --backups limits the run; any other arguments run
    // everything.
    const bool onlyReports = argc == 2 && std::strcmp(argv[1], "--reports") == 0;
    const bool onlyExchange = argc == 2 && std::strcmp(argv[1], "--exchange") == 0;
    const bool onlyBackups = argc == 2 && std::strcmp(argv[1], "--backups") == 0;
    const bool everything = !onlyReports && !onlyExchange && !onlyBackups;

    std::printf("Generating inventories in %s ...\n", qPrintable(dir.path()));
    std::fflush(stdout);
    const QString pictures = dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    // Small has 1,000 items with 100 in category 1, medium 10,000 with 1,000. The picture file is
    // medium plus 200 photos. Large has 100,000 items, still 1,000 in category 1, and no photos.
    BenchInventory::Shape shape;
    shape.items = 1000;
    shape.itemsInFirstCategory = 100;
    const QString small = dir.filePath(QStringLiteral("items1k.vtro"));
    BenchInventory::writeInventory(small, shape, pictures);
    shape.items = 10000;
    shape.itemsInFirstCategory = 1000;
    const QString medium = dir.filePath(QStringLiteral("items10k.vtro"));
    BenchInventory::writeInventory(medium, shape, pictures);
    shape.pictures = 200;
    const QString withPictures = dir.filePath(QStringLiteral("items10k-pictures.vtro"));
    BenchInventory::writeInventory(withPictures, shape, pictures);
    shape.items = 100000;
    shape.pictures = 0;
    const QString large = dir.filePath(QStringLiteral("items100k.vtro"));
    BenchInventory::writeInventory(large, shape, pictures);
    const QString old = dir.filePath(QStringLiteral("old12.vtro"));
    BenchInventory::writeOldInventory(old, 5000, 20);
    const QString work = dir.filePath(QStringLiteral("work.vtro"));

    std::printf("Measuring (medians):\n");
    if (everything)
        benchCommands(small, medium, large, withPictures, old, work);
    if (everything || onlyBackups)
        benchBackups(medium, large);
    if (everything || onlyReports)
        benchReportFigures(small, medium, withPictures);
    if (everything || onlyExchange)
        benchExchange(medium, large);

    // The target column reads, for example, "met, 300 ms" for 250 against 300, or "MISSED, 300
    // ms". It is empty when there is no target.
    std::printf("\n| figure | median | target |\n|---|---|---|\n");
    for (const Figure &figure : figures) {
        const QString target =
            figure.target > 0 ? QStringLiteral("%1 %2 %3")
                                    .arg(figure.value <= figure.target ? QStringLiteral("met,")
                                                                       : QStringLiteral("MISSED,"))
                                    .arg(figure.target)
                                    .arg(figure.unit)
                              : QString();
        std::printf("| %s | %.1f %s | %s |\n", qPrintable(figure.name), figure.value,
                    qPrintable(figure.unit), qPrintable(target));
    }
    return 0;
}
