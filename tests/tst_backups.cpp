/*
 * Tests three kinds of inventory backup: the copy named by BackupFolder before a version
 * conversion, the once-a-day copies DailyBackup writes and prunes, and the copies InventoryCopy
 * writes where the user chooses. Each test gets a fresh temporary folder, and XDG_DATA_HOME is
 * pointed inside it, so the backup folder lies there too. FailingVfs is installed once for the run
 * and reset after every test. Files are built and read through the sqlite3 tool, so the checks do
 * not depend on the program's own storage code.
 */
#include "failingvfs.h"
#include "modalanswerer.h"
#include "testfiles.h"

#include "storage/backupfolder.h"
#include "storage/conversionbackup.h"
#include "storage/dailybackup.h"
#include "storage/inventorycopy.h"
#include "storage/inventorystore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

using TestFiles::sqlite;

namespace {

// Two live items and a deleted category give copies several rows to compare, including item 2's
// NULL date.
const QString rowsSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Books', 0), (2, 'Gone', 1);"
    "INSERT INTO location VALUES (1, 'Attic', 0);"
    "INSERT INTO item VALUES (1, 'Atlas', 'Maker', 'A1', 1, 1, 'SN1', '2007-03-05', 2, 12.5, '', "
    "0), (2, 'Sofa', '', '', 1, 1, '', NULL, 1, 300, '', 0);");

// A missing or unreadable file gives empty bytes, so a comparison also catches a file that
// vanished.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every row of all four tables as sqlite3 prints them. Two files compare equal here only when
// their stored rows match.
QString rows(const QString &file)
{
    return sqlite(file, QStringLiteral("SELECT * FROM category; SELECT * FROM location; "
                                       "SELECT * FROM item; SELECT * FROM filedata;"));
}

QStringList backupNames()
{
    // Files only, sorted by name, in the backup folder for the current XDG_DATA_HOME.
    return QDir(BackupFolder::path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Backups of inventory files: the copy before a conversion, daily copies,
// and copies saved elsewhere, each whole or absent.
class BackupsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folderFollowsDataHome_data();
    void folderFollowsDataHome();
    void namesCarryStemKeyAndDate();

    void conversionBackupIsTheFileBeforeConversion();
    void noConversionWithoutBackup_data();
    void noConversionWithoutBackup();

    void dailyBackupOncePerDayAndFile();
    void dailyBackupKeepsNewestOfThatFileOnly();
    void dailyBackupFailureLeavesOpeningAlone();

    void copyIsWholeAndStoreStaysOnOriginal();
    void copyFailureLeavesNoFile();
    void injectedWriteFailuresLeaveNoPartialFile_data();
    void injectedWriteFailuresLeaveNoPartialFile();

private:
    QString makeFile(const QString &name, const QString &extraSql = rowsSql)
    {
        // The name is relative to the test folder. Fixtures default to rowsSql.
        return TestFiles::makeInventory(m_dir->filePath(name), extraSql);
    }
    // Files in folder whose names are not whole copies.
    static QStringList partFiles(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files);
    }

    // Recreated in init for every test, so every test starts with an empty backup folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void BackupsTest::initTestCase()
{
    // Installed once for the whole run. Tests choose which write fails, and cleanup resets it
    // after each test.
    FailingVfs::install();
}

void BackupsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Places BackupFolder under the test folder, so backups from earlier tests, and the user's
    // own, are never seen.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("data"))));
    // Removes system.db from the current folder, so each test starts without one left by another.
    QFile::remove(QStringLiteral("system.db"));
}

void BackupsTest::cleanup()
{
    FailingVfs::reset();
    // The false argument fetches the default connection without opening it. An absent connection
    // is merely closed, not created.
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
}

void BackupsTest::folderFollowsDataHome_data()
{
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("expected");
    // The fallback used when XDG_DATA_HOME is unset or relative. The XDG base directory rules
    // ignore relative values.
    const QString home = QDir::homePath() + QStringLiteral("/.local/share/vantoro/backups");
    QTest::newRow("absolute") << "/srv/data"
                              << "/srv/data/vantoro/backups";
    QTest::newRow("unset") << QString() << home;
    QTest::newRow("relative") << "relative/data" << home;
}

