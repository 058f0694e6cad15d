/*
 * Tests the program's command line in two ways. In this process, a Vantoro window is built with a
 * FILE argument, and the tests check which file it opens, which dialogs appear, the window title
 * and the remembered last file in system.db. In a separate process, runProgram starts the built
 * program without any display and checks --help, --version, usage errors, file errors, CSV export
 * and PDF reports by their exit code, output and error text. init and cleanup give each test a new
 * temporary folder and answerer and remove system.db and the "start" folder from the working
 * directory. start shows the window and then waits until every queued answer has been used.
 */
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "pdfpages.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The title with no file open; with a file, " - " and the absolute path follow it.
const QString baseTitle = QStringLiteral("Vantoro 2.1");
// One item in one category and one location, so an opened file shows exactly one row.
const QString itemsSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Tools', 0);\n"
    "INSERT INTO location VALUES (1, 'Garage', 0);\n"
    "INSERT INTO item VALUES (1, 'Drill', 'Acme', 'D1', 1, 1, '', NULL, 1, 99.5, '', 0);\n");

// Returns an empty array if the file cannot be read, so a missing file compares as empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a run of the built program left: its exit code and what it printed.
struct Run
{
    // Stays -1 unless the program ends normally, so a crash can never match an expected 0, 1 or 2.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program in folder as a script would, with no screen at all:
// neither a display nor a chosen platform in the environment.
Run runProgram(const QString &folder, const QStringList &arguments)
{
    // Removes every variable that could point the program at a display, so the commands must work
    // with no screen at all.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    // VANTORO_PROGRAM names the program to start. Arguments go straight to it, with no shell in
    // between.
    process.start(QStringLiteral(VANTORO_PROGRAM), arguments);
    // A run that does not finish within 120 seconds is killed, so the test cannot hang.
    if (!process.waitForFinished(120000))
        process.kill();
    // The exit code counts only after a normal exit; a crash gives -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Lists hidden files too, but not "." or "..", so a stray journal or system.db would show up in
// the comparisons.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Items inserted out of id order, one deleted, with a comma and non-Latin text.
const QString exportSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Tools', 0);\n"
    "INSERT INTO location VALUES (1, 'Кухня', 0);\n"
    "INSERT INTO item VALUES (3, 'Saw, hand', 'Acme', 'S3', 1, 1, '-3', NULL, 0, 12, '', 0);\n"
    "INSERT INTO item VALUES (1, 'Drill', 'Acme', 'D1', 1, 1, 'SN1', '2024-01-05', 2, 99.5, "
    "'', 0);\n"
    "INSERT INTO item VALUES (2, 'Old lamp', '', '', 1, 1, '', NULL, 1, 5, '', 1);\n");

// An old-layout file with a reg table holding version 1.2. fileErrors compares sql against this
// text to write it with plain sqlite instead of makeInventory.
const QString oldVersionSql =
    QStringLiteral("CREATE TABLE reg (version varchar(10)); INSERT INTO reg VALUES ('1.2');"
                   "CREATE TABLE categories (categoryid INTEGER, categoryname VARCHAR(100));"
                   "CREATE TABLE items (itemid INTEGER, itemname VARCHAR(100));");

} // namespace

// "vantoro FILE": the file named on the command line is opened at start-up
// through the Open command's flow, instead of the remembered file. The
// commands of the built program run without a screen and change nothing but
// the file they write.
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

    void helpAndVersion_data();
    void helpAndVersion();
    void usageErrors_data();
    void usageErrors();
    void fileErrors_data();
    void fileErrors();
    void exportCsvWritesEveryItemInIdOrder();
    void reportPdfHoldsEveryItem_data();
    void reportPdfHoldsEveryItem();

private:
    void start(const QString &argument);
    QString remembered();
    int itemRows() const;

    // Held in unique_ptrs so that cleanup controls the order of destruction: the window first,
    // then the answerer, then the folder.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<Vantoro> window;
};

