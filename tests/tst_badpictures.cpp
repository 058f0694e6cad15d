/*
 * Checks that an item whose picture path names a folder, a text file, a missing file or a 20000 by
 * 20000 image still shows in the detail pane, the picture report and the item dialog. initTestCase
 * makes the shared fixtures once: a text file named notes.png, the huge one-bit PNG, and an
 * inventory with one category and one location. Each test then rewrites the single item row.
 * picturesShowWithoutFailure renders the HTML of each view and checks the picture sizes it states.
 * unreadablePictureShowsStandIn goes through the real main window, the dialog and a report
 * document, and uses verifyStandIn to look up each document's image under the picture's source
 * URL.
 */
#include "modalanswerer.h"
#include "testfiles.h"

#include "dialogs/itemdialog.h"
#include "mainwindow/itemdetailhtml.h"
#include "mainwindow/vantoro.h"
#include "model/valueformat.h"
#include "reports/reporthtml.h"
#include "reports/reportpictures.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"

#include <QImage>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The stand-in the document holds for path: a light picture at the size the
// HTML gives it, not the toolkit's small broken-image icon.
void verifyStandIn(QTextDocument *document, const QString &path, const QSize &size,
                   const char *where)
{
    const QVariant resource =
        document->resource(QTextDocument::ImageResource, QUrl(ValueFormat::imageSource(path)));
    // A missing resource or a non-image value fails here, with where naming the view.
    QVERIFY2(resource.typeId() == QMetaType::QImage, where);
    const QImage image = resource.value<QImage>();
    QCOMPARE(image.size(), size);
    // Samples the middle column at row 5. A gray level above 200 of 255 counts as light.
    QVERIFY2(qGray(image.pixel(size.width() / 2, 5)) > 200, where);
}

} // namespace

// Picture paths that point at something other than a picture of sensible
// size: every view that shows pictures must still show the item.
class BadPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all rows, so the fixtures below are shared by every row of both tests.
    void initTestCase();
    void picturesShowWithoutFailure_data();
    void picturesShowWithoutFailure();
    void unreadablePictureShowsStandIn_data();
    void unreadablePictureShowsStandIn();

private:
    QTemporaryDir m_dir;
    QString m_file;
};

void BadPicturesTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Qt refuses the huge picture on purpose, with a warning at every paint.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.warning=false"));
    // The .png suffix with plain text inside makes a file whose name suggests a picture but which
    // no reader can decode.
    TestFiles::writeBytes(m_dir.filePath(QStringLiteral("notes.png")), "not a picture at all");
    // 20,000 by 20,000 pixels: only 50 MB in one bit per pixel, 1.6 GB once
    // turned into a screen picture.
    QImage huge(20000, 20000, QImage::Format_Mono);
    // Sets every pixel to index 0 so the image data is defined before it is saved.
    huge.fill(0);
    QVERIFY(huge.save(m_dir.filePath(QStringLiteral("huge.png")), "PNG"));
    // One category and one location with id 1 and no items. Each test inserts an item that points
    // at both.
    m_file =
        TestFiles::makeInventory(m_dir.filePath(QStringLiteral("pictures.vtro")),
                                 QStringLiteral("INSERT INTO category VALUES (1, 'Art', 0);"
                                                "INSERT INTO location VALUES (1, 'Hall', 0);"));
}

// paneSize is the size the pane HTML must give the picture in a 300 by 225 box. Unreadable
// pictures fill the whole box. The square huge picture is scaled to fit: min(300, 225) gives 225
// by 225.
void BadPicturesTest::picturesShowWithoutFailure_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("paneSize");
    QTest::newRow("a folder") << m_dir.path() << QSize(300, 225);
    QTest::newRow("not a picture")
        << m_dir.filePath(QStringLiteral("notes.png")) << QSize(300, 225);
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("gone.png")) << QSize(300, 225);
    QTest::newRow("20000 by 20000")
        << m_dir.filePath(QStringLiteral("huge.png")) << QSize(225, 225);
}

