#pragma once

class Item;
class QSqlQuery;
class Section;
class StatementRunner;

// Writes one record to its row without reloading anything; a new record gets
// its row id. Refusals are kept by the runner.
class RecordWriter
{
public:
    explicit RecordWriter(StatementRunner *statements);

    bool writeSection(Section *section);
    bool writeItem(Item *item);

private:
    // Runs the prepared update of row id, or the insert when id is 0; the
    // row's id goes to rowId.
    bool run(QSqlQuery &query, int id, int *rowId);

    StatementRunner *m_statements;
};
