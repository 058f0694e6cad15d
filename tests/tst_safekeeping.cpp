/*
 * Drives the real main window through Save a Copy, Undo and the daily backup, checking the
 * inventory file on disk after each step. init writes a three-item inventory into the fixture's
 * folder and records it as the last file, and each test calls start, so the window opens that
 * file. Dialogs are answered by the fixture's answerer, which must be given its answers before the
 * action that opens them; allAnswered then shows each was used. Files are compared as sqlite
 * dumps, so a change to any row shows.
 */
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "storage/backupfolder.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "treerows.h"
#include "windowfixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace TreeRows;

namespace {

// By the fifth and sixth values, Sofa and Lamp share category 1, and Lamp and Atlas share location
// 2, so deleting Loft has two items to move.
const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Furniture', 0), (2, 'Books', 0);\n"
    "INSERT INTO location VALUES (1, 'Lounge', 0), (2, 'Loft', 0);\n"
    "INSERT INTO item VALUES (1, 'Sofa', 'Ikea', '', 1, 1, '', NULL, 1, 500, '', 0);\n"
    "INSERT INTO item VALUES (2, 'Lamp', '', '', 1, 2, '', '2020-01-02', 2, 30, '', 0);\n"
    "INSERT INTO item VALUES (3, 'Atlas', '', '', 2, 2, '', NULL, 1, 15, '', 0);\n");

} // namespace

// Save a Copy, Undo and the daily backup through the real window.
class SafekeepingTest : public WindowFixture
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before the application object exists; with native dialogs off,
    // file and message dialogs are Qt's own widgets.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void init();
    void cleanup();

    void saveCopyKeepsOriginalOpen();
    void undoRestoresDelete_data();
    void undoRestoresDelete();
    void undoEndsWithEdit();
    void dailyBackupAtOpening();

private:
    void start();
    QString dump() const;

    QString file;
};

void SafekeepingTest::init()
{
    beginTest();
    file = TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), fixtureSql);
    // The window opens the last file recorded here, which is how each test's window gets this
    // inventory.
    SystemDatabase().setLastFile(file);
}

void SafekeepingTest::cleanup()
{
    endTest();
}

void SafekeepingTest::start()
{
    window = std::make_unique<Vantoro>();
    window->show();
    // Only a warning, so a test goes on even when the window was not exposed.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
}

QString SafekeepingTest::dump() const
{
    return TestFiles::sqlite(file, QStringLiteral(".dump"));
}

void SafekeepingTest::saveCopyKeepsOriginalOpen()
{
    start();
    const QString title = window->windowTitle();
    const QString copy = folder->filePath(QStringLiteral("safe"));
    // Queued before the trigger, because the file dialog is modal and trigger returns only after
    // it closes; the name is given without extension and the copy gets ".vtro".
    answerer->chooseFile(copy);
    action(QStringLiteral("actionSave_Copy"))->trigger();
    QVERIFY(answerer->allAnswered());

    const QString copied = copy + QStringLiteral(".vtro");
    QCOMPARE(TestFiles::sqlite(copied, QStringLiteral("PRAGMA integrity_check;")),
             QStringLiteral("ok"));
    // The copy matches row for row, while the title and the recorded last file still name the
    // original.
    QCOMPARE(TestFiles::sqlite(copied, QStringLiteral(".dump")), dump());
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(SystemDatabase().lastFile(), file);

    // Later changes go to the original only.
    clickRow(items(), findRow(items(), QStringLiteral("Atlas")));
    action(QStringLiteral("actionDeleteItem"))->trigger();
    // The deletion sets the deleted column in the original; the copy keeps 0.
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT deleted FROM item WHERE id = 3")),
             QStringLiteral("1"));
    QCOMPARE(TestFiles::sqlite(copied, QStringLiteral("SELECT deleted FROM item WHERE id = 3")),
             QStringLiteral("0"));
}

