#pragma once

#include "helpviewer/helpprofile.h"

#include <QMainWindow>
#include <QUrl>

namespace Ui {
class HelpWindowClass;
}
class QListWidgetItem;

// Shows the pages of one help profile with back, forward, home and a page list.
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(const HelpProfile &profile, QWidget *parent = nullptr);
    ~HelpWindow() override;

    // A local file path; an empty text or a missing file shows the start page.
    void showPage(const QString &page);
    QUrl currentPage() const;

private slots:
    void on_actionBack_triggered();
    void on_actionForward_triggered();
    void on_actionHome_triggered();
    void on_pageListWidget_itemClicked(QListWidgetItem *item);
    void on_pageListWidget_itemActivated(QListWidgetItem *item);
    void on_helpTextBrowser_sourceChanged(const QUrl &source);

private:
    void fillPageList();

    Ui::HelpWindowClass *ui;
    HelpProfile m_profile;
};