void CommandLineTest::init()
{
    // Each test starts in a working directory without system.db.
    QFile::remove(QStringLiteral("system.db"));
    // A new temporary folder for each test, removed in cleanup.
    folder = std::make_unique<QTemporaryDir>();
    answerer = std::make_unique<ModalAnswerer>();
}

// Verification comes last, so a failure still lets the folders be removed.
void CommandLineTest::cleanup()
{
    window.reset();
    // Copied before the answerer is destroyed, so it can be reported afterwards.
    const QStringList unexpected = answerer->unexpected;
    answerer.reset();
    folder.reset();
    // A relative path under the working directory, created by the relative rows of opensNamedFile.
    QDir(QStringLiteral("start")).removeRecursively();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

void CommandLineTest::start(const QString &argument)
{
    // An empty argument means no FILE was given, so the window falls back to the remembered file.
    window = std::make_unique<Vantoro>(argument);
    window->show();
    // Fails if any queued answer is still unused, e.g. when an expected dialog never appeared.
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
    // Recorded in system.db as the last file, which a start without a usable argument opens.
    SystemDatabase().setLastFile(path);
    return path;
}

int CommandLineTest::itemRows() const
{
    // Counts top-level rows in the items tree; each item is one row.
    return window->findChild<QTreeWidget *>(QStringLiteral("itemsTreeWidget"))->topLevelItemCount();
}

// With absolute true, the test replaces the argument with the file's absolute path under the
// temporary folder. Otherwise the argument stays relative to the working directory, and the dotted
// form must resolve to the same file.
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
    // The file is built under base, so a relative argument and its absolute path name the same
    // file.
    QVERIFY(base.mkpath(QStringLiteral("start")));
    const QString path = TestFiles::makeInventory(
        base.absoluteFilePath(QStringLiteral("start/house.vtro")), itemsSql);
    if (absolute)
        argument = path;

    start(argument);
    // The title shows the cleaned absolute path even for a relative argument:
    // "./start/../start/house.vtro" shows as the working directory followed by
    // "/start/house.vtro".
    QCOMPARE(window->windowTitle(), baseTitle + QStringLiteral(" - ") + path);
    QCOMPARE(itemRows(), 1);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Loading data"));
    // The named file replaces the remembered one.
    QCOMPARE(SystemDatabase().lastFile(), path);
    // The wait cursor of the loading is gone again.
    QVERIFY(!QGuiApplication::overrideCursor());

    // The next start without an argument opens the same file.
    window.reset();
    // No argument this time: the file the earlier start recorded is opened again.
    start(QString());
    QCOMPARE(window->windowTitle(), baseTitle + QStringLiteral(" - ") + path);
}

// An empty contents value marks the row that builds an inventory lacking the imagelocation column;
// other contents are written as raw bytes.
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

    // Answers are queued before start, so the error dialog shown while the window is built is
    // closed.
    for (const QString &answer : std::as_const(answers))
        answerer->pressButtonText(answer);
    start(refused);
    QCOMPARE(answerer->titles, titles);
    // After refusing the named file, the window falls back to the remembered file and its one
    // item, and the remembered file stays the same.
    QCOMPARE(window->windowTitle(), baseTitle + QStringLiteral(" - ") + current);
    QCOMPARE(itemRows(), 1);
    QCOMPARE(SystemDatabase().lastFile(), current);
    // Refusing the file must leave its bytes untouched.
    QCOMPARE(fileBytes(refused), before);
}

void CommandLineTest::missingFileIsNotCreated()
{
    const QString current = remembered();
    const QString missing = folder->filePath(QStringLiteral("mistyped.vtro"));
    // Closes the one error dialog that the missing file raises.
    answerer->pressButton(QMessageBox::Ok);
    start(missing);
    QCOMPARE(answerer->titles, QStringList{QStringLiteral("Vantoro File Error")});
    // The message ends with the full path, so the user sees what was mistyped.
    QCOMPARE(
        answerer->texts,
        QStringList{QStringLiteral("The file you are trying to open does not exist:\n") + missing});
    // The open must not create an empty database under the mistyped name.
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(window->windowTitle(), baseTitle + QStringLiteral(" - ") + current);
    QCOMPARE(SystemDatabase().lastFile(), current);
}

