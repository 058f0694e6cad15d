/*
 * Tests text folding, the quick filter's word matching, the folded-text cache and the status bar
 * summary against four items built once in memory. initTestCase fills `items` with ids 1 to 4, all
 * pointing at the same `tools` category and `garage` location, so any word from those two names
 * matches every item. The data slots feed rows to fold, matches and summaryText. The cache tests
 * compare cached answers with uncached ones on the same items.
 */
#include "model/category.h"
#include "model/item.h"
#include "model/itemfilter.h"
#include "model/itemsummary.h"
#include "model/location.h"
#include "model/textfolding.h"

#include <QtTest>

#include <memory>
#include <vector>

// The quick filter's matching and the status bar's count and value, on
// records made in memory.
class ItemFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fold_data();
    void fold();
    void matches_data();
    void matches();
    void cacheGivesTheSameAnswers();
    void cacheIsEmptiedByClear();

    void summaryText_data();
    void summaryText();
    void summaryToolTip();

private:
    Item *addItem(const QString &name, const QString &manufacturer, const QString &model,
                  const QString &serial, int quantity, double value);
    QList<const Item *> firstItems(int count) const;

    // Shared by every item; the category and location names take part in matching, so "power" or
    // "garage" select all four.
    Category tools;
    Location garage;
    // Each Item lives on the heap, so its address stays fixed while the vector grows; the ids
    // follow the order of insertion.
    std::vector<std::unique_ptr<Item>> items;
};

// Runs once before all slots, so every test sees the same four items in the order 1 to 4 that the
// expected id lists and firstItems rely on.
void ItemFilterTest::initTestCase()
{
    tools.setName(QStringLiteral("Power Tools"));
    garage.setName(QStringLiteral("Garage Łódź"));
    addItem(QStringLiteral("Cordless Drill"), QStringLiteral("Acme"), QStringLiteral("D-500"),
            QStringLiteral("SN-12345"), 2, 99.50);
    // The serial "-12" starts with a minus, and item 1's serial "SN-12345" also contains "-12", so
    // one word hits two items.
    addItem(QStringLiteral("Café Table"), QStringLiteral("Müller"), QStringLiteral("Ø 80"),
            QStringLiteral("-12"), 1, 1500.00);
    // Empty model and serial, and a value of 0.01, which shows up as the last cents of the total.
    addItem(QStringLiteral("Телевизор"), QStringLiteral("Рубин"), QString(), QString(), 3, 0.01);
    // Quantity 0 makes this item add nothing to the value total. The serial looks like a
    // spreadsheet formula but is matched as plain text.
    addItem(QStringLiteral("Lamp"), QString(), QString(), QStringLiteral("=A1"), 0, 25.00);
}

Item *ItemFilterTest::addItem(const QString &name, const QString &manufacturer,
                              const QString &model, const QString &serial, int quantity,
                              double value)
{
    auto item = std::make_unique<Item>();
    // Ids start at 1: the first item gets 0 + 1.
    item->setId(int(items.size()) + 1);
    item->setName(name);
    item->setManufacturer(manufacturer);
    item->setModel(model);
    item->setSerialNumber(serial);
    item->setCategory(&tools);
    item->setLocation(&garage);
    item->setQuantity(quantity);
    item->setItemValue(value);
    items.push_back(std::move(item));
    return items.back().get();
}

// Returns the first `count` items in id order. `count` must not exceed the number of items,
// because at() throws past the end.
QList<const Item *> ItemFilterTest::firstItems(int count) const
{
    QList<const Item *> list;
    for (int i = 0; i < count; ++i)
        list.append(items.at(size_t(i)).get());
    return list;
}

