#include "storage/statementrunner.h"

#include "model/logging.h"
#include "storage/sharedconnection.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>

bool StatementRunner::execute(QSqlQuery &query)
{
    if (query.exec())
        return true;
    m_errorText = query.lastError().text();
    m_errorCode = query.lastError().nativeErrorCode();
    qCDebug(lcVantoro) << "InventoryStore:" << m_errorText;
    return false;
}

bool StatementRunner::runInTransaction(const std::function<bool()> &work)
{
    QSqlDatabase db = SharedConnection::database();
    if (!db.transaction()) {
        setError(db.lastError().text());
        return false;
    }
    if (!work()) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        setError(db.lastError().text());
        db.rollback();
        return false;
    }
    return true;
}

bool StatementRunner::transactionLost() const
{
    // SQLite rolls the whole transaction back by itself on these (busy,
    // out of memory, interrupted, I/O error, corrupt, disk full); going on
    // would write the rest outside of any transaction.
    static const QList<int> fatal = {5, 7, 9, 10, 11, 13};
    return fatal.contains(m_errorCode.toInt() & 0xff);
}

int StatementRunner::lastInsertId()
{
    QSqlQuery query(SharedConnection::database());
    int result = 0;
    if (query.exec(QStringLiteral("SELECT last_insert_rowid();"))) {
        while (query.next())
            result = query.value(0).toInt();
    }
    return result;
}

void StatementRunner::setError(const QString &text)
{
    m_errorText = text;
    m_errorCode.clear();
}
