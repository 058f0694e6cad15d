/*
 * Qt Test suite for ReportDialog that drives its tree of five reports, its text browser and its
 * Print and Cancel buttons against an inventory file written fresh in a temporary folder for each
 * test. init creates the folder and the store before every test and cleanup deletes them after it,
 * while each test calls load first to write the file and read it into the store. Print dialogs are
 * answered by a ModalAnswerer that is primed with printToFile or cancelPrint before the click that
 * opens them, and printed output is checked by reading the PDF text through PdfPages. Large
 * inventories come from itemsSql and are checked with itemsNotOnce, words and leftEdges, either
 * against the HTML from buildReport or for columns that line up.
 */
#include "modalanswerer.h"
#include "model/valueformat.h"
#include "pdfpages.h"
#include "reports/reportdialog.h"
#include "reports/reporthtml.h"
#include "reports/reportpictures.h"
#include "reports/reportprinting.h"
#include "reports/reportprintjob.h"
#include "reports/reportview.h"
#include "storage/inventorystore.h"
#include "testfiles.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTreeWidget>
#include <QtTest>

namespace {

QString itemName(int number)
{
    // Pads the number to four digits, so 7 gives Widget0007. With a fixed width no name is a
    // substring of another, which lets itemsNotOnce count exact matches, and text order follows
    // number order up to 9999.
    return QStringLiteral("Widget%1").arg(number, 4, 10, QLatin1Char('0'));
}

// Inventory statements for items 1..count in 5 categories and 4 locations,
// written in one transaction so that the sqlite3 tool is quick about them.
QString itemsSql(int count)
{
    QString sql = QStringLiteral("BEGIN;");
    for (int category = 1; category <= 5; ++category)
        sql += QStringLiteral("INSERT INTO category VALUES (%1, 'Section%1', 0);").arg(category);
    for (int location = 1; location <= 4; ++location)
        sql += QStringLiteral("INSERT INTO location VALUES (%1, 'Room%1', 0);").arg(location);
    // Each item gets category number % 5 + 1 and location number % 4 + 1; item 7, for example,
    // goes to category 3 and location 4. Every item carries 2.5, so 1000 items add up to the
    // $2,500.00 that largeReportPrintsEveryItem looks for.
    for (int number = 1; number <= count; ++number) {
        sql += QStringLiteral("INSERT INTO item VALUES (%1, '%2', 'Acme', 'M1', %3, %4, 'S%1', "
                              "'2024-03-07', 1, 2.5, '', 0);")
                   .arg(number)
                   .arg(itemName(number))
                   .arg(number % 5 + 1)
                   .arg(number % 4 + 1);
    }
    return sql + QStringLiteral("COMMIT;");
}

// The item names 1..count that text does not hold exactly once, or (when
// ascending) not after the names before them.
QStringList itemsNotOnce(const QString &text, int count, bool ascending)
{
    // A name is wrong when its count is not exactly one, or, with ascending set, when its first
    // occurrence comes before the furthest one seen so far.
    QStringList wrong;
    // previous holds the largest first position seen so far. For first positions 10, 50 and 30,
    // the third name is listed because 30 is less than 50, and previous stays at 50.
    qsizetype previous = -1;
    for (int number = 1; number <= count; ++number) {
        // indexOf gives -1 for an absent name; the count test already lists it, and std::max keeps
        // -1 from lowering previous.
        const qsizetype at = text.indexOf(itemName(number));
        if (text.count(itemName(number)) != 1 || (ascending && at < previous))
            wrong << itemName(number);
        previous = std::max(previous, at);
    }
    return wrong;
}

bool groupsItems(const QString &reportId)
{
    // Reports whose identifiers start with ItemsBy list items under their groups, so overall item
    // order is not checked for them.
    return reportId.startsWith(QLatin1String("ItemsBy"));
}

// Where each occurrence of text begins, across the document.
QList<double> leftEdges(QTextDocument *document, const QString &text)
{
    QList<double> edges;
    // Each find starts after the previous match and gives a null cursor once nothing more matches,
    // so absent text yields an empty list.
    QTextCursor found = document->find(text);
    while (!found.isNull()) {
        const QTextBlock block = found.block();
        const int at = found.selectionStart() - block.position();
        const QTextLine line = block.layout()->lineForTextPosition(at);
        // The x position is the block's left edge as the document layout gives it, plus the offset
        // of the match inside its laid-out line. This lets matches in different table rows be
        // compared as page positions.
        edges << document->documentLayout()->blockBoundingRect(block).left() + line.cursorToX(at);
        found = document->find(text, found);
    }
    return edges;
}

// The words of a text, whatever the blocks and tables around them.
QStringList words(const QString &text)
{
    // simplified turns every run of whitespace, newlines between blocks and table cells included,
    // into one space. Word lists from a browser and from HTML laid out separately can then be
    // compared directly.
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A row for each report: its row in the dialog's list and its identifier.
void addReportRows()
{
    // The rows follow the order of the dialog's tree that opensOnPleaseSelect checks, so row and
    // identifier always name the same report.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("reportId");
    QTest::newRow("ItemList") << 0 << "ItemList";
    QTest::newRow("FullItemList") << 1 << "FullItemList";
    QTest::newRow("ItemListWithImage") << 2 << "ItemListWithImage";
    QTest::newRow("ItemsByCategory") << 3 << "ItemsByCategory";
    QTest::newRow("ItemsByLocation") << 4 << "ItemsByLocation";
}

} // namespace

// Each private slot is one Qt Test case. The _data slots supply rows for the slot of the same
// name, and init and cleanup run around every case.
class ReportDialogTest : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before the application exists. Turning off native dialogs makes
    // QPrintDialog a Qt widget dialog, whose QLineEdit named filename is what printToFile and
    // cancelPrint look for.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void init();
    void cleanup();

