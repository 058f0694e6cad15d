#pragma once

#include "helpviewer/helpprofile.h"

#include <QMainWindow>
#include <QTextDocument>
#include <QUrl>

namespace Ui {
class HelpWindowClass;
}
class QListWidgetItem;

// Shows the pages of one help profile with back, forward, home and a page list,
// and finds text in the page shown. Escape or Ctrl+W closes it (Escape in the
// find bar closes the bar).
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(const HelpProfile &profile, QWidget *parent = nullptr);
    ~HelpWindow() override;

    // A local file path; an empty text or a missing file shows the start page.
    void showPage(const QString &page);
    QUrl currentPage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_actionBack_triggered();
    void on_actionForward_triggered();
    void on_actionHome_triggered();
    void on_pageListWidget_itemClicked(QListWidgetItem *item);
    void on_pageListWidget_itemActivated(QListWidgetItem *item);
    void on_helpTextBrowser_sourceChanged(const QUrl &source);
    void on_actionFind_triggered();
    void on_actionFindNext_triggered();
    void on_actionFindPrevious_triggered();
    void on_actionClose_triggered();
    void on_findLineEdit_textEdited(const QString &text);
    void on_findLineEdit_returnPressed();
    void on_findNextButton_clicked();
    void on_findPreviousButton_clicked();
    void on_findCloseButton_clicked();

private:
    void fillPageList();
    void setUpShortcuts();
    // Selects the next match of the find bar's text after the selection (or
    // before it, backwards), going round the page's end; false for none.
    bool find(QTextDocument::FindFlags flags, bool fromSelectionStart = false);
    void hideFindBar();

    Ui::HelpWindowClass *ui;
    HelpProfile m_profile;
};
