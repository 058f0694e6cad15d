#pragma once

#include <QString>

#include <functional>

class QSqlQuery;

// Runs statements on the shared connection and keeps the last refusal: the
// text for the user and the driver's code for telling a refused row from a
// transaction SQLite has already rolled back.
class StatementRunner
{
public:
    bool execute(QSqlQuery &query);
    // Runs work inside one transaction: commits when it returns true, rolls
    // back when it returns false or the commit fails.
    bool runInTransaction(const std::function<bool()> &work);
    bool transactionLost() const;
    // The row id of the connection's last successful insert.
    static int lastInsertId();

    void setError(const QString &text);
    QString errorText() const { return m_errorText; }

private:
    QString m_errorText;
    QString m_errorCode;
};
