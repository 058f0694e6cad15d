#pragma once

#include <QDialog>

namespace Ui {
class AboutDialogClass;
}

// The About box: program version, toolkit version and where to get support.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog(QWidget *parent, Qt::WindowFlags flags);
    ~AboutDialog() override;

private:
    Ui::AboutDialogClass *ui;
};
