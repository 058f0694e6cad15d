#include "reports/reporttextwidths.h"

#include <QString>

namespace {

// Latin, its diacritics and the IPA: letters that stand side by side.
constexpr int simpleCharacters = 0x370;
// Kerning may widen a text a little beyond the sum of its characters.
constexpr double kerningShare = 1.02;
constexpr double kerningRoom = 1.0;

QFontMetricsF metricsFor(const QFont &font, QPaintDevice *device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

} // namespace

ReportTextWidths::ReportTextWidths(const QFont &font, QPaintDevice *device)
    : m_metrics(metricsFor(font, device)), m_characters(simpleCharacters, -1.0)
{
}

bool ReportTextWidths::fits(const QString &text, double room)
{
    double sum = 0;
    bool simple = true;
    for (const QChar character : text) {
        const ushort code = character.unicode();
        if (code >= simpleCharacters) {
            simple = false;
            break;
        }
        double &known = m_characters[code];
        if (known < 0)
            known = m_metrics.horizontalAdvance(character);
        sum += known;
    }
    if (simple && sum * kerningShare + kerningRoom <= room)
        return true;
    return width(text) <= room;
}

double ReportTextWidths::width(const QString &text) const
{
    return m_metrics.horizontalAdvance(text);
}
