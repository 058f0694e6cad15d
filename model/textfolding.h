#pragma once

#include <QString>

// Texts made comparable for searching: case and accents no longer count.
namespace TextFolding {

// Case-folds the text, decomposes it (NFD) and drops the nonspacing and
// enclosing marks, so "Café", "CAFE" and "cafe" all give "cafe"; ß gives
// "ss" as in full case folding. A few Latin letters carry their stroke
// inside the letter and have no decomposition (ł, ø, đ, ħ, ŧ, ı); they fold to their base letter, as the
// Unicode collation algorithm treats them when accents are ignored.
QString fold(const QString &text);

} // namespace TextFolding