    void opensOnPleaseSelect();
    void buildsReportAtEveryClick();
    void deselectingClickRebuildsSameReport();
    void printWaitsForAReport();
    void keyboardShowsHighlightedReport();
    void enterDoesNotPrint();
    void accessKeysAndNames();
    void printKeepsSettingsWhileOpen();
    void outputFileIsNamedAfterReport();
    void cancelCloses();
    void picturesAreHandedOverAtReportSize();
    void largeReportPrintsEveryItem_data();
    void largeReportPrintsEveryItem();
    void shownReportHoldsEveryItemInOrder_data();
    void shownReportHoldsEveryItemInOrder();
    void textsKeepTheirWordsAndColumns_data();
    void textsKeepTheirWordsAndColumns();
    void narrowerWindowShowsReportAnew();
    void secondPickReplacesReportStillArriving();
    void printDuringArrivalPrintsWholeReport();
    void closingStopsArrival();
    void picturesAreDecodedOncePerDialog();
    void cancelledPrintLeavesNoFile_data();
    void cancelledPrintLeavesNoFile();
    void continuedPagesRepeatColumnTitles_data();
    void continuedPagesRepeatColumnTitles();

private:
    // Writes the inventory file at m_path with the given statements added, then connects the store
    // to it and loads it. Tests call it before building any dialog.
    void load(const QString &extraSql);
    // The words of the report's HTML laid out whole, dated today.
    QStringList htmlWords(const QString &reportId) const;
    // Clicks the centre of a top-level row; modifiers such as Ctrl can toggle the selection off
    // instead of picking the row.
    void clickRow(ReportDialog &dialog, int row, Qt::KeyboardModifiers modifiers = {});
    // Answers the next print dialog with printing to a PDF file at path;
    // shownFile receives the output file the dialog offered.
    void printToFile(ModalAnswerer &answerer, const QString &path, QString *shownFile = nullptr);
    // shownFile must not be null; it stays unchanged when the modal has no filename field.
    void cancelPrint(ModalAnswerer &answerer, QString *shownFile);

    // Owned by the test and recreated for each case; deleting it removes the folder with every
    // inventory and PDF written in it.
    QTemporaryDir *m_dir = nullptr;
    // Owned by the test; built without a parent and connected to a file only in load.
    InventoryStore *m_store = nullptr;
    // Inventory file inside m_dir that load writes and TestFiles::sqlite later changes.
    QString m_path;
};

void ReportDialogTest::init()
{
    m_dir = new QTemporaryDir;
    // A temporary folder that could not be made fails the case before any file is written into it.
    QVERIFY(m_dir->isValid());
    m_store = new InventoryStore(nullptr);
    m_path = m_dir->filePath(QStringLiteral("reports.vtro"));
}