void SafekeepingTest::undoRestoresDelete_data()
{
    // row is clicked and command triggered; answer is the message-box button pressed, if any;
    // highlighted is the section expected selected after Undo, empty for none.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<QString>("highlighted");

    QTest::newRow("item") << "Sofa"
                          << "actionDeleteItem" << QString() << "&Undo Delete Item “Sofa”"
                          << QString();
    QTest::newRow("category with its items") << "Furniture"
                                             << "actionDeleteCategory"
                                             << "Delete Items"
                                             << "&Undo Delete Category “Furniture”"
                                             << "Furniture";
    QTest::newRow("location, items moved") << "Loft"
                                           << "actionDeleteLocation"
                                           << "Move Items"
                                           << "&Undo Delete Location “Loft”"
                                           << "Loft";
}

// Undo brings back exactly the rows as they were, and the list shows them.
void SafekeepingTest::undoRestoresDelete()
{
    QFETCH(QString, row);
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QString, undoText);
    QFETCH(QString, highlighted);
    start();
    const QString before = dump();
    QVERIFY(!action(QStringLiteral("actionUndo"))->isEnabled());

    QTreeWidget *tree = command == QLatin1String("actionDeleteItem") ? items() : sections();
    clickRow(tree, findRow(tree, row));
    // Moving items first answers the question, then accepts the move dialog that follows with its
    // preset choice.
    if (answer == QLatin1String("Move Items")) {
        answerer->pressButtonText(answer);
        answerer->expect([](QWidget *dialog) { ModalAnswerer::acceptLater(dialog); });
    } else if (!answer.isEmpty()) {
        answerer->pressButtonText(answer);
    }
    action(command)->trigger();
    QVERIFY(answerer->allAnswered());
    QVERIFY(dump() != before);
    QVERIFY(window->statusBar()->currentMessage().contains(QStringLiteral("Ctrl+Z")));
    QCOMPARE(action(QStringLiteral("actionUndo"))->text(), undoText);

    action(QStringLiteral("actionUndo"))->trigger();
    // Undo restores the file to the exact dump from before, not just the deleted flag.
    QCOMPARE(dump(), before);
    QVERIFY(findRow(tree, row));
    const QList<QTreeWidgetItem *> selected = sections()->selectedItems();
    QCOMPARE(selected.isEmpty() ? QString() : selected.constFirst()->text(0), highlighted);
    // One step only: after undoing, Undo is disabled again.
    QVERIFY(!action(QStringLiteral("actionUndo"))->isEnabled());
}

void SafekeepingTest::undoEndsWithEdit()
{
    start();
    clickRow(items(), findRow(items(), QStringLiteral("Sofa")));
    action(QStringLiteral("actionDeleteItem"))->trigger();
    QVERIFY(action(QStringLiteral("actionUndo"))->isEnabled());
    clickRow(items(), findRow(items(), QStringLiteral("Lamp")));
    answerer->expect([](QWidget *dialog) {
        ModalAnswerer::clickLater(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")));
    });
    action(QStringLiteral("actionEditItem"))->trigger();
    QVERIFY(answerer->allAnswered());
    // Saving an edit clears the pending undo and resets the action's text.
    QVERIFY(!action(QStringLiteral("actionUndo"))->isEnabled());
    QCOMPARE(action(QStringLiteral("actionUndo"))->text(), QStringLiteral("&Undo"));
}

// The day's backup is written once the window shows, and once a day.
void SafekeepingTest::dailyBackupAtOpening()
{
    const QString backup = BackupFolder::dailyBackupPath(file, QDate::currentDate());
    QVERIFY(!QFile::exists(backup));
    start();
    QTRY_VERIFY(QFile::exists(backup));
    QCOMPARE(TestFiles::sqlite(backup, QStringLiteral(".dump")), dump());
    // The modification time is kept so the second opening can be shown not to rewrite the backup,
    // and only one backup file exists for the day.
    const QDateTime written = QFileInfo(backup).lastModified();
    window.reset();
    start();
    QCoreApplication::processEvents();
    QCOMPARE(QFileInfo(backup).lastModified(), written);
    QCOMPARE(BackupFolder::dailyBackups(file).size(), 1);
}

QTEST_MAIN(SafekeepingTest)
#include "tst_safekeeping.moc"
