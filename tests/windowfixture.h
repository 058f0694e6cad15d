#pragma once

#include <QObject>
#include <QString>

#include <memory>

class ModalAnswerer;
class QAction;
class QTemporaryDir;
class QTextBrowser;
class QTreeWidget;
class Vantoro;

// Base of the test classes that drive the main window: holds the window, a
// folder and the answerer of each test, and finds the window's parts by
// object name.
class WindowFixture : public QObject
{
    Q_OBJECT

public:
    WindowFixture();
    ~WindowFixture() override;

protected:
    // Each test starts like a first run: no system.db in the working
    // directory, a fresh folder, no box expected yet.
    void beginTest();
    // Closes the window and fails the test for every box nobody expected.
    void endTest();

    QTreeWidget *sections() const;
    QTreeWidget *items() const;
    QTextBrowser *pane() const;
    QAction *action(const QString &name) const;

    std::unique_ptr<Vantoro> window;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ModalAnswerer> answerer;
};
