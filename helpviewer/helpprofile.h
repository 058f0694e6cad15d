#pragma once

#include <QList>
#include <QString>

// One page of the help as the profile lists it.
struct HelpPage
{
    QString title;
    QString path;
};

// The help profile (.adp): an XML file naming the help's title, its start
// page and its pages in reading order, with page paths relative to the
// profile's folder:
//
//   <profile>
//     <title>...</title>
//     <startpage>index.html</startpage>
//     <page file="index.html">Contents</page>
//   </profile>
class HelpProfile
{
public:
    bool load(const QString &fileName);

    QString title() const { return m_title; }
    // Absolute paths.
    QString startPage() const { return m_startPage; }
    QList<HelpPage> pages() const { return m_pages; }
    QString errorText() const { return m_errorText; }

private:
    bool fail(const QString &text);

    QString m_title;
    QString m_startPage;
    QList<HelpPage> m_pages;
    QString m_errorText;
};
