/*
 * Checks each dialog and the main window for keyboard and screen-reader reach over a small fixture
 * inventory. accessibilityGaps walks the focus chain, every button and every label ending in a
 * colon. unreachedFields presses Alt with each label's access key and checks where the focus
 * lands. init builds a fresh temporary folder and store for every test function, and makeDialog
 * hands that store to the dialogs it builds.
 */
#include "dialogs/calendardialog.h"
#include "dialogs/categorydialog.h"
#include "dialogs/itemdialog.h"
#include "dialogs/locationdialog.h"
#include "dialogs/moveitemsdialog.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/vantoro.h"
#include "reports/reportdialog.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"
#include "tests/testfiles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

// One item, in category 1 and location 1, so item 1 exists for the filled item dialog and the
// category and location lists are not empty.
const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Electronics', 0), (2, 'Furniture', 0);\n"
    "INSERT INTO location VALUES (1, 'Kitchen', 0), (2, 'Garage', 0);\n"
    "INSERT INTO item VALUES (1, 'Television', 'Acme', 'T1', 1, 1, 'SN1', '2006-03-07', 1, 100, "
    "'', 0);\n");

// The letter after the single '&' of text, or a null character.
QChar accessKey(const QString &text)
{
    // Stops one short of the end because a '&' needs a following letter. "&&" is an escaped
    // ampersand and is skipped as a pair, so "Save && &Quit" yields q.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return {};
}

QString describe(const QWidget *widget)
{
    // The object name plus the class name, so a gap line still points to a widget that has no
    // object name.
    return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                         QString::fromLatin1(widget->metaObject()->className()));
}

QString accessibleText(QWidget *widget, QAccessible::Text kind)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    // Without an accessible interface for the widget, the text counts as empty, which reports the
    // widget as unnamed.
    return face ? face->text(kind).trimmed() : QString();
}

// What keyboard and screen-reader users would miss in window, one line
// each: a widget in the focus chain without an accessible name, a button
// or field label without an access key, a field label without a buddy that
// takes focus, and access keys used twice. Field labels are the ones that
// end in a colon. Works for any window: main window and dialogs alike.
QStringList accessibilityGaps(QWidget *window)
{
    QStringList gaps;
    QWidget *widget = window;
    // The focus chain is circular, so the walk ends when it returns to window itself.
    while ((widget = widget->nextInFocusChain()) != window) {
        // A widget that hands its focus on (a proxy) is checked as the one
        // it hands it to.
        if (!window->isAncestorOf(widget) || !widget->isVisibleTo(window) ||
            !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
            continue;
        // The inner field of a spin box or calendar takes the focus for it;
        // the outer widget is what a screen reader names.
        QWidget *named = widget;
        // Climbs while the parent forwards its focus to this widget, stopping below window. A spin
        // box's inner line edit is thus replaced by the spin box for the name check.
        while (named->parentWidget() != window && named->parentWidget()->focusProxy() == named)
            named = named->parentWidget();
        if (accessibleText(named, QAccessible::Name).isEmpty())
            gaps << describe(named) + QStringLiteral(": no accessible name");
    }

    // Each access key maps to the last widget seen using it, so a third use of a key is reported
    // against the second.
    QHash<QChar, QString> keys;
    const auto useKey = [&gaps, &keys](const QWidget *owner, const QString &text) {
        const QChar key = accessKey(text);
        if (key.isNull()) {
            gaps << describe(owner) + QStringLiteral(": no access key in \"%1\"").arg(text);
            return;
        }
        if (keys.contains(key))
            gaps << describe(owner) +
                        QStringLiteral(": access key %1 also in %2").arg(key, keys[key]);
        keys.insert(key, describe(owner));
    };
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        // Buttons without text, hidden buttons and buttons that never take focus need no access
        // key.
        if (button->isVisibleTo(window) && !button->text().isEmpty() &&
            button->focusPolicy() != Qt::NoFocus)
            useKey(button, button->text());
    }
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        // Only labels ending in a colon count as field labels. Other labels are neither given keys
        // nor checked for buddies.
        if (!label->isVisibleTo(window) || !label->text().endsWith(QLatin1Char(':')))
            continue;
        useKey(label, label->text());
        const QWidget *buddy = label->buddy();
        // A buddy that is hidden or cannot be reached by Tab is reported the same as a missing
        // buddy.
        if (!buddy || !(buddy->focusPolicy() & Qt::TabFocus) || !buddy->isVisibleTo(window))
            gaps << describe(label) + QStringLiteral(": no buddy that takes focus");
    }
    return gaps;
}

// Alt and each field label's access key put the focus into its field.
QStringList unreachedFields(QWidget *window)
{
    QStringList unreached;
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        const QChar key = accessKey(label->text());
        if (key.isNull() || !label->buddy())
            continue;
        // Focus returns to the window before each key, so the result reflects this label's key and
        // not the field reached by the previous one.
        window->setFocus();
        // The key goes to whichever widget holds focus, as a real Alt press would.
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1(), Qt::AltModifier);
        QWidget *focus = QApplication::focusWidget();
        // Landing inside the buddy also counts, for buddies whose focus sits on an inner widget.
        if (focus != label->buddy() && !label->buddy()->isAncestorOf(focus))
            unreached << describe(label);
    }
    return unreached;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogs_data();
    void dialogs();
    void mainWindow();
    void previewDescription_data();
    void previewDescription();

