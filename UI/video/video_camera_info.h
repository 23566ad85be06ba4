#pragma once
// The small frameless panel with the live figures of the stream in one video window: frame
// rate, resolution, bit rate, compression and packet loss, with a button that restarts the
// packet-loss count. A grid owns one and keeps it on its selected window; while shown it
// refreshes itself every 2 s. Its static helpers format a window's resolution and bit rate for
// the control strip too.

#include "SvcTypes.h"

#include <QString>
#include <QWidget>

class QCloseEvent;
class QTimer;

namespace Ui {
class VideoCameraInfo;
}

class VideoCameraInfo : public QWidget
{
    Q_OBJECT

public:
    static const int kRefreshMs = 2000;

    explicit VideoCameraInfo(QWidget* parent = nullptr);
    ~VideoCameraInfo() override;

    // Shows the figures of a window now and keeps refreshing them; does nothing while the panel
    // is hidden, so a caller shows it first.
    void SetCameraInfo(CHN_ID lChnId, N_HWND hWnd, int nWndId, int nPlayType);

    // "WIDTHxHEIGHT" of the window's decoded picture. 0, or the library's code with the text
    // left as it was.
    static int GetResolution(N_HWND hWnd, QString& strText);
    // The window's bit rate as text ("1.50Mbps", "64kbps"). 0, or the library's code with the
    // text left as it was.
    static int GetBitRate(N_HWND hWnd, QString& strText);
    // The name of a compression type; one shared string that each call overwrites, empty for
    // a type without a name.
    static const QString& GetEncodeName(int nType);
    // The texts of a bit rate in bits per second and of a packet loss rate in hundredths of a
    // percent ("--" for a negative rate).
    static QString BitRateText(int nBitRate);
    static QString LossRateText(int nLossRate);

signals:
    void wdtClosed();

public slots:
    void on_btnResetPLR_clicked();
    void on_btnCloseDlg_clicked();
    void OnUpdateTimeout();
    void closeWdtSlot();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // the form
    Ui::VideoCameraInfo* ui;
    // restarted by every refresh; its first tick after the panel hid ends the refreshing
    QTimer* m_pTimer;
    // the arguments of the last refresh
    CHN_ID m_lChnId;
    N_HWND m_hWnd;
    int m_nWndId;
    int m_nPlayType;
};
