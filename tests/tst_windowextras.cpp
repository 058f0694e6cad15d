#include "mainwindow/aboutdialog.h"
#include "mainwindow/assistantclient.h"
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "reports/reportdialog.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "treerows.h"
#include "windowfixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using TreeRows::clickRow;
using TreeRows::findRow;

namespace {

const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Electronics', 0);\n"
    "INSERT INTO location VALUES (1, 'Kitchen', 0);\n"
    "INSERT INTO item VALUES (1, 'Television', 'Acme', 'T1', 1, 1, 'SN1', '2006-03-07', 1, 100, "
    "'', 0);\n");

// A context menu is a popup, not a modal widget: a timer started before the
// right click finds it, hands it to onMenu and closes it unless onMenu
// triggered an entry. Returns the object names of the menu's entries and
// whether a menu was shown at all.
QStringList contextMenuEntries(QTreeWidget *tree, QPoint pos, bool *shown,
                               const std::function<void(QMenu *)> &onMenu = {})
{
    QStringList entries;
    *shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&entries, shown, onMenu]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        *shown = true;
        for (QAction *entry : menu->actions())
            entries << entry->objectName();
        if (onMenu)
            onMenu(menu);
        else
            menu->close();
    });
    timer.start(0);
    if (tree->isEnabled() && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // The headless platform says so of every popup it shows.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
    }
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tree->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(tree->viewport(), &event);
    // Lets the timer run when no menu opened.
    QCoreApplication::processEvents();
    return entries;
}

} // namespace

class WindowExtrasTest : public WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sectionsMenuFollowsChosenSection_data();
    void sectionsMenuFollowsChosenSection();
    void itemsMenuOffersItemCommands_data();
    void itemsMenuOffersItemCommands();
    void chosenMenuEntryRunsItsCommand();
    void noMenuWithoutFile();
    void helpContentsStartsViewer();
    void missingViewerShowsNothing();
    void aboutShowsVersions();
    void reportsDialogIsModalAndMaximized();

private:
    void startWindow(bool withFile);

    QByteArray originalPath;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ModalAnswerer> answerer;
};

void WindowExtrasTest::initTestCase()
{
    originalPath = qgetenv("PATH");
    // The help client looks beside the running executable first: the stand-in
    // on the search path is only reached if no real viewer sits there.
    QVERIFY(QStandardPaths::findExecutable(QStringLiteral("vantoro-help"),
                                           {QCoreApplication::applicationDirPath()})
                .isEmpty());
}

void WindowExtrasTest::init()
{
    QFile::remove(QStringLiteral("system.db"));
    folder = std::make_unique<QTemporaryDir>();
    answerer = std::make_unique<ModalAnswerer>();
}

void WindowExtrasTest::cleanup()
{
    qputenv("PATH", originalPath);
    window.reset();
    const QStringList unexpected = answerer->unexpected;
    answerer.reset();
    folder.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
    QVERIFY(!QApplication::activePopupWidget());
}

void WindowExtrasTest::startWindow(bool withFile)
{
    if (withFile) {
        SystemDatabase().setLastFile(
            TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), fixtureSql));
    }
    window = std::make_unique<Vantoro>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
}

void WindowExtrasTest::sectionsMenuFollowsChosenSection_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("thenAllItems");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("nothing chosen") << QString() << false << QStringList();
    QTest::newRow("category") << "Electronics" << false
                              << QStringList{"actionAddItem", "actionAddCategory",
                                             "actionEditCategory", "actionDeleteCategory"};
    QTest::newRow("Categories") << "Categories" << false << QStringList{"actionAddCategory"};
    QTest::newRow("location") << "Kitchen" << false
                              << QStringList{"actionAddItem", "actionAddLocation",
                                             "actionEditLocation", "actionDeleteLocation"};
    QTest::newRow("Locations") << "Locations" << false << QStringList{"actionAddLocation"};
    QTest::newRow("location, then All Items") << "Kitchen" << true << QStringList();
}

void WindowExtrasTest::sectionsMenuFollowsChosenSection()
{
    QFETCH(QString, clicked);
    QFETCH(bool, thenAllItems);
    QFETCH(QStringList, entries);
    startWindow(true);
    if (!clicked.isEmpty())
        clickRow(sections(), findRow(sections(), clicked));
    if (thenAllItems)
        action(QStringLiteral("actionAll_Items"))->trigger();

    // The entries follow the section chosen last, not the row under the pointer.
    // With no section kind the menu still runs, with nothing to choose.
    for (const QString &under : {QStringLiteral("Categories"), QStringLiteral("Kitchen")}) {
        bool shown = false;
        const QPoint pos = sections()->visualItemRect(findRow(sections(), under)).center();
        QCOMPARE(contextMenuEntries(sections(), pos, &shown), entries);
        QVERIFY(shown);
    }
}

void WindowExtrasTest::itemsMenuOffersItemCommands_data()
{
    QTest::addColumn<bool>("rowClicked");
    QTest::newRow("no row") << false;
    QTest::newRow("row clicked") << true;
}

