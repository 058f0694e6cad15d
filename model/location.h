#pragma once

#include <QString>

// One row of table `location`; id 0 means the record has not been stored yet.
class Location
{
public:
    int id() const { return m_id; }
    QString name() const { return m_name; }
    bool isDeleted() const { return m_deleted; }

    void setId(int id) { m_id = id; }
    void setName(const QString &name) { m_name = name; }
    void setDeleted(bool deleted) { m_deleted = deleted; }

private:
    int m_id = 0;
    QString m_name = QStringLiteral("");
    bool m_deleted = false;
};
