/*
 * Checks that the main window's geometry, splitter sizes and item sort order set before a restart
 * come back after it, and that file dialogs start in the folder last opened. init removes any
 * settings file and its folder, then records a fresh two-item inventory as the last file. restart
 * imitates quitting by closing and destroying the window before start builds a new one. A settings
 * file with garbage bytes, or a folder where the file belongs, must give the default sort order
 * and the home folder without raising any dialog.
 */
#include "dialogs/filedialogstart.h"
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "settings/usersettings.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "treerows.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace TreeRows;

// What the user arranged survives a restart; a settings file that cannot be
// used, or a size that lies off every screen, gives the defaults.
class WindowSettingsTest : public WindowFixture
{
    Q_OBJECT

public:
    // initMain runs before the application object exists, so every file dialog is Qt's own widget
    // dialog, which the answerer can fill in.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void init();
    void cleanup();

    void arrangementSurvivesRestart();
    void fileDialogsStartInLastFolder();
    void unusableSettingsGiveDefaults_data();
    void unusableSettingsGiveDefaults();
    void offScreenSizeIsNotRestored();

private:
    void start();
    void restart();
};

void WindowSettingsTest::init()
{
    beginTest();
    QFile::remove(UserSettings::filePath());
    // rmpath also removes the settings folder's empty parents, so every test starts with no
    // settings at all.
    QDir().rmpath(QFileInfo(UserSettings::filePath()).absolutePath());
    // Atlas is by Zeta and Bible by Alpha, so sorting by name and sorting by maker give opposite
    // orders.
    const QString file = TestFiles::makeInventory(
        folder->filePath(QStringLiteral("house.vtro")),
        QStringLiteral("INSERT INTO category VALUES (1, 'Books', 0);\n"
                       "INSERT INTO location VALUES (1, 'Loft', 0);\n"
                       "INSERT INTO item VALUES (1, 'Atlas', 'Zeta', '', 1, 1, '', NULL, 1, 5, '', "
                       "0), (2, 'Bible', 'Alpha', '', 1, 1, '', NULL, 1, 7, '', 0);\n"));
    SystemDatabase().setLastFile(file);
}

void WindowSettingsTest::cleanup()
{
    endTest();
    QFile::remove(UserSettings::filePath());
}

void WindowSettingsTest::start()
{
    window = std::make_unique<Vantoro>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
}

// As the user quits: the window closes, then a new one starts.
void WindowSettingsTest::restart()
{
    window->close();
    window.reset();
    start();
}

void WindowSettingsTest::arrangementSurvivesRestart()
{
    start();
    // The first start lists names A to Z.
    QCOMPARE(columnTexts(items(), 0), QStringList({"Atlas", "Bible"}));

    window->showNormal();
    window->setGeometry(40, 50, 610, 430);
    auto *splitter = window->findChild<QSplitter *>(QStringLiteral("splitter_2"));
    // The sizes are read back after setting them, since the splitter may adjust them. The values
    // it settles on are what must survive.
    splitter->setSizes({120, 400});
    const QList<int> sizes = splitter->sizes();
    // Sorting by maker, descending, puts Zeta before Alpha, which keeps Atlas before Bible.
    items()->sortByColumn(1, Qt::DescendingOrder);
    restart();

    QCOMPARE(window->geometry().size(), QSize(610, 430));
    QCOMPARE(window->findChild<QSplitter *>(QStringLiteral("splitter_2"))->sizes(), sizes);
    QCOMPARE(items()->header()->sortIndicatorSection(), 1);
    QCOMPARE(items()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(columnTexts(items(), 0), QStringList({"Atlas", "Bible"}));
    QCOMPARE(columnTexts(items(), 1), QStringList({"Zeta", "Alpha"}));
}

void WindowSettingsTest::fileDialogsStartInLastFolder()
{
    // Before any file has been opened, dialogs start in the home folder.
    QCOMPARE(fileDialogStart(), QDir::homePath());
    start();
    answerer->chooseFile(folder->filePath(QStringLiteral("house.vtro")));
    action(QStringLiteral("actionOpen"))->trigger();
    QVERIFY(answerer->allAnswered());
    // After an open, dialogs start in the folder of the chosen file.
    QCOMPARE(fileDialogStart(), QFileInfo(folder->path()).absoluteFilePath());
    // A remembered folder that is gone gives the home folder again.
    folder->remove();
    QCOMPARE(fileDialogStart(), QDir::homePath());
}

void WindowSettingsTest::unusableSettingsGiveDefaults_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("not a settings file") << false;
    QTest::newRow("a folder in its place") << true;
}

void WindowSettingsTest::unusableSettingsGiveDefaults()
{
    QFETCH(bool, folderInItsPlace);
    const QString path = UserSettings::filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (folderInItsPlace)
        QVERIFY(QDir().mkpath(path));
    else
        TestFiles::writeBytes(path, QByteArray("[mainWindow\nsortColumn=\x01\xff\xfe\n"));

    start();
    QCOMPARE(items()->header()->sortIndicatorSection(), 0);
    QCOMPARE(items()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    items()->sortByColumn(1, Qt::DescendingOrder);
    restart();
    // An unreadable settings file must not raise any dialog, on start or on close.
    QVERIFY(answerer->unexpected.isEmpty());
    QCOMPARE(fileDialogStart(), QDir::homePath());
    if (folderInItsPlace)
        QDir(path).removeRecursively();
}

void WindowSettingsTest::offScreenSizeIsNotRestored()
{
    start();
    window->showNormal();
    const QRect screens = QGuiApplication::primaryScreen()->virtualGeometry();
    // The chosen position lies 5000 px beyond the bottom-right corner of the whole virtual
    // desktop, which is on no screen.
    window->setGeometry(screens.right() + 5000, screens.bottom() + 5000, 500, 400);
    restart();
    // After the restart, the window's centre must lie on some screen.
    QVERIFY(QGuiApplication::screenAt(window->geometry().center()));
}

QTEST_MAIN(WindowSettingsTest)
#include "tst_windowsettings.moc"
