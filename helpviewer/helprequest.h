#pragma once

#include <QString>
#include <QStringList>

// What the viewer was asked for on its command line:
//   vantoro-help -profile <file.adp> [page]
struct HelpRequest
{
    QString profile;
    QString page;

    static HelpRequest fromArguments(const QStringList &arguments);
};
