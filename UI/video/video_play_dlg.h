#pragma once
// The dialog that holds exactly one video window, filling it; the pop-up video window shows
// one under its title bar.

#include <QDialog>

class VideoPlayDlg : public QDialog
{
    Q_OBJECT

public:
    explicit VideoPlayDlg(bool bLive, QWidget* parent = nullptr);

    bool IsLive() const { return m_bLive; }
    QWidget* GetVideoWidget() const { return m_pVideo; }

signals:
    void closePlayView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // live video (true) or recordings (false)
    bool m_bLive;
    // the video window, always the dialog's full size
    QWidget* m_pVideo;
};
