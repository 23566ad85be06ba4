#pragma once
// The screen power page of one DX wall: the serial port and protocol over which the decoder
// reaches the screens, switching on and off at set times, switching every screen on or off now,
// and a switch-off after a delay that can be cancelled while it is pending.

#include "VideoWallBeans.h"

#include <QWidget>

class QMovie;
class QTimer;

namespace Ui {
class WallContral;
}

class WallContral : public QWidget
{
    Q_OBJECT

public:
    explicit WallContral(qint64 lWallId, QWidget* parent = nullptr);
    ~WallContral() override;

    qint64 GetWallId() const { return m_lWallId; }
    // The timer of a pending delayed switch-off (running while the pending panel shows).
    const QTimer* GetDelayTimer() const { return m_pDelayTimer; }

private slots:
    void OnTimingOnChkChanged();
    void OnTimingOffChkChanged();
    void OnDelayChkChanged();
    void OnSaveConfig();
    void OnSwitchOnAll();
    void OnSwitchOffAll();
    void OnCanelSwitchOff();
    void OnDelayTimeOut();

private:
    void LoadConfig();
    void ShowResult(int nResult);
    void StopPending();

    // the form
    Ui::WallContral* ui;
    // the wall and its screen-control record, of which the page changes port and protocol only
    qint64 m_lWallId;
    CVideoWallScreenCtrlInfo m_oCtrlInfo;
    // the pending delayed switch-off and its animation
    QTimer* m_pDelayTimer;
    QMovie* m_pMovie;
};
