#pragma once

#include <QString>

// Where the program's file dialogs start: the folder the user chose a file in
// last, or the home folder (the root of drive c on Windows) the first time.
QString fileDialogStart();
// Remembers the folder of path (a chosen file) for the next file dialog.
void rememberFileDialogFolder(const QString &path);
