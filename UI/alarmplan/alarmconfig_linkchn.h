#pragma once
// What the live-view, go-to-preset and alarm-output action tabs share: a checkable channel tree,
// an add button and a table of one row per channel action, at most 16 rows in a source and,
// with the other sources' actions of the same kind, 256 in a plan. A row keeps the channel's
// whole 64-bit id: the low half alone names the device, not the channel.

#include "device_panel.h"

#include "SvcTypes.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace Ui {
class AlarmConfigLinkChn;
}

// The tree of an action tab: devices that pass the tab's test (encoding devices unless the tab
// says otherwise), each with the channels of one type and capability.
class LinkChnPanel : public DevicePanel
{
    Q_OBJECT

public:
    // Narrower than its widest name: the table beside it needs the room more, and the tree scrolls.
    QSize sizeHint() const override;

protected:
    LinkChnPanel(QWidget* parent, int nChnType, unsigned int nAbility);

    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;

private:
    // what GetDeviceChannels asks for
    int m_nChnType;
    unsigned int m_nAbility;
};

class AlarmConfigLinkChn : public QWidget
{
    Q_OBJECT

public:
    ~AlarmConfigLinkChn() override;

    int RowCount() const;
    // The row's channel, -1 for a row out of range.
    CHN_ID RowChannel(int nRow) const;

protected:
    // The form adopts pTree in place of its placeholder. lstHeader: the table's column texts;
    // nValueWidth: the width of column 2, when there is one.
    AlarmConfigLinkChn(DevicePanel* pTree, const QStringList& lstHeader, int nValueWidth, QWidget* parent);

    // One row per (channel, column-2 value), in order.
    void SetRows(const QList<QPair<CHN_ID, int>>& lstRow);
    // Appends a row for the channel; nValue is what column 2 starts with.
    void AppendRow(CHN_ID lChn, int nValue);
    QTableWidget* Table() const;

    // The number of this kind's actions in the plan's other sources, as the page answers it.
    virtual qint32 OtherSourceActions() = 0;
    // Fills column 2 of a row, new or refilled (bSameChannel: the row held that channel
    // before); nothing for a two-column table.
    virtual void FillValueCell(int nRow, CHN_ID lChn, int nValue, bool bSameChannel);

private slots:
    void checkAll(int nCol);
    void on_btnAdd_clicked();
    void on_btnDel_clicked();

private:
    void FillRow(int nRow, CHN_ID lChn, int nValue);
    bool IsAllChecked() const;
    bool HoldsChannel(CHN_ID lChn) const;

    // the form
    Ui::AlarmConfigLinkChn* ui;
    // the tab's tree, in the form
    DevicePanel* m_pTree;
};
