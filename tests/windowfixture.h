#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QTextBrowser;
class QTreeWidget;
class Vantoro;

// Base of the test classes that drive the main window: holds the window and
// finds its parts by object name.
class WindowFixture : public QObject
{
    Q_OBJECT

public:
    WindowFixture();
    ~WindowFixture() override;

protected:
    QTreeWidget *sections() const;
    QTreeWidget *items() const;
    QTextBrowser *pane() const;
    QAction *action(const QString &name) const;

    std::unique_ptr<Vantoro> window;
};
