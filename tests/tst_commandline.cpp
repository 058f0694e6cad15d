#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

const QString baseTitle = QStringLiteral("Vantoro 2.1");
const QString itemsSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Tools', 0);\n"
    "INSERT INTO location VALUES (1, 'Garage', 0);\n"
    "INSERT INTO item VALUES (1, 'Drill', 'Acme', 'D1', 1, 1, '', NULL, 1, 99.5, '', 0);\n");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// "vantoro FILE": the file named on the command line is opened at start-up
// through the Open command's flow, instead of the remembered file.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensNamedFile_data();
    void opensNamedFile();
    void refusedFileLeavesRememberedFile_data();
    void refusedFileLeavesRememberedFile();
    void missingFileIsNotCreated();
    void refusedRememberedFileIsNotAskedTwice();

private:
    void start(const QString &argument);
    QString remembered();
    int itemRows() const;

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<Vantoro> window;
};

void CommandLineTest::init()
{
    // Each test starts in a working directory without system.db.
    QFile::remove(QStringLiteral("system.db"));
    folder = std::make_unique<QTemporaryDir>();
    answerer = std::make_unique<ModalAnswerer>();
}

void CommandLineTest::cleanup()
{
    window.reset();
    const QStringList unexpected = answerer->unexpected;
    answerer.reset();
    folder.reset();
    QDir(QStringLiteral("start")).removeRecursively();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

void CommandLineTest::start(const QString &argument)
{
    window = std::make_unique<Vantoro>(argument);
    window->show();
    QVERIFY(answerer->waitAllAnswered());
}

// The remembered file: one item, "Hammer".
QString CommandLineTest::remembered()
{
    const QString path = TestFiles::makeInventory(
        folder->filePath(QStringLiteral("remembered.vtro")),
        QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);\n"
                       "INSERT INTO location VALUES (1, 'Shed', 0);\n"
                       "INSERT INTO item VALUES (1, 'Hammer', '', '', 1, 1, '', NULL, 1, 5, '', "
                       "0);\n"));
    SystemDatabase().setLastFile(path);
    return path;
}

int CommandLineTest::itemRows() const
{
    return window->findChild<QTreeWidget *>(QStringLiteral("itemsTreeWidget"))->topLevelItemCount();
}

void CommandLineTest::opensNamedFile_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QString>("argument");
    QTest::newRow("absolute") << true << QStringLiteral("start/house.vtro");
    QTest::newRow("relative") << false << QStringLiteral("start/house.vtro");
    QTest::newRow("relative with dots") << false << QStringLiteral("./start/../start/house.vtro");
}

void CommandLineTest::opensNamedFile()
{
    QFETCH(bool, absolute);
    QFETCH(QString, argument);
    remembered();
    // A relative argument names a file under the working directory.
    const QDir base = absolute ? QDir(folder->path()) : QDir::current();
    QVERIFY(base.mkpath(QStringLiteral("start")));
    const QString path = TestFiles::makeInventory(
        base.absoluteFilePath(QStringLiteral("start/house.vtro")), itemsSql);
    if (absolute)
        argument = path;

    start(argument);
    QCOMPARE(window->windowTitle(), baseTitle + QStringLiteral(" - ") + path);
    QCOMPARE(itemRows(), 1);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Loading data"));
    QCOMPARE(SystemDatabase().lastFile(), path);
    // The wait cursor of the loading is gone again.
    QVERIFY(!QGuiApplication::overrideCursor());

    // The next start without an argument opens the same file.
    window.reset();
    start(QString());
    QCOMPARE(window->windowTitle(), baseTitle + QStringLiteral(" - ") + path);
}

void CommandLineTest::refusedFileLeavesRememberedFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("answers");
    // An inventory of the current version that lacks a column, and a file
    // that is no database at all.
    QTest::newRow("invalid inventory")
        << QByteArray() << QStringList{QStringLiteral("Vantoro File Error")}
        << QStringList{QStringLiteral("OK")};
    QTest::newRow("not a database")
        << QByteArray("shopping list: milk, bread\n")
        << QStringList{QStringLiteral("Vantoro File Error")} << QStringList{QStringLiteral("OK")};
}

void CommandLineTest::refusedFileLeavesRememberedFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, answers);
    const QString current = remembered();
    const QString refused = folder->filePath(QStringLiteral("refused.vtro"));
    if (contents.isEmpty())
        TestFiles::makeInventory(refused,
                                 QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;"));
    else
        TestFiles::writeBytes(refused, contents);
    const QByteArray before = fileBytes(refused);

    for (const QString &answer : std::as_const(answers))
        answerer->pressButtonText(answer);
    start(refused);
    QCOMPARE(answerer->titles, titles);
    QCOMPARE(window->windowTitle(), baseTitle + QStringLiteral(" - ") + current);
    QCOMPARE(itemRows(), 1);
    QCOMPARE(SystemDatabase().lastFile(), current);
    QCOMPARE(fileBytes(refused), before);
}

void CommandLineTest::missingFileIsNotCreated()
{
    const QString current = remembered();
    const QString missing = folder->filePath(QStringLiteral("mistyped.vtro"));
    answerer->pressButton(QMessageBox::Ok);
    start(missing);
    QCOMPARE(answerer->titles, QStringList{QStringLiteral("Vantoro File Error")});
    QCOMPARE(
        answerer->texts,
        QStringList{QStringLiteral("The file you are trying to open does not exist:\n") + missing});
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(window->windowTitle(), baseTitle + QStringLiteral(" - ") + current);
    QCOMPARE(SystemDatabase().lastFile(), current);
}

void CommandLineTest::refusedRememberedFileIsNotAskedTwice()
{
    const QString broken =
        TestFiles::makeInventory(folder->filePath(QStringLiteral("broken.vtro")),
                                 QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;"));
    SystemDatabase().setLastFile(broken);
    answerer->pressButton(QMessageBox::Ok);
    start(broken);
    QCOMPARE(answerer->titles, QStringList{QStringLiteral("Vantoro File Error")});
    QCOMPARE(window->windowTitle(), baseTitle);
    QCOMPARE(itemRows(), 0);
    QCOMPARE(SystemDatabase().lastFile(), broken);
}

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
