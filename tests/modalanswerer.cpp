/*
 * Polls every 10 ms for the active modal widget and answers each new one with the next queued
 * handler, with the fallback button list, or with a rejection recorded in unexpected. The helpers
 * that queue handlers first record the widget's title and text, then answer through queued calls.
 * The click or close therefore happens on a later pass of the event loop while the modal's own
 * exec loop keeps running. m_seen keeps widgets already handled, so a box still visible on the
 * next tick is not answered twice.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

ModalAnswerer::~ModalAnswerer()
{
    m_timer.stop();
    // Never leave a modal widget open behind a failed test.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        // Rejecting each visible dialog ends its exec loop, so the test code that opened it can
        // return.
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
}

void ModalAnswerer::expect(const Handler &handler)
{
    m_handlers.enqueue(handler);
}

void ModalAnswerer::recordBox(QWidget *modal)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    // A widget that is not a box records its window title and an empty text, so titles and texts
    // keep the same length.
    titles << (box ? box->windowTitle() : modal->windowTitle());
    texts << (box ? box->text() : QString());
}

void ModalAnswerer::pressButton(QMessageBox::StandardButton button)
{
    expect([this, button](QWidget *modal) {
        recordBox(modal);
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A box without that button is rejected rather than left waiting.
        if (box && box->button(button))
            clickLater(box->button(button));
        else
            rejectLater(modal);
    });
}

void ModalAnswerer::pressButtonText(const QString &text)
{
    expect([this, text](QWidget *modal) {
        recordBox(modal);
        const QList<QAbstractButton *> buttons = modal->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->text() == text) {
                clickLater(button);
                return;
            }
        }
        unexpected << QStringLiteral("no button ") + text;
        rejectLater(modal);
    });
}

void ModalAnswerer::answerAllWith(const QStringList &buttonTexts)
{
    m_fallbackButtons = buttonTexts;
}

void ModalAnswerer::pressFirstOf(QWidget *modal, const QStringList &buttonTexts)
{
    const QList<QAbstractButton *> buttons = modal->findChildren<QAbstractButton *>();
    // The texts are tried in the given order, so the first listed text that matches a visible
    // button wins, not the first button on the widget.
    for (const QString &text : buttonTexts) {
        for (QAbstractButton *button : buttons) {
            if (button->isVisible() && button->text() == text) {
                clickLater(button);
                return;
            }
        }
    }
    QMetaObject::invokeMethod(
        modal, [modal]() { QTest::keyClick(modal, Qt::Key_Escape); }, Qt::QueuedConnection);
}

void ModalAnswerer::pressEscape()
{
    expect([this](QWidget *modal) {
        recordBox(modal);
        QMetaObject::invokeMethod(
            modal, [modal]() { QTest::keyClick(modal, Qt::Key_Escape); }, Qt::QueuedConnection);
    });
}

void ModalAnswerer::chooseFile(const QString &path)
{
    expect([this, path](QWidget *modal) {
        recordBox(modal);
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!qobject_cast<QFileDialog *>(modal) || !edit) {
            unexpected << QStringLiteral("not a file dialog: ") + modal->windowTitle();
            rejectLater(modal);
            return;
        }
        edit->setText(path);
        acceptLater(modal);
    });
}

void ModalAnswerer::clickLater(QAbstractButton *button)
{
    // Queuing the click lets this poll return first; the box's exec loop then delivers it, and any
    // nested box it opens is caught by a later poll.
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

void ModalAnswerer::acceptLater(QWidget *dialog)
{
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

void ModalAnswerer::rejectLater(QWidget *dialog)
{
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
}

bool ModalAnswerer::waitAllAnswered(int timeoutMs)
{
    return QTest::qWaitFor([this]() { return allAnswered(); }, timeoutMs);
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A progress dialog asks nothing; it closes by itself.
    if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog *>(modal))
        return;
    // Pointers to widgets already destroyed read null and are dropped, which keeps the list to
    // widgets still alive.
    m_seen.removeAll(QPointer<QWidget>());
    for (const QPointer<QWidget> &seen : std::as_const(m_seen)) {
        if (seen == modal)
            return;
    }
    m_seen << modal;
    // Once a check has failed, every box is closed, so the test ends at once.
    if (QTest::currentTestFailed()) {
        rejectLater(modal);
        return;
    }
    // The fallback is used only when no handler is queued, so queued answers take precedence.
    if (m_handlers.isEmpty() && !m_fallbackButtons.isEmpty()) {
        recordBox(modal);
        pressFirstOf(modal, m_fallbackButtons);
        return;
    }
    if (m_handlers.isEmpty()) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        unexpected << modal->windowTitle() + QStringLiteral(": ") + (box ? box->text() : QString());
        rejectLater(modal);
        return;
    }
    // Dequeuing before the call lets the handler queue further answers for boxes it causes.
    const Handler handler = m_handlers.dequeue();
    handler(modal);
    // A failed check inside the handler returned before it answered the box.
    if (QTest::currentTestFailed())
        rejectLater(modal);
}
