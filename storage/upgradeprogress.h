#pragma once

#include <memory>

class QProgressDialog;

// What the user sees while an old file is converted: a wait cursor at once
// and, when the work takes longer than a moment, a progress dialog without a
// parent window, like the boxes of the open flow. Programs without widgets
// show nothing.
class UpgradeProgress
{
public:
    explicit UpgradeProgress(int steps, int minimumDurationMs = 500);
    ~UpgradeProgress();
    UpgradeProgress(const UpgradeProgress &) = delete;
    UpgradeProgress &operator=(const UpgradeProgress &) = delete;

    // One step of the work is done.
    void step();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_steps;
    int m_done = 0;
    int m_shownDone = 0;
};
