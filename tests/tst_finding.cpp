/*
 * Tests the quick filter, the status-bar summary and CSV export by driving the main window over a
 * four-item inventory. init builds house.vtro and remembers it as the last file, so start() opens
 * it in a fresh window. WindowFixture supplies the window, folder, answerer, action lookup and
 * set-up and tear-down that the tests share. The filter tests set the field's text and compare the
 * listed names, sorted, and the summary label with fixed strings.
 */
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "treerows.h"
#include "windowfixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace TreeRows;

namespace {

// Quantity times value gives 2×80 = 160, 1×19.99, 1×399.5 and 3×10 = 30, which totals $609.49. The
// two Bosch items give 160 + 30 = 190.
const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Tools', 0), (2, 'Kitchen Things', 0);\n"
    "INSERT INTO location VALUES (1, 'Garage', 0), (2, 'Café', 0);\n"
    "INSERT INTO item VALUES (1, 'Cordless Drill', 'Bosch', 'PSR', 1, 1, 'DR-77', NULL, 2, 80, "
    "'', 0);\n"
    "INSERT INTO item VALUES (2, 'Hammer', 'Stanley', '', 1, 1, '', NULL, 1, 19.99, '', 0);\n"
    "INSERT INTO item VALUES (3, 'Espresso machine', 'Gaggia', 'Classic', 2, 2, 'E1', NULL, 1, "
    "399.5, '', 0);\n"
    "INSERT INTO item VALUES (4, 'Чайник', 'Bosch', '', 2, 2, '', NULL, 3, 10, '', 0);\n");

} // namespace

// The quick filter, the summary in the status bar and Export as CSV, through
// the real window.
class FindingTest : public WindowFixture
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void init();
    void cleanup();

    void filterWithinSection_data();
    void filterWithinSection();
    void filterStaysAfterEditAndOpening();
    void findKeys();
    void exportWritesListedItems();

private:
    void start();
    void typeFilter(const QString &text);
    QLineEdit *field() const;
    QString summary() const;

    QString file;
};

void FindingTest::init()
{
    beginTest();
    file = TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), fixtureSql);
    SystemDatabase().setLastFile(file);
}

void FindingTest::cleanup()
{
    endTest();
}

void FindingTest::start()
{
    window = std::make_unique<Vantoro>();
    window->show();
    window->activateWindow();
    // A window that never becomes active only warns; the test goes on.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window was not activated");
}

QLineEdit *FindingTest::field() const
{
    return window->findChild<QLineEdit *>(QStringLiteral("filterLineEdit"));
}

QString FindingTest::summary() const
{
    return window->findChild<QLabel *>(QStringLiteral("summaryLabel"))->text();
}

// As typed (QTest types ASCII only): the list follows once the events are handled.
void FindingTest::typeFilter(const QString &text)
{
    // Clearing first means the field holds exactly the new text, not the new text appended to the
    // old.
    field()->clear();
    field()->insert(text);
    QCoreApplication::processEvents();
}

void FindingTest::filterWithinSection_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("summary");

    QTest::newRow("nothing typed")
        << QString() << QString()
        << QStringList{"Cordless Drill", "Espresso machine", "Hammer", "Чайник"}
        << QStringLiteral("4 items · $609.49");
    QTest::newRow("maker, all items, quantity counted")
        << QString() << "bosch" << QStringList{"Cordless Drill", "Чайник"}
        << QStringLiteral("2 of 4 items · $190.00");
    QTest::newRow("location without accent")
        << QString() << "CAFE" << QStringList{"Espresso machine", "Чайник"}
        << QStringLiteral("2 of 4 items · $429.50");
    QTest::newRow("Cyrillic capitals")
        << QString() << "ЧАЙ" << QStringList{"Чайник"} << QStringLiteral("1 of 4 items · $30.00");
    // Every word must match somewhere: Hammer is also in Tools but has no "dr-77", so only the
    // drill is listed, at 2×80.
    QTest::newRow("serial and category")
        << QString() << "dr-77 tools" << QStringList{"Cordless Drill"}
        << QStringLiteral("1 of 4 items · $160.00");
    QTest::newRow("no match") << QString() << "piano" << QStringList{}
                              << QStringLiteral("0 of 4 items · $0.00");
    // The count's total is the section's own, here the two Kitchen Things items.
    QTest::newRow("within a category")
        << "Kitchen Things"
        << "bosch" << QStringList{"Чайник"} << QStringLiteral("1 of 2 items · $30.00");
    QTest::newRow("within a location")
        << "Garage"
        << "ham" << QStringList{"Hammer"} << QStringLiteral("1 of 2 items · $19.99");
}