void ItemFilterTest::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("ascii") << QStringLiteral("Drill 500") << QStringLiteral("drill 500");
    QTest::newRow("precomposed accent") << QStringLiteral("CAFÉ") << QStringLiteral("cafe");
    // A combining acute after a plain e is dropped, giving the same result as the precomposed É in
    // the row above.
    QTest::newRow("combining accent") << QStringLiteral("Cafe\u0301") << QStringLiteral("cafe");
    // Stroked letters are expected to fold to their plain letters as well.
    QTest::newRow("stroked letters")
        << QStringLiteral("Łódź Øre Đak") << QStringLiteral("lodz ore dak");
    // ß expands to two letters, so the folded text can be longer than the input.
    QTest::newRow("german sharp s") << QStringLiteral("Straße") << QStringLiteral("strasse");
    QTest::newRow("cyrillic capitals")
        << QStringLiteral("ТЕЛЕВИЗОР Ёлка") << QStringLiteral("телевизор елка");
    // Capital sigma is expected to become σ even at the end of the word, and the tonos on Ά is
    // removed.
    QTest::newRow("greek") << QStringLiteral("ΆΣΣΟΣ") << QStringLiteral("ασσοσ");
    // A combining mark stored as a surrogate pair is removed whole, leaving no stray half.
    QTest::newRow("mark outside the first plane")
        << QStringLiteral("a\U0001D167b") << QStringLiteral("ab");
    // A letter outside the first plane is kept unchanged, with both halves of its surrogate pair.
    QTest::newRow("letter outside the first plane")
        << QStringLiteral("\U0001D400x") << QStringLiteral("\U0001D400x");
}

void ItemFilterTest::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(TextFolding::fold(text), folded);
}

void ItemFilterTest::matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    const QList<int> all{1, 2, 3, 4};
    QTest::newRow("empty") << QString() << all;
    // Text made only of spaces counts as empty, so every item passes.
    QTest::newRow("only spaces") << QStringLiteral("   ") << all;
    QTest::newRow("name, other case") << QStringLiteral("DRILL") << QList<int>{1};
    // Words match anywhere inside a field: "ordle" sits inside "Cordless".
    QTest::newRow("part of a word") << QStringLiteral("ordle") << QList<int>{1};
    QTest::newRow("manufacturer") << QStringLiteral("acme") << QList<int>{1};
    QTest::newRow("model") << QStringLiteral("d-500") << QList<int>{1};
    QTest::newRow("serial number") << QStringLiteral("sn-123") << QList<int>{1};
    QTest::newRow("serial number with a minus") << QStringLiteral("-12") << QList<int>{1, 2};
    QTest::newRow("category") << QStringLiteral("power") << all;
    QTest::newRow("location") << QStringLiteral("garage") << all;
    // The double space is no extra word. Each word may be found in a different field: acme in the
    // manufacturer, drill in the name, garage in the location.
    QTest::newRow("words in different fields")
        << QStringLiteral("acme  drill garage") << QList<int>{1};
    // Every word must be found; no item holds both "drill" and "table".
    QTest::newRow("every word must occur") << QStringLiteral("drill table") << QList<int>{};
    QTest::newRow("accent typed, none stored") << QStringLiteral("müll") << QList<int>{2};
    // Folding strips the umlaut to "muller" and does not write it as "ue", so "mueller" finds
    // nothing.
    QTest::newRow("no accent typed") << QStringLiteral("CAFE mueller") << QList<int>{};
    QTest::newRow("accent stored, none typed") << QStringLiteral("CAFE muller") << QList<int>{2};
    QTest::newRow("stroked letter, exact") << QStringLiteral("łódź") << all;
    QTest::newRow("stroked letter, plain") << QStringLiteral("lodz") << all;
    QTest::newRow("stroked letter in a model") << QStringLiteral("o 80") << QList<int>{2};
    QTest::newRow("cyrillic capitals") << QStringLiteral("ТЕЛЕВИЗОР рубин") << QList<int>{3};
    QTest::newRow("formula-like serial") << QStringLiteral("=a1") << QList<int>{4};
    QTest::newRow("no match") << QStringLiteral("guitar") << QList<int>{};
    // Fields are not joined end to end, so a word cannot run from the name into the manufacturer.
    QTest::newRow("words do not span fields") << QStringLiteral("drillacme") << QList<int>{};
}

