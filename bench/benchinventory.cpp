/*
 * Builds benchmark inventory files by writing SQL straight into SQLite. writeInventory first lets
 * InventoryStore create an empty file with the program's own schema. It then fills the category,
 * location and item tables through run, which opens a separately named connection, wraps the
 * writer in one transaction and removes the connection afterwards. writeOldInventory instead
 * creates the tables of the 1.2 format by hand. Texts come from fixed word lists picked by index,
 * and the other fields come from a QRandomGenerator with a fixed seed, so the same arguments give
 * the same rows each time.
 */
#include "benchinventory.h"

#include "storage/inventorystore.h"
#include "storage/sharedconnection.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace BenchInventory {

namespace {

// The lists hold 18, 6, 8 and 8 entries, so names, makers and rooms picked from the same counter
// repeat on different cycles.
const QStringList things = {QStringLiteral("Cordless Drill"),   QStringLiteral("Dining Chair"),
                            QStringLiteral("Television"),       QStringLiteral("Road Bicycle"),
                            QStringLiteral("Espresso Machine"), QStringLiteral("Wool Rug"),
                            QStringLiteral("Table Lamp"),       QStringLiteral("Laptop"),
                            QStringLiteral("Camera Lens"),      QStringLiteral("Electric Guitar"),
                            QStringLiteral("Bookcase"),         QStringLiteral("Microwave Oven"),
                            QStringLiteral("Winter Coat"),      QStringLiteral("Wristwatch"),
                            QStringLiteral("Lawn Mower"),       QStringLiteral("Sewing Machine"),
                            QStringLiteral("Chest Freezer"),    QStringLiteral("Oil Painting")};
const QStringList makers = {QStringLiteral("Northwind"),  QStringLiteral("Harbor & Sons"),
                            QStringLiteral("Kestrel"),    QStringLiteral("Oakfield"),
                            QStringLiteral("Brightline"), QStringLiteral("Tamarack Works")};
const QStringList rooms = {QStringLiteral("Kitchen"),     QStringLiteral("Garage"),
                           QStringLiteral("Living Room"), QStringLiteral("Attic"),
                           QStringLiteral("Bedroom"),     QStringLiteral("Basement"),
                           QStringLiteral("Office"),      QStringLiteral("Shed")};
const QStringList kinds = {QStringLiteral("Tools"),       QStringLiteral("Furniture"),
                           QStringLiteral("Electronics"), QStringLiteral("Kitchenware"),
                           QStringLiteral("Clothing"),    QStringLiteral("Sports"),
                           QStringLiteral("Books"),       QStringLiteral("Art")};

// run adds and removes the connection under this one fixed name, so each call can add it again
// after the previous call removed it.
const char connectionName[] = "bench-writer";

// Wraps n around the list: for example, n = 20 on the 18 things gives index 2, "Television". n
// must not be negative and the list must not be empty.
QString pick(const QStringList &list, int n)
{
    return list.at(n % list.size());
}

// Fills the file at path in one transaction on a connection of its own.
void run(const QString &path, const std::function<void(QSqlDatabase &)> &writer)
{
    {
        // The inner scope ends db before removeDatabase is called, because Qt wants no
        // QSqlDatabase handle of a connection alive when that connection is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(connectionName));
        db.setDatabaseName(path);
        db.open();
        db.transaction();
        // The writer runs inside the transaction, so its many inserts reach the file in one commit
        // instead of one commit per row.
        writer(db);
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(connectionName));
}

} // namespace

