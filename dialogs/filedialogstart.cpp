/*
 * Stores and reads back the folder that file dialogs open in, using one user setting.
 */
#include "dialogs/filedialogstart.h"

#include "settings/usersettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString lastFolderKey = QStringLiteral("files/lastFolder");

} // namespace

QString fileDialogStart()
{
    QString last = UserSettings::value(lastFolderKey).toString();
    // A remembered folder that has since been removed or renamed falls back to the default.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\");
#else
    return QDir::homePath();
#endif
}

void rememberFileDialogFolder(const QString &path)
{
    // Stores the folder that holds the file, not the file itself.
    UserSettings::setValue(lastFolderKey, QFileInfo(path).absolutePath());
}