void CommandLineTest::refusedRememberedFileIsNotAskedTwice()
{
    // The broken file is both remembered and named, so a fallback would try the same file again.
    const QString broken =
        TestFiles::makeInventory(folder->filePath(QStringLiteral("broken.vtro")),
                                 QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;"));
    SystemDatabase().setLastFile(broken);
    answerer->pressButton(QMessageBox::Ok);
    start(broken);
    // Only one error dialog appears; the refused file is not offered a second time.
    QCOMPARE(answerer->titles, QStringList{QStringLiteral("Vantoro File Error")});
    // The window ends with no file open: the base title and no rows.
    QCOMPARE(window->windowTitle(), baseTitle);
    QCOMPARE(itemRows(), 0);
    // A refused file does not clear the remembered one.
    QCOMPARE(SystemDatabase().lastFile(), broken);
}

// A list with one element must match the whole output exactly; the longer help list is checked
// piece by piece as substrings.
void CommandLineTest::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected");
    const QStringList help{QStringLiteral("--export-csv <OUT>"), QStringLiteral("--report <ID>"),
                           QStringLiteral("--pdf <OUT>"), QStringLiteral("items-by-location"),
                           QStringLiteral("Usage: vantoro [options] [FILE]\n")};
    QTest::newRow("--help") << QStringLiteral("--help") << help;
    QTest::newRow("-h") << QStringLiteral("-h") << help;
    QTest::newRow("--version") << QStringLiteral("--version")
                               << QStringList{QStringLiteral("Vantoro 2.1\n")};
}

void CommandLineTest::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QStringList, expected);
    const Run run = runProgram(folder->path(), {option});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    if (expected.size() == 1)
        QCOMPARE(run.out, expected.front());
    for (const QString &text : std::as_const(expected))
        QVERIFY2(run.out.contains(text), qPrintable(text));
    // Printing help or the version leaves the folder empty, with no system.db.
    QCOMPARE(folderEntries(folder->path()), QStringList());
}

// Each row's message is the start of the error line; usageErrors adds " See vantoro --help." to
// it. The option name in the message appears without its dashes. "./house.vtro" resolves to the
// same file as "house.vtro", so OUT would overwrite the inventory.
void CommandLineTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString file = QStringLiteral("house.vtro");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--export"), file}
                                    << QStringLiteral("vantoro: Unknown option 'export'.");
    QTest::newRow("missing value")
        << QStringList{file, QStringLiteral("--export-csv")}
        << QStringLiteral("vantoro: Missing value after '--export-csv'.");
    QTest::newRow("unknown report ID")
        << QStringList{QStringLiteral("--report"), QStringLiteral("ItemList"),
                       QStringLiteral("--pdf"), QStringLiteral("out.pdf"), file}
        << QStringLiteral("vantoro: Unknown report ID 'ItemList'; use one of item-list, "
                          "full-item-list, item-list-with-image, items-by-category, "
                          "items-by-location.");
    QTest::newRow("report without pdf")
        << QStringList{QStringLiteral("--report"), QStringLiteral("item-list"), file}
        << QStringLiteral("vantoro: --report ID and --pdf OUT go together.");
    QTest::newRow("both commands")
        << QStringList{QStringLiteral("--export-csv"),
                       QStringLiteral("out.csv"),
                       QStringLiteral("--report"),
                       QStringLiteral("item-list"),
                       QStringLiteral("--pdf"),
                       QStringLiteral("out.pdf"),
                       file}
        << QStringLiteral("vantoro: --export-csv cannot be combined with --report or --pdf.");
    QTest::newRow("no file") << QStringList{QStringLiteral("--export-csv"),
                                            QStringLiteral("out.csv")}
                             << QStringLiteral("vantoro: Name exactly one inventory FILE.");
    QTest::newRow("two files") << QStringList{QStringLiteral("--export-csv"),
                                              QStringLiteral("out.csv"), file, file}
                               << QStringLiteral("vantoro: Name exactly one inventory FILE.");
    QTest::newRow("out is file") << QStringList{QStringLiteral("--export-csv"),
                                                QStringLiteral("./house.vtro"), file}
                                 << QStringLiteral("vantoro: OUT and FILE are the same file.");
}

void CommandLineTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString file =
        TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), exportSql);
    const QByteArray before = fileBytes(file);
    const Run run = runProgram(folder->path(), arguments);
    // Usage errors exit with 2, apart from the 1 used for file errors, and print nothing to
    // standard output.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, message + QStringLiteral(" See vantoro --help.\n"));
    QCOMPARE(fileBytes(file), before);
    // Only the inventory remains: no output file is started before the arguments are checked.
    QCOMPARE(folderEntries(folder->path()), QStringList{QStringLiteral("house.vtro")});
}

// contents holds raw bytes to write. Otherwise sql builds the file, and when both are empty no
// file is made. blameOut says whether the error names OUT instead of FILE. An empty reason accepts
// any message text. "house.vtro/out.csv" goes through a path that is a file, and "missing/out.pdf"
// goes through a folder that does not exist.
void CommandLineTest::fileErrors_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("out");
    QTest::addColumn<bool>("blameOut");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << QByteArray() << QString() << QStringLiteral("out.csv") << false
                                  << QStringLiteral("the file does not exist");
    QTest::newRow("not a database")
        << QByteArray("shopping list: milk, bread\n") << QString() << QStringLiteral("out.csv")
        << false << QStringLiteral("this is not a valid Vantoro inventory");
    QTest::newRow("invalid inventory")
        << QByteArray() << QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;")
        << QStringLiteral("out.pdf") << false
        << QStringLiteral("this is not a valid Vantoro inventory");
    QTest::newRow("old version")
        << QByteArray() << oldVersionSql << QStringLiteral("out.csv") << false
        << QStringLiteral("the file has the older version 1.2; open it in Vantoro to convert it");
    QTest::newRow("csv not writable")
        << QByteArray() << exportSql << QStringLiteral("house.vtro/out.csv") << true
        << QStringLiteral("");
    QTest::newRow("pdf not writable")
        << QByteArray() << exportSql << QStringLiteral("missing/out.pdf") << true
        << QStringLiteral("");
}

void CommandLineTest::fileErrors()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, sql);
    QFETCH(QString, out);
    QFETCH(bool, blameOut);
    QFETCH(QString, reason);
    const QString name = QStringLiteral("house.vtro");
    const QString path = folder->filePath(name);
    // The file is made in one of three ways: as raw bytes, as the old layout through plain sqlite,
    // or as a current inventory. With neither contents nor sql, it stays missing.
    if (!contents.isEmpty())
        TestFiles::writeBytes(path, contents);
    else if (sql == oldVersionSql)
        TestFiles::sqlite(path, sql);
    else if (!sql.isEmpty())
        TestFiles::makeInventory(path, sql);
    const QStringList before = folderEntries(folder->path());
    const QByteArray bytes = fileBytes(path);

    // A .csv output selects the CSV export; any other output runs the item-list report to a PDF.
    const QStringList arguments =
        out.endsWith(QLatin1String(".csv"))
            ? QStringList{QStringLiteral("--export-csv"), out, name}
            : QStringList{QStringLiteral("--report"), QStringLiteral("item-list"),
                          QStringLiteral("--pdf"), out, name};
    const Run run = runProgram(folder->path(), arguments);
    // File errors exit with 1 and print nothing to standard output.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // One line naming the file and the reason.
    const QString prefix =
        QStringLiteral("vantoro: ") + (blameOut ? out : name) + QStringLiteral(": ");
    QVERIFY2(run.err.startsWith(prefix) && run.err.endsWith(QLatin1Char('\n')),
             qPrintable(run.err));
    // Exactly one newline: the whole error is one line.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    if (reason.isEmpty())
        QVERIFY(run.err.size() > prefix.size() + 1);
    else
        QCOMPARE(run.err, prefix + reason + QLatin1Char('\n'));
    // A failed run leaves no output or journal behind and does not change the input.
    QCOMPARE(folderEntries(folder->path()), before);
    QCOMPARE(fileBytes(path), bytes);
}

