// Measures the figures the program promises for large inventories and prints
// them as a Markdown table. Run by hand: build/bench/vantoro-bench
#include "benchinventory.h"

#include "mainwindow/vantoro.h"
#include "reports/reporthtml.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"
#include "tests/modalanswerer.h"
#include "tests/treerows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct Figure
{
    QString name;
    double value;
    QString unit;
    double target;
};

std::vector<Figure> figures;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Runs prepare (not timed) and then work (timed) several times; the median in ms.
double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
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
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * 4;
}

void copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

// The main window as the user starts it: system.db names the file.
std::unique_ptr<Vantoro> openWindow(const QString &path)
{
    {
        SystemDatabase systemDatabase;
        systemDatabase.setLastFile(path);
    }
    auto window = std::make_unique<Vantoro>();
    QApplication::processEvents();
    return window;
}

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
    window->findChild<QAction *>(QLatin1String(action))->trigger();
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
    InventoryStore store(nullptr);
    store.openFile(path);
    store.loadInventory();
    const QList<int> ids = store.items.keys();
    const long before = residentKilobytes();
    for (int i = 0; i < 1000; ++i) {
        Item *item = store.items.value(ids.at(i % ids.size()));
        item->setItemValue(item->itemValue() + 1);
        store.saveItem(item);
        store.releaseDroppedRecords();
    }
    std::printf("%ld\n", residentKilobytes() - before);
    return 0;
}

long childFigure(const QString &mode, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(600000);
    return child.readAllStandardOutput().trimmed().toLong();
}

void benchLoad(const QString &label, const QString &path, const QString &workDir)
{
    InventoryStore store(nullptr);
    store.openFile(path);
    const double load = medianMs(
        5, [] {}, [&] { store.loadInventory(); });
    report(QStringLiteral("loadInventory, %1").arg(label), load, QStringLiteral("ms"));
    const double tool = medianMs(
        5, [] {},
        [&] {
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
    qInstallMessageHandler(quiet);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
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

    std::printf("Generating inventories in %s ...\n", qPrintable(dir.path()));
    std::fflush(stdout);
    const QString pictures = dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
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
    benchLoad(QStringLiteral("1,000 items"), small, dir.path());
    benchLoad(QStringLiteral("10,000 items"), medium, dir.path());
    benchLoad(QStringLiteral("100,000 items"), large, dir.path());

    std::unique_ptr<Vantoro> window;
    report(QStringLiteral("open a file and show it, 10,000 items"),
           medianMs(
               5, [&] { window.reset(); }, [&] { window = openWindow(medium); }),
           QStringLiteral("ms"), 300);
    report(QStringLiteral("open a file and show it, 100,000 items"),
           medianMs(
               3, [&] { window.reset(); }, [&] { window = openWindow(large); }),
           QStringLiteral("ms"), 3000);

    {
        copyFile(medium, work);
        window = openWindow(work);
        auto *items = window->findChild<QTreeWidget *>(QStringLiteral("itemsTreeWidget"));
        ModalAnswerer answerer;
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
        ModalAnswerer answerer;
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

    report(QStringLiteral("peak memory with the file open, 10,000 items"),
           double(childFigure(QStringLiteral("--peak-open"), medium)) / 1024.0,
           QStringLiteral("MB"), 150);
    copyFile(medium, work);
    report(QStringLiteral("memory growth over 1,000 single-item edits, 10,000 items"),
           double(childFigure(QStringLiteral("--edit-growth"), work)) / 1024.0,
           QStringLiteral("MB"), 20);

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
