#pragma once

#include <QString>

// "system.db" in the working directory: remembers the last opened inventory.
// It shares the default connection with the inventory file and re-opens
// itself whenever it is used while the inventory file holds the connection.
class SystemDatabase
{
public:
    SystemDatabase();
    ~SystemDatabase();
    SystemDatabase(const SystemDatabase &) = delete;
    SystemDatabase &operator=(const SystemDatabase &) = delete;

    bool open();
    QString lastFile();
    void setLastFile(const QString &path);

private:
    bool isConnected() const;
    bool createTables();
    QString version();
    bool isSupportedVersion(const QString &version);
};
