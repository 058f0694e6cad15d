/*
 * Folds the filter text once into words and tests that every word occurs in an item's folded
 * fields, joined by line breaks. FoldedTextCache keeps each item's folded text by address, so
 * filtering again folds an item only once.
 */
#include "model/itemfilter.h"

#include "model/item.h"
#include "model/textfolding.h"
#include "model/valueformat.h"

QString FoldedTextCache::text(const Item *item)
{
    auto found = m_texts.constFind(item);
    if (found == m_texts.constEnd())
        found = m_texts.insert(item, ItemFilter::searchedText(item));
    return found.value();
}

// Simplifying before the split means "  ab   c " gives the words ab and c, and blank text gives
// none, so isEmpty holds.
ItemFilter::ItemFilter(const QString &text)
    : m_words(TextFolding::fold(text).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
{
}

bool ItemFilter::matches(const Item *item) const
{
    return isEmpty() || matchesText(searchedText(item));
}

bool ItemFilter::matches(const Item *item, FoldedTextCache *cache) const
{
    return isEmpty() || matchesText(cache->text(item));
}

QString ItemFilter::searchedText(const Item *item)
{
    // Words never hold a line break, so no word matches across two fields.
    const QChar separator = QLatin1Char('\n');
    return TextFolding::fold(item->name() + separator + item->manufacturer() + separator +
                             item->model() + separator + item->serialNumber() + separator +
                             ValueFormat::categoryName(item) + separator +
                             ValueFormat::locationName(item));
}

bool ItemFilter::matchesText(const QString &searched) const
{
    for (const QString &word : m_words) {
        // The first missing word stops the test; words match as substrings, so "cam" passes an
        // item named "camera".
        if (!searched.contains(word))
            return false;
    }
    return true;
}