void BackupsTest::folderFollowsDataHome()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, expected);
    // A null dataHome removes the variable rather than setting it to an empty string.
    if (dataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    QCOMPARE(BackupFolder::path(), expected);
}

void BackupsTest::namesCarryStemKeyAndDate()
{
    const QString path = m_dir->filePath(QStringLiteral("home.vtro"));
    // The key is the first 8 hex digits of the SHA-1 of the path as given, encoded as UTF-8.
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    QCOMPARE(BackupFolder::key(path), key);
    QCOMPARE(BackupFolder::dailyBackupPath(path, QDate(2026, 3, 4)),
             BackupFolder::path() + QStringLiteral("/home-") + key +
                 QStringLiteral("-2026-03-04.vtro"));
    // Conversion names add before-2.1 and the time written without separators, so 05:06:07 becomes
    // 050607.
    QCOMPARE(BackupFolder::conversionBackupPath(path, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
             BackupFolder::path() + QStringLiteral("/home-") + key +
                 QStringLiteral("-before-2.1-2026-03-04-050607.vtro"));
    // The same name in another folder, or given relative to it, gets another or the same key.
    QVERIFY(BackupFolder::key(m_dir->filePath(QStringLiteral("other/home.vtro"))) != key);
    const QString current = QDir::currentPath();
    // A relative name resolves against the current folder, so home.vtro from inside m_dir gets the
    // absolute path's key. The old current folder is restored afterwards.
    QDir::setCurrent(m_dir->path());
    QCOMPARE(BackupFolder::key(QStringLiteral("home.vtro")), key);
    QDir::setCurrent(current);
}

void BackupsTest::conversionBackupIsTheFileBeforeConversion()
{
    // Setting the version to 2.0 makes opening the file ask for a conversion.
    const QString file = makeFile(QStringLiteral("old.vtro"),
                                  rowsSql + QStringLiteral("UPDATE filedata SET version = '2.0';"));
    const QByteArray before = fileBytes(file);
    InventoryStore store(nullptr);
    ModalAnswerer answerer;
    // The conversion question is answered with its Upgrade button.
    answerer.pressButtonText(QStringLiteral("Upgrade"));
    QVERIFY(store.openFile(file));
    QVERIFY(answerer.unexpected.isEmpty());
    // After opening, the file holds the current version 2.1, so the conversion ran.
    QCOMPARE(sqlite(file, QStringLiteral("SELECT version FROM filedata;")), QStringLiteral("2.1"));

    const QStringList names = backupNames();
    QCOMPARE(names.size(), 1);
    // The single backup carries stem old, the file's key and before-2.1, and its bytes match the
    // file as it was before opening.
    QVERIFY2(names.first().startsWith(QStringLiteral("old-") + BackupFolder::key(file) +
                                      QStringLiteral("-before-2.1-")),
             qPrintable(names.first()));
    QCOMPARE(fileBytes(QDir(BackupFolder::path()).filePath(names.first())), before);
    // Daily backups are pruned; copies made before a conversion never are.
    QString error;
    QCOMPARE(DailyBackup::write(file, &error), DailyBackup::Result::Written);
    // The conversion copy is still listed after a daily backup has been written and pruned.
    QVERIFY(backupNames().contains(names.first()));
}

void BackupsTest::noConversionWithoutBackup_data()
{
    QTest::addColumn<QString>("blocked");
    // Each row puts a plain file where a folder on the backup path must go, so creating the backup
    // folder fails.
    QTest::newRow("data folder is a file") << "data/vantoro";
    QTest::newRow("backups folder is a file") << "data/vantoro/backups";
}

void BackupsTest::noConversionWithoutBackup()
{
    QFETCH(QString, blocked);
    const QString file = makeFile(QStringLiteral("old.vtro"),
                                  rowsSql + QStringLiteral("UPDATE filedata SET version = '2.0';"));
    const QByteArray before = fileBytes(file);
    // Tests run as root, where folder rights stop nothing; a file where the folder belongs does.
    QVERIFY(QDir().mkpath(QFileInfo(m_dir->filePath(blocked)).absolutePath()));
    TestFiles::writeBytes(m_dir->filePath(blocked), "not a folder");

    InventoryStore store(nullptr);
    ModalAnswerer answerer;
    answerer.pressButtonText(QStringLiteral("Upgrade"));
    // Two modals are answered in turn: Upgrade for the conversion question, then Ok on the error
    // box.
    answerer.pressButton(QMessageBox::Ok);
    QVERIFY(!store.openFile(file));
    QVERIFY(answerer.waitAllAnswered());
    QVERIFY(answerer.unexpected.isEmpty());
    // Index 1 is the second modal, the error shown after the conversion question.
    QCOMPARE(answerer.titles.value(1), QStringLiteral("Vantoro File Error"));
    QVERIFY2(answerer.texts.value(1).startsWith(QStringLiteral("No backup of the file could be "
                                                               "written")),
             qPrintable(answerer.texts.value(1)));
    QVERIFY2(answerer.texts.value(1).contains(QStringLiteral("could not be made")),
             qPrintable(answerer.texts.value(1)));
    // On failure the store holds no file name, and the file keeps its old bytes, so no conversion
    // ran without a backup.
    QCOMPARE(store.fileName, QString());
    QCOMPARE(fileBytes(file), before);
}

void BackupsTest::dailyBackupOncePerDayAndFile()
{
    const QString file = makeFile(QStringLiteral("home.vtro"));
    const QString other = makeFile(QStringLiteral("away.vtro"));
    const QDate day(2026, 5, 1);
    QString error;
    // The day is passed in, so the result does not depend on today's date.
    QCOMPARE(DailyBackup::write(file, &error, day), DailyBackup::Result::Written);
    const QString backup = BackupFolder::dailyBackupPath(file, day);
    // The backup is a sound database holding the same rows as the file.
    QCOMPARE(sqlite(backup, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    QCOMPARE(rows(backup), rows(file));
    const QByteArray written = fileBytes(backup);

    // A second opening that day writes none, even after a change.
    sqlite(file, QStringLiteral("UPDATE item SET name = 'Globe' WHERE id = 1;"));
    QCOMPARE(DailyBackup::write(file, &error, day), DailyBackup::Result::AlreadyThere);
    // The existing backup keeps its bytes, so the change made after it is not copied that day.
    QCOMPARE(fileBytes(backup), written);
    // Another file and another day get their own.
    QCOMPARE(DailyBackup::write(other, &error, day), DailyBackup::Result::Written);
    QCOMPARE(DailyBackup::write(file, &error, day.addDays(1)), DailyBackup::Result::Written);
    // Three backups in all: home and away for the first day, and home for the next. No .part file
    // is left, and the second day's copy holds the change.
    QCOMPARE(backupNames().size(), 3);
    QVERIFY(partFiles(BackupFolder::path()).isEmpty());
    QCOMPARE(sqlite(BackupFolder::dailyBackupPath(file, day.addDays(1)),
                    QStringLiteral("SELECT name FROM item WHERE id = 1;")),
             QStringLiteral("Globe"));
}

void BackupsTest::dailyBackupKeepsNewestOfThatFileOnly()
{
    const QString file = makeFile(QStringLiteral("home.vtro"));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("elsewhere"))));
    const QString namesake = makeFile(QStringLiteral("elsewhere/home.vtro"));
    const QDate today(2026, 5, 30);
    QVERIFY(QDir().mkpath(BackupFolder::path()));
    QStringList expected;
    // Twenty older daily backups are made for each of two files with the same name in different
    // folders. Of file's own, only those with daysBack from 1 to kept − 1 are expected to survive,
    // which with today's new one makes kept. Every namesake backup is expected to survive, since
    // its key differs.
    for (int daysBack = 20; daysBack >= 1; --daysBack) {
        const QDate day = today.addDays(-daysBack);
        QVERIFY(QFile::copy(file, BackupFolder::dailyBackupPath(file, day)));
        QVERIFY(QFile::copy(file, BackupFolder::dailyBackupPath(namesake, day)));
        expected << QFileInfo(BackupFolder::dailyBackupPath(namesake, day)).fileName();
        if (daysBack < DailyBackup::kept)
            expected << QFileInfo(BackupFolder::dailyBackupPath(file, day)).fileName();
    }
    // A conversion copy 30 days old, older than every daily one, must survive the pruning.
    const QString conversion =
        BackupFolder::conversionBackupPath(file, QDateTime(today.addDays(-30), QTime(1, 2, 3)));
    QVERIFY(QFile::copy(file, conversion));
    expected << QFileInfo(conversion).fileName();
    expected << QFileInfo(BackupFolder::dailyBackupPath(file, today)).fileName();

    QString error;
    QCOMPARE(DailyBackup::write(file, &error, today), DailyBackup::Result::Written);
    QStringList kept = backupNames();
    expected.sort();
    kept.sort();
    QCOMPARE(kept, expected);
    QCOMPARE(BackupFolder::dailyBackups(file).size(), DailyBackup::kept);
    // All 20 of the namesake's copies remain, because pruning only touched file's key.
    QCOMPARE(BackupFolder::dailyBackups(namesake).size(), 20);
}

