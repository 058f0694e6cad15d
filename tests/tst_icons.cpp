/*
 * Checks that each icon in the resource collection comes as a 16 by 16 picture plus a 32 by 32
 * "@2x" companion. It also checks that QIcon, on a screen scaled by two, uses the companion when
 * asked for a 16 by 16 pixmap. The data function makes one row per icon name. collection loads
 * both files for that name and compares the drawn pixmap with the large picture through
 * sameWithinOneUnit.
 */
#include <QIcon>
#include <QtTest>

// The icon collection, seen from a screen of double density.
class IconsTest : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before the application object is built, which is when the scale
    // factor has to be in the environment to take effect.
    static void initMain() { qputenv("QT_SCALE_FACTOR", "2"); }

private slots:
    void collection_data();
    void collection();

private:
    static bool sameWithinOneUnit(const QImage &shown, const QImage &expected);
};

void IconsTest::collection_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Vantoro",
                             "new",
                             "open",
                             "cancel",
                             "category_add",
                             "location_add",
                             "item_add",
                             "category_edit",
                             "category_delete",
                             "location_edit",
                             "location_delete",
                             "item_edit",
                             "item_delete",
                             "report",
                             "item",
                             "help",
                             "category",
                             "location",
                             "date",
                             "backup",
                             "ok",
                             "printer",
                             "report_add",
                             "report_delete"}) {
        // The row tag and the data are the same name, so a failing row names its icon.
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void IconsTest::collection()
{
    QFETCH(QString, name);
    const QString path = QStringLiteral(":/Vantoro/Resources/%1.png").arg(name);
    const QString sharpPath = QStringLiteral(":/Vantoro/Resources/%1@2x.png").arg(name);
    QCOMPARE(QImage(path).size(), QSize(16, 16));
    const QImage sharp(sharpPath);
    QCOMPARE(sharp.size(), QSize(32, 32));

    // Drawn at 16 by 16 on this screen, the icon takes the 32 by 32 picture
    // rather than an enlarged copy of the small one.
    const QPixmap shown = QIcon(path).pixmap(QSize(16, 16), 2.0);
    // Sixteen logical pixels at a ratio of 2 are 32 device pixels, and the ratio stays on the
    // pixmap so it still paints at 16 by 16.
    QCOMPARE(shown.size(), QSize(32, 32));
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QVERIFY(sameWithinOneUnit(shown.toImage(), sharp));
}

// The pixmap went through a premultiplied conversion whose rounding depends on
// the CPU's code path: compare premultiplied, allowing one unit per channel.
bool IconsTest::sameWithinOneUnit(const QImage &shown, const QImage &expected)
{
    // Both sides are brought to one pixel format so their values compare like for like.
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A channel more than one unit off fails the picture: a red of 200 against 201 passes,
            // 200 against 202 does not, and only the first differing pixel is reported.
            if (qAbs(qRed(p) - qRed(q)) > 1 || qAbs(qGreen(p) - qGreen(q)) > 1 ||
                qAbs(qBlue(p) - qBlue(q)) > 1 || qAbs(qAlpha(p) - qAlpha(q)) > 1) {
                qWarning("pixel %d,%d: %08x against %08x", x, y, p, q);
                return false;
            }
        }
    }
    return true;
}

QTEST_MAIN(IconsTest)
#include "tst_icons.moc"