void CommandLineTest::exportCsvWritesEveryItemInIdOrder()
{
    const QString file =
        TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), exportSql);
    const QByteArray before = fileBytes(file);
    const Run run =
        runProgram(folder->path(), {QStringLiteral("--export-csv"), QStringLiteral("items.csv"),
                                    QStringLiteral("house.vtro")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QString());
    // The file starts with a byte order mark and uses CRLF line ends, and its rows come in id
    // order: Drill (id 1) before the saw (id 3), though the saw was inserted first. Total Value is
    // quantity times value: 2 × 99.50 = 199.00 and 0 × 12 = 0.00. A name with a comma is quoted,
    // and the serial "-3" gains a leading apostrophe.
    QCOMPARE(fileBytes(folder->filePath(QStringLiteral("items.csv"))),
             QStringLiteral("\uFEFFName,Manufacturer,Model,Serial Number,Category,Location,Date "
                            "Acquired,Quantity,Item Value,Total Value,Picture\r\n"
                            "Drill,Acme,D1,SN1,Tools,Кухня,2024-01-05,2,99.50,199.00,\r\n"
                            "\"Saw, hand\",Acme,S3,'-3,Tools,Кухня,,0,12.00,0.00,\r\n")
                 .toUtf8());
    QCOMPARE(fileBytes(file), before);
    // Nothing else was written: no system.db, no journal.
    QCOMPARE(folderEntries(folder->path()),
             (QStringList{QStringLiteral("house.vtro"), QStringLiteral("items.csv")}));
}

// Each command-line report ID and the title its PDF must contain.
void CommandLineTest::reportPdfHoldsEveryItem_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("item-list") << QStringLiteral("item-list") << QStringLiteral("Item List");
    QTest::newRow("full-item-list")
        << QStringLiteral("full-item-list") << QStringLiteral("Full Item List");
    QTest::newRow("item-list-with-image")
        << QStringLiteral("item-list-with-image") << QStringLiteral("Item List with Image");
    QTest::newRow("items-by-category")
        << QStringLiteral("items-by-category") << QStringLiteral("Items By Category");
    QTest::newRow("items-by-location")
        << QStringLiteral("items-by-location") << QStringLiteral("Items By Location");
}

void CommandLineTest::reportPdfHoldsEveryItem()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    // Enough items for several pages.
    QString sql = QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);\n"
                                 "INSERT INTO location VALUES (1, 'Shed', 0);\n");
    // 120 items fill several pages. Each name ends in "x" so that "N1x" cannot match inside "N12x"
    // when each name is searched for below.
    const int count = 120;
    for (int i = 1; i <= count; ++i) {
        sql += QStringLiteral("INSERT INTO item VALUES (%1, 'N%1x', '', '', 1, 1, '', NULL, "
                              "1, 1, '', 0);\n")
                   .arg(i);
    }
    const QString file =
        TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), sql);
    const QByteArray before = fileBytes(file);
    const Run run =
        runProgram(folder->path(), {QStringLiteral("--report"), id, QStringLiteral("--pdf"),
                                    QStringLiteral("out.pdf"), QStringLiteral("house.vtro")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QString pdf = folder->filePath(QStringLiteral("out.pdf"));
    // More than one page shows that the report continues past its first page.
    QVERIFY(PdfPages::pageCount(pdf) > 1);
    const QString text = PdfPages::text(pdf);
    QVERIFY(text.contains(title));
    // The command-line report carries today's date in Qt's text format.
    QVERIFY(text.contains(QDate::currentDate().toString(Qt::TextDate)));
    for (int i = 1; i <= count; ++i)
        QVERIFY(text.contains(QStringLiteral("N%1x").arg(i)));
    QCOMPARE(fileBytes(file), before);
    // Only the input and the PDF remain in the folder afterwards.
    QCOMPARE(folderEntries(folder->path()),
             (QStringList{QStringLiteral("house.vtro"), QStringLiteral("out.pdf")}));
}

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
