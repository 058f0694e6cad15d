#pragma once

#include <QString>

class InventoryStore;

// Opens an inventory file for reading only, for work without a window: the
// file stays unchanged byte for byte, no box is shown, and a file of an
// older version is refused instead of converted.
class ReadOnlyOpener
{
public:
    // Connects store to the file at path and loads its records; on failure,
    // errorText() says why.
    bool open(InventoryStore *store, const QString &path);
    QString errorText() const { return m_errorText; }

private:
    bool fail(const QString &text);

    QString m_errorText;
};