void BadPicturesTest::picturesShowWithoutFailure()
{
    QFETCH(QString, path);
    QFETCH(QSize, paneSize);
    // Each row replaces the single item with one whose picture column holds path.
    TestFiles::sqlite(m_file,
                      QStringLiteral("DELETE FROM item; INSERT INTO item VALUES (1, 'Mural', "
                                     "'', '', 1, 1, '', NULL, 1, 10, '%1', 0);")
                          .arg(path));
    ModalAnswerer answerer;
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(m_file));
    QVERIFY(store.loadInventory());
    Item *item = store.items.value(1);
    QVERIFY(item);

    // The pane is asked for a 300 by 225 picture box, and its HTML must state the size expected
    // for this row.
    const QString pane = itemDetailHtml(&store, item, QSize(300, 225));
    QVERIFY2(
        pane.contains(
            QStringLiteral("width='%1' height='%2'").arg(paneSize.width()).arg(paneSize.height())),
        qPrintable(pane));
    QTextBrowser browser;
    browser.resize(800, 600);
    browser.setHtml(pane);
    browser.show();
    // Painting must neither fail nor decode the huge picture at full size.
    browser.grab();
    QVERIFY(browser.toPlainText().contains(QStringLiteral("Mural")));

    // A fixed date keeps the report independent of the day the test runs.
    const QString report =
        buildReport(&store, QStringLiteral("ItemListWithImage"), QDate(2026, 1, 2));
    QVERIFY(report.contains(QStringLiteral("Mural")));
    browser.setHtml(report);
    browser.grab();
    QVERIFY(browser.toPlainText().contains(QStringLiteral("Mural")));

    ItemDialog dialog(nullptr, {}, &store);
    dialog.setItem(item);
    dialog.show();
    // Unreadable pictures fill the preview box; the huge one is square.
    const QString preview =
        dialog.findChild<QTextBrowser *>(QStringLiteral("itemimageTextBrowser"))->toHtml();
    // Both cases must end at 184 by 184.
    QVERIFY2(preview.contains(QStringLiteral("width=\"184\" height=\"184\"")), qPrintable(preview));
    dialog.grab();
    // The filled name field shows that setItem finished despite the bad picture.
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("itemnameLineEdit"))->text(),
             QStringLiteral("Mural"));
    QVERIFY(answerer.unexpected.isEmpty());
}

void BadPicturesTest::unreadablePictureShowsStandIn_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("a folder") << m_dir.path();
    QTest::newRow("not a picture") << m_dir.filePath(QStringLiteral("notes.png"));
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("gone.png"));
    QTest::newRow("missing, awkward name") << m_dir.filePath(QStringLiteral("it's #1 100%.jpg"));
}

void BadPicturesTest::unreadablePictureShowsStandIn()
{
    QFETCH(QString, path);
    // The item starts with an empty picture path; the path is set below through the program.
    TestFiles::sqlite(m_file, QStringLiteral("DELETE FROM item; INSERT INTO item VALUES (1, "
                                             "'Mural', '', '', 1, 1, '', NULL, 1, 10, '', 0);"));
    {
        // The path goes in through the program, so no quoting is needed.
        InventoryStore store(nullptr);
        QVERIFY(store.openFile(m_file));
        QVERIFY(store.loadInventory());
        // The block ends the store before the window opens the same file.
        store.items.value(1)->setImageLocation(path);
        // Only an item saved through saveItem reaches the file the window reads.
        QVERIFY(store.saveItem(store.items.value(1)));
    }

    // The detail pane, after a click on the item's row.
    ModalAnswerer answerer;
    // Records m_file as the last file, so the window opens it on start.
    SystemDatabase().setLastFile(m_file);
    Vantoro window;
    window.show();
    // The window must be on screen before the row's rectangle is valid for the click.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("itemsTreeWidget"));
    QTreeWidgetItem *row = tree->topLevelItem(0);
    QVERIFY(row);
    // Clicking the first row's centre selects the item, which fills the detail pane.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    auto *pane = window.findChild<QTextBrowser *>(QStringLiteral("detailTextBrowser"));
    QVERIFY(pane->toPlainText().contains(QStringLiteral("Mural")));
    verifyStandIn(pane->document(), path,
                  QSize(int(pane->width() * 0.75), int(pane->height() * 0.75)), "pane");

    // The item dialog's preview.
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(m_file));
    QVERIFY(store.loadInventory());
    ItemDialog dialog(nullptr, {}, &store);
    dialog.setItem(store.items.value(1));
    auto *preview = dialog.findChild<QTextBrowser *>(QStringLiteral("itemimageTextBrowser"));
    verifyStandIn(preview->document(), path, QSize(preview->width() - 7, preview->height() - 7),
                  "preview");

    // The report with pictures.
    QTextDocument report;
    ReportPictureCache pictures;
    // Pictures are added to the document before setHtml, so the report's image source already has
    // a resource when the HTML is laid out.
    addReportPictures(&report, {path}, &pictures);
    report.setHtml(buildReport(&store, QStringLiteral("ItemListWithImage"), QDate(2026, 1, 2)));
    verifyStandIn(&report, path, QSize(reportPictureBox, reportPictureBox), "report");
    QVERIFY(answerer.unexpected.isEmpty());
}

QTEST_MAIN(BadPicturesTest)
#include "tst_badpictures.moc"
