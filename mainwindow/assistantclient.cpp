/*
 * Finds the help viewer executable and starts it detached, with the stored arguments followed by
 * the page. viewerProgram chooses where to search; showPage only logs at debug level when no
 * program is found.
 */
#include "mainwindow/assistantclient.h"

#include "model/logging.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {
const QString viewerName = QStringLiteral("vantoro-help");
}

AssistantClient::AssistantClient(const QString &path, QObject *parent)
    : QObject(parent), m_path(path)
{
}

void AssistantClient::setArguments(const QStringList &arguments)
{
    m_arguments = arguments;
}

bool AssistantClient::showPage(const QString &page)
{
    const QString program = viewerProgram();
    if (program.isEmpty()) {
        qCDebug(lcVantoro, "Help viewer %s not found", qPrintable(viewerName));
        return false;
    }
    // Detached, so that the viewer outlives this client and the program.
    return QProcess::startDetached(program, m_arguments + QStringList{page});
}

QString AssistantClient::viewerProgram() const
{
    // A given folder is searched alone: there is no fallback to the executable's folder or the
    // search path.
    if (!m_path.isEmpty())
        return QStandardPaths::findExecutable(viewerName, {m_path});
    QString beside =
        QStandardPaths::findExecutable(viewerName, {QCoreApplication::applicationDirPath()});
    if (!beside.isEmpty())
        return beside;
    // findExecutable with no paths searches the system PATH.
    return QStandardPaths::findExecutable(viewerName);
}
