#pragma once

#include <QFontMetricsF>
#include <QList>

class QFont;
class QPaintDevice;
class QString;

// Tells whether texts fit a width in one font, fast enough for every cell of
// a long report: the sum of its characters' widths settles most texts
// without shaping them; a text near the limit, or one in a script whose
// letters join, is measured whole.
class ReportTextWidths
{
public:
    ReportTextWidths(const QFont &font, QPaintDevice *device);

    bool fits(const QString &text, double room);
    double width(const QString &text) const;

private:
    QFontMetricsF m_metrics;
    // The widths of the characters below U+0370 met so far; -1 for not yet.
    QList<double> m_characters;
};