void ReportDialogTest::cleanup()
{
    // The store is deleted before the folder, so its file is no longer in use when the folder is
    // removed.
    delete m_store;
    m_store = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void ReportDialogTest::load(const QString &extraSql)
{
    // QVERIFY leaves only this helper on failure, though the failure is still recorded for the
    // case.
    TestFiles::makeInventory(m_path, extraSql);
    QVERIFY(m_store->connectFile(m_path));
    QVERIFY(m_store->loadInventory());
}

QStringList ReportDialogTest::htmlWords(const QString &reportId) const
{
    QTextDocument plain;
    // The HTML goes through a QTextDocument so that entities and markup are resolved the way the
    // browser resolves them. It is dated today to match a report the dialog builds during the same
    // run.
    plain.setHtml(buildReport(m_store, reportId, QDate::currentDate()));
    return words(plain.toPlainText());
}

void ReportDialogTest::clickRow(ReportDialog &dialog, int row, Qt::KeyboardModifiers modifiers)
{
    // The tree is found by object name, so renaming it in the dialog breaks every click helper.
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));
    QVERIFY(tree);
    // An invalid rectangle means no such row, or a row that is not laid out, and stops the helper
    // before a click lands somewhere else.
    const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void ReportDialogTest::printToFile(ModalAnswerer &answerer, const QString &path, QString *shownFile)
{
    // The handler runs later, when the next modal opens, so path is captured by value. answerer
    // and shownFile must outlive that modal.
    answerer.expect([&answerer, path, shownFile](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
        // Any other modal is noted in unexpected and rejected, so the test fails on that list
        // instead of waiting on a modal that nobody answers.
        if (!qobject_cast<QPrintDialog *>(modal) || !edit) {
            answerer.unexpected << QStringLiteral("not a print dialog: ") + modal->windowTitle();
            ModalAnswerer::rejectLater(modal);
            return;
        }
        // The name is read before it is replaced, so shownFile gets the path the dialog proposed.
        if (shownFile)
            *shownFile = edit->text();
        edit->setText(path);
        ModalAnswerer::acceptLater(modal);
    });
}

// The print dialog is cancelled after the file name it offers is noted.
void ReportDialogTest::cancelPrint(ModalAnswerer &answerer, QString *shownFile)
{
    // Unlike printToFile, the handler does not check that the modal is a print dialog; it rejects
    // whatever opens.
    answerer.expect([shownFile](QWidget *modal) {
        if (auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("filename")))
            *shownFile = edit->text();
        ModalAnswerer::rejectLater(modal);
    });
}

void ReportDialogTest::opensOnPleaseSelect()
{
    load(QString());
    ReportDialog dialog(nullptr, {}, m_store);
    // The dialog's object name, window title and placeholder text are part of what the case
    // checks.
    QCOMPARE(dialog.objectName(), QStringLiteral("ReportDialogClass"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Reports"));
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    QVERIFY(browser);
    QCOMPARE(browser->toPlainText().trimmed(), QStringLiteral("Please select a report"));

    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));
    QVERIFY(tree);
    QCOMPARE(tree->columnCount(), 1);
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Reports"));
    const QStringList titles = {"Item List", "Full Item List", "Item List with Image",
                                "Items By Category", "Items By Location"};
    const QStringList ids = {"ItemList", "FullItemList", "ItemListWithImage", "ItemsByCategory",
                             "ItemsByLocation"};
    QCOMPARE(tree->topLevelItemCount(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(tree->topLevelItem(i)->text(0), titles.at(i));
        // Each row keeps its report identifier under Qt::UserRole in column 0; that identifier
        // selects which report gets built.
        QCOMPARE(tree->topLevelItem(i)->data(0, Qt::UserRole).toString(), ids.at(i));
    }
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("printButton")));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton")));
}

void ReportDialogTest::buildsReportAtEveryClick()
{
    // Item 3 has category 1 and location 2, so every one of the five reports has Hammer to show.
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', '', 1, 2, '', NULL, 1, 5, '', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));

    const QStringList titles = {"Item List", "Full Item List", "Item List with Image",
                                "Items By Category", "Items By Location"};
    for (int row = 0; row < titles.size(); ++row) {
        clickRow(dialog, row);
        const QString text = browser->toPlainText();
        // Every report begins with a Report: line followed by its title, which is how each click
        // is matched to the report it built.
        QVERIFY2(text.contains(QStringLiteral("Report:\n") + titles.at(row)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Hammer")));
    }

    // The file is changed behind the store's back and then reloaded. Clicking row 0 again must
    // show Saw, so a report is rebuilt from the store on every click and is not kept from the
    // first one.
    TestFiles::sqlite(
        m_path,
        QStringLiteral(
            "INSERT INTO item VALUES (4, 'Saw', 'Acme', '', 1, 2, '', NULL, 1, 5, '', 0);"));
    QVERIFY(m_store->loadInventory());
    clickRow(dialog, 0);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Saw")));
}

void ReportDialogTest::deselectingClickRebuildsSameReport()
{
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));

    clickRow(dialog, 3);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Category Name:\nTools")));
    // The category is renamed between two clicks on the same row.
    TestFiles::sqlite(m_path, QStringLiteral("UPDATE category SET name = 'Toys' WHERE id = 1;"));
    QVERIFY(m_store->loadInventory());
    // The Ctrl-click clears the selection, yet the browser must show Items By Category rebuilt
    // with the new name, Toys, and not keep the old text or fall back to the placeholder.
    clickRow(dialog, 3, Qt::ControlModifier);
    QVERIFY(tree->selectedItems().isEmpty());
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Category Name:\nToys")));
}

