/*
 * Tests what the inventory program does when a disk write or read fails partway through a command,
 * or when the picked file is not an inventory. Each failure test loops a number n upward. It arms
 * FailingVfs at the nth write or read and runs one command. The loop ends on the first round where
 * the command made fewer than n of them, because that round ran clean. After every round the test
 * checks that the file is either whole or unchanged, and it also checks the window title, the
 * remembered last file and the dialogs that ModalAnswerer answered. A message handler collects Qt
 * output, so the last test can show that ordinary use prints nothing unless the vantoro logging
 * categories are turned on.
 */
#include "failingvfs.h"
#include "modalanswerer.h"
#include "testfiles.h"
#include "windowfixture.h"

#include "dialogs/itemdialog.h"
#include "dialogs/writeerror.h"
#include "mainwindow/vantoro.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"

#include <QAction>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using TestFiles::sqlite;

namespace {

// The title every file error box must carry; the tests compare it with the titles the answerer
// recorded.
const QString errorTitle = QStringLiteral("Vantoro File Error");
// SQLite's own wording, expected in the reason given when the very first write of an upgrade is
// made to fail.
const QString fullDisk = QStringLiteral("database or disk is full");

// Two categories, two locations and two items. Atlas (id 1) is in category 1, and Hammer (id 2) is
// in category 2 and has a NULL date. inventory() uses these rows by default, and the move test
// moves category 1's items into category 2.
const QString rows = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Books', 0), (2, 'Tools', 0);"
    "INSERT INTO location VALUES (1, 'Attic', 0), (2, 'Shed', 0);"
    "INSERT INTO item VALUES (1, 'Atlas', 'Maps', 'A1', 1, 1, 'S1', '2007-03-05', 1, 12.5, '', 0),"
    " (2, 'Hammer', 'Forge', 'H2', 2, 2, 'S2', NULL, 2, 20, '', 0);");

// A version 1.2 file with a few rows, as far as the conversion reads it.
const QString oldFileSql = QStringLiteral(
    "CREATE TABLE reg (version varchar(10)); INSERT INTO reg VALUES ('1.2');"
    "CREATE TABLE categories (categoryid INTEGER, categoryname VARCHAR(100));"
    "CREATE TABLE items (itemid INTEGER, itemname VARCHAR(100), manufacturer VARCHAR(100), model "
    "VARCHAR(100), isbn VARCHAR(100), categoryid INTEGER, location VARCHAR(100), dateacquired "
    "INTEGER, quantity INTEGER, value DECIMAL);"
    "INSERT INTO categories VALUES (1, 'Stuff');"
    "INSERT INTO items VALUES (1, 'Lamp', 'M', 'L', 'S', 1, 'Attic', 86400, 1, 2.5),"
    " (2, 'Vase', 'M', 'V', 'S', 1, 'Hall', 0, 2, 4);");

// An unreadable or missing file yields an empty array, so it compares equal to a zero-byte file;
// tests use it to prove no byte of a file changed.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares schema and rows as SQL text rather than raw bytes, so the upgrade test can tell whether
// the content changed.
QString dump(const QString &path)
{
    return sqlite(path, QStringLiteral(".dump"));
}

// Everything Qt and the program print while it is installed, but the
// offscreen platform's own notes.
QStringList printed;

// Each line is prefixed with its logging category, so the trace check can require the
// "vantoro.trace: " prefix on every line.
void recordMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")) ||
        message.contains(QLatin1String("propagateSizeHints")))
        return;
    printed << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
}

} // namespace