void BackupsTest::dailyBackupFailureLeavesOpeningAlone()
{
    const QString file = makeFile(QStringLiteral("home.vtro"));
    // A plain file where the data folder belongs makes the daily backup fail.
    TestFiles::writeBytes(m_dir->filePath(QStringLiteral("data")), "not a folder");
    QString error;
    QCOMPARE(DailyBackup::write(file, &error), DailyBackup::Result::Failed);
    QVERIFY(!error.isEmpty());
    // failureText prefixes the error, so the reason reaches the user.
    QCOMPARE(DailyBackup::failureText(error), QStringLiteral("Backup not written: ") + error);

    InventoryStore store(nullptr);
    // With the data folder still blocked, the store opens the file and loads both items.
    QVERIFY(store.openFile(file));
    QVERIFY(store.loadInventory());
    QCOMPARE(store.items.size(), 2);
    // A file that is gone is told, not copied as an empty one.
    QCOMPARE(DailyBackup::write(m_dir->filePath(QStringLiteral("missing.vtro")), &error),
             DailyBackup::Result::Failed);
}

void BackupsTest::copyIsWholeAndStoreStaysOnOriginal()
{
    const QString file = makeFile(QStringLiteral("home.vtro"));
    const QString target = m_dir->filePath(QStringLiteral("copy.vtro"));
    // A file already at the target stands for one the user chose to overwrite. The copy must
    // replace it whole.
    TestFiles::writeBytes(target, "an older file the user chose to replace");
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(file));
    QVERIFY(store.loadInventory());

    QString error;
    // The error text is printed if the copy fails.
    QVERIFY2(InventoryCopy::write(store.fileName, target, &error), qPrintable(error));
    QCOMPARE(sqlite(target, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    QCOMPARE(rows(target), rows(file));
    // No .part file is left beside the target.
    QVERIFY(partFiles(m_dir->path()).isEmpty());

    // Later saves go to the original only.
    const QString copied = rows(target);
    QCOMPARE(store.fileName, file);
    Item *atlas = store.items.value(1);
    atlas->setName(QStringLiteral("Globe"));
    QVERIFY(store.saveItem(atlas));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT name FROM item WHERE id = 1;")),
             QStringLiteral("Globe"));
    QCOMPARE(rows(target), copied);
}

