#pragma once

#include "model/itemfilter.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <functional>

class FindField;
class Item;
class QLabel;
class QStatusBar;
class QToolBar;

// The quick filter at the end of the tool bar and the count and value of the
// listed items at the right of the status bar. It picks the items the list
// shows; the window refills the list when the filter changes.
class ItemFinder : public QObject
{
    Q_OBJECT

public:
    ItemFinder(QToolBar *toolBar, QStatusBar *statusBar);

    void setEnabled(bool enabled);
    // Edit > Find: the field takes the focus with its text selected.
    void focus();
    // The records were made anew; their folded texts are out of date.
    void forgetTexts();
    // The items of the section (those inSection accepts) that the filter
    // passes, in id order; the summary tells them when withSummary is set,
    // else it is empty.
    QList<const Item *> pick(const QMap<int, Item *> &items,
                             const std::function<bool(const Item *)> &inSection, bool withSummary);

signals:
    // The list should be filled anew with what pick() returns.
    void filterChanged();
    // Down in the field: the list takes over, with the filter applied.
    void listWanted();

private:
    void onDownPressed();

    FindField *m_field;
    QLabel *m_summary;
    FoldedTextCache m_foldedTexts;
    // A large inventory is filtered once typing pauses, not at every key.
    QTimer m_pause;
    int m_inventorySize = 0;
};
