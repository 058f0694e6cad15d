#pragma once

#include <QMainWindow>

#include <memory>

class InventoryStore;
class SystemDatabase;

// The application's one main window.
class Vantoro : public QMainWindow
{
    Q_OBJECT

public:
    explicit Vantoro(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~Vantoro() override;

private:
    void reopenLastFile();

    QString baseTitle;
    std::unique_ptr<SystemDatabase> systemDatabase;
    std::unique_ptr<InventoryStore> store;
};
