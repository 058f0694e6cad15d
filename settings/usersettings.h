#pragma once

#include <QString>
#include <QVariant>

// What the user arranged (window sizes, splitters, the list's sort, the last
// folder of the file dialogs), kept in an INI file in the user's
// configuration folder. A file that cannot be read or written only means the
// defaults: nothing here ever asks or complains.
namespace UserSettings {

// $XDG_CONFIG_HOME/vantoro/vantoro.ini
QString filePath();
// An invalid value when the key is unset or the file cannot be read.
QVariant value(const QString &key);
void setValue(const QString &key, const QVariant &value);

} // namespace UserSettings
