/*
 * Makes a picture of the main window rather than checking behaviour. It paints a PNG for one item,
 * writes a ten-item inventory whose Camera row names that PNG, opens the window on it at a fixed
 * size, sorts the item list, selects Camera so its details show, and grabs the window.
 */
#include "mainwindow/vantoro.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

// Shows the main window with a small household inventory and saves a picture
// of it: to the path in VANTORO_SCREENSHOT when set (tools/screenshot.sh uses
// this under a virtual X server), otherwise into the working directory.
class ScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void saveScreenshot();

private:
    static QString drawCamera(const QString &path);
};

QString ScreenshotTest::drawCamera(const QString &path)
{
    // No alpha channel; the gradient fill below covers every pixel, so nothing uninitialised
    // shows.
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from the top edge down to y = 600, the image's bottom.
    QLinearGradient backdrop(0, 0, 0, 600);
    backdrop.setColorAt(0, QColor(0xdf, 0xe7, 0xef));
    backdrop.setColorAt(1, QColor(0x9f, 0xae, 0xbd));
    p.fillRect(image.rect(), backdrop);
    // With no pen, every shape below is fill only.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(130, 470, 540, 50));

    QLinearGradient body(0, 170, 0, 480);
    body.setColorAt(0, QColor(0x4a, 0x4e, 0x55));
    body.setColorAt(1, QColor(0x1c, 0x1e, 0x22));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(150, 200, 500, 280), 40, 40);
    p.drawRoundedRect(QRectF(300, 150, 180, 80), 20, 20);
    p.setBrush(QColor(0xc8, 0x3a, 0x2e));
    p.drawRoundedRect(QRectF(530, 170, 70, 36), 10, 10);
    p.setBrush(QColor(0xe8, 0xec, 0xf0));
    p.drawRoundedRect(QRectF(190, 230, 80, 40), 8, 8);

    const QPointF centre(400, 345);
    // Discs drawn largest first, each covering the middle of the one before: 125 - 108 leaves a 17
    // px ring, 108 - 96 a 12 px ring, and the 80 px disc after them a 16 px ring of the darkest
    // colour.
    for (const auto &ring :
         {qMakePair(125.0, QColor(0x2a, 0x2c, 0x30)), qMakePair(108.0, QColor(0x8a, 0x90, 0x98)),
          qMakePair(96.0, QColor(0x14, 0x15, 0x18))}) {
        p.setBrush(ring.second);
        p.drawEllipse(centre, ring.first, ring.first);
    }
    // The gradient's centre sits 25 px left of and 30 px above the disc's centre, radius 90, so
    // the lighter colour falls toward the upper left.
    QRadialGradient glass(centre - QPointF(25, 30), 90);
    glass.setColorAt(0, QColor(0x5a, 0x7c, 0xc8));
    glass.setColorAt(0.5, QColor(0x22, 0x2e, 0x5a));
    glass.setColorAt(1, QColor(0x08, 0x0a, 0x14));
    p.setBrush(glass);
    p.drawEllipse(centre, 80, 80);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(centre - QPointF(32, 34), 18, 12);
    // Painting must end before the image is saved.
    p.end();
    image.save(path, "PNG");
    return path;
}

void ScreenshotTest::saveScreenshot()
{
    QTemporaryDir folder;
    const QString camera = drawCamera(folder.filePath(QStringLiteral("camera.png")));
    // The picture's path is placed into the Camera row through arg.
    const QString path = TestFiles::makeInventory(
        folder.filePath(QStringLiteral("Household.vtro")),
        QStringLiteral(
            "INSERT INTO category VALUES (1, 'Electronics', 0), (2, 'Furniture', 0), "
            "(3, 'Kitchenware', 0), (4, 'Tools', 0), (5, 'Jewelry', 0);\n"
            "INSERT INTO location VALUES (1, 'Living Room', 0), (2, 'Kitchen', 0), "
            "(3, 'Garage', 0), (4, 'Bedroom', 0), (5, 'Office', 0);\n"
            "INSERT INTO item VALUES "
            "(1, 'Television', 'Brightview', 'BV-5520', 1, 1, 'BV55-00231', '2019-11-29', 1, "
            "649, '', 0), "
            "(2, 'Camera', 'Kestrel Optics', 'K-300 Mirrorless', 1, 5, 'KO3-448120', "
            "'2021-06-12', 1, 899.99, '%1', 0), "
            "(3, 'Sofa', 'Oakline', 'Harbor 3-Seat', 2, 1, '', '2017-04-02', 1, 1200, '', 0), "
            "(4, 'Dining Table', 'Oakline', 'Farmhouse 180', 2, 2, '', '2016-09-18', 1, 850, "
            "'', 0), "
            "(5, 'Stand Mixer', 'Norde', 'KM-5', 3, 2, 'NM5-77812', '2020-12-24', 1, 349.95, "
            "'', 0), "
            "(6, 'Cordless Drill', 'Harlan Tools', 'HD-18V', 4, 3, 'HT18-09921', '2018-05-05', "
            "1, 129, '', 0), "
            "(7, 'Wedding Ring', 'Goldsmith Lane', '18k band', 5, 4, '', '2012-08-11', 1, 1450, "
            "'', 0), "
            "(8, 'Laptop', 'Vireo', 'Air 14', 1, 5, 'VR14-23019A', '2022-02-14', 1, 1099, '', "
            "0), "
            "(9, 'Socket Set', 'Harlan Tools', '72-piece', 4, 3, '', '2015-03-21', 1, 89.5, '', "
            "0), "
            "(10, 'Dinner Plates', 'Norde', 'Stoneware', 3, 2, '', '2014-10-04', 12, 180, '', "
            "0);\n")
            .arg(camera));
    SystemDatabase().setLastFile(path);

    Vantoro window;
    // A normal window state lets the resize to 1100 by 680 take effect.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1100, 680);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *items = window.findChild<QTreeWidget *>(QStringLiteral("itemsTreeWidget"));
    QHeaderView *header = items->header();
    // A click 20 px into the first header section, halfway down, sorts by that column; the next
    // line requires ascending order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // value(0) gives a null pointer when nothing matches, which QVERIFY catches.
    QTreeWidgetItem *row = items->findItems(QStringLiteral("Camera"), Qt::MatchExactly).value(0);
    QVERIFY(row);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(row).center());
    auto *pane = window.findChild<QTextBrowser *>(QStringLiteral("detailTextBrowser"));
    QVERIFY(pane->toPlainText().contains(QStringLiteral("Kestrel Optics")));
    // The "Loading data" message would have gone by the time anyone looks.
    window.statusBar()->clearMessage();

    const QPixmap shot = window.grab();
    // Dividing by the device pixel ratio shows the grab covers the whole window at its logical
    // size.
    QCOMPARE(shot.size() / shot.devicePixelRatio(), window.size());
    // Empty or unset, the file goes to screenshot.png in the working folder.
    QString target = qEnvironmentVariable("VANTORO_SCREENSHOT");
    if (target.isEmpty())
        target = QStringLiteral("screenshot.png");
    QVERIFY(shot.save(target, "PNG"));
}

QTEST_MAIN(ScreenshotTest)
#include "tst_screenshot.moc"