// What the program does when the disk refuses a write or a file is not what
// it seems: nothing half-made, nothing reported as done that is not.
class FileWritesTest : public WindowFixture
{
    Q_OBJECT

public:
    // QTest calls initMain before the application object exists, which is the only point where
    // this attribute can be set. It makes file choosers Qt widgets that the answerer can fill in.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newFileIsWholeOrAbsent_data();
    void newFileIsWholeOrAbsent();
    void failedUpgradeIsToldAndChangesNothing_data();
    void failedUpgradeIsToldAndChangesNothing();
    void versionWithoutConversionIsTold_data();
    void versionWithoutConversionIsTold();
    void notAnInventoryIsRefused_data();
    void notAnInventoryIsRefused();
    void failedReloadAfterWriteIsNoSuccess_data();
    void failedReloadAfterWriteIsNoSuccess();
    void normalUsePrintsNothing();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Removes any earlier file first, so makeInventory always starts from nothing; returns the
    // path.
    QString inventory(const QString &name, const QString &sql = rows)
    {
        QFile::remove(path(name));
        return TestFiles::makeInventory(path(name), sql);
    }
    // Always rebuilds old.vtro. Version "1.2" gets the old schema from oldFileSql. Any other
    // version gets a current-schema file whose filedata version is overwritten, for example "2.0",
    // "3.0" or "".
    QString oldFile(const QString &version)
    {
        const QString file = path(QStringLiteral("old.vtro"));
        QFile::remove(file);
        if (version == QLatin1String("1.2"))
            sqlite(file, oldFileSql);
        else
            inventory(QStringLiteral("old.vtro"),
                      rows + QStringLiteral("UPDATE filedata SET version = '%1';").arg(version));
        return file;
    }

    // Made new in init and destroyed in cleanup, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void FileWritesTest::initTestCase()
{
    // Installed once for the whole run; each round only arms and resets it.
    FailingVfs::install();
}

void FileWritesTest::init()
{
    // Removes the database file in the working directory, so nothing remembered by an earlier test
    // carries over.
    QFile::remove(QStringLiteral("system.db"));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void FileWritesTest::cleanup()
{
    // Reset comes first, so nothing that cleanup writes or closes can be made to fail. The window
    // and the connection then release the files before the folder holding them is deleted.
    FailingVfs::reset();
    window.reset();
    // Passing false fetches the default connection without opening it, so closing is harmless when
    // the test never opened one.
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
    m_dir.reset();
}

void FileWritesTest::newFileIsWholeOrAbsent_data()
{
    QTest::addColumn<bool>("fileOpenBefore");
    QTest::newRow("with a file open") << true;
    QTest::newRow("without a file") << false;
}

void FileWritesTest::newFileIsWholeOrAbsent()
{
    QFETCH(bool, fileOpenBefore);
    const QString before = fileOpenBefore ? inventory(QStringLiteral("before.vtro")) : QString();
    // The new window opens the remembered file at start, which is why beforeTitle includes its
    // path.
    if (fileOpenBefore)
        SystemDatabase().setLastFile(before);
    const QString created = path(QStringLiteral("new.vtro"));
    const QString beforeTitle =
        fileOpenBefore ? QStringLiteral("Vantoro 2.1 - ") + before : QStringLiteral("Vantoro 2.1");

    // Every write of the command fails once, in turn, until one run needs
    // fewer writes than the one set to fail.
    bool completed = false;
    // The 500 bound stops the loop if the command never completes.
    for (int n = 1; n < 500 && !completed; ++n) {
        const QString round = QStringLiteral("write %1").arg(n);
        QFile::remove(created);
        // A fresh window each round, so state left by a failed round does not carry into the next.
        window = std::make_unique<Vantoro>();
        // The day's backup of the file open before is written first, not
        // among the writes counted here.
        QCoreApplication::processEvents();
        // Confirms the start-up file loaded before any failure is armed.
        QCOMPARE(window->windowTitle(), beforeTitle);
        ModalAnswerer answerer;
        // The answerer gives the save dialog the new path and answers every other box with OK.
        answerer.chooseFile(created);
        answerer.answerAllWith({QStringLiteral("OK")});
        FailingVfs::failWriteNumber(n);
        action(QStringLiteral("actionNew"))->trigger();
        // Completion means the armed write was never reached. If the command makes 12 writes,
        // round 13 is the first with no failure and ends the loop.
        completed = FailingVfs::writesSeen() < n;
        // Disarmed before the checks, so the reads and writes they make are neither counted nor
        // failed.
        FailingVfs::reset();
        QVERIFY2(answerer.allAnswered(), qPrintable(round));

        const QString remembered = SystemDatabase().lastFile();
        if (QFile::exists(created)) {
            // Made whole: only remembering it may have failed.
            QCOMPARE(sqlite(created, QStringLiteral("SELECT version FROM filedata;")),
                     QStringLiteral("2.1"));
            QCOMPARE(sqlite(created, QStringLiteral(".tables")),
                     QStringLiteral("category  filedata  item      location"));
            QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + created);
            QVERIFY2(remembered == created || remembered == before, qPrintable(round));
            // Only the file chooser was shown: a failure to remember the file raises no error box.
            QVERIFY2(answerer.titles.size() == 1, qPrintable(round));
        } else {
            // A missing file means the armed write was reached, so this cannot be the clean round.
            QVERIFY2(!completed, qPrintable(round));
            // No SQLite rollback journal may be left beside the absent file.
            QVERIFY2(!QFile::exists(created + QStringLiteral("-journal")), qPrintable(round));
            QCOMPARE(window->windowTitle(), beforeTitle);
            QCOMPARE(remembered, before);
            QCOMPARE(answerer.titles.value(1), QStringLiteral("File Create Error"));
            QVERIFY2(answerer.texts.value(1).startsWith(
                         QStringLiteral("The new file could not be written, so it was not "
                                        "created.\n")),
                     qPrintable(answerer.texts.value(1)));
        }
        // In the clean round, remembering must have succeeded too.
        if (completed)
            QCOMPARE(remembered, created);
    }
    QVERIFY(completed);
}

void FileWritesTest::failedUpgradeIsToldAndChangesNothing_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("2.0") << "2.0";
    QTest::newRow("1.2") << "1.2";
}

