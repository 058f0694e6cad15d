#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// A whole session with the keyboard only: after start-up no mouse event is
// sent, every command is reached by a key.
class KeyboardTest : public WindowFixture
{
    Q_OBJECT

private slots:
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    void wholeSessionByKeys();

private:
    void backToWindow();
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void menuEntry(Qt::Key menuKey, Qt::Key entryKey);
    void expectTyping(const QString &text);
    QString column(const QString &sql) const;

    QString file;
};

// A dialog that closes leaves the main window active again, as the desktop
// does (the offscreen platform needs to be told).
void KeyboardTest::backToWindow()
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void KeyboardTest::key(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// Alt+menuKey opens the menu, entryKey picks the entry by its access key.
void KeyboardTest::menuEntry(Qt::Key menuKey, Qt::Key entryKey)
{
    QTimer::singleShot(0, this, [entryKey] {
        if (QWidget *menu = QApplication::activePopupWidget())
            QTest::keyClick(menu, entryKey);
    });
    key(menuKey, Qt::AltModifier);
}

// The next dialog gets text typed into its focused field, then Enter.
void KeyboardTest::expectTyping(const QString &text)
{
    answerer->expect([text](QWidget *dialog) {
        QTimer::singleShot(0, dialog, [dialog, text] {
            QWidget *field = dialog->focusWidget();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
    });
}

QString KeyboardTest::column(const QString &sql) const
{
    return TestFiles::sqlite(file, sql);
}

void KeyboardTest::wholeSessionByKeys()
{
    file = TestFiles::makeInventory(folder->filePath(QStringLiteral("keys.vtro")));
    SystemDatabase().setLastFile(file);
    window = std::make_unique<Vantoro>();
    window->show();
    backToWindow();

    expectTyping(QStringLiteral("Books"));
    menuEntry(Qt::Key_C, Qt::Key_A);
    QVERIFY(answerer->allAnswered());
    backToWindow();
    expectTyping(QStringLiteral("Loft"));
    menuEntry(Qt::Key_L, Qt::Key_A);
    QVERIFY(answerer->allAnswered());
    backToWindow();
    QCOMPARE(
        column(QStringLiteral("SELECT name FROM category UNION ALL SELECT name FROM location")),
        QStringLiteral("Books\nLoft"));

    expectTyping(QStringLiteral("Atlas"));
    key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(answerer->allAnswered());
    backToWindow();
    QCOMPARE(column(QStringLiteral("SELECT name FROM item")), QStringLiteral("Atlas"));

    // Find it, go down into the list, edit it with Enter.
    key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("atl"));
    key(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), items());
    expectTyping(QStringLiteral("World Atlas"));
    key(Qt::Key_Return);
    QVERIFY(answerer->allAnswered());
    backToWindow();
    QCOMPARE(column(QStringLiteral("SELECT name FROM item")), QStringLiteral("World Atlas"));

    // A report chosen with the arrow keys, then closed with Escape.
    QString shown;
    answerer->expect([&shown](QWidget *dialog) {
        QTimer::singleShot(0, dialog, [dialog, &shown] {
            auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            QTRY_VERIFY(!dialog->findChild<QTextBrowser *>()->toPlainText().isEmpty());
            shown = dialog->findChild<QTextBrowser *>()->toPlainText();
            QTest::keyClick(list, Qt::Key_Escape);
        });
    });
    key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(answerer->allAnswered());
    backToWindow();
    QVERIFY2(shown.contains(QStringLiteral("World Atlas")), qPrintable(shown));

    // Delete takes it away, Ctrl+Z brings it back.
    key(Qt::Key_F, Qt::ControlModifier);
    key(Qt::Key_Down);
    key(Qt::Key_Delete);
    QCOMPARE(column(QStringLiteral("SELECT deleted FROM item")), QStringLiteral("1"));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(column(QStringLiteral("SELECT deleted FROM item")), QStringLiteral("0"));
    QCOMPARE(items()->topLevelItemCount(), 1);
    QVERIFY(answerer->unexpected.isEmpty());
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