void ReportDialogTest::printWaitsForAReport()
{
    // Nothing to print until a report is shown: Print is disabled.
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *printButton = dialog.findChild<QPushButton *>(QStringLiteral("printButton"));
    QVERIFY(!printButton->isEnabled());
    clickRow(dialog, 3);
    QVERIFY(printButton->isEnabled());
    // The answerer is primed before the click, because the click opens the print dialog.
    const QString pdf = m_dir->filePath(QStringLiteral("category.pdf"));
    ModalAnswerer answerer;
    printToFile(answerer, pdf);
    printButton->click();
    QVERIFY(answerer.waitAllAnswered());
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
    QVERIFY(PdfPages::text(pdf).contains(QStringLiteral("Items By Category")));
    // Printing leaves the report dialog open.
    QVERIFY(dialog.isVisible());
}

void ReportDialogTest::keyboardShowsHighlightedReport()
{
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', '', 1, 2, '', NULL, 1, 5, '', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    // Keys reach the focus of the active window; without a window manager
    // (Xvfb) a window is active only when asked.
    dialog.activateWindow();
    // Waiting for the window to become active ensures that the key clicks below reach the tree.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    auto *printButton = dialog.findChild<QPushButton *>(QStringLiteral("printButton"));
    tree->setFocus();
    QVERIFY(tree->hasFocus());
    // Focus alone picks nothing.
    QCOMPARE(browser->toPlainText().trimmed(), QStringLiteral("Please select a report"));
    QVERIFY(!printButton->isEnabled());

    // Home, Down, End and Up select rows 0, 1, 4 and 3 in turn, and each move alone must show that
    // report and enable Print.
    const QList<QPair<Qt::Key, QString>> keys = {{Qt::Key_Home, QStringLiteral("Item List")},
                                                 {Qt::Key_Down, QStringLiteral("Full Item List")},
                                                 {Qt::Key_End, QStringLiteral("Items By Location")},
                                                 {Qt::Key_Up, QStringLiteral("Items By Category")}};
    for (const auto &key : keys) {
        QTest::keyClick(tree, key.first);
        const QString text = browser->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Report:\n") + key.second), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Hammer")));
        QVERIFY(printButton->isEnabled());
    }
}

void ReportDialogTest::enterDoesNotPrint()
{
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));
    auto *printButton = dialog.findChild<QPushButton *>(QStringLiteral("printButton"));
    // No button is default or auto-default, so Return or Enter has no button to press on the
    // dialog's behalf.
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    // The answerer gets no expectation. The case relies on its unexpected list staying empty after
    // the 50 ms wait and on the dialog staying visible.
    ModalAnswerer answerer;
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Home);
    QVERIFY(printButton->isEnabled());
    QTest::keyClick(tree, Qt::Key_Return);
    QTest::keyClick(tree, Qt::Key_Enter);
    printButton->setFocus();
    QTest::keyClick(printButton, Qt::Key_Return);
    QTest::keyClick(printButton, Qt::Key_Enter);
    QTest::qWait(50);
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
    QVERIFY(dialog.isVisible());
}

void ReportDialogTest::accessKeysAndNames()
{
    load(QString());
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Every button text must carry an access key, for example an ampersand before a letter.
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        QVERIFY2(QKeySequence::mnemonic(button->text()) != QKeySequence(),
                 qPrintable(button->text()));
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        // Only visible widgets that can take focus are checked, since only those can be reached by
        // keyboard or assistive tools.
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
    }
    // Alt+P prints the report shown, as the button does.
    clickRow(dialog, 0);
    ModalAnswerer answerer;
    // pressEscape closes whatever modal opens next. waitAllAnswered then proves that Alt+P opened
    // one.
    answerer.pressEscape();
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    QVERIFY(answerer.waitAllAnswered());
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
}

