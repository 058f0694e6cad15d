/*
 * Checks the help system from end to end: the client that starts the external help viewer, the
 * command-line parsing and profile loading the viewer uses, the viewer window's navigation, find
 * bar and accessibility, the about box, and the help and example files kept in the source tree.
 * The launch tests put a viewer script from TestFiles first on PATH. They then read back the
 * argument lines that script recorded, polling because it runs as a separate process. After every
 * test, cleanup restores PATH and fails if any top-level window is still visible. The viewer tests
 * load the .adp profile from the source help folder, build a HelpWindow on it and drive it with
 * simulated clicks and keys. The example tests run the examples' build script and open the result
 * through InventoryStore.
 */
#include "helpviewer/helpprofile.h"
#include "helpviewer/helprequest.h"
#include "helpviewer/helpwindow.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/assistantclient.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Root of the source tree, fixed at build time by the VANTORO_SOURCE_DIR definition. Help pages
// and examples are read from here, not from the build folder.
const QString sourceDir = QStringLiteral(VANTORO_SOURCE_DIR);

QString helpSourceDir()
{
    return sourceDir + QStringLiteral("/help");
}

QString examplesDir()
{
    return sourceDir + QStringLiteral("/examples");
}

// Returns the whole file, or an empty array if it cannot be opened. A missing file therefore
// compares equal to an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Decodes the bytes as UTF-8. A file that cannot be read gives an empty string.
QString readText(const QString &path)
{
    return QString::fromUtf8(readBytes(path));
}

// Runs the example's build script, writing output.
int makeSample(const QString &output)
{
    // Returns the script's exit code. It returns -1 if the script crashed or did not finish within
    // 60 seconds, so a refusal (exit code 1) can be told apart from a failure to run.
    QProcess script;
    script.start(QStringLiteral("sh"), {examplesDir() + QStringLiteral("/make-sample.sh"), output});
    if (!script.waitForFinished(60000))
        return -1;
    return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
}

// Copies only the plain files directly inside the folder, not subfolders. QFile::copy does not
// overwrite, so files already at the destination keep their contents.
void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), to + QLatin1Char('/') + name);
}

} // namespace

// QtTest runs these private slots in the order they are declared: initTestCase once, then each
// test followed by cleanup. Each _data slot feeds rows to the test of the same name.
class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void helpContentsStartsViewerWithProfileAndPage();
    void missingViewerShowsNothing();
    void clientWithFolderLooksOnlyThere();
    void secondClientIsAnotherObject();

    void aboutBoxShowsVersionsAndContacts();

    void helpRequest_data();
    void helpRequest();
    void profileReadsTitleStartPageAndPages();
    void profileFailures_data();
    void profileFailures();
    void viewerOpensStartPageOfProfile();
    void viewerNavigatesBackForwardHomeAndList();
    void viewerKeysNavigateAndClose_data();
    void viewerKeysNavigateAndClose();
    void viewerFindsTextInPage();
    void viewerWidgetsHaveAccessibleNames();
    void everyHelpLinkResolves();
    void everyHelpPageIsListedInProfile();

    void exampleBuildsAndOpens();
    void shippedExampleMatchesItsSql();

private:
    // Replaces PATH for this process only. cleanup puts the saved value back after every test.
    void setSearchPath(const QString &path);

    // PATH as it was before any test changed it.
    QByteArray m_originalPath;
};

void HelpTest::initTestCase()
{
    m_originalPath = qgetenv("PATH");
    // The client looks beside the running executable first: the stand-in on
    // the search path is only reached if no real viewer sits there.
    QVERIFY(QStandardPaths::findExecutable(QStringLiteral("vantoro-help"),
                                           {QCoreApplication::applicationDirPath()})
                .isEmpty());
}

