#pragma once

#include <QString>

// Where the program's file dialogs start: the root of drive c on Windows,
// the user's home folder elsewhere.
QString fileDialogStart();
