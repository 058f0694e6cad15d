#include "helpviewer/helpwindow.h"

#include "ui_helpwindow.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>

namespace {
const int pathRole = Qt::UserRole;
}

HelpWindow::HelpWindow(const HelpProfile &profile, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::HelpWindowClass), m_profile(profile)
{
    ui->setupUi(this);
    ui->actionBack->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    ui->actionBack->setShortcut(QKeySequence::Back);
    ui->actionForward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    ui->actionForward->setShortcut(QKeySequence::Forward);
    ui->actionHome->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    ui->actionHome->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    ui->splitter->setStretchFactor(1, 1);
    ui->splitter->setSizes({220, 680});
    connect(ui->helpTextBrowser, &QTextBrowser::backwardAvailable, ui->actionBack,
            &QAction::setEnabled);
    connect(ui->helpTextBrowser, &QTextBrowser::forwardAvailable, ui->actionForward,
            &QAction::setEnabled);
    setWindowTitle(m_profile.title());
    fillPageList();
}

HelpWindow::~HelpWindow()
{
    delete ui;
}

void HelpWindow::showPage(const QString &page)
{
    // A page that is not there (an old link, a moved file) shows the start page.
    const QString path = page.isEmpty() || !QFileInfo::exists(page) ? m_profile.startPage() : page;
    ui->helpTextBrowser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QUrl HelpWindow::currentPage() const
{
    return ui->helpTextBrowser->source();
}

void HelpWindow::on_actionBack_triggered()
{
    ui->helpTextBrowser->backward();
}

void HelpWindow::on_actionForward_triggered()
{
    ui->helpTextBrowser->forward();
}

void HelpWindow::on_actionHome_triggered()
{
    showPage(QString());
}

void HelpWindow::on_pageListWidget_itemClicked(QListWidgetItem *item)
{
    showPage(item->data(pathRole).toString());
}

void HelpWindow::on_pageListWidget_itemActivated(QListWidgetItem *item)
{
    showPage(item->data(pathRole).toString());
}

void HelpWindow::on_helpTextBrowser_sourceChanged(const QUrl &source)
{
    const QString path = source.toLocalFile();
    for (int row = 0; row < ui->pageListWidget->count(); ++row) {
        QListWidgetItem *item = ui->pageListWidget->item(row);
        if (item->data(pathRole).toString() == path) {
            ui->pageListWidget->setCurrentItem(item);
            break;
        }
    }
    const QString pageTitle = ui->helpTextBrowser->documentTitle();
    setWindowTitle(pageTitle.isEmpty() ? m_profile.title()
                                       : pageTitle + QStringLiteral(" - ") + m_profile.title());
}

void HelpWindow::fillPageList()
{
    for (const HelpPage &page : m_profile.pages()) {
        auto *item = new QListWidgetItem(page.title, ui->pageListWidget);
        item->setData(pathRole, page.path);
    }
}
