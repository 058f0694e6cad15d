#pragma once

#include "storage/statementrunner.h"

#include <QString>

class QSqlQuery;

// Brings an open file of an older version to the current format, speaking
// SQL to the file only. The caller reloads its records afterwards.
class InventoryUpgrade
{
public:
    // False when there is no step from version or the file refused one;
    // then errorText() says why, where the file said anything.
    bool run(const QString &version);
    QString errorText() const { return m_statements.errorText(); }

private:
    bool convertFrom12();
    // Runs the select of an old table; false only when the transaction is lost.
    bool readRows(QSqlQuery &rows, const QString &sql);
    bool passOver(QSqlQuery &query);
    // The id of a new section row in *id (0 when the row was refused);
    // false when the refusal cost the transaction.
    bool insertSection(QSqlQuery &insert, const QString &name, int *id);

    StatementRunner m_statements;
};
