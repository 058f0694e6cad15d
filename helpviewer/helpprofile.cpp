/*
 * Reads a help profile with a streaming XML reader, collecting its title, start page and pages,
 * and reports any failure through errorText. load resets all state first, so a failed load leaves
 * nothing from an earlier one.
 */
#include "helpviewer/helpprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

bool HelpProfile::load(const QString &fileName)
{
    m_title.clear();
    m_startPage.clear();
    m_pages.clear();
    m_errorText.clear();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));

    const QDir folder = QFileInfo(fileName).absoluteDir();
    QXmlStreamReader xml(&file);
    // The root element must be profile; its unknown children are skipped together with their
    // content.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("profile"))
        return fail(QStringLiteral("%1 is not a help profile").arg(fileName));

    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title")) {
            m_title = xml.readElementText().simplified();
        } else if (xml.name() == QLatin1String("startpage")) {
            // Relative paths resolve against the profile's folder, not the working directory.
            m_startPage = folder.absoluteFilePath(xml.readElementText().trimmed());
        } else if (xml.name() == QLatin1String("page")) {
            const QString path =
                folder.absoluteFilePath(xml.attributes().value(QLatin1String("file")).toString());
            // The attribute is read before readElementText, which moves the reader past the
            // element.
            m_pages.append({xml.readElementText().simplified(), path});
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return fail(QStringLiteral("%1, line %2: %3")
                        .arg(fileName)
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
    // Without a startpage element the first listed page serves; with neither, the profile is
    // refused.
    if (m_startPage.isEmpty() && !m_pages.isEmpty())
        m_startPage = m_pages.first().path;
    if (m_startPage.isEmpty())
        return fail(QStringLiteral("%1 names no start page").arg(fileName));
    return true;
}

bool HelpProfile::fail(const QString &text)
{
    // Returns false so callers can write return fail(...).
    m_errorText = text;
    return false;
}
