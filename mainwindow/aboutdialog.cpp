#include "mainwindow/aboutdialog.h"

#include "mainwindow/version.h"
#include "ui_aboutdialog.h"

#include <QDate>
#include <QtGlobal>

AboutDialog::AboutDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), ui(new Ui::AboutDialogClass)
{
    ui->setupUi(this);

    QString html = QStringLiteral("<html><body><center><h2>Vantoro ") +
                   QLatin1String(VantoroVersion::aboutBox) + QStringLiteral("</h2>");
    // qVersion() gives the Qt library version found at run time, which can differ from the one the
    // program was built against.
    html +=
        QStringLiteral("QT Version: ") + QString::fromLatin1(qVersion()) + QStringLiteral("<br>");
    html += QStringLiteral("For support please use:<br>");
    html += QStringLiteral("E-mail: <a href='mailto:support@vantoro.example'>"
                           "support@vantoro.example</a><br>");
    html += QStringLiteral("Web: <a href='https://vantoro.example'>https://vantoro.example</a>"
                           "<br><br>");
    html += QStringLiteral("<small>Copyright &copy; %1 The Vantoro developers</small>")
                .arg(QDate::currentDate().year());
    html += QStringLiteral("</center></body></html>");
    ui->aboutTextBrowser->setHtml(html);
}

AboutDialog::~AboutDialog()
{
    // ui is owned by the dialog: it is created in the constructor's initializer list and freed
    // here.
    delete ui;
}