void WindowExtrasTest::itemsMenuOffersItemCommands()
{
    QFETCH(bool, rowClicked);
    startWindow(true);
    QTreeWidgetItem *row = findRow(items(), QStringLiteral("Television"));
    if (rowClicked)
        clickRow(items(), row);
    bool shown = false;
    const QStringList entries =
        contextMenuEntries(items(), items()->visualItemRect(row).center(), &shown);
    QVERIFY(shown);
    QCOMPARE(entries, QStringList({"actionAddItem", "actionEditItem", "actionDeleteItem"}));
}

void WindowExtrasTest::chosenMenuEntryRunsItsCommand()
{
    startWindow(true);
    clickRow(sections(), sections()->topLevelItem(0));
    answerer->expect([](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("categorynameLineEdit"))
            ->setText(QStringLiteral("Books"));
        ModalAnswerer::clickLater(modal->findChild<QPushButton *>(QStringLiteral("saveButton")));
    });
    bool shown = false;
    contextMenuEntries(sections(), QPoint(5, 5), &shown, [](QMenu *menu) {
        menu->setActiveAction(menu->actions().constFirst());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QVERIFY(shown);
    QVERIFY(answerer->waitAllAnswered());
    QTRY_VERIFY(findRow(sections(), QStringLiteral("Books")));
}

void WindowExtrasTest::noMenuWithoutFile()
{
    startWindow(false);
    for (QTreeWidget *tree : {sections(), items()}) {
        bool shown = true;
        QCOMPARE(contextMenuEntries(tree, QPoint(5, 5), &shown), QStringList());
        QVERIFY(!shown);
    }
}

void WindowExtrasTest::helpContentsStartsViewer()
{
    QTemporaryDir bin;
    QTemporaryDir records;
    TestFiles::writeStandInViewer(bin.path(), records.path());
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + originalPath);
    // Help works with no file open.
    startWindow(false);

    action(QStringLiteral("actionHelp_Contents"))->trigger();
    QTRY_COMPARE(TestFiles::recordedCalls(records.path()).size(), 1);
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/help");
    QCOMPARE(TestFiles::readLines(records.path() + QLatin1Char('/') +
                                  TestFiles::recordedCalls(records.path()).first()),
             QStringList({QStringLiteral("-profile"),
                          help + QDir::separator() + QStringLiteral("vantoro.adp"),
                          help + QStringLiteral("/index.html")}));

    // Each Help Contents makes another client; the earlier one stays a child.
    action(QStringLiteral("actionHelp_Contents"))->trigger();
    QTRY_COMPARE(TestFiles::recordedCalls(records.path()).size(), 2);
    QCOMPARE(window->findChildren<AssistantClient *>().size(), 2);
}

void WindowExtrasTest::missingViewerShowsNothing()
{
    QTemporaryDir emptyBin;
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
    startWindow(false);
    action(QStringLiteral("actionHelp_Contents"))->trigger();
    QCOMPARE(window->findChildren<AssistantClient *>().size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget != window.get())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    }
}

void WindowExtrasTest::aboutShowsVersions()
{
    startWindow(false);
    QString text;
    bool parentless = false;
    answerer->expect([&](QWidget *modal) {
        parentless = qobject_cast<AboutDialog *>(modal) && !modal->parentWidget();
        text = modal->findChild<QTextBrowser *>(QStringLiteral("aboutTextBrowser"))->toPlainText();
        ModalAnswerer::clickLater(modal->findChild<QPushButton *>(QStringLiteral("okButton")));
    });
    action(QStringLiteral("actionAbout_Vantoro"))->trigger();
    QVERIFY(answerer->allAnswered());
    QVERIFY(parentless);
    QVERIFY2(text.contains(QStringLiteral("Vantoro 2.2")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("QT Version: ") + QString::fromLatin1(qVersion())));
}

void WindowExtrasTest::reportsDialogIsModalAndMaximized()
{
    startWindow(true);
    bool report = false;
    bool activeModal = false;
    bool maximized = false;
    bool visibleMaximized = false;
    QWidget *parent = nullptr;
    answerer->expect([&](QWidget *modal) {
        report = qobject_cast<ReportDialog *>(modal);
        activeModal = QApplication::activeModalWidget() == modal && modal->isModal();
        maximized = modal->windowState() & Qt::WindowMaximized;
        visibleMaximized = modal->isMaximized() && modal->isVisible();
        parent = modal->parentWidget();
        ModalAnswerer::clickLater(modal->findChild<QPushButton *>(QStringLiteral("cancelButton")));
    });
    action(QStringLiteral("actionReports"))->trigger();
    QVERIFY(answerer->allAnswered());
    QVERIFY(report);
    QVERIFY(activeModal);
    QVERIFY(maximized);
    QVERIFY(visibleMaximized);
    QCOMPARE(parent, window.get());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(WindowExtrasTest)
#include "tst_windowextras.moc"
