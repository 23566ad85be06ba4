#pragma once
// The dialog of one record lock. A new lock (no identifier yet) can have its start, end and
// remarks edited, and OK checks the span (10 s to 24 h); a stored lock is only shown, with
// "Close". The caller reads the lock after an accepted run.

#include "dialogex.h"

#include "AvBeans.h"

namespace Ui {
class PlaybackLockDetail;
}

class PlaybackLockDetail : public DialogEx
{
    Q_OBJECT
    friend class TestPlaybackDialogs;

public:
    explicit PlaybackLockDetail(QWidget* parent = nullptr);
    ~PlaybackLockDetail() override;

    void SetLockInfo(const CPlaybackLockInfo& oLock);
    CPlaybackLockInfo& GetLockInfo() { return m_oLock; }

    // Span limits in seconds.
    static const int kMinSpan = 10;
    static const int kMaxSpan = 86400;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    Ui::PlaybackLockDetail* ui;
    CPlaybackLockInfo m_oLock;
};