void HelpTest::cleanup()
{
    qputenv("PATH", m_originalPath);
    // Any window a test leaves showing fails the test, and the failure message gives that window's
    // object name.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows)
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

void HelpTest::setSearchPath(const QString &path)
{
    // encodeName converts to the local 8-bit encoding that environment variables use.
    qputenv("PATH", QFile::encodeName(path));
}

void HelpTest::helpContentsStartsViewerWithProfileAndPage()
{
    QTemporaryDir bin;
    QTemporaryDir records;
    TestFiles::writeStandInViewer(bin.path(), records.path());
    // The recording viewer's folder goes first on PATH, with the original entries kept after it.
    setSearchPath(bin.path() + QLatin1Char(':') + QString::fromLocal8Bit(m_originalPath));

    // Composed as the window's Help Contents does.
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/help");
    QObject window;
    // An empty folder argument makes the client search PATH (see clientWithFolderLooksOnlyThere).
    // The window object owns the client and deletes it.
    auto *client = new AssistantClient(QString(), &window);
    client->setArguments(
        {QStringLiteral("-profile"), help + QDir::separator() + QStringLiteral("vantoro.adp")});
    // showPage starts the viewer with the arguments set above followed by the page, as the
    // expected list below shows.
    QVERIFY(client->showPage(help + QStringLiteral("/index.html")));

    // Polled with QTRY_COMPARE because the viewer process may record its call after showPage has
    // returned. Exactly one call must appear.
    QTRY_COMPARE(TestFiles::recordedCalls(records.path()).size(), 1);
    // Each recorded call is a file holding one argument per line.
    const QStringList arguments = TestFiles::readLines(
        records.path() + QLatin1Char('/') + TestFiles::recordedCalls(records.path()).first());
    const QStringList expected{QStringLiteral("-profile"),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/help") +
                                   QDir::separator() + QStringLiteral("vantoro.adp"),
                               QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/help/index.html")};
    QCOMPARE(arguments, expected);
}

void HelpTest::missingViewerShowsNothing()
{
    QTemporaryDir emptyBin;
    // PATH holds only an empty folder, so no viewer can be found anywhere.
    setSearchPath(emptyBin.path());
    // Any warning logged from here on fails the test, so a missing viewer must fail without
    // logging.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    QObject window;
    auto *client = new AssistantClient(QString(), &window);
    client->setArguments({QStringLiteral("-profile"), QStringLiteral("help/vantoro.adp")});
    // The lookup comes back empty, and showPage reports failure without opening a message box or
    // any other window.
    QVERIFY(client->viewerProgram().isEmpty());
    QVERIFY(!client->showPage(QStringLiteral("help/index.html")));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void HelpTest::clientWithFolderLooksOnlyThere()
{
    QTemporaryDir onPath;
    QTemporaryDir given;
    QTemporaryDir empty;
    QTemporaryDir records;
    // Both the given folder and the PATH folder hold a viewer, so each lookup shows which one it
    // used. A given folder is searched on its own, even when it is empty, and only an empty folder
    // argument falls back to PATH.
    TestFiles::writeStandInViewer(onPath.path(), records.path());
    TestFiles::writeStandInViewer(given.path(), records.path());
    setSearchPath(onPath.path());

    QObject window;
    const AssistantClient inFolder(given.path(), &window);
    QCOMPARE(inFolder.viewerProgram(), given.path() + QStringLiteral("/vantoro-help"));
    const AssistantClient inEmptyFolder(empty.path(), &window);
    QVERIFY(inEmptyFolder.viewerProgram().isEmpty());
    const AssistantClient onSearchPath(QString(), &window);
    QCOMPARE(onSearchPath.viewerProgram(), onPath.path() + QStringLiteral("/vantoro-help"));
}

void HelpTest::secondClientIsAnotherObject()
{
    QTemporaryDir bin;
    QTemporaryDir records;
    TestFiles::writeStandInViewer(bin.path(), records.path());
    setSearchPath(bin.path() + QLatin1Char(':') + QString::fromLocal8Bit(m_originalPath));

    QObject window;
    // Two clients are made one after the other, each starting its own viewer. The second must
    // neither replace nor reuse the first.
    AssistantClient *clients[2] = {nullptr, nullptr};
    for (AssistantClient *&client : clients) {
        client = new AssistantClient(QString(), &window);
        client->setArguments({QStringLiteral("-profile"), QStringLiteral("help/vantoro.adp")});
        QVERIFY(client->showPage(QStringLiteral("help/index.html")));
    }
    QVERIFY(clients[0] != clients[1]);
    // The first client stays alive as a child of the window.
    QCOMPARE(window.findChildren<AssistantClient *>().size(), 2);
    // Each client started its own viewer process, so two calls are recorded.
    QTRY_COMPARE(TestFiles::recordedCalls(records.path()).size(), 2);
}

void HelpTest::aboutBoxShowsVersionsAndContacts()
{
    AboutDialog dialog(nullptr, {});
    QCOMPARE(dialog.objectName(), QStringLiteral("AboutDialogClass"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Vantoro"));
    // The fixed dialog size is checked too, so layout changes must keep it.
    QCOMPARE(dialog.size(), QSize(342, 201));

    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("aboutTextBrowser"));
    QVERIFY(browser);
    QVERIFY(browser->openExternalLinks());
    const QString text = browser->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("Vantoro 2.2")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("QT Version: ") + QString::fromLatin1(qVersion())));
    QVERIFY(text.contains(QStringLiteral("For support please use:")));
    QVERIFY(text.contains(QString::number(QDate::currentDate().year()) +
                          QStringLiteral(" The Vantoro developers")));
    // Link targets are checked in the HTML, because toPlainText drops them.
    const QString html = browser->toHtml();
    QVERIFY(html.contains(QStringLiteral("mailto:support@vantoro.example")));
    QVERIFY(html.contains(QStringLiteral("https://vantoro.example")));

    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    // Clicking OK accepts the dialog, and result() reports this without the dialog ever having
    // been shown.
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void HelpTest::helpRequest_data()
{
    // Each row gives argv with the program name first, and the profile and page that fromArguments
    // must pick out. The page may come before or after -profile. A trailing -profile with no value
    // is not taken as the option; it becomes the page instead.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("page");

    QTest::newRow("profile only") << QStringList{"vantoro-help", "-profile", "help/vantoro.adp"}
                                  << "help/vantoro.adp" << QString();
    QTest::newRow("profile and page")
        << QStringList{"vantoro-help", "-profile", "/opt/v/help/vantoro.adp",
                       "/opt/v/help/index.html"}
        << "/opt/v/help/vantoro.adp"
        << "/opt/v/help/index.html";
    QTest::newRow("page first") << QStringList{"vantoro-help", "faq.html", "-profile", "a.adp"}
                                << "a.adp"
                                << "faq.html";
    QTest::newRow("nothing") << QStringList{"vantoro-help"} << QString() << QString();
    QTest::newRow("profile without value")
        << QStringList{"vantoro-help", "-profile"} << QString() << "-profile";
}

void HelpTest::helpRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, profile);
    QFETCH(QString, page);

    const HelpRequest request = HelpRequest::fromArguments(arguments);
    QCOMPARE(request.profile, profile);
    QCOMPARE(request.page, page);
}

void HelpTest::profileReadsTitleStartPageAndPages()
{
    HelpProfile profile;
    QVERIFY2(profile.load(helpSourceDir() + QStringLiteral("/vantoro.adp")),
             qPrintable(profile.errorText()));
    QCOMPARE(profile.title(), QStringLiteral("Vantoro Help"));
    // The start page is resolved against the profile's folder and comes back as an absolute path.
    QCOMPARE(profile.startPage(), helpSourceDir() + QStringLiteral("/index.html"));
    const QList<HelpPage> pages = profile.pages();
    // At least seven pages are listed, and the first is the start page, titled Contents.
    QVERIFY(pages.size() >= 7);
    QCOMPARE(pages.first().title, QStringLiteral("Contents"));
    QCOMPARE(pages.first().path, profile.startPage());
}

void HelpTest::profileFailures_data()
{
    // Rows cover profiles that load and profiles that fail. Without a startpage, the first page's
    // file is used. Unknown elements are skipped. A profile with neither a start page nor any page
    // fails. So does one whose root is not profile, malformed XML, and an empty file.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("startFile");

    QTest::newRow("pages without start page")
        << QByteArray("<profile><title>T</title><page file='a.html'>A</page></profile>") << true
        << "a.html";
    QTest::newRow("unknown elements skipped")
        << QByteArray("<profile><icon>x.png</icon><startpage>s.html</startpage></profile>") << true
        << "s.html";
    QTest::newRow("no pages") << QByteArray("<profile><title>T</title></profile>") << false
                              << QString();
    QTest::newRow("not a profile")
        << QByteArray("<html><startpage>s.html</startpage></html>") << false << QString();
    QTest::newRow("broken xml") << QByteArray("<profile><startpage>s.html</profile>") << false
                                << QString();
    QTest::newRow("empty file") << QByteArray() << false << QString();
}

void HelpTest::profileFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QFETCH(QString, startFile);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.adp"));
    TestFiles::writeBytes(path, content);
    HelpProfile profile;
    QCOMPARE(profile.load(path), loads);
    // Relative file names in a profile resolve against the profile's folder, hence
    // dir.filePath(startFile). Every failure must leave some error text.
    if (loads)
        QCOMPARE(profile.startPage(), dir.filePath(startFile));
    else
        QVERIFY(!profile.errorText().isEmpty());

    // The same object is reused for a missing file. Whatever it held before, load must fail and
    // errorText must name the file.
    QVERIFY(!profile.load(dir.filePath(QStringLiteral("missing.adp"))));
    QVERIFY(profile.errorText().contains(QStringLiteral("missing.adp")));
}

