#include "model/textfolding.h"

namespace TextFolding {

namespace {

// The base letter of a stroked letter that Unicode does not decompose, or
// the letter itself. Only lower case arrives here: the text is case-folded.
QChar baseLetter(QChar c)
{
    switch (c.unicode()) {
    case 0x0142: // ł
        return QLatin1Char('l');
    case 0x00F8: // ø
        return QLatin1Char('o');
    case 0x0111: // đ
        return QLatin1Char('d');
    case 0x0127: // ħ
        return QLatin1Char('h');
    case 0x0167: // ŧ
        return QLatin1Char('t');
    case 0x0131: // ı
        return QLatin1Char('i');
    default:
        return c;
    }
}

bool isMark(char32_t codePoint)
{
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

bool isPlainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString fold(const QString &text)
{
    // Qt folds case one letter for one; full folding also makes ß "ss", so
    // that "STRASSE" finds "Straße".
    QString folded = text.toCaseFolded();
    folded.replace(QChar(0x00DF), QLatin1String("ss"));
    // Most texts are plain ASCII, which has nothing to decompose.
    if (isPlainAscii(folded))
        return folded;
    const QString decomposed = folded.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    // Marks outside the first plane (musical, Indic) come as surrogate pairs.
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        if (c.isHighSurrogate() && i + 1 < decomposed.size() &&
            decomposed.at(i + 1).isLowSurrogate()) {
            if (!isMark(QChar::surrogateToUcs4(c, decomposed.at(i + 1))))
                result.append(decomposed.mid(i, 2));
            ++i;
        } else if (!isMark(c.unicode())) {
            result.append(baseLetter(c));
        }
    }
    return result;
}

} // namespace TextFolding
