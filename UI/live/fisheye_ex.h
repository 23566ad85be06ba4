#pragma once
// The floating fisheye panel of a video grid: the operator picks how the selected window's
// fisheye camera is mounted and which dewarped display the window shows. The panel calls no
// library operation; it emits fisheye_fixptzmode, and the grid hands the request to the window.

#include "AvBeans.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QPushButton;

namespace Ui {
class CFisheyeEx;
}

class CFisheyeEx : public QDialog
{
    Q_OBJECT

public:
    static const int kDisplayButtonCount = 11;

    explicit CFisheyeEx(QWidget* parent = nullptr);
    ~CFisheyeEx() override;

    // The grid's refresh for the selected window; emits nothing.
    void SetFisheyeMode(int fixMode, int ptzMode);
    void SetWnd(int nIndex, const QString& strCaption);
    void GetFisheyeMode(int& fixMode, int& ptzMode) const;

    // Set by the grid when it opens the panel for a window, cleared by the close button; the grid
    // reads it to decide whether the panel follows a newly selected window.
    void SetOpen(bool bOpen) { m_bOpen = bOpen; }
    bool IsOpen() const { return m_bOpen; }
    int GetWndIndex() const { return m_nWndIndex; }
    QString GetCaption() const { return m_strCaption; }
    // The button of a display mode, or null for a mode without one.
    QPushButton* ModeButton(int ptzMode) const;

signals:
    void fisheye_fixptzmode(int nIndex, FISHEYE_FIX_MODE_E enFix, FISHEYE_PTZ_MODE_E enPtz, bool bisFisheye);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void on_btnCeil_clicked();
    void on_btnWall_clicked();
    void on_btnTable_clicked();
    void on_btnOriginal_clicked();
    void on_btn180_clicked();
    void on_btn360_1PTZ_clicked();
    void on_btn360_6PTZ_clicked();
    void on_btnFish_3PTZ_clicked();
    void on_btnFish_LEFT_4PTZ_clicked();
    void on_btnFish_8PTZ_clicked();
    void on_btnPanorama_clicked();
    void on_btnPr_3PTZ_clicked();
    void on_btnPr_4PTZ_clicked();
    void on_btnPr_8PTZ_clicked();
    void on_btnClose_clicked();

private:
    void InitButtons();
    void UpdateMountButtons();
    void HighlightModeButton(int ptzMode);
    void ShowModeButtons(int fixMode);
    void ChooseMount(int fixMode);
    void ChooseDisplay(int ptzMode);

    // the form
    Ui::CFisheyeEx* ui;
    // mount and display modes of the controlled window
    FISHEYE_FIX_MODE_E m_enFixMode;
    FISHEYE_PTZ_MODE_E m_enPtzMode;
    // display mode whose button carries the active picture
    int m_nHighlightMode;
    // the controlled window's channel name, shown in the title row
    QString m_strCaption;
    // the display buttons in column order
    QPushButton* m_pModeButtons[kDisplayButtonCount];
    // where the last press hit the panel; (0, 0) when no drag is under way
    QPoint m_ptPress;
    // opened by the grid for a window, and that window's index
    bool m_bOpen;
    int m_nWndIndex;
};