void HelpTest::viewerOpensStartPageOfProfile()
{
    // As started by hand in a folder holding help/: vantoro-help -profile help/vantoro.adp
    copyFolder(helpSourceDir(), QDir::current().filePath(QStringLiteral("help")));
    // No page is given, so request.page is empty and showPage opens the profile's start page
    // instead.
    const HelpRequest request =
        HelpRequest::fromArguments({QStringLiteral("vantoro-help"), QStringLiteral("-profile"),
                                    QStringLiteral("help/vantoro.adp")});
    HelpProfile profile;
    QVERIFY2(profile.load(request.profile), qPrintable(profile.errorText()));

    HelpWindow window(profile);
    window.showPage(request.page);
    QCOMPARE(window.currentPage(),
             QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("help/index.html"))));
    QCOMPARE(window.windowTitle(), QStringLiteral("Contents - Vantoro Help"));
    auto *browser = window.findChild<QTextBrowser *>(QStringLiteral("helpTextBrowser"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Getting started")));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("pageListWidget"));
    // The list has one row per profile page, and the start page's row is highlighted.
    QCOMPARE(list->count(), profile.pages().size());
    QCOMPARE(list->currentRow(), 0);

    // A relative page path resolves against the current folder, as the profile path did, and the
    // list highlight moves to that page's entry.
    window.showPage(QStringLiteral("help/faq.html"));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Questions and answers"));
    // A page that does not exist brings up the start page; the view does not stay on faq.
    window.showPage(QStringLiteral("help/no-such-page.html"));
    QCOMPARE(window.currentPage(),
             QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("help/index.html"))));
}