void ItemFilterTest::matches()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    const ItemFilter filter(text);
    // The filter reports empty exactly when the typed text trims to nothing.
    QCOMPARE(filter.isEmpty(), text.trimmed().isEmpty());
    QList<int> passed;
    // Items are visited in id order, so `passed` comes out ascending, matching the expected lists.
    for (const auto &item : items) {
        if (filter.matches(item.get()))
            passed.append(item->id());
    }
    QCOMPARE(passed, ids);
}

void ItemFilterTest::cacheGivesTheSameAnswers()
{
    FoldedTextCache cache;
    const QStringList texts{QStringLiteral("drill"), QStringLiteral("łódź cafe"),
                            QStringLiteral("рубин"), QStringLiteral("nothing")};
    for (const QString &text : texts) {
        const ItemFilter filter(text);
        for (const auto &item : items)
            QCOMPARE(filter.matches(item.get(), &cache), filter.matches(item.get()));
    }
    // The text the cache holds for an item equals ItemFilter::searchedText for that item.
    QCOMPARE(cache.text(items.front().get()), ItemFilter::searchedText(items.front().get()));
}

void ItemFilterTest::cacheIsEmptiedByClear()
{
    // A stand-alone item outside `items`, renamed in place so its address stays the same.
    Item item;
    item.setName(QStringLiteral("Old name"));
    FoldedTextCache cache;
    QVERIFY(ItemFilter(QStringLiteral("old")).matches(&item, &cache));
    // A reload makes new records; the cache keeps the text of the old one
    // at that address until it is cleared.
    item.setName(QStringLiteral("New name"));
    QVERIFY(ItemFilter(QStringLiteral("old")).matches(&item, &cache));
    cache.clear();
    QVERIFY(!ItemFilter(QStringLiteral("old")).matches(&item, &cache));
    QVERIFY(ItemFilter(QStringLiteral("new")).matches(&item, &cache));
}

void ItemFilterTest::summaryText_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("sectionCount");
    QTest::addColumn<QString>("text");
    // Values: 2 × 99.50, 1 × 1500.00, 3 × 0.01, 0 × 25.00.
    QTest::newRow("nothing") << 0 << 0 << QStringLiteral("0 items · $0.00");
    // Only item 1: 2 × 99.50 = 199.00, and a count of one takes the singular.
    QTest::newRow("one item") << 1 << 1 << QStringLiteral("1 item · $199.00");
    // 199.00 + 1500.00 + 0.03 + 0 = 1,699.03; the lamp's quantity 0 leaves out its 25.00.
    QTest::newRow("all items, quantity counted") << 4 << 4 << QStringLiteral("4 items · $1,699.03");
    // When fewer items are listed than the section holds, "listed of section" is shown; items 1
    // and 2 give 199.00 + 1500.00.
    QTest::newRow("filtered") << 2 << 4 << QStringLiteral("2 of 4 items · $1,699.00");
    QTest::newRow("filtered to none") << 0 << 4 << QStringLiteral("0 of 4 items · $0.00");
    // Singular or plural follows the section count, here 1, and not the listed count of 0.
    QTest::newRow("filtered, one in the section")
        << 0 << 1 << QStringLiteral("0 of 1 item · $0.00");
    QTest::newRow("grouped counts")
        << 4 << 12345 << QStringLiteral("4 of 12,345 items · $1,699.03");
}

void ItemFilterTest::summaryText()
{
    QFETCH(int, listed);
    QFETCH(int, sectionCount);
    QFETCH(QString, text);
    QCOMPARE(ItemSummary::text(firstItems(listed), sectionCount), text);
}

void ItemFilterTest::summaryToolTip()
{
    QCOMPARE(ItemSummary::toolTip(), QStringLiteral("Quantity × item value, as in the reports"));
    // Quantity times value over items 1 to 4; the lamp adds 0 × 25.00.
    QCOMPARE(ItemSummary::totalValue(firstItems(4)), 2 * 99.50 + 1500.00 + 3 * 0.01);
}

// Only model classes are used, so the test runs with a QCoreApplication and needs no GUI.
QTEST_GUILESS_MAIN(ItemFilterTest)
#include "tst_itemfilter.moc"
