#include "reports/reportview.h"

#include "reports/reportdocumentbuilder.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// Enough rows to fill a tall screen.
constexpr int firstRows = 80;
// Each later slice aims at this much time, so input and painting go on between.
constexpr qint64 sliceNanoseconds = 25'000'000;
constexpr int fewestRows = 20;
constexpr int mostRows = 4000;
// A resize by dragging comes as many events: the report follows once it rests.
constexpr int resizeRestMilliseconds = 150;

} // namespace

ReportView::ReportView(QTextBrowser *browser, ReportPictureCache *pictures, QObject *parent)
    : QObject(parent), m_browser(browser), m_pictures(pictures)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ReportView::appendMore);
    m_resized.setSingleShot(true);
    m_resized.setInterval(resizeRestMilliseconds);
    connect(&m_resized, &QTimer::timeout, this, &ReportView::fitWidth);
    // A scroll bar that came and went with the report's length would change
    // the width the columns were set out for.
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_browser->viewport()->installEventFilter(this);
}

ReportView::~ReportView() = default;

void ReportView::show(ReportContent content)
{
    stop();
    m_resized.stop();
    m_content = std::move(content);
    // A fresh document: emptying a long report's document takes long, so the
    // old one goes once the new report is on screen.
    // The browser's own first document is deleted by the browser itself.
    QTextDocument *old = m_browser->document();
    if (old->parent() == m_browser)
        old->deleteLater();
    auto *document = new QTextDocument(m_browser);
    document->setDefaultFont(m_browser->font());
    m_browser->setDocument(document);
    m_width = m_browser->viewport()->width();
    m_builder = std::make_unique<ReportDocumentBuilder>(document, m_content, m_pictures);
    m_stepRows = firstRows;
    appendMore();
}

void ReportView::stop()
{
    m_timer.stop();
    m_builder.reset();
}

bool ReportView::isArriving() const
{
    return m_builder != nullptr;
}

bool ReportView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && !m_content.sections.isEmpty() &&
        m_browser->viewport()->width() != m_width)
        m_resized.start();
    return QObject::eventFilter(watched, event);
}

void ReportView::fitWidth()
{
    if (m_browser->viewport()->width() != m_width)
        show(m_content);
}

void ReportView::appendMore()
{
    QElapsedTimer clock;
    clock.start();
    m_builder->append(m_stepRows);
    if (m_builder->atEnd()) {
        stop();
        emit arrived();
        return;
    }
    // The next slice is sized to take about sliceNanoseconds, as this one did.
    const qint64 spent = std::max<qint64>(clock.nsecsElapsed(), 1);
    m_stepRows =
        int(std::clamp<qint64>(m_stepRows * sliceNanoseconds / spent, fewestRows, mostRows));
    m_timer.start();
}