void BackupsTest::copyFailureLeavesNoFile()
{
    const QString file = makeFile(QStringLiteral("home.vtro"));
    QString error;
    QVERIFY(
        !InventoryCopy::write(file, m_dir->filePath(QStringLiteral("no/such/copy.vtro")), &error));
    QVERIFY(!error.isEmpty());
    const QString target = m_dir->filePath(QStringLiteral("copy.vtro"));
    // A missing source fails for both write and copyBytes rather than producing an empty target.
    QVERIFY(!InventoryCopy::write(m_dir->filePath(QStringLiteral("missing.vtro")), target, &error));
    QVERIFY(
        !InventoryCopy::copyBytes(m_dir->filePath(QStringLiteral("missing.vtro")), target, &error));
    // The open file itself as the target would lose every later save.
    const QByteArray before = fileBytes(file);
    QVERIFY(!InventoryCopy::write(file, file, &error));
    // Copying a file onto itself is refused with this exact message.
    QCOMPARE(error, QStringLiteral("A file cannot be copied onto itself."));
    QVERIFY(
        !InventoryCopy::copyBytes(file, m_dir->filePath(QStringLiteral("./home.vtro")), &error));
    QCOMPARE(fileBytes(file), before);
    // Only the original remains in the folder, so no failed attempt left a target or a part file
    // behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("home.vtro")});
}

