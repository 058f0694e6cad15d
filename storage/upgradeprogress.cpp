/*
 * Shows a wait cursor and a delayed progress dialog for work with a known number of steps. The
 * cursor stays until the object is destroyed, and destruction also removes the dialog.
 */
#include "storage/upgradeprogress.h"

#include "storage/inventoryfile.h"

#include <QApplication>
#include <QProgressDialog>

UpgradeProgress::UpgradeProgress(int steps, int minimumDurationMs) : m_steps(qMax(steps, 1))
{
    // Without a QApplication there are no widgets, so m_dialog stays empty and step and the
    // destructor change nothing on screen.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dialog = std::make_unique<QProgressDialog>(
        QStringLiteral("Upgrading the file to the current file version (%1)...")
            .arg(InventoryFile::currentVersion),
        QString(), 0, m_steps, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_dialog->setWindowTitle(QStringLiteral("Vantoro File Upgrade"));
    m_dialog->setObjectName(QStringLiteral("upgradeProgressDialog"));
    // Application-modal: the window takes no command while the file is half converted.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(minimumDurationMs);
    m_dialog->setValue(0);
}

UpgradeProgress::~UpgradeProgress()
{
    if (!m_dialog)
        return;
    m_dialog.reset();
    QApplication::restoreOverrideCursor();
}

void UpgradeProgress::step()
{
    ++m_done;
    // A hundred updates are enough to show; each one lets the dialog paint.
    if (!m_dialog || (m_done - m_shownDone) * 100 < m_steps)
        return;
    m_shownDone = m_done;
    m_dialog->setValue(qMin(m_done, m_steps));
}