void FileWritesTest::failedUpgradeIsToldAndChangesNothing()
{
    QFETCH(QString, version);
    const QString previous = inventory(QStringLiteral("previous.vtro"));
    bool completed = false;
    for (int n = 1; n < 1000 && !completed; ++n) {
        const QString round = QStringLiteral("write %1").arg(n);
        // Rebuilt each round, because a completed upgrade changes it and each failed round must be
        // compared with a fresh copy.
        const QString file = oldFile(version);
        const QString before = dump(file);
        InventoryStore store(nullptr);
        // Opening a previous file first gives a failed upgrade something to return to.
        QVERIFY(store.openFile(previous));
        ModalAnswerer answerer;
        answerer.pressButtonText(QStringLiteral("Upgrade"));
        answerer.answerAllWith({QStringLiteral("OK")});
        FailingVfs::failWriteNumber(n);
        // openFile still returns true when the upgrade fails, because the previous file is open
        // again, as the checks below require.
        QVERIFY2(store.openFile(file), qPrintable(round));
        completed = FailingVfs::writesSeen() < n;
        FailingVfs::reset();
        QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(round));

        if (completed) {
            QCOMPARE(store.fileName, file);
            // The clean round shows only the upgrade question.
            QCOMPARE(answerer.titles.size(), 1);
            QVERIFY(dump(file) != before);
            break;
        }
        // The write the upgrade did not make is told, the file is as it was
        // and the previous file is open again.
        QCOMPARE(store.fileName, previous);
        QCOMPARE(dump(file), before);
        QCOMPARE(answerer.titles,
                 (QStringList{QStringLiteral("Vantoro File Upgrade"), errorTitle}));
        const QString told = answerer.texts.value(1);
        QVERIFY2(told.startsWith(file + QStringLiteral(" could not be converted to the current "
                                                       "file version (2.1) and is unchanged.\n")),
                 qPrintable(told));
        // At least one character must follow the first line, so the reason is never empty.
        QVERIFY2(told.size() > told.indexOf(QLatin1Char('\n')) + 1, qPrintable(told));
        if (n == 1)
            QVERIFY2(told.contains(fullDisk), qPrintable(told));
    }
    QVERIFY(completed);
}

void FileWritesTest::versionWithoutConversionIsTold_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("newer") << "3.0";
    QTest::newRow("empty") << "";
}

void FileWritesTest::versionWithoutConversionIsTold()
{
    QFETCH(QString, version);
    const QString previous = inventory(QStringLiteral("previous.vtro"));
    const QString file = oldFile(version);
    // Bytes rather than a dump, because nothing at all may be written when no conversion exists.
    const QByteArray before = contents(file);
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(previous));
    ModalAnswerer answerer;
    answerer.pressButtonText(QStringLiteral("Upgrade"));
    answerer.pressButton(QMessageBox::Ok);
    QVERIFY(store.openFile(file));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles, (QStringList{QStringLiteral("Vantoro File Upgrade"), errorTitle}));
    // For the empty row the message ends "from file version ." with nothing before the full stop.
    QCOMPARE(answerer.texts.value(1),
             file +
                 QStringLiteral(" could not be converted to the current file version (2.1) and is "
                                "unchanged.\nThere is no conversion from file version %1.")
                     .arg(version));
    QCOMPARE(store.fileName, previous);
    QCOMPARE(contents(file), before);
}