void ReportDialogTest::printKeepsSettingsWhileOpen()
{
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', '', 1, 2, '', NULL, 1, 5, '', 0);"));
    const QString pdf = m_dir->filePath(QStringLiteral("items.pdf"));
    {
        ReportDialog dialog(nullptr, {}, m_store);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        clickRow(dialog, 0);
        auto *printButton = dialog.findChild<QPushButton *>(QStringLiteral("printButton"));

        ModalAnswerer answerer;
        printToFile(answerer, pdf);
        printButton->click();
        QVERIFY(answerer.waitAllAnswered());
        const QString text = PdfPages::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("Report Summary")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Hammer")));

        // The second print offers the file chosen the first time; cancelling
        // prints nothing.
        QString shownFile;
        cancelPrint(answerer, &shownFile);
        // The first PDF is removed so that the existence check below shows the cancelled print
        // wrote nothing.
        QVERIFY(QFile::remove(pdf));
        printButton->click();
        QVERIFY(answerer.waitAllAnswered());
        // The second print offers the file chosen in the first print, the same dialog being still
        // open.
        QCOMPARE(shownFile, pdf);
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
    }

    // A new dialog starts from the printer defaults.
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    clickRow(dialog, 0);
    ModalAnswerer answerer;
    QString shownFile;
    cancelPrint(answerer, &shownFile);
    dialog.findChild<QPushButton *>(QStringLiteral("printButton"))->click();
    QVERIFY(answerer.waitAllAnswered());
    // A new dialog offers the home folder and the report title with .pdf appended, as before any
    // print.
    QCOMPARE(shownFile, QDir::home().filePath(QStringLiteral("Item List.pdf")));
}

void ReportDialogTest::outputFileIsNamedAfterReport()
{
    // The file offered is named after the report, in the home folder at
    // first, then in the folder printed to last.
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *printButton = dialog.findChild<QPushButton *>(QStringLiteral("printButton"));
    ModalAnswerer answerer;
    QString shownFile;
    clickRow(dialog, 3);
    const QString pdf = m_dir->filePath(QStringLiteral("mine.pdf"));
    printToFile(answerer, pdf, &shownFile);
    printButton->click();
    QVERIFY(answerer.waitAllAnswered());
    // The first offer is the report title in the home folder, even though the user then prints to
    // mine.pdf in m_dir.
    QCOMPARE(shownFile, QDir::home().filePath(QStringLiteral("Items By Category.pdf")));
    QVERIFY(QFileInfo::exists(pdf));

    clickRow(dialog, 2);
    printToFile(answerer, pdf, &shownFile);
    printButton->click();
    QVERIFY(answerer.waitAllAnswered());
    // After that print the offer moves to the folder printed to last but keeps the name of the
    // newly picked report.
    QCOMPARE(shownFile, m_dir->filePath(QStringLiteral("Item List with Image.pdf")));
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
}

void ReportDialogTest::cancelCloses()
{
    load(QString());
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    QVERIFY(!dialog.isVisible());
    // Cancel hides the dialog with a Rejected result.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void ReportDialogTest::picturesAreHandedOverAtReportSize()
{
    // A big photo reaches the report's document at the size it is shown, not
    // decoded at full size; a broken picture is simply left to the document.
    const QString photo =
        TestFiles::makePicture(m_dir->filePath(QStringLiteral("Ann's photo #1.png")), 1600, 1200);
    const QString broken = m_dir->filePath(QStringLiteral("broken.png"));
    // These bytes are not a picture, so the second item's picture cannot be decoded.
    TestFiles::writeBytes(broken, "no picture");
    load(QStringLiteral(
             "INSERT INTO category VALUES (1, 'Art', 0);"
             "INSERT INTO location VALUES (1, 'Hall', 0);"
             "INSERT INTO item VALUES (1, 'Print', '', '', 1, 1, '', NULL, 1, 5, '%1', 0);"
             "INSERT INTO item VALUES (2, 'Sketch', '', '', 1, 1, '', NULL, 1, 5, '%2', 0);")
             .arg(QString(photo).replace(QLatin1Char('\''), QStringLiteral("''")), broken));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Row 2 is Item List with Image, the report that shows pictures.
    clickRow(dialog, 2);
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    const QVariant shown = browser->document()->resource(QTextDocument::ImageResource,
                                                         QUrl(ValueFormat::imageSource(photo)));
    // The 1600 by 1200 photo is stored in the document at 200 by 150, a quarter of each side with
    // its 4:3 shape kept.
    QCOMPARE(shown.value<QImage>().size(), QSize(200, 150));
    // The item with the broken picture is still listed.
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Sketch")));
}

void ReportDialogTest::largeReportPrintsEveryItem_data()
{
    // One report of each layout: one long striped table, a block per item,
    // and a striped table per group. About 50 rows or 9 blocks fit a page.
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages");
    // With about 50 rows per page, 1000 items fill about 20 pages, and with about 9 blocks per
    // page about 111, both inside their ranges.
    QTest::newRow("ItemList") << "ItemList" << 15 << 30;
    QTest::newRow("ItemListWithImage") << "ItemListWithImage" << 90 << 150;
    QTest::newRow("ItemsByCategory") << "ItemsByCategory" << 15 << 35;
}

void ReportDialogTest::largeReportPrintsEveryItem()
{
    QFETCH(QString, reportId);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);
    load(itemsSql(1000));

    const QString pdf = m_dir->filePath(QStringLiteral("large.pdf"));
    // The report goes straight to a PDF printer through printReport, with no dialog, so only the
    // layout and paging are tested.
    QPrinter printer(QPrinter::ScreenResolution);
    PdfPages::toFile(&printer, pdf);
    printReport(m_store, reportId, QDate::currentDate(), &printer);

    const QString text = PdfPages::text(pdf);
    // The names must appear in ascending order except in the grouped reports, where they follow
    // their groups.
    const QStringList wrong = itemsNotOnce(text, 1000, !groupsItems(reportId));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(' ')));
    QVERIFY(text.contains(QStringLiteral("Total Items:")));
    QVERIFY(text.contains(QStringLiteral("$2,500.00")));
    const int pages = PdfPages::pageCount(pdf);
    QVERIFY2(pages >= minPages && pages <= maxPages, qPrintable(QString::number(pages)));
}

