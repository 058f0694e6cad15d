#include "tests/windowfixture.h"

#include "mainwindow/vantoro.h"

#include <QAction>
#include <QTextBrowser>
#include <QTreeWidget>

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture() = default;

QTreeWidget *WindowFixture::sections() const
{
    return window->findChild<QTreeWidget *>(QStringLiteral("sectionsTreeWidget"));
}

QTreeWidget *WindowFixture::items() const
{
    return window->findChild<QTreeWidget *>(QStringLiteral("itemsTreeWidget"));
}

QTextBrowser *WindowFixture::pane() const
{
    return window->findChild<QTextBrowser *>(QStringLiteral("detailTextBrowser"));
}

QAction *WindowFixture::action(const QString &name) const
{
    return window->findChild<QAction *>(name);
}