void HelpTest::viewerNavigatesBackForwardHomeAndList()
{
    HelpProfile profile;
    QVERIFY(profile.load(helpSourceDir() + QStringLiteral("/vantoro.adp")));
    HelpWindow window(profile);
    const QString faq = helpSourceDir() + QStringLiteral("/faq.html");
    // The page is shown before the window, and it is the first entry in the history, so Back and
    // Forward both start disabled.
    window.showPage(faq);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *list = window.findChild<QListWidget *>(QStringLiteral("pageListWidget"));
    auto *back = window.findChild<QAction *>(QStringLiteral("actionBack"));
    auto *forward = window.findChild<QAction *>(QStringLiteral("actionForward"));
    auto *home = window.findChild<QAction *>(QStringLiteral("actionHome"));
    QCOMPARE(window.currentPage(), QUrl::fromLocalFile(faq));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Questions and answers"));
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());

    const QString filesTitle = QStringLiteral("Inventory files");
    QListWidgetItem *files = list->findItems(filesTitle, Qt::MatchExactly).value(0);
    QVERIFY(files);
    // A real mouse click at the centre of the row's rectangle must navigate, just as a link does.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(files).center());
    QCOMPARE(window.currentPage(),
             QUrl::fromLocalFile(helpSourceDir() + QStringLiteral("/files.html")));
    // The window title is the page title, then " - ", then the profile title.
    QCOMPARE(window.windowTitle(), filesTitle + QStringLiteral(" - Vantoro Help"));
    QVERIFY(back->isEnabled());

    // Back returns to faq and moves the list highlight with it. That enables Forward, which goes
    // to the files page again.
    back->trigger();
    QCOMPARE(window.currentPage(), QUrl::fromLocalFile(faq));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Questions and answers"));
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(list->currentItem()->text(), filesTitle);

    // Home goes to the profile's start page and moves the highlight to row 0.
    home->trigger();
    QCOMPARE(window.currentPage(), QUrl::fromLocalFile(profile.startPage()));
    QCOMPARE(list->currentRow(), 0);
    window.close();
}

void HelpTest::viewerKeysNavigateAndClose_data()
{
    QTest::addColumn<QKeyCombination>("closeKey");
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::CTRL, Qt::Key_W);
}