void FileWritesTest::notAnInventoryIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fileOpenBefore");
    QTest::newRow("text file") << "text" << true;
    QTest::newRow("text file at start") << "text" << false;
    QTest::newRow("random bytes") << "random" << true;
    QTest::newRow("zero bytes") << "empty" << true;
    QTest::newRow("database without filedata") << "otherdatabase" << true;
}

void FileWritesTest::notAnInventoryIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, fileOpenBefore);
    const QString file = path(QStringLiteral("picked.vtro"));
    if (kind == QLatin1String("text")) {
        TestFiles::writeBytes(file, QByteArray("Shopping: milk, bread.\n").repeated(50));
    } else if (kind == QLatin1String("random")) {
        // A fixed seed gives the same 4096 bytes on every run.
        QRandomGenerator random(21);
        QByteArray bytes(4096, '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        TestFiles::writeBytes(file, bytes);
    } else if (kind == QLatin1String("empty")) {
        TestFiles::writeBytes(file, QByteArray());
    } else {
        // The real schema with every "filedata" renamed "owner" is a valid SQLite database that
        // lacks a filedata table.
        sqlite(file,
               TestFiles::schemaSql().replace(QStringLiteral("filedata"), QStringLiteral("owner")));
    }
    const QByteArray before = contents(file);
    const QString previous = inventory(QStringLiteral("previous.vtro"));

    InventoryStore store(nullptr);
    if (fileOpenBefore)
        QVERIFY(store.openFile(previous));
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    // The result is true only when a previous file was open to fall back to; at start it is false
    // and no file stays open.
    QCOMPARE(store.openFile(file), fileOpenBefore);
    QVERIFY(answerer.allAnswered());
    QVERIFY2(answerer.unexpected.isEmpty(),
             qPrintable(answerer.unexpected.join(QLatin1Char('\n'))));
    QCOMPARE(answerer.titles, QStringList{errorTitle});
    QCOMPARE(answerer.texts,
             QStringList{file + QStringLiteral(" is not a Vantoro inventory file.")});
    QCOMPARE(store.fileName, fileOpenBefore ? previous : QString());
    QCOMPARE(contents(file), before);
}

void FileWritesTest::failedReloadAfterWriteIsNoSuccess_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << "save";
    QTest::newRow("delete") << "delete";
    QTest::newRow("move") << "move";
}

