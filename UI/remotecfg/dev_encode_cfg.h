#pragma once
// The remote configuration dialog of one camera channel: its image settings while its live
// picture plays, and the encoding of its streams. A device with several channels gets a choice
// of its online channels; each page is read once per channel, when its tab is first shown.

#include "DevCfgBeans.h"
#include "DeviceBeans.h"

#include <QDialog>
#include <QPoint>

#include <list>

class QSlider;
class TableRowDataOsd;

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

    // encoding page: reactions of each stream's choices, its bit-rate proposal and the switches
    void encFmt_1_ChangedSlot();
    void encFmt_2_ChangedSlot();
    void encFmt_3_ChangedSlot();
    void encMode_1_ChangedSlot();
    void encMode_2_ChangedSlot();
    void encMode_3_ChangedSlot();
    void resolution_1_ChangedSlot();
    void resolution_2_ChangedSlot();
    void resolution_3_ChangedSlot();
    void frameRate_1_ChangedSlot();
    void frameRate_2_ChangedSlot();
    void frameRate_3_ChangedSlot();
    void ucodeSet_1_ChangedSlot();
    void ucodeSet_2_ChangedSlot();
    void ucodeSet_3_ChangedSlot();
    void resetMainbyteByOtherparameter();
    void resetSubbyteByOtherparameter();
    void resetThirdbyteByOtherparameter();
    void onSubStateChanged(bool checked);
    void onThirdStateChanged(bool checked);

    void OnChannelChanged(int);
    void on_oEncodeCfgBtn_clicked();
    void OnTabIndexChanged(int index);

    // OSD page: the table's rows and selection, the area's position and alignment, the style,
    // the recorder's fixed areas, and labels dropped on the preview. Every change is sent at once.
    void OnCellClicked(int nRow);
    void onContentChanged();
    void onAreaChanged();
    void OnSelectionAreaChanged();
    void OnCurAreaPosChanged();
    void OnAreaAlignChanged();
    void onStyleChanged();
    void onShowNameStateChanged();
    void onTimeStateChanged();
    void onPeocountStateChanged();
    void onEditingFinished();
    void OnAreaPosChanged(ulong nIndex, QPoint pos);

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
    struct StreamWidgets;
    StreamWidgets Stream(int nType) const;
    int LoadEncodeCfg();
    void FillEncodePage();
    void InitBitrateTypeCombos();
    static int QualityToSliderPos(int nValue);
    void InitMainFrameRateCombo(int nMaxFps);
    void InitSubFrameRateCombo(int nMaxFps);
    void InitThirdFrameRateCombo(int nMaxFps);
    void InitFrameRateCombo(int nType, int nMaxFps);
    void OnFormatChanged(int nType);
    void OnBitrateTypeChanged(int nType);
    void OnSmartEncodeChanged(int nType);
    void ProposeBitRate(int nType);
    void ConnectEncodeSignals();
    void SaveEncodeCfg();
    void CollectEncodeInfo();
    static unsigned int AlignBitRate(unsigned int nBitRate);

    // OSD page
    int LoadOsdCfg();
    void FillOsdPage();
    void SetOsdGroupsVisible(bool bVisible);
    bool IsRecorderChannel() const;
    bool IsFixedArea(int nArea) const;
    // Areas the page handles: the record's count, at most the room of its own lists.
    int OsdAreaCount() const;
    int OsdRowCount() const;
    void FillOsdRows();
    void ConnectOsdSignals(bool bConnect);
    void ShowOsdAreasInPreview();
    // Puts a row's content into the first free line slot of its area; nothing when none is free.
    void PlaceRowContent(tagOsdArea& area, const TableRowDataOsd* pRow, const QString& strText) const;

    // the form
    Ui_CDevEncodeCfg* ui;
    // the channel being configured (the full 64-bit id) and its image settings
    CHN_ID m_nChnId;
    CImageBean m_imageInfo;
    // the device, every video channel it has, and the channels the choice offers (in its order)
    // the channel's encoding settings and capability as last read
    tagVideoStreamInfoList m_streamInfoList;
    tagVideoCapabilityInfo m_capabilityInfo;
    CDeviceBean m_devInfo;
    std::list<CChannelBean> m_lstAllChn;
    std::list<CChannelBean> m_lstChn;
    // highest frame rates of the main, sub and third streams: H.264/H.265, and MJPEG
    qint64 m_nMainMaxFps;
    qint64 m_nSubMaxFps;
    qint64 m_nThirdMaxFps;
    qint64 m_nMainMjpegMaxFps;
    qint64 m_nSubMjpegMaxFps;
    qint64 m_nThirdMjpegMaxFps;
    // 1 once a page has been read for the current channel
    int m_bImageLoaded;
    int m_bEncodeLoaded;
    int m_bOsdLoaded;

    // OSD page: the channel's records as last read and edited, the table's rows (owned here),
    // each area's position as the page shows it, the area being edited (-1: none), and whether
    // a recorder channel offers people counting as a third fixed area
    tagOsdContent m_osdContent;
    tagOsdContentStyle m_osdStyle;
    tagOsdCapabilities m_osdCapability;
    TableRowDataOsd* m_osdRows[8];
    QPoint m_osdAreaPos[8];
    qint64 m_nCurArea;
    int m_bPeopleCount;
};