void HelpTest::viewerKeysNavigateAndClose()
{
    QFETCH(QKeyCombination, closeKey);
    HelpProfile profile;
    QVERIFY(profile.load(helpSourceDir() + QStringLiteral("/vantoro.adp")));
    HelpWindow window(profile);
    const QString faq = helpSourceDir() + QStringLiteral("/faq.html");
    const QString files = helpSourceDir() + QStringLiteral("/files.html");
    // The two showPage calls build a history of faq then files, with files current.
    window.showPage(faq);
    window.showPage(files);
    window.show();
    window.activateWindow();
    // Key clicks reach the focused widget only while the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *browser = window.findChild<QTextBrowser *>(QStringLiteral("helpTextBrowser"));
    browser->setFocus();

    // Alt+Left goes back and Alt+Right goes forward through that history.
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window.currentPage(), QUrl::fromLocalFile(faq));
    QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.currentPage(), QUrl::fromLocalFile(files));
    QVERIFY(window.isVisible());
    // Either close key from the data rows hides the window.
    QTest::keyClick(browser, closeKey.key(), closeKey.keyboardModifiers());
    QVERIFY(!window.isVisible());
}

void HelpTest::viewerFindsTextInPage()
{
    HelpProfile profile;
    QVERIFY(profile.load(helpSourceDir() + QStringLiteral("/vantoro.adp")));
    HelpWindow window(profile);
    window.showPage(helpSourceDir() + QStringLiteral("/reports.html"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *browser = window.findChild<QTextBrowser *>(QStringLiteral("helpTextBrowser"));
    auto *findBar = window.findChild<QWidget *>(QStringLiteral("findBar"));
    auto *findEdit = window.findChild<QLineEdit *>(QStringLiteral("findLineEdit"));
    auto *status = window.findChild<QLabel *>(QStringLiteral("findStatusLabel"));
    browser->setFocus();
    QVERIFY(!findBar->isVisible());

    // Ctrl+F on the browser opens the find bar and moves focus into its line edit.
    QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(findBar->isVisible());
    QVERIFY(findEdit->hasFocus());
    // The search runs as each letter is typed, so once the whole word is in, the first match is
    // selected.
    QTest::keyClicks(findEdit, QStringLiteral("report"));
    // The matches, as the page holds them.
    QList<int> matches;
    // Collects every match position straight from the document, starting each search after the
    // previous hit. The find bar must select these same positions in this order.
    for (QTextCursor at = browser->document()->find(QStringLiteral("report")); !at.isNull();
         at = browser->document()->find(QStringLiteral("report"), at))
        matches << at.selectionStart();
    QVERIFY(matches.size() >= 3);
    const auto selected = [browser] { return browser->textCursor().selectionStart(); };
    // Case is ignored here because QTextDocument::find without flags matches in any case.
    QCOMPARE(browser->textCursor().selectedText().toLower(), QStringLiteral("report"));
    QCOMPARE(selected(), matches.at(0));

    // F3 and Return step forward one match, and Shift+F3 steps back one.
    QTest::keyClick(findEdit, Qt::Key_F3);
    QCOMPARE(selected(), matches.at(1));
    QTest::keyClick(findEdit, Qt::Key_Return);
    QCOMPARE(selected(), matches.at(2));
    QTest::keyClick(findEdit, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selected(), matches.at(1));
    QTest::keyClick(findEdit, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selected(), matches.at(0));
    // Round the page's ends.
    QTest::keyClick(findEdit, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selected(), matches.constLast());
    QTest::keyClick(findEdit, Qt::Key_F3);
    QCOMPARE(selected(), matches.at(0));
    QVERIFY(status->text().isEmpty());

    // Appending zzq makes "reportzzq", which has no match. The status says so and the selection
    // stays on the first match.
    QTest::keyClicks(findEdit, QStringLiteral("zzq"));
    QCOMPARE(status->text(), QStringLiteral("Not found"));
    QCOMPARE(selected(), matches.at(0));
    // Deleting back to "report" clears the status and leaves the selection where it was.
    for (int typed = 0; typed < 3; ++typed)
        QTest::keyClick(findEdit, Qt::Key_Backspace);
    QCOMPARE(selected(), matches.at(0));
    QVERIFY(status->text().isEmpty());

    // Escape closes the bar first, then the window; F3 goes on without the bar.
    QTest::keyClick(findEdit, Qt::Key_Escape);
    QVERIFY(!findBar->isVisible());
    QVERIFY(window.isVisible());
    QVERIFY(browser->hasFocus());
    // With the bar hidden, F3 on the browser still searches for the last text and moves to the
    // second match.
    QTest::keyClick(browser, Qt::Key_F3);
    QCOMPARE(selected(), matches.at(1));
    QTest::keyClick(browser, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void HelpTest::viewerWidgetsHaveAccessibleNames()
{
    HelpProfile profile;
    QVERIFY(profile.load(helpSourceDir() + QStringLiteral("/vantoro.adp")));
    HelpWindow window(profile);
    // An empty page opens the start page.
    window.showPage(QString());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The find bar is opened first so that its widgets are checked as well.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(window.findChild<QWidget *>(QStringLiteral("findBar"))->isVisible());
    int focusable = 0;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // Only visible widgets that can take focus are checked. Each must have a non-empty
        // accessible name, and the failure message gives the object and class name of the widget
        // that lacks one.
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        ++focusable;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(widget->objectName() + QLatin1Char(' ') +
                            widget->metaObject()->className()));
    }
    // Requiring at least six such widgets keeps the loop from passing when few or no widgets were
    // found.
    QVERIFY(focusable >= 6);
    const auto *label = window.findChild<QLabel *>(QStringLiteral("findLabel"));
    // The buddy link lets the label's shortcut move focus to the find edit.
    QCOMPARE(label->buddy(), window.findChild<QLineEdit *>(QStringLiteral("findLineEdit")));
}

void HelpTest::everyHelpLinkResolves()
{
    // Captures the quoted value of each href or src attribute, in either quote style and any case.
    const QRegularExpression reference(QStringLiteral("(?:href|src)\\s*=\\s*[\"']([^\"']*)[\"']"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Web and mail links are skipped; only local files and anchors are checked.
    const QRegularExpression external(QStringLiteral("^(https?|mailto):"),
                                      QRegularExpression::CaseInsensitiveOption);
    int checked = 0;
    QDirIterator pages(helpSourceDir(), {QStringLiteral("*.html")}, QDir::Files);
    while (pages.hasNext()) {
        const QString page = pages.next();
        const QString html = readText(page);
        auto matches = reference.globalMatch(html);
        while (matches.hasNext()) {
            const QString link = matches.next().captured(1);
            if (external.match(link).hasMatch())
                continue;
            const QString where = QFileInfo(page).fileName() + QStringLiteral(": ") + link;
            // For example, "faq.html#top" splits into file "faq.html" and anchor "top". "#top"
            // alone gives an empty file, which means the linking page itself.
            const QString file = link.section(QLatin1Char('#'), 0, 0);
            const QString anchor = link.section(QLatin1Char('#'), 1);
            // File names resolve against the folder of the page that links to them.
            const QString target =
                file.isEmpty() ? page : QFileInfo(page).absoluteDir().filePath(file);
            QVERIFY2(QFileInfo::exists(target), qPrintable(where));
            if (!anchor.isEmpty()) {
                // The anchor must appear as a name or id attribute in the target. escape stops any
                // characters in the anchor from acting as regex syntax.
                const QRegularExpression named(QStringLiteral("(?:name|id)\\s*=\\s*[\"']%1[\"']")
                                                   .arg(QRegularExpression::escape(anchor)));
                QVERIFY2(readText(target).contains(named), qPrintable(where));
            }
            ++checked;
        }
    }
    // Fails if no page or no link was found at all, so an empty folder cannot pass.
    QVERIFY(checked > 0);
}

void HelpTest::everyHelpPageIsListedInProfile()
{
    HelpProfile profile;
    QVERIFY(profile.load(helpSourceDir() + QStringLiteral("/vantoro.adp")));
    QStringList listed;
    // Every listed page must exist and have a title. File names are collected to check the folder
    // against.
    for (const HelpPage &page : profile.pages()) {
        QVERIFY2(QFileInfo::exists(page.path), qPrintable(page.path));
        QVERIFY(!page.title.isEmpty());
        listed << QFileInfo(page.path).fileName();
    }
    QVERIFY(QFileInfo::exists(profile.startPage()));
    const QStringList files =
        QDir(helpSourceDir()).entryList({QStringLiteral("*.html")}, QDir::Files);
    // The reverse check: every HTML file in the help folder must appear in the profile, matched by
    // file name only.
    for (const QString &file : files)
        QVERIFY2(listed.contains(file), qPrintable(file));
}

void HelpTest::exampleBuildsAndOpens()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.vtro"));
    // Exit code 0 means the script built the file.
    QCOMPARE(makeSample(path), 0);
    // No file named with .part appended may be left beside the result.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".part")));

    SystemDatabase systemDatabase;
    InventoryStore store(&systemDatabase);
    QVERIFY(store.openFile(path));
    QVERIFY(store.loadInventory());
    QCOMPARE(store.items.size(), 14);
    QCOMPARE(store.categories.size(), 5);
    QCOMPARE(store.locations.size(), 4);

    int withPicture = 0;
    double total = 0;
    // Every item must have a category, a location and a valid acquisition date. Pictures, where
    // given, must be absolute paths to images that load.
    for (const Item *item : std::as_const(store.items)) {
        QVERIFY(item->category());
        QVERIFY(item->location());
        QVERIFY(item->dateAcquired().isValid());
        total += item->itemValue();
        if (item->imageLocation().isEmpty())
            continue;
        ++withPicture;
        QVERIFY(QDir::isAbsolutePath(item->imageLocation()));
        QVERIFY2(!QImage(item->imageLocation()).isNull(), qPrintable(item->imageLocation()));
    }
    QCOMPARE(withPicture, 6);
    // Values are compared as rounded cents so the floating-point sum compares exactly. For
    // example, 1036538 cents is a total of 10365.38.
    QCOMPARE(qRound(total * 100), 1036538);

    const Item *bicycle = store.items.value(12);
    QVERIFY(bicycle);
    QCOMPARE(bicycle->name(), QStringLiteral("Road bicycle"));
    QCOMPARE(bicycle->category()->name(), QStringLiteral("Leisure"));
    QCOMPARE(bicycle->location()->name(), QStringLiteral("Garage"));
    QCOMPARE(bicycle->dateAcquired(), QDate(2022, 4, 9));
    QCOMPARE(bicycle->itemValue(), 1275.0);

    // An existing file is never overwritten.
    const QByteArray before = readBytes(path);
    // A second run onto the same path must exit with 1 and leave the bytes unchanged.
    QCOMPARE(makeSample(path), 1);
    QCOMPARE(readBytes(path), before);
}

void HelpTest::shippedExampleMatchesItsSql()
{
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("built.vtro"));
    // The committed sample must hold the same live rows as a fresh build, after the fresh build's
    // absolute examples prefix is stripped from its picture paths.
    QCOMPARE(makeSample(built), 0);
    const QString shipped = dir.filePath(QStringLiteral("shipped.vtro"));
    QVERIFY(QFile::copy(examplesDir() + QStringLiteral("/sample.vtro"), shipped));

    // Deleted items are left out and rows are ordered by id, so both outputs line up row for row.
    const QString query = QStringLiteral(
        "SELECT i.id, i.name, i.manufacturer, i.model, c.name, l.name, i.serialnumber, "
        "i.dateacquired, i.quantity, i.itemvalue, i.imagelocation FROM item i "
        "JOIN category c ON c.id = i.categoryid JOIN location l ON l.id = i.locationid "
        "WHERE i.deleted = 0 ORDER BY i.id;");
    const QString shippedRows = TestFiles::sqlite(shipped, query);
    QString builtRows = TestFiles::sqlite(built, query);
    builtRows.replace(examplesDir() + QLatin1Char('/'), QString());
    QCOMPARE(shippedRows, builtRows);

    // Relative picture paths, found from the examples folder.
    const QStringList pictures =
        TestFiles::sqlite(shipped, QStringLiteral("SELECT imagelocation FROM item WHERE "
                                                  "imagelocation <> '';"))
            .split(QLatin1Char('\n'));
    QCOMPARE(pictures.size(), 6);
    for (const QString &picture : pictures) {
        QVERIFY(QDir::isRelativePath(picture));
        QVERIFY2(QFileInfo::exists(examplesDir() + QLatin1Char('/') + picture),
                 qPrintable(picture));
    }

    // The committed file must also open through the application's own store, with the same counts
    // as a fresh build.
    SystemDatabase systemDatabase;
    InventoryStore store(&systemDatabase);
    QVERIFY(store.openFile(shipped));
    QVERIFY(store.loadInventory());
    QCOMPARE(store.items.size(), 14);
    QCOMPARE(store.categories.size(), 5);
    QCOMPARE(store.locations.size(), 4);
}

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
