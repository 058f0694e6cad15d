/*
 * Gives each window test a fresh temporary folder and modal answerer, and finds the window's
 * widgets and actions by object name. The lookups dereference window, so it must exist, and they
 * return null for an unknown name.
 */
#include "tests/windowfixture.h"

#include "mainwindow/vantoro.h"
#include "tests/modalanswerer.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture() = default;

void WindowFixture::beginTest()
{
    QFile::remove(QStringLiteral("system.db"));
    folder = std::make_unique<QTemporaryDir>();
    answerer = std::make_unique<ModalAnswerer>();
}

void WindowFixture::endTest()
{
    window.reset();
    // QVERIFY2 returns from endTest on failure, so the check runs last, after every member is
    // released. The list is copied because the answerer is destroyed first.
    const QStringList unexpected = answerer->unexpected;
    answerer.reset();
    folder.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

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
