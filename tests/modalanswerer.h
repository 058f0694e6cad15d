#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal boxes and dialogs that a test provokes. Queue one answer
// per expected modal widget before triggering it; a polling timer hands each
// new modal widget to the next answer. A modal widget that appears with no
// answer queued is recorded in `unexpected` and rejected, so a wrong guess
// fails the test instead of hanging it. After a failed check (inside a
// handler too) every box is closed. Buttons are pressed through the event
// loop, so that an answer may itself open a nested box.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(QWidget *modal)>;

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    // The next new modal widget goes to handler.
    void expect(const Handler &handler);
    // The next new modal widget must be a message box: record its title and
    // text, then press the standard button.
    void pressButton(QMessageBox::StandardButton button);
    // The same, pressing the button with this text.
    void pressButtonText(const QString &text);
    // The next new modal widget is closed with Escape (reject).
    void pressEscape();
    // The next new modal widget must be a file dialog: type path and accept.
    void chooseFile(const QString &path);

    // Every modal widget with no answer queued gets this answer instead of
    // being recorded as unexpected: the first of these button texts it has,
    // or Escape.
    void answerAllWith(const QStringList &buttonTexts);

    // Presses a button or runs a slot on the next pass of the event loop.
    static void clickLater(QAbstractButton *button);
    static void acceptLater(QWidget *dialog);
    static void rejectLater(QWidget *dialog);

    bool allAnswered() const { return m_handlers.isEmpty(); }
    // Waits (bounded) until every queued answer was used.
    bool waitAllAnswered(int timeoutMs = 5000);

    QStringList titles;
    QStringList texts;
    QStringList unexpected;

private:
    void poll();
    void recordBox(QWidget *modal);
    void pressFirstOf(QWidget *modal, const QStringList &buttonTexts);

    QTimer m_timer;
    QQueue<Handler> m_handlers;
    QList<QPointer<QWidget>> m_seen;
    QStringList m_fallbackButtons;
};