void BackupsTest::injectedWriteFailuresLeaveNoPartialFile_data()
{
    QTest::addColumn<bool>("daily");
    QTest::newRow("save a copy") << false;
    QTest::newRow("daily backup") << true;
}

void BackupsTest::injectedWriteFailuresLeaveNoPartialFile()
{
    QFETCH(bool, daily);
    QString values;
    // 300 item rows make a copy take several writes, which gives the injection several points to
    // fail.
    for (int id = 1; id <= 300; ++id)
        values += QStringLiteral("(%1, 'Box %1', 'Maker', 'Model', 1, 1, 'SN', '2001-01-01', 1, "
                                 "2.5, '', 0),")
                      .arg(id);
    // Drops the comma after the last row.
    values.chop(1);
    const QString file = makeFile(QStringLiteral("home.vtro"),
                                  QStringLiteral("INSERT INTO category VALUES (1, 'Boxes', 0);"
                                                 "INSERT INTO location VALUES (1, 'Attic', 0);"
                                                 "INSERT INTO item VALUES ") +
                                      values + QLatin1Char(';'));
    // The daily case targets the backup path for a fixed day. The copy case targets copy.vtro,
    // which is first filled with other bytes.
    const QString target = daily ? BackupFolder::dailyBackupPath(file, QDate(2026, 5, 1))
                                 : m_dir->filePath(QStringLiteral("copy.vtro"));
    const QString folder = QFileInfo(target).absolutePath();
    const QString original = rows(file);
    if (!daily)
        TestFiles::writeBytes(target, "the file the user chose to replace");
    const QByteArray replaced = fileBytes(target);

    // Fail the first write, then the second, ... until a copy needs fewer writes.
    int failures = 0;
    // Pass n fails write number n. The loop ends at the first pass whose copy completes, which
    // must be because it needed fewer than n writes. By then every write position has failed once.
    for (int n = 1;; ++n) {
        FailingVfs::failWriteNumber(n);
        QString error;
        const bool ok = daily ? DailyBackup::write(file, &error, QDate(2026, 5, 1)) ==
                                    DailyBackup::Result::Written
                              : InventoryCopy::write(file, target, &error);
        if (ok) {
            QVERIFY(FailingVfs::writesSeen() < n);
            break;
        }
        ++failures;
        QVERIFY2(!error.isEmpty(), "a failure without a reason");
        // After each failure the target keeps its earlier bytes, which are empty in the daily case
        // where it never existed, and no part file is left.
        QCOMPARE(fileBytes(target), replaced);
        QVERIFY(partFiles(folder).isEmpty());
        // Stops the loop if the copy never completes.
        QVERIFY(n < 1000);
    }
    // Reset before the checks below, so no further write is failed.
    FailingVfs::reset();
    // At least one write must have failed, otherwise the injection never reached the copy.
    QVERIFY(failures > 0);
    QCOMPARE(sqlite(target, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    // The completed copy holds the original rows, and the source file is unchanged.
    QCOMPARE(rows(target), original);
    QCOMPARE(rows(file), original);
    QVERIFY(partFiles(folder).isEmpty());
}

QTEST_MAIN(BackupsTest)
#include "tst_backups.moc"
