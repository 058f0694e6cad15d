/*
 * A line edit that clears itself on Escape and emits downPressed on Down, passing every other key
 * on to QLineEdit.
 */
#include "mainwindow/findfield.h"

#include <QKeyEvent>

FindField::FindField(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("filterLineEdit"));
    setPlaceholderText(QStringLiteral("Find items"));
    setAccessibleName(QStringLiteral("Find items"));
    setClearButtonEnabled(true);
}

void FindField::keyPressEvent(QKeyEvent *event)
{
    // Escape with empty text is not consumed here and goes on to QLineEdit's own handling.
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        emit downPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
