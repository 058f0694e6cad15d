#pragma once

#include "reports/reportsections.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QTextBrowser;
class ReportDocumentBuilder;
class ReportPictureCache;

// Shows a report in a text browser in parts: the first screen at once, the
// rest a slice at a time from the event loop, so that the dialog keeps
// answering while a long report arrives. The report's columns stand at
// pixel positions: when the browser's width changes, the report is shown
// anew at the new width.
class ReportView : public QObject
{
    Q_OBJECT

public:
    ReportView(QTextBrowser *browser, ReportPictureCache *pictures, QObject *parent = nullptr);
    ~ReportView() override;

    // Empties the browser and starts showing content; a report still
    // arriving is dropped.
    void show(ReportContent content);
    // Stops the arrival where it is.
    void stop();
    bool isArriving() const;

signals:
    // The whole report is in the browser's document.
    void arrived();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appendMore();
    void fitWidth();

    QTextBrowser *m_browser;
    ReportPictureCache *m_pictures;
    std::unique_ptr<ReportDocumentBuilder> m_builder;
    QTimer m_timer;
    int m_stepRows = 0;
    // The report shown last and the width it was laid out for.
    ReportContent m_content;
    int m_width = 0;
    QTimer m_resized;
};