void ReportDialogTest::shownReportHoldsEveryItemInOrder_data()
{
    addReportRows();
}

void ReportDialogTest::shownReportHoldsEveryItemInOrder()
{
    // A report shown in parts says what its HTML says, word for word.
    QFETCH(int, row);
    QFETCH(QString, reportId);
    load(itemsSql(1000));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<ReportView *>();
    QVERIFY(view);
    // The spy is made before the click so that no arrived signal is lost.
    QSignalSpy arrived(view, &ReportView::arrived);
    clickRow(dialog, row);
    // Right after the click the 1000-item report is still arriving, so the case covers a report
    // shown in parts and not in one step.
    QVERIFY(view->isArriving());
    QVERIFY(arrived.wait(60000));
    QVERIFY(!view->isArriving());

    const QString shown =
        dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"))->toPlainText();
    const QStringList wrong = itemsNotOnce(shown, 1000, !groupsItems(reportId));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(' ')));
    // The text assembled from the parts must have the same words as buildReport's HTML laid out
    // whole.
    QCOMPARE(words(shown), htmlWords(reportId));
}

void ReportDialogTest::textsKeepTheirWordsAndColumns_data()
{
    addReportRows();
}

void ReportDialogTest::textsKeepTheirWordsAndColumns()
{
    // Markup, entities, runs of spaces and texts too wide for their column
    // read as the HTML reads them, and every row's category stands in one
    // column, the rows that wrap their texts included.
    QFETCH(int, row);
    QFETCH(QString, reportId);
    // One maker text repeated 40 times, too wide for any column, so its row has to wrap.
    const QString wide = QStringLiteral("Wide maker ").repeated(40).trimmed();
    QString sql = QStringLiteral("INSERT INTO category VALUES (1, 'Kitchenware', 0);"
                                 "INSERT INTO location VALUES (1, 'Pantry', 0);");
    // Makers cover an entity, a tag, a bare ampersand, doubled and trailing spaces, the wide text
    // and a plain one. None holds an apostrophe, so they go into the SQL literal unchanged.
    const QStringList makers = {QStringLiteral("Acme"),           QStringLiteral("Tom &amp; Jerry"),
                                QStringLiteral("<i>Slanted</i>"), QStringLiteral("Harbor & Sons"),
                                QStringLiteral("Spaced  out "),   wide,
                                QStringLiteral("Plain")};
    for (int number = 1; number <= makers.size(); ++number) {
        sql += QStringLiteral("INSERT INTO item VALUES (%1, '%2', '%3', 'M1', 1, 1, 'S%1', "
                              "'2024-03-07', 1, 2.5, '', 0);")
                   .arg(number)
                   .arg(itemName(number), makers.at(number - 1));
    }
    load(sql);
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.resize(1200, 800);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<ReportView *>();
    QSignalSpy arrived(view, &ReportView::arrived);
    clickRow(dialog, row);
    // A small report may arrive before the wait starts, so an arrived signal already counted is
    // accepted.
    QVERIFY(arrived.count() == 1 || arrived.wait(60000));

    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    QCOMPARE(words(browser->toPlainText()), htmlWords(reportId));
    // The asserts require the shown text to hold neither the entity nor the tag as written: the
    // stored makers are read as markup in both the browser and the HTML.
    QVERIFY(!browser->toPlainText().contains(QStringLiteral("&amp;")));
    QVERIFY(!browser->toPlainText().contains(QStringLiteral("<i>")));
    // Only ItemList and FullItemList end with ItemList, so only those two are checked for column
    // alignment.
    if (reportId.endsWith(QLatin1String("ItemList"))) {
        for (const QString &text : {QStringLiteral("Widget"), QStringLiteral("Kitchenware")}) {
            const QList<double> edges = leftEdges(browser->document(), text);
            // Each of the 7 items must give exactly one Widget and one Kitchenware match, the
            // wrapped row included.
            QCOMPARE(edges.size(), makers.size());
            for (double edge : edges)
                QVERIFY2(std::abs(edge - edges.constFirst()) <= 1.0, qPrintable(text));
        }
    }
}