void writeInventory(const QString &path, const Shape &shape, const QString &pictureDir)
{
    QStringList pictures;
    // Each picture is a 1600×1200 JPEG of one flat colour, saved at quality 80. The hue steps by
    // 37 degrees, so picture 10 gets 370 % 360 = 10. The paths are kept in order so that item i
    // later gets picture i.
    for (int i = 0; i < shape.pictures; ++i) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 120, 200));
        const QString file = QDir(pictureDir).filePath(QStringLiteral("photo%1.jpg").arg(i));
        image.save(file, "JPG", 80);
        pictures << file;
    }
    // The program itself makes the empty file, so the schema is its own.
    QFile::remove(path);
    {
        // The store opens, and so creates, the file that was just deleted. Closing the shared
        // connection afterwards lets run open the file on its own connection.
        InventoryStore store(nullptr);
        store.openFile(path);
        SharedConnection::database().close();
    }
    run(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // The VALUES are positional, so they follow the column order of the store's category
        // table: the id is left NULL for SQLite to fill in and the last column gets 0. The item
        // rows below use category and location ids 1 up to the count, which takes the filled-in
        // ids to be numbered from 1 in insertion order.
        query.prepare(QStringLiteral("INSERT INTO category VALUES (NULL, :name, 0)"));
        for (int i = 0; i < shape.categories; ++i) {
            // Names look like "Tools 1", "Furniture 2" and so on up to "Art 8", then "Tools 9", so
            // no two names are equal.
            query.bindValue(QStringLiteral(":name"),
                            pick(kinds, i) + QStringLiteral(" %1").arg(i + 1));
            query.exec();
        }
        query.prepare(QStringLiteral("INSERT INTO location VALUES (NULL, :name, 0)"));
        for (int i = 0; i < shape.locations; ++i) {
            query.bindValue(QStringLiteral(":name"),
                            pick(rooms, i) + QStringLiteral(" %1").arg(i + 1));
            query.exec();
        }
        // The fixed seed makes the serials, dates, values and ids repeat from run to run.
        QRandomGenerator random(2026);
        query.prepare(QStringLiteral(
            "INSERT INTO item VALUES (NULL, :name, :manufacturer, :model, :categoryid, "
            ":locationid, :serial, :date, :quantity, :value, :image, 0)"));
        for (int i = 0; i < shape.items; ++i) {
            // The first itemsInFirstCategory items go to category 1. The rest get a random id from
            // 2 up: with 50 categories, bounded(49) yields 0..48, which gives ids 2..50. qMax
            // keeps the bound at 1 or more.
            const int category = i < shape.itemsInFirstCategory
                                     ? 1
                                     : 2 + int(random.bounded(qMax(1, shape.categories - 1)));
            query.bindValue(QStringLiteral(":name"),
                            pick(things, i) + QStringLiteral(" #%1").arg(i + 1));
            // The maker changes every third item: items 0–2 get Northwind, items 3–5 get Harbor &
            // Sons.
            query.bindValue(QStringLiteral(":manufacturer"), pick(makers, i / 3));
            // Models run from MX-1000 to MX-9999 and start over every 9,000 items.
            query.bindValue(QStringLiteral(":model"), QStringLiteral("MX-%1").arg(1000 + i % 9000));
            query.bindValue(QStringLiteral(":categoryid"), category);
            // Location ids run from 1 to locations, so Shape::locations must be at least 1.
            query.bindValue(QStringLiteral(":locationid"),
                            1 + int(random.bounded(shape.locations)));
            query.bindValue(QStringLiteral(":serial"),
                            QStringLiteral("SN%1").arg(random.generate() % 100000000));
            // Acquisition dates fall between 2000-01-01 and 8,999 days after it.
            query.bindValue(QStringLiteral(":date"),
                            QDate(2000, 1, 1).addDays(int(random.bounded(9000))));
            query.bindValue(QStringLiteral(":quantity"), 1 + int(random.bounded(4)));
            // The value is drawn in cents, giving 0.00 up to 2999.99.
            query.bindValue(QStringLiteral(":value"), double(random.bounded(300000)) / 100.0);
            // Items past the number of pictures get an empty image text.
            query.bindValue(QStringLiteral(":image"),
                            i < pictures.size() ? pictures.at(i) : QString(QLatin1String("")));
            query.exec();
        }
    });
}

// Writes an old-format file with tables created by hand: reg holds version '1.2', categories are
// numbered from 100 instead of from 1, the location is free text, and dateacquired is a bare
// integer.
void writeOldInventory(const QString &path, int items, int categories)
{
    QFile::remove(path);
    run(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE reg (version TEXT)"));
        query.exec(QStringLiteral("INSERT INTO reg VALUES ('1.2')"));
        query.exec(
            QStringLiteral("CREATE TABLE categories (categoryid INTEGER, categoryname TEXT)"));
        query.exec(QStringLiteral(
            "CREATE TABLE items (itemid INTEGER, itemname TEXT, manufacturer TEXT, model TEXT, "
            "isbn TEXT, categoryid INTEGER, location TEXT, dateacquired INTEGER, quantity "
            "INTEGER, value REAL)"));
        query.prepare(QStringLiteral("INSERT INTO categories VALUES (:id, :name)"));
        for (int i = 0; i < categories; ++i) {
            // Ids start at 100, so ids 100..(99 + categories) are the only ones that items below
            // may refer to.
            query.bindValue(QStringLiteral(":id"), 100 + i);
            query.bindValue(QStringLiteral(":name"),
                            pick(kinds, i) + QStringLiteral(" %1").arg(i + 1));
            query.exec();
        }
        QRandomGenerator random(1999);
        query.prepare(QStringLiteral(
            "INSERT INTO items VALUES (:id, :name, :maker, :model, :isbn, :category, :location, "
            ":date, :quantity, :value)"));
        for (int i = 0; i < items; ++i) {
            query.bindValue(QStringLiteral(":id"), i + 1);
            query.bindValue(QStringLiteral(":name"),
                            pick(things, i) + QStringLiteral(" #%1").arg(i + 1));
            query.bindValue(QStringLiteral(":maker"), pick(makers, i));
            query.bindValue(QStringLiteral(":model"), QStringLiteral("MX-%1").arg(i));
            query.bindValue(QStringLiteral(":isbn"), QStringLiteral("SN%1").arg(i));
            query.bindValue(QStringLiteral(":category"), 100 + int(random.bounded(categories)));
            // The room comes from a random index below 40 wrapped over the 8 rooms, plus i % 5,
            // which gives at most 40 distinct location texts such as "Garage 3".
            query.bindValue(QStringLiteral(":location"), pick(rooms, int(random.bounded(40))) +
                                                             QStringLiteral(" %1").arg(i % 5));
            // The date is an integer below 1,000,000,000, as the old items table declares it.
            query.bindValue(QStringLiteral(":date"), qint64(random.bounded(1000000000)));
            query.bindValue(QStringLiteral(":quantity"), 1 + int(random.bounded(4)));
            query.bindValue(QStringLiteral(":value"), double(random.bounded(100000)) / 100.0);
            query.exec();
        }
    });
}

} // namespace BenchInventory
