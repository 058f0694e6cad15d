#include "mainwindow/itemfinder.h"

#include "mainwindow/findfield.h"
#include "model/itemsummary.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Above this many items the filter waits for a pause in typing: refilling
// the list then takes longer than the time between two keys.
const int largeInventory = 20000;
const int filterPauseMs = 250;

} // namespace

ItemFinder::ItemFinder(QToolBar *toolBar, QStatusBar *statusBar)
    : QObject(toolBar), m_field(new FindField(toolBar)), m_summary(new QLabel(statusBar))
{
    toolBar->addSeparator();
    toolBar->addWidget(m_field);
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &ItemFinder::filterChanged);
    connect(m_field, &QLineEdit::textChanged, this,
            [this] { m_pause.start(m_inventorySize > largeInventory ? filterPauseMs : 0); });
    connect(m_field, &FindField::downPressed, this, &ItemFinder::onDownPressed);
    m_summary->setObjectName(QStringLiteral("summaryLabel"));
    m_summary->setToolTip(ItemSummary::toolTip());
    statusBar->addPermanentWidget(m_summary);
}

void ItemFinder::setEnabled(bool enabled)
{
    m_field->setEnabled(enabled);
}

void ItemFinder::focus()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void ItemFinder::forgetTexts()
{
    m_foldedTexts.clear();
}

QList<const Item *> ItemFinder::pick(const QMap<int, Item *> &items,
                                     const std::function<bool(const Item *)> &inSection,
                                     bool withSummary)
{
    m_inventorySize = int(items.size());
    // The filter applies within the section: the summary counts both.
    const ItemFilter filter(m_field->text());
    QList<const Item *> picked;
    picked.reserve(items.size());
    int sectionCount = 0;
    for (const Item *item : items) {
        if (!inSection(item))
            continue;
        ++sectionCount;
        if (filter.matches(item, &m_foldedTexts))
            picked << item;
    }
    m_summary->setText(withSummary ? ItemSummary::text(picked, sectionCount) : QString());
    return picked;
}

void ItemFinder::onDownPressed()
{
    // A filter still waiting for a pause applies first, or its refill would
    // take away the row the list is about to choose.
    if (m_pause.isActive()) {
        m_pause.stop();
        emit filterChanged();
    }
    emit listWanted();
}
