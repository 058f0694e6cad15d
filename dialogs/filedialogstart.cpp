#include "dialogs/filedialogstart.h"

#include <QDir>

QString fileDialogStart()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\");
#else
    return QDir::homePath();
#endif
}
