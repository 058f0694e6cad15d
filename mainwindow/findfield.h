#pragma once

#include <QLineEdit>

// The quick filter's line edit: Escape clears it, Down hands the focus on to
// the list below.
class FindField : public QLineEdit
{
    Q_OBJECT

public:
    explicit FindField(QWidget *parent = nullptr);

signals:
    void downPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