// Each round arms one read of the command. The two checks at the comparisons allow three outcomes:
// success (the file changed and ok), nothing written (unchanged and not ok), or written but not
// read back (changed, not ok, lastChangeWritten). A round that reports success with an unchanged
// file fails.
void FileWritesTest::failedReloadAfterWriteIsNoSuccess()
{
    QFETCH(QString, command);
    const QString file = path(QStringLiteral("store.vtro"));
    int writtenButUnread = 0;
    bool completed = false;
    // Every read of the command fails once, in turn.
    for (int n = 1; n < 500 && !completed; ++n) {
        const QString round = QStringLiteral("read %1").arg(n);
        // Rebuilt each round, because a completed or half-completed command changed it.
        inventory(QStringLiteral("store.vtro"));
        const QByteArray before = contents(file);
        InventoryStore store(nullptr);
        QVERIFY(store.openFile(file));
        QVERIFY(store.loadInventory());
        // Atlas, looked up by id 1.
        Item *atlas = store.items.value(1);
        FailingVfs::failReadNumber(n);
        bool ok = false;
        if (command == QLatin1String("save")) {
            atlas->setName(QStringLiteral("World Atlas"));
            ok = store.saveItem(atlas);
        } else if (command == QLatin1String("delete")) {
            ok = store.deleteItem(atlas);
        } else {
            // Moves everything in Books into Tools.
            ok = store.moveCategoryItems(store.categories.value(1), store.categories.value(2));
        }
        completed = FailingVfs::readsSeen() < n;
        FailingVfs::reset();

        const bool changed = contents(file) != before;
        QVERIFY2(ok == (changed && !store.lastChangeWritten()), qPrintable(round));
        QVERIFY2(store.lastChangeWritten() == (changed && !ok), qPrintable(round));
        // Success must happen exactly in the clean round, and the clean round must succeed.
        if (ok || completed)
            QVERIFY2(ok && completed, qPrintable(round));
        if (!store.lastChangeWritten())
            continue;
        // Counted so the test can prove at least one round failed a read after the write.
        ++writtenButUnread;
        // What the user is told: the change is in the file, the window may not show it.
        if (command == QLatin1String("delete"))
            QVERIFY(atlas->isDeleted());
        ModalAnswerer answerer;
        answerer.pressButton(QMessageBox::Ok);
        // The message comes from the store's state after the command, whichever command made the
        // change.
        WriteError::show(nullptr, QStringLiteral("Item Delete"), store);
        QVERIFY(answerer.allAnswered());
        QVERIFY2(answerer.texts.value(0).startsWith(
                     QStringLiteral("The change was written to the inventory file, but the file "
                                    "could not be read again, so the window may not show it.\n")),
                 qPrintable(answerer.texts.value(0)));
    }
    QVERIFY(completed);
    QVERIFY(writtenButUnread > 0);
}

void FileWritesTest::normalUsePrintsNothing()
{
    const QString picture = TestFiles::makePicture(path(QStringLiteral("lamp.png")), 40, 30);
    // Item 1 points at a real 40×30 picture and item 2 at a file that does not exist, so both
    // image paths are exercised.
    const QString file =
        inventory(QStringLiteral("house.vtro"),
                  rows + QStringLiteral("UPDATE item SET imagelocation = '%1' WHERE id = 1;"
                                        "UPDATE item SET imagelocation = '%2' WHERE id = 2;")
                             .arg(picture, path(QStringLiteral("missing.png"))));
    const QString old = oldFile(QStringLiteral("1.2"));

    // Creates new.vtro, then opens old.vtro twice (first upgrading it after the answer "Upgrade",
    // then opening the upgraded file). It then opens house.vtro, loads it, puts every item in a
    // dialog to load its picture, and saves one edit.
    const std::function<void()> use = [&]() {
        InventoryStore store(nullptr);
        ModalAnswerer answerer;
        answerer.answerAllWith({QStringLiteral("Upgrade")});
        QVERIFY(store.openFile(path(QStringLiteral("new.vtro"))));
        QVERIFY(store.openFile(old));
        QVERIFY(store.openFile(old));
        QVERIFY(store.openFile(file));
        QVERIFY(store.loadInventory());
        for (Item *item : std::as_const(store.items)) {
            ItemDialog dialog(nullptr, {}, &store);
            dialog.setItem(item);
        }
        Item *atlas = store.items.value(1);
        atlas->setName(QStringLiteral("World Atlas"));
        QVERIFY(store.saveItem(atlas));
        QVERIFY(answerer.unexpected.isEmpty());
    };

    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    use();
    // The earlier handler comes back, so later output is not collected.
    qInstallMessageHandler(previous);
    QVERIFY2(printed.isEmpty(), qPrintable(printed.join(QLatin1Char('\n'))));

    // The traces are there for whoever turns them on.
    QFile::remove(path(QStringLiteral("new.vtro")));
    oldFile(QStringLiteral("1.2"));
    QLoggingCategory::setFilterRules(QStringLiteral("vantoro.*=true"));
    qInstallMessageHandler(recordMessage);
    use();
    qInstallMessageHandler(previous);
    // An empty rule string clears the override, so later tests see the default filtering again.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!printed.isEmpty());
    for (const QString &line : std::as_const(printed))
        QVERIFY2(line.startsWith(QLatin1String("vantoro.trace: ")), qPrintable(line));
    // The picture that exists must be traced by its full path.
    QVERIFY(printed.contains(QStringLiteral("vantoro.trace: image:") + picture));
}

QTEST_MAIN(FileWritesTest)
#include "tst_filewrites.moc"
