/*
 * Checks CsvExport against the reference bytes in tests/data/items.csv. initTestCase reads that
 * file and builds three items once. It links them to the test's own Category and Location members,
 * which live as long as the items. list() hands out non-owning pointers in insertion order, which
 * is the order document() must keep. The remaining tests cover reversed order, the bare header for
 * no items, replacing a longer existing file and an unwritable path.
 */
#include "exchange/csvexport.h"
#include "model/category.h"
#include "model/item.h"
#include "model/location.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Returns an empty array when the file cannot be opened, which the emptiness check in initTestCase
// turns into a failure.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The CSV export of a fixture with every awkward value, against the expected
// bytes in tests/data/items.csv.
class CsvExportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void documentIsTheExpectedFile();
    void itemsKeepTheOrderGiven();
    void writeReplacesAFileWhole();
    void writeFailureNamesTheReason();

private:
    QList<const Item *> list() const;

    Category tools;
    Category electronics;
    Location garage;
    Location livingRoom;
    // Each Item sits on the heap, so the pointers from list() stay valid while the vector grows.
    std::vector<std::unique_ptr<Item>> items;
    QByteArray expected;
};

void CsvExportTest::initTestCase()
{
    expected = fileBytes(QFINDTESTDATA("data/items.csv"));
    QVERIFY(!expected.isEmpty());
    tools.setName(QStringLiteral("Tools"));
    electronics.setName(QStringLiteral("Électronique"));
    garage.setName(QStringLiteral("Garage"));
    livingRoom.setName(QStringLiteral("客厅"));

    // Values that need care in CSV: a comma, quotes, a line break and a leading '='.
    auto drill = std::make_unique<Item>();
    drill->setName(QStringLiteral("Drill, cordless"));
    drill->setManufacturer(QStringLiteral("Acme \"Pro\""));
    drill->setModel(QStringLiteral("Line 1\nLine 2"));
    drill->setSerialNumber(QStringLiteral("=SUM(A1)"));
    drill->setCategory(&tools);
    drill->setLocation(&garage);
    drill->setDateAcquired(QDate(2024, 1, 5));
    drill->setQuantity(2);
    drill->setItemValue(1234.5);
    drill->setImageLocation(QStringLiteral("/home/user/pictures/drill.png"));
    items.push_back(std::move(drill));

    auto television = std::make_unique<Item>();
    television->setName(QStringLiteral("Телевизор"));
    television->setManufacturer(QStringLiteral("Müller"));
    television->setSerialNumber(QStringLiteral("-12"));
    television->setCategory(&electronics);
    television->setLocation(&livingRoom);
    television->setQuantity(0);
    television->setItemValue(99.99);
    items.push_back(std::move(television));

    // No category or location (a broken link), and 3 × 0.1, which is not
    // 0.3 in binary.
    auto cable = std::make_unique<Item>();
    // Leading '+', '@', tab and carriage return; the order test shows the '+' name coming out with
    // a leading apostrophe.
    cable->setName(QStringLiteral("+1 cable"));
    cable->setManufacturer(QStringLiteral("@home"));
    cable->setModel(QStringLiteral("\tTab"));
    cable->setSerialNumber(QStringLiteral("\r7"));
    cable->setDateAcquired(QDate(1999, 12, 31));
    cable->setQuantity(3);
    cable->setItemValue(0.1);
    cable->setImageLocation(QStringLiteral("C:\\pics\\a \"b\".png"));
    items.push_back(std::move(cable));
}

QList<const Item *> CsvExportTest::list() const
{
    QList<const Item *> result;
    for (const auto &item : items)
        result.append(item.get());
    return result;
}

void CsvExportTest::documentIsTheExpectedFile()
{
    QCOMPARE(CsvExport::document(list()), expected);
}

void CsvExportTest::itemsKeepTheOrderGiven()
{
    QList<const Item *> reversed = list();
    std::reverse(reversed.begin(), reversed.end());
    const QList<QByteArray> lines = CsvExport::document(reversed).split('\n');
    QVERIFY(lines.at(1).startsWith("'+1 cable,"));
    // The document ends with a line break, which leaves an empty last piece.
    QVERIFY(lines.last().isEmpty());
    // With no items, the output is still the UTF-8 byte order mark and the header row, ended by
    // CRLF.
    QCOMPARE(CsvExport::document({}),
             QByteArray("\xEF\xBB\xBFName,Manufacturer,Model,Serial Number,Category,Location,Date "
                        "Acquired,Quantity,Item Value,Total Value,Picture\r\n"));
}

void CsvExportTest::writeReplacesAFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // 100000 bytes, far longer than the export, so any leftover tail would break the byte
    // comparison.
    old.write(QByteArray(100000, 'x'));
    old.close();
    QString error;
    QVERIFY(CsvExport::write(path, list(), &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(fileBytes(path), expected);
    // No temporary or backup file may be left beside the result.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("items.csv")});
}

void CsvExportTest::writeFailureNamesTheReason()
{
    QTemporaryDir dir;
    // A folder that is a file: nothing can be written below it.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    // A path below a regular file cannot be created, so write must fail and fill error.
    QVERIFY(!CsvExport::write(blocker + QStringLiteral("/items.csv"), list(), &error));
    QVERIFY(!error.isEmpty());
    // Nothing besides the blocker may appear in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("file")});
}

QTEST_GUILESS_MAIN(CsvExportTest)
#include "tst_csvexport.moc"
