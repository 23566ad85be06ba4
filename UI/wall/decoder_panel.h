#pragma once
// The decoders that can feed the wall being defined, with their decoding channels: one ADU at a
// time for a DX wall, every eligible decoder (channels of the wall's format only) for the other
// kinds. Channels bound to a screen carry a mark; decoder reports rebuild the tree.

#include "DeviceBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QWidget>

#include <list>
#include <map>

class TreeItem;
class TreeModel;

namespace Ui {
class DecoderPanel;
}

class DecoderPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit DecoderPanel(QWidget* parent = nullptr);
    ~DecoderPanel() override;

    void InitPanel(int nWallType, bool bNewWall);
    void SelectAdu(DEV_ID lAdu);
    void SetResolution(int nFmt);
    void GetShownChannels(std::list<CHN_ID>& lstChannels) const;

    // Library thread: decoder and channel reports ask for a rebuild.
    void Update(CEventBean& event) override;

    TreeModel* GetModel() const { return m_pModel; }

signals:
    void update_signal();
    void adu_changed(DEV_ID lAdu);
    void get_decchn_status(CHN_ID lChannel, qint32& nStatus);

public slots:
    void OnChnStatusChanged();

private slots:
    void on_Filter(QString str);
    void OnAduChanged(int nIndex);
    void OnUpdate();

private:
    void LoadDevices();
    void RefreshAduList(bool bCheckWallLimit);
    void LoadAduTree(DEV_ID lAdu, bool bKeepState);
    void LoadDecoderTree(bool bKeepState);
    TreeItem* AddDeviceNode(const CDeviceBean& dev);
    void AddChannelNode(const CChannelBean& chn, TreeItem* pParent);
    DEV_ID SelectedAdu() const;

    // the form and its model
    Ui::DecoderPanel* ui;
    TreeModel* m_pModel;
    // the search text, applied again after every rebuild
    QString m_strFilter;
    // every decoding device by id
    std::map<DEV_ID, CDeviceBean> m_mapDevice;
    // the wall being defined: its format (27 every format), its kind, and whether it is new
    int m_nFmt;
    int m_nWallType;
    bool m_bNewWall;
};
