#pragma once
// The floating PTZ panel of a video grid, bound to one window of the grid at a time. The grid
// shows it beside its selected window while the operator keeps it open.

#include "SvcTypes.h"

#include <QWidget>

class QLabel;

class VideoPtz : public QWidget
{
    Q_OBJECT

public:
    explicit VideoPtz(QWidget* parent = nullptr);

    // Binds the panel to a window; a channel without the PTZ right hides the panel instead.
    void SetChannel(const QString& strTitle, CHN_ID lChnId, int nWndIndex, N_HWND hWnd);
    QString GetTitle() const;

    // opened by the owner for a window; cleared by the close button
    bool m_bOpen;
    // the bound channel, -1 none
    CHN_ID m_lChnId;
    // the bound window's video handle and index in its grid
    N_HWND m_hWnd;
    int m_nWndIndex;

signals:
    void ptzClosed();
    void setDigitalOffSig(int nWndIndex);
    void sizeChanged();

public slots:
    void on_btnClose_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // the title row
    QLabel* m_pName;
};