private:
    std::unique_ptr<QDialog> makeDialog(const QString &which);

    // A fresh temporary folder per test function, holding the fixture inventory file.
    std::unique_ptr<QTemporaryDir> folder;
    // The store opened on the fixture file. makeDialog passes it to the dialogs that need one.
    std::unique_ptr<InventoryStore> store;
};

void AccessibilityTest::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    const QString file =
        TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), fixtureSql);
    store = std::make_unique<InventoryStore>(nullptr);
    QVERIFY(store->openFile(file));
    QVERIFY(store->loadInventory());
}

void AccessibilityTest::cleanup()
{
    // The store is released before the folder that holds its file is removed.
    store.reset();
    folder.reset();
}

std::unique_ptr<QDialog> AccessibilityTest::makeDialog(const QString &which)
{
    if (which == QLatin1String("new item"))
        return std::make_unique<ItemDialog>(nullptr, Qt::WindowFlags(), store.get());
    if (which == QLatin1String("item")) {
        auto dialog = std::make_unique<ItemDialog>(nullptr, Qt::WindowFlags(), store.get());
        // Item 1 from the fixture, so the dialog is checked with its fields filled.
        dialog->setItem(store->items.value(1));
        return dialog;
    }
    if (which == QLatin1String("category"))
        return std::make_unique<CategoryDialog>(nullptr, Qt::WindowFlags(), store.get());
    if (which == QLatin1String("location"))
        return std::make_unique<LocationDialog>(nullptr, Qt::WindowFlags(), store.get());
    if (which == QLatin1String("move")) {
        auto dialog = std::make_unique<MoveItemsDialog>(nullptr, Qt::WindowFlags());
        dialog->setStore(store.get());
        // The move dialog is checked with its list filled for categories.
        dialog->fillList(QStringLiteral("category"));
        return dialog;
    }
    if (which == QLatin1String("calendar"))
        return std::make_unique<CalendarDialog>(nullptr, Qt::WindowFlags());
    if (which == QLatin1String("reports"))
        return std::make_unique<ReportDialog>(nullptr, Qt::WindowFlags(), store.get());
    // Any name not matched above, such as "about", yields the about dialog.
    return std::make_unique<AboutDialog>(nullptr, Qt::WindowFlags());
}

void AccessibilityTest::dialogs_data()
{
    QTest::addColumn<QString>("which");
    // Each row name matches a branch of makeDialog, and "about" falls through to its last return.
    for (const char *which :
         {"new item", "item", "category", "location", "move", "calendar", "about", "reports"})
        QTest::newRow(which) << QString::fromLatin1(which);
}

void AccessibilityTest::dialogs()
{
    QFETCH(QString, which);
    std::unique_ptr<QDialog> dialog = makeDialog(which);
    dialog->show();
    // Without a window manager (Xvfb) a window is active only when asked.
    dialog->activateWindow();
    // Fails the row if the dialog never becomes active, since the Alt key presses need an active
    // window to reach it.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(dialog->devicePixelRatio(), 1.0);
    const QStringList gaps = accessibilityGaps(dialog.get());
    // Every gap is listed in the failure message, one per line.
    QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(QLatin1Char('\n'))));
    const QStringList unreached = unreachedFields(dialog.get());
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(QLatin1Char('\n'))));
}

void AccessibilityTest::mainWindow()
{
    // Records the fixture file as the last file in the system database before the window is built.
    SystemDatabase().setLastFile(store->fileName);
    Vantoro window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.devicePixelRatio(), 1.0);
    // Only accessibilityGaps runs here. Access keys are not pressed on the main window.
    const QStringList gaps = accessibilityGaps(&window);
    QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(QLatin1Char('\n'))));
}

void AccessibilityTest::previewDescription_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("description");
    // With no picture, the item keeps the fixture's empty image location.
    QTest::newRow("none") << QString() << "No picture";
    QTest::newRow("readable") << "lamp.png"
                              << "lamp.png";
    QTest::newRow("missing") << "gone.png"
                             << "Picture not found";
}

void AccessibilityTest::previewDescription()
{
    QFETCH(QString, picture);
    QFETCH(QString, description);
    Item *item = store->items.value(1);
    if (!picture.isEmpty()) {
        const QString path = folder->filePath(picture);
        // Only lamp.png is written. gone.png is set as the location without a file behind it,
        // which gives the missing case.
        if (picture == QLatin1String("lamp.png"))
            TestFiles::makePicture(path, 40, 30);
        item->setImageLocation(path);
    }
    ItemDialog dialog(nullptr, Qt::WindowFlags(), store.get());
    dialog.setItem(item);
    auto *preview = dialog.findChild<QTextBrowser *>(QStringLiteral("itemimageTextBrowser"));
    // The description names a readable picture by its file name, reports a missing one as "Picture
    // not found", and reads "No picture" without one. The accessible name stays the field label in
    // all three cases.
    QCOMPARE(accessibleText(preview, QAccessible::Description), description);
    QCOMPARE(accessibleText(preview, QAccessible::Name), QStringLiteral("Item Image:"));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
