#pragma once

#include <QString>

// The two ways the inventory is divided: the kind names the table a section
// lives in.
enum class SectionKind
{
    Category,
    Location
};

// One row of table `category` or `location`, which have the same columns;
// id 0 means the record has not been stored yet.
class Section
{
public:
    SectionKind kind() const { return m_kind; }
    int id() const { return m_id; }
    QString name() const { return m_name; }
    bool isDeleted() const { return m_deleted; }

    void setId(int id) { m_id = id; }
    void setName(const QString &name) { m_name = name; }
    void setDeleted(bool deleted) { m_deleted = deleted; }

protected:
    explicit Section(SectionKind kind) : m_kind(kind) {}

private:
    SectionKind m_kind;
    int m_id = 0;
    QString m_name = QStringLiteral("");
    bool m_deleted = false;
};
