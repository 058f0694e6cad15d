/*
 * Scans the arguments after the program name: -profile takes the next one as the profile, and any
 * other argument becomes the page, the last such one winning.
 */
#include "helpviewer/helprequest.h"

HelpRequest HelpRequest::fromArguments(const QStringList &arguments)
{
    HelpRequest request;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-profile") && i + 1 < arguments.size())
            request.profile = arguments.at(++i);
        else
            request.page = arguments.at(i);
    }
    return request;
}
