// Saves a picture of the main window showing an inventory, for the README and
// the user's guide. tools/screenshot.sh runs it on a virtual X server with a
// copy of the shipped sample inventory.
//
//   vantoro-screenshot INVENTORY ITEM OUTPUT...
//
// Opens INVENTORY as the remembered file (system.db in the working
// directory), sorts the items by name, chooses ITEM and saves the window to
// every OUTPUT.
#include "mainwindow/vantoro.h"
#include "storage/systemdatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: vantoro-screenshot INVENTORY ITEM OUTPUT...\n");
        return 2;
    }
    SystemDatabase().setLastFile(arguments.at(1));

    Vantoro window;
    window.setWindowState(Qt::WindowNoState);
    window.resize(1100, 680);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    auto *items = window.findChild<QTreeWidget *>(QStringLiteral("itemsTreeWidget"));
    QHeaderView *header = items->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
    QTreeWidgetItem *row = items->findItems(arguments.at(2), Qt::MatchExactly).value(0);
    if (!row) {
        std::fprintf(stderr, "vantoro-screenshot: no item named %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    items->scrollToItem(row);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(row).center());
    // The "Loading data" message would have gone by the time anyone looks.
    window.statusBar()->clearMessage();
    QTest::qWait(200);

    const QPixmap shot = window.grab();
    for (const QString &output : arguments.mid(3)) {
        if (!shot.save(output, "PNG")) {
            std::fprintf(stderr, "vantoro-screenshot: cannot write %s\n", qPrintable(output));
            return 1;
        }
    }
    return 0;
}
