#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Starts the help viewer program "vantoro-help" on a page. The viewer is
// looked for in the folder given at construction or, when that is empty,
// beside the running executable and then on the search path. A viewer that
// cannot be found or started is not reported to the user.
class AssistantClient : public QObject
{
    Q_OBJECT

public:
    AssistantClient(const QString &path, QObject *parent);

    void setArguments(const QStringList &arguments);
    // Starts a viewer with the arguments and the page; false when none started.
    bool showPage(const QString &page);
    // The viewer program that showPage would start, or an empty text.
    QString viewerProgram() const;

private:
    QString m_path;
    QStringList m_arguments;
};
