#pragma once

#include "storage/statementrunner.h"

#include <QString>

#include <functional>

class QSqlQuery;

// Brings an open file of an older version to the current format, speaking
// SQL to the file only. The caller reloads its records afterwards.
class InventoryUpgrade
{
public:
    // How many times run() calls its step for this file, to show progress.
    int stepCount(const QString &version) const;
    // False when there is no step from version or the file refused one;
    // then errorText() says why. step is called as the work goes on.
    bool run(const QString &version, const std::function<void()> &step);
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
    std::function<void()> m_step;
};