void ReportDialogTest::narrowerWindowShowsReportAnew()
{
    // The columns stand at pixel positions: in a narrower window the report
    // is shown anew, its columns narrower and still in line.
    load(itemsSql(200));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.resize(1400, 800);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<ReportView *>();
    QSignalSpy arrived(view, &ReportView::arrived);
    clickRow(dialog, 0);
    QVERIFY(arrived.count() == 1 || arrived.wait(60000));
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    // Items whose number % 4 is 0 are in Room1: 50 of the 200 items.
    const double wide = leftEdges(browser->document(), QStringLiteral("Room1")).constFirst();

    dialog.resize(900, 800);
    // The resize alone must lead to a new arrival within five seconds.
    QVERIFY(arrived.wait(5000));
    const QList<double> edges = leftEdges(browser->document(), QStringLiteral("Room1"));
    QCOMPARE(edges.size(), 50);
    // After the narrower layout, the Room1 column starts more than 50 pixels left of where it
    // stood before.
    QVERIFY2(edges.constFirst() < wide - 50, qPrintable(QString::number(edges.constFirst())));
    for (double edge : edges)
        QVERIFY2(std::abs(edge - edges.constFirst()) <= 1.0, qPrintable(QString::number(edge)));
    // Report Summary appears once, so the report shown anew replaced the old text and was not
    // added after it.
    QCOMPARE(browser->toPlainText().count(QStringLiteral("Report Summary")), 1);
}

void ReportDialogTest::secondPickReplacesReportStillArriving()
{
    load(itemsSql(1000));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<ReportView *>();
    QSignalSpy arrived(view, &ReportView::arrived);
    // Row 1 is Full Item List and row 3 is Items By Category; the second pick comes while the
    // first report is still arriving.
    clickRow(dialog, 1);
    QVERIFY(view->isArriving());
    clickRow(dialog, 3);
    QVERIFY(arrived.wait(60000));
    QTest::qWait(50);
    // After the 50 ms wait there is still only one arrived signal, so the abandoned report never
    // completes on its own.
    QCOMPARE(arrived.count(), 1);

    const QString shown =
        dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"))->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("Report:\nItems By Category")));
    QVERIFY(!shown.contains(QStringLiteral("Full Item List")));
    // Serial Number shows up only in the full list, so its absence means nothing of the first
    // report was left behind.
    QVERIFY(!shown.contains(QStringLiteral("Serial Number")));
    QCOMPARE(shown.count(QStringLiteral("Report Summary")), 1);
    // Order is not checked, since Items By Category lists items by group.
    const QStringList wrong = itemsNotOnce(shown, 1000, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(' ')));
}

void ReportDialogTest::printDuringArrivalPrintsWholeReport()
{
    load(itemsSql(1000));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<ReportView *>();
    clickRow(dialog, 0);
    QVERIFY(view->isArriving());

    const QString pdf = m_dir->filePath(QStringLiteral("arriving.pdf"));
    ModalAnswerer answerer;
    printToFile(answerer, pdf);
    // The PDF is read right after the click, so the case relies on printing being finished when
    // the click returns.
    dialog.findChild<QPushButton *>(QStringLiteral("printButton"))->click();
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
    // The printed PDF must hold all 1000 items in order, though only part of the report was shown
    // at the click.
    const QStringList wrong = itemsNotOnce(PdfPages::text(pdf), 1000, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(' ')));
}

void ReportDialogTest::closingStopsArrival()
{
    load(itemsSql(1000));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<ReportView *>();
    QSignalSpy arrived(view, &ReportView::arrived);
    clickRow(dialog, 1);
    QVERIFY(view->isArriving());
    dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    // Cancel stops the arrival at once, and the 50 ms wait then shows that no arrived signal comes
    // later.
    QVERIFY(!view->isArriving());
    QTest::qWait(50);
    QCOMPARE(arrived.count(), 0);
}