void FindingTest::filterWithinSection()
{
    QFETCH(QString, section);
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);
    QFETCH(QString, summary);
    start();
    if (!section.isEmpty())
        clickRow(sections(), findRow(sections(), section));
    // An item is chosen before filtering, so the test can show that the refill drops the choice
    // and empties the pane.
    clickRow(items(), items()->topLevelItem(0));
    typeFilter(filter);
    QCOMPARE(sorted(columnTexts(items(), 0)), listed);
    QCOMPARE(this->summary(), summary);
    // A refill from the filter chooses no item.
    if (!filter.isEmpty()) {
        QVERIFY(items()->selectedItems().isEmpty());
        QCOMPARE(pane()->toPlainText(), QString());
    }
}

void FindingTest::filterStaysAfterEditAndOpening()
{
    start();
    typeFilter(QStringLiteral("bosch"));
    clickRow(items(), findRow(items(), QStringLiteral("Cordless Drill")));
    // The dialog is answered by renaming the drill and clicking Save; its maker stays Bosch, so it
    // stays listed.
    answerer->expect([](QWidget *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("itemnameLineEdit"));
        name->setText(QStringLiteral("Impact Driver"));
        ModalAnswerer::clickLater(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")));
    });
    action(QStringLiteral("actionEditItem"))->trigger();
    QVERIFY(answerer->allAnswered());
    QCOMPARE(sorted(columnTexts(items(), 0)), QStringList({"Impact Driver", "Чайник"}));

    const QString other = TestFiles::makeInventory(
        folder->filePath(QStringLiteral("other.vtro")),
        QStringLiteral("INSERT INTO category VALUES (1, 'Misc', 0);\n"
                       "INSERT INTO location VALUES (1, 'Loft', 0);\n"
                       "INSERT INTO item VALUES (1, 'Fridge', 'Bosch', '', 1, 1, '', NULL, 1, 1, "
                       "'', 0), (2, 'Lamp', 'Ikea', '', 1, 1, '', NULL, 1, 1, '', 0);\n"));
    answerer->chooseFile(other);
    action(QStringLiteral("actionOpen"))->trigger();
    QVERIFY(answerer->allAnswered());
    // The filter text survives opening another file and is applied to it: only the Bosch fridge of
    // two items, at 1×1.
    QCOMPARE(field()->text(), QStringLiteral("bosch"));
    QCOMPARE(columnTexts(items(), 0), QStringList{"Fridge"});
    QCOMPARE(summary(), QStringLiteral("1 of 2 items · $1.00"));
}

// Ctrl+F selects the field's text, Escape clears it, Down moves into the list.
void FindingTest::findKeys()
{
    start();
    typeFilter(QStringLiteral("ham"));
    items()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field()->hasFocus());
    QCOMPARE(field()->selectedText(), QStringLiteral("ham"));
    QTest::keyClick(field(), Qt::Key_Down);
    QVERIFY(items()->hasFocus());
    field()->setFocus();
    QTest::keyClick(field(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(field()->text(), QString());
    // Escape cleared the filter, so all four items are listed again.
    QCOMPARE(items()->topLevelItemCount(), 4);
}

void FindingTest::exportWritesListedItems()
{
    start();
    clickRow(sections(), findRow(sections(), QStringLiteral("Tools")));
    const QString out = folder->filePath(QStringLiteral("tools"));
    // The name is given without an extension; the file written ends in ".csv".
    answerer->chooseFile(out);
    action(QStringLiteral("actionExport_CSV"))->trigger();
    QVERIFY(answerer->allAnswered());
    QFile csv(out + QStringLiteral(".csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // The header, the two listed items in the list's order, and the last line end.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(1).startsWith("Cordless Drill,"));
    QVERIFY(lines.at(2).startsWith("Hammer,"));
}

QTEST_MAIN(FindingTest)
#include "tst_finding.moc"
