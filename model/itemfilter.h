#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Item;

// The folded text an item is searched in (name, manufacturer, model, serial
// number, category and location names), worked out once per item. Records
// are made anew at every load and an old address may be reused, so clear the
// cache whenever the store reloads.
class FoldedTextCache
{
public:
    QString text(const Item *item);
    void clear() { m_texts.clear(); }

private:
    QHash<const Item *, QString> m_texts;
};

// The quick filter: an item passes when every word of the text (split at
// white space) occurs in at least one of its searched fields, ignoring case
// and accents. An empty text lets every item pass.
class ItemFilter
{
public:
    explicit ItemFilter(const QString &text = QString());

    bool isEmpty() const { return m_words.isEmpty(); }
    bool matches(const Item *item) const;
    // The same, with the item's folded text taken from (and kept in) cache.
    bool matches(const Item *item, FoldedTextCache *cache) const;

    // The folded fields of the item, one a line.
    static QString searchedText(const Item *item);

private:
    bool matchesText(const QString &searched) const;

    QStringList m_words;
};
