/*
 * Runs this same test binary as a child in save-loop mode and reads the ids it reports. It kills
 * the child after a random number of reports and then checks the file the child was writing. main
 * chooses the mode: given the switch and a path it runs saveLoop, otherwise the test. Each
 * reported id must come back from a fresh store with the right name and quantity, and the file
 * must pass schema validation and load. The fixed seed gives the five rounds the same kill points
 * on every run.
 */
#include "modalanswerer.h"
#include "testfiles.h"

#include "storage/inventorystore.h"

#include <QApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>

// A child process saves items in a loop and is killed at a random moment;
// every item whose save had returned must be in the file afterwards, and the
// file must still open as a valid inventory.
class CrashSafetyTest : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNothingSaved();
};

namespace {

// Passed by the parent so that main runs saveLoop instead of the tests.
const char saveLoopSwitch[] = "--save-loop";

// The child: saves items until it is killed, printing each id once its
// save has returned.
int saveLoop(const QString &path)
{
    InventoryStore store(nullptr);
    // Exit codes 2 (open or load failed) and 3 (a save failed) end the child; the parent then gets
    // no more output and fails on its read timeout.
    if (!store.openFile(path) || !store.loadInventory())
        return 2;
    Category *category = store.categories.value(1);
    Location *location = store.locations.value(1);
    for (int n = 1;; ++n) {
        Item item;
        item.setName(QStringLiteral("Box %1").arg(n));
        item.setCategory(category);
        item.setLocation(location);
        item.setQuantity(n);
        if (!store.saveItem(&item))
            return 3;
        // Printed only after saveItem returned true, as "id n", and flushed at once so the line
        // leaves the buffer before a kill can drop it.
        std::printf("%d %d\n", item.id(), n);
        std::fflush(stdout);
        category = store.categories.value(1);
        location = store.locations.value(1);
    }
}

} // namespace

void CrashSafetyTest::killedWriterLosesNothingSaved()
{
    QTemporaryDir dir;
    QRandomGenerator random(424242);
    for (int round = 0; round < 5; ++round) {
        const QString path = TestFiles::makeInventory(
            dir.filePath(QStringLiteral("crash%1.vtro").arg(round)),
            QStringLiteral("INSERT INTO category VALUES (1, 'Boxes', 0);"
                           "INSERT INTO location VALUES (1, 'Attic', 0);"));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(saveLoopSwitch), path});
        QVERIFY(child.waitForStarted());

        // Between 3 and 42 reports, since bounded(40) yields 0 to 39.
        const int killAfter = 3 + int(random.bounded(40));
        QHash<int, int> saved;
        QByteArray pending;
        while (saved.size() < killAfter) {
            QVERIFY2(child.waitForReadyRead(10000), "the writer stopped writing");
            pending += child.readAllStandardOutput();
            // Only whole lines are parsed, and a tail without its newline stays in pending for the
            // next read: "5 5\n6 " records 5→5 and keeps "6 ".
            while (pending.contains('\n')) {
                const int end = pending.indexOf('\n');
                const QList<QByteArray> fields = pending.left(end).split(' ');
                pending.remove(0, end + 1);
                saved.insert(fields.value(0).toInt(), fields.value(1).toInt());
            }
        }
        // Let it get into the middle of a further save before the kill.
        QTest::qWait(int(random.bounded(5)));
        child.kill();
        child.waitForFinished();
        // Picks up reports written before the kill but not yet read; the empty piece after the
        // last newline has one field and is skipped.
        pending += child.readAllStandardOutput();
        for (const QByteArray &line : pending.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 2)
                saved.insert(fields.value(0).toInt(), fields.value(1).toInt());
        }

        ModalAnswerer answerer;
        InventoryStore store(nullptr);
        QVERIFY(store.openFile(path));
        // The file must still match the schema of its own recorded version.
        QVERIFY(store.validateSchema(store.fileVersion()));
        QVERIFY(store.loadInventory());
        QVERIFY(answerer.unexpected.isEmpty());
        // For a report "7 7", the store must hold item 7 named "Box 7" with quantity 7.
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            const Item *item = store.items.value(it.key());
            QVERIFY2(item,
                     qPrintable(QStringLiteral("round %1 lost item %2").arg(round).arg(it.key())));
            QCOMPARE(item->name(), QStringLiteral("Box %1").arg(it.value()));
            QCOMPARE(item->quantity(), it.value());
        }
    }
}

int main(int argc, char *argv[])
{
    // Created in both modes, before saveLoop or the test runs.
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], saveLoopSwitch) == 0)
        return saveLoop(QString::fromLocal8Bit(argv[2]));
    CrashSafetyTest test;
    // Sets the source path QFINDTESTDATA searches, which QTEST_MAIN would otherwise set.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
