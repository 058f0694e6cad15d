#include "settings/usersettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace UserSettings {

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vantoro/vantoro.ini");
}

QVariant value(const QString &key)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return {};
    return settings.value(key);
}

void setValue(const QString &key, const QVariant &value)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    // A file that could not be read is left as it is rather than replaced.
    if (settings.status() != QSettings::NoError)
        return;
    settings.setValue(key, value);
}

} // namespace UserSettings
