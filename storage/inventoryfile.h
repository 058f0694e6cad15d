#pragma once

#include <QString>
#include <QStringList>

class StatementRunner;

// The inventory file on the shared connection: which file the store
// connected, its tables, and whether they are the ones of a known version.
class InventoryFile
{
public:
    static const QString currentVersion;
    // The statements that create the current format's tables.
    static QStringList tableStatements();

    bool connect(const QString &path);
    // Whether the shared connection is still on the file connected last
    // (system.db takes it over between operations).
    bool isConnected() const;
    void close();
    // Creates the tables and the version row in one transaction: a file
    // that refuses any of it keeps none of it. The refusal is in statements.
    bool createSchema(StatementRunner &statements);
    // Whether the connected file is a database with a version table (reg or
    // filedata), so that its version can be told at all.
    bool isInventory() const;
    QString version() const;
    bool schemaIsValid(const QString &version) const;

private:
    QString m_connectedPath;
};
