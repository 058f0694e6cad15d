#pragma once

class Item;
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
    bool takeInsertedId(int *id);

    StatementRunner *m_statements;
};