void ReportDialogTest::picturesAreDecodedOncePerDialog()
{
    // Once decoded, a picture stays what it was for the dialog's life: a
    // second pick does not read the file again. A new dialog reads it anew.
    const QString photo =
        TestFiles::makePicture(m_dir->filePath(QStringLiteral("photo.png")), 800, 600);
    load(QStringLiteral(
             "INSERT INTO category VALUES (1, 'Art', 0);"
             "INSERT INTO location VALUES (1, 'Hall', 0);"
             "INSERT INTO item VALUES (1, 'Print', '', '', 1, 1, '', NULL, 1, 5, '%1', 0);")
             .arg(photo));
    const QUrl source(ValueFormat::imageSource(photo));
    // Reads the picture stored in the dialog's document under the photo's source URL, at the size
    // it was handed over.
    auto shownSize = [&source](ReportDialog &dialog) {
        auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
        return browser->document()
            ->resource(QTextDocument::ImageResource, source)
            .value<QImage>()
            .size();
    };
    {
        ReportDialog dialog(nullptr, {}, m_store);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        clickRow(dialog, 2);
        // The 800 by 600 photo is handed over at 200 by 150, a quarter of each side.
        QCOMPARE(shownSize(dialog), QSize(200, 150));
        // The file is replaced by a 300 by 600 picture while the dialog stays open.
        TestFiles::makePicture(photo, 300, 600);
        clickRow(dialog, 0);
        clickRow(dialog, 2);
        // Moving away to row 0 and back to row 2 still gives 200 by 150, so the picture read first
        // is kept for the dialog's life.
        QCOMPARE(shownSize(dialog), QSize(200, 150));
    }
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    clickRow(dialog, 2);
    // A new dialog reads the file again: 300 by 600 becomes 100 by 200, a third of each side.
    QCOMPARE(shownSize(dialog), QSize(100, 200));
}

void ReportDialogTest::cancelledPrintLeavesNoFile_data()
{
    // The job reports the 1008 rows it lays out, then one step per page.
    QTest::addColumn<int>("cancelAt");
    // 500 falls inside the 1008 layout steps; 1010 is the second page step after them.
    QTest::newRow("while laying out") << 500;
    QTest::newRow("while painting pages") << 1010;
}

void ReportDialogTest::cancelledPrintLeavesNoFile()
{
    QFETCH(int, cancelAt);
    load(itemsSql(1000));
    const QString pdf = m_dir->filePath(QStringLiteral("cancelled.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    PdfPages::toFile(&printer, pdf);
    // The cache is owned by the case and passed by pointer, so it must outlive the job.
    ReportPictureCache pictures;
    ReportPrintJob job(m_store, QStringLiteral("ItemList"), QDate::currentDate(), &pictures);
    int lastDone = 0;
    job.setProgress([&lastDone, cancelAt](int done, int) {
        lastDone = done;
        // Returning false from the progress callback asks the job to stop; the step that returns
        // false is done >= cancelAt.
        return done < cancelAt;
    });
    // A cancelled print returns false, stops no earlier than cancelAt, and leaves no PDF on disk.
    QVERIFY(!job.print(&printer));
    QVERIFY(lastDone >= cancelAt);
    QVERIFY(!QFileInfo::exists(pdf));
}

void ReportDialogTest::continuedPagesRepeatColumnTitles_data()
{
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<QString>("titles");
    QTest::newRow("ItemList") << "ItemList"
                              << "Item Name";
    QTest::newRow("FullItemList") << "FullItemList"
                                  << "Location";
}

void ReportDialogTest::continuedPagesRepeatColumnTitles()
{
    // Every page continues the one item table: each starts with its column
    // titles and ends with its number.
    QFETCH(QString, reportId);
    QFETCH(QString, titles);
    // 300 items give at least 5 pages, so the titles are checked on at least 4 continued pages.
    load(itemsSql(300));
    const QString pdf = m_dir->filePath(QStringLiteral("titles.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    PdfPages::toFile(&printer, pdf);
    printReport(m_store, reportId, QDate::currentDate(), &printer);
    const int pages = PdfPages::pageCount(pdf);
    QVERIFY(pages >= 5);
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines =
            PdfPages::pageText(pdf, page).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 2);
        // The first two lines are joined so one search covers titles in either line.
        const QString top = lines.mid(0, 2).join(QLatin1Char('|'));
        // Page 1 is exempt because it starts with the report heading, not with the continued
        // table's titles.
        QVERIFY2(page == 1 || top.contains(titles), qPrintable(top));
        // The last line of every page is its page number, counted from 1.
        QCOMPARE(lines.constLast().trimmed(), QString::number(page));
    }
}

// QTEST_MAIN builds the application, calls initMain first and runs every slot; including the moc
// file is needed because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(ReportDialogTest)
#include "tst_reportdialog.moc"
