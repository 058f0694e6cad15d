/*
 * Checks that InventoryStore and ItemDialog cope with an inventory file held under an exclusive
 * transaction by a separate sqlite3 shell. Each test builds a fixture file, then opens and loads
 * it in a store. It starts the shell through lock() and makes saves that must fail. It then
 * commits and quits the shell and repeats the saves, which must now reach the file. A
 * ModalAnswerer lives through each test, and its unexpected list must be empty at the end.
 */
#include "modalanswerer.h"
#include "testfiles.h"

#include "dialogs/itemdialog.h"
#include "storage/inventorystore.h"

#include <QLineEdit>
#include <QPushButton>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Another process holds the inventory file locked: a save must report the
// database's error, change nothing, and succeed once the lock is gone.
class ConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void saveWhileAnotherProcessHoldsTheLock();
    void dialogKeepsWhatWasTypedWhileLocked();

private:
    void lock(QProcess &locker, const QString &path);
};

// Starts the sqlite3 shell in batch mode on path, opens an exclusive transaction and waits for the
// echoed 'locked' line. The caller goes on only after the shell holds the lock; without the wait,
// a save could slip in before BEGIN EXCLUSIVE took effect.
void ConcurrencyTest::lock(QProcess &locker, const QString &path)
{
    locker.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path});
    QVERIFY(locker.waitForStarted());
    locker.write("BEGIN EXCLUSIVE;\nSELECT 'locked';\n");
    QVERIFY(locker.waitForReadyRead(10000));
    QCOMPARE(locker.readAllStandardOutput().trimmed(), QByteArray("locked"));
}

void ConcurrencyTest::saveWhileAnotherProcessHoldsTheLock()
{
    QTemporaryDir dir;
    // One drill in the file, with item value 50.
    const QString path = TestFiles::makeInventory(
        dir.filePath(QStringLiteral("locked.vtro")),
        QStringLiteral(
            "INSERT INTO category VALUES (1, 'Tools', 0);"
            "INSERT INTO location VALUES (1, 'Garage', 0);"
            "INSERT INTO item VALUES (1, 'Drill', '', '', 1, 1, '', NULL, 1, 50, '', 0);"));
    ModalAnswerer answerer;
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(path));
    QVERIFY(store.loadInventory());

    QProcess locker;
    lock(locker, path);

    Item *drill = store.items.value(1);
    drill->setItemValue(75);
    // The object now says 75, but the write must fail and the error text must carry the database's
    // lock message.
    QVERIFY(!store.saveItem(drill));
    QVERIFY2(store.lastErrorText().contains(QStringLiteral("locked")),
             qPrintable(store.lastErrorText()));
    Item added;
    added.setName(QStringLiteral("Saw"));
    added.setCategory(store.categories.value(1));
    added.setLocation(store.locations.value(1));
    // A new item whose insert failed must keep id 0.
    QVERIFY(!store.saveItem(&added));
    QCOMPARE(added.id(), 0);

    // COMMIT ends the empty transaction and .quit exits the shell; waiting for the exit makes sure
    // the lock is gone before the file is read.
    locker.write("COMMIT;\n.quit\n");
    locker.closeWriteChannel();
    QVERIFY(locker.waitForFinished(10000));
    QCOMPARE(TestFiles::sqlite(path, QStringLiteral("SELECT itemvalue FROM item WHERE id = 1;")),
             QStringLiteral("50"));
    // The maps kept their records while the file could not be read.
    QCOMPARE(store.items.size(), 1);
    // Reloading takes the file's 50 over the unsaved 75.
    QVERIFY(store.loadInventory());
    QCOMPARE(store.items.value(1)->itemValue(), 50.0);

    // The drill object still holds 75, and the new item takes the next id, 2, as the row check
    // below confirms.
    QVERIFY(store.saveItem(drill));
    QVERIFY(store.saveItem(&added));
    QCOMPARE(added.id(), 2);
    QCOMPARE(TestFiles::sqlite(path, QStringLiteral("SELECT id, name, itemvalue FROM item;")),
             QStringLiteral("1|Drill|75\n2|Saw|0"));
    QVERIFY(answerer.unexpected.isEmpty());
}

void ConcurrencyTest::dialogKeepsWhatWasTypedWhileLocked()
{
    QTemporaryDir dir;
    const QString path =
        TestFiles::makeInventory(dir.filePath(QStringLiteral("locked.vtro")),
                                 QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                                                "INSERT INTO location VALUES (1, 'Garage', 0);"));
    ModalAnswerer answerer;
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(path));
    QVERIFY(store.loadInventory());
    ItemDialog dialog(nullptr, {}, &store);
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("itemnameLineEdit"));
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("saveButton"));
    QTest::keyClicks(name, QStringLiteral("Table saw"));

    QProcess locker;
    lock(locker, path);
    // Primes the answerer to press Ok on the error box the locked save shows.
    answerer.pressButton(QMessageBox::Ok);
    save->click();
    QVERIFY(answerer.waitAllAnswered());
    QCOMPARE(answerer.titles.value(0), QStringLiteral("Item"));
    QVERIFY2(answerer.texts.value(0).contains(QStringLiteral("locked")),
             qPrintable(answerer.texts.value(0)));
    // The failed save leaves the dialog open with the typed name intact.
    QVERIFY(dialog.isVisible());
    QCOMPARE(name->text(), QStringLiteral("Table saw"));

    locker.write("COMMIT;\n.quit\n");
    locker.closeWriteChannel();
    QVERIFY(locker.waitForFinished(10000));
    QCOMPARE(TestFiles::sqlite(path, QStringLiteral("SELECT count(*) FROM item;")),
             QStringLiteral("0"));
    // With the lock gone, the same click saves and closes the dialog, filing the item under the
    // fixture's only category and location.
    save->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(
        TestFiles::sqlite(path, QStringLiteral("SELECT name, categoryid, locationid FROM item;")),
        QStringLiteral("Table saw|1|1"));
    QVERIFY(answerer.unexpected.isEmpty());
}

QTEST_MAIN(ConcurrencyTest)
#include "tst_concurrency.moc"
