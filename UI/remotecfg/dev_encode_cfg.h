#pragma once
// The remote configuration dialog of one camera channel: its image settings while its live
// picture plays, and the encoding of its streams. A device with several channels gets a choice
// of its online channels; each page is read once per channel, when its tab is first shown.

#include "DevCfgBeans.h"
#include "DeviceBeans.h"

#include <QDialog>

#include <list>

class QSlider;

class Ui_CDevEncodeCfg;

class CDevEncodeCfg : public QDialog
{
    Q_OBJECT

public:
    explicit CDevEncodeCfg(QWidget* parent = nullptr);
    ~CDevEncodeCfg() override;

    // Once, after construction and before exec(): the device to configure.
    void SetDevInfo(CDeviceBean& dev);

private slots:
    void closeWdtSlot();

    // image page
    void brightReleaseSlot();
    void brightPressSlot();
    void brightChangedSlot();
    void saturationReleaseSlot();
    void saturationPressSlot();
    void saturationChangedSlot();
    void contrastReleaseSlot();
    void contrastPressSlot();
    void contrastChangedSlot();
    void sharpReleaseSlot();
    void sharpPressSlot();
    void sharpChangedSlot();
    void denoise2DReleaseSlot();
    void denoise2DPressSlot();
    void denoise2DChangedSlot();
    void denoise3DReleaseSlot();
    void denoise3DPressSlot();
    void denoise3DChangedSlot();
    void mirrorChangedSlot();

    void OnChannelChanged(int);
    void on_oEncodeCfgBtn_clicked();
    void OnTabIndexChanged(int index);

private:
    // frame
    void InitChannelCombo();
    void DisconnectPageSignals();
    void ShowFailure(const QString& strText);

    // image page
    void InitMirrorCombo();
    int LoadImageCfg();
    void SetImageCfg();
    void ConnectSlider(QSlider* pSlider, void (CDevEncodeCfg::*pChanged)(), void (CDevEncodeCfg::*pPressed)(),
                       void (CDevEncodeCfg::*pReleased)());
    void ReconnectChanged(QSlider* pSlider, void (CDevEncodeCfg::*pChanged)());

    // encoding page
    int LoadEncodeCfg();
    void SaveEncodeCfg();

    // the form
    Ui_CDevEncodeCfg* ui;
    // the channel being configured (the full 64-bit id) and its image settings
    CHN_ID m_nChnId;
    CImageBean m_imageInfo;
    // the device, every video channel it has, and the channels the choice offers (in its order)
    CDeviceBean m_devInfo;
    std::list<CChannelBean> m_lstAllChn;
    std::list<CChannelBean> m_lstChn;
    // 1 once a page has been read for the current channel
    int m_bImageLoaded;
    int m_bEncodeLoaded;
};
