/*
 * Builds the live-view action table of one alarm source: a tree of video channels that can play
 * live, and a table whose columns are check mark, channel and play time, with a play-time combo in
 * column 2 of each row. SetLinkLive turns records into (channel, play time) pairs for the base
 * SetRows. FillValueCell builds or refreshes a row's combo. GetLinkLive reads each row's channel
 * and the combo's current data back. The count of the source's other actions comes from
 * link_live_changed, whose receivers fill in the counter.
 */
#include "alarmconfig_linklive.h"

#include <QComboBox>
#include <QListView>
#include <QTableWidget>

#include <iterator>

namespace {

// Seconds used when a record holds -1 and when a row has no combo or no selection to read.
const int kDefaultPlayTime = 30;

} // namespace

LinkLivePanel::LinkLivePanel(QWidget* parent) : LinkChnPanel(parent, CHN_TYPE_VIDEO, CHN_ABILITY_LIVE)
{
    SetTreeMode(true, false, false, false);
}

AlarmConfigLinkLive::AlarmConfigLinkLive(QWidget* parent)
    : AlarmConfigLinkChn(new LinkLivePanel(), {QStringLiteral("√"), tr("Channel"), tr("Play Time")}, 150, parent)
{
    resize(577, 394);
}

// nCount goes out by reference, so receivers connected directly can raise it before it is
// returned; with no receiver the result is 0.
qint32 AlarmConfigLinkLive::OtherSourceActions()
{
    qint32 nCount = 0;
    emit link_live_changed(nCount);
    return nCount;
}

void AlarmConfigLinkLive::FillValueCell(int nRow, CHN_ID lChn, int nValue, bool bSameChannel)
{
    Q_UNUSED(lChn);
    Q_UNUSED(bSameChannel);
    // Each choice's data is in seconds: {5, true} shows "5 Minute(s)" and stores 300.
    const struct
    {
        int nArg;
        bool bMinutes;
    } choices[] = {{10, false}, {30, false}, {1, true}, {5, true}, {15, true}, {30, true}, {60, true}};
    const int nChoices = static_cast<int>(std::size(choices));
    auto* pCombo = qobject_cast<QComboBox*>(Table()->cellWidget(nRow, 2));
    if (pCombo == nullptr) {
        // Filled before it joins the table, so that the style sheet is applied to it once.
        pCombo = new QComboBox();
        pCombo->setView(new QListView(pCombo));
    }
    // -1 becomes 30, which is the {30, false} choice, so the default is always found.
    const int nTime = nValue == -1 ? kDefaultPlayTime : nValue;
    // Rebuilds a new, empty combo, and also a combo that still holds an extra item from an earlier
    // fill (count 8), which drops that item.
    if (pCombo->count() != nChoices || pCombo->findData(nTime) < 0) {
        pCombo->clear();
        for (const auto& c : choices) {
            pCombo->addItem(c.bMinutes ? tr("%1 Minute(s)").arg(c.nArg) : tr("%1 Second(s)").arg(c.nArg),
                            c.bMinutes ? c.nArg * 60 : c.nArg);
        }
    }
    int nIndex = pCombo->findData(nTime);
    if (nIndex < 0) {
        // Kept in its place among the choices, so that saving gives back what was stored.
        nIndex = 0;
        // Walks to the first item with more seconds than nTime. For 45 it passes 10 and 30 and
        // stops at 60, giving "45 Second(s)" at index 2. For 120 it stops at 300 and shows "2
        // Minute(s)".
        while (nIndex < pCombo->count() && pCombo->itemData(nIndex).toInt() < nTime)
            ++nIndex;
        pCombo->insertItem(
            nIndex, nTime % 60 == 0 && nTime > 0 ? tr("%1 Minute(s)").arg(nTime / 60) : tr("%1 Second(s)").arg(nTime),
            nTime);
    }
    pCombo->setCurrentIndex(nIndex);
    // A newly made combo is placed in the cell; a reused one stays where it is.
    if (Table()->cellWidget(nRow, 2) != pCombo)
        Table()->setCellWidget(nRow, 2, pCombo);
}

// Rows follow the records' order, and nPlayTime passes unchanged, so -1 reaches FillValueCell.
void AlarmConfigLinkLive::SetLinkLive(const std::list<CLinkLiveBean>& lstLink)
{
    QList<QPair<CHN_ID, int>> lstRow;
    for (const CLinkLiveBean& link : lstLink)
        lstRow.append({link.lChnId, link.nPlayTime});
    SetRows(lstRow);
}

void AlarmConfigLinkLive::GetLinkLive(std::list<CLinkLiveBean>& lstLink) const
{
    // The output is emptied first, then gets one record per table row, top to bottom.
    lstLink.clear();
    for (int nRow = 0; nRow < RowCount(); ++nRow) {
        CLinkLiveBean link;
        link.lChnId = RowChannel(nRow);
        const auto* pCombo = qobject_cast<QComboBox*>(Table()->cellWidget(nRow, 2));
        link.nPlayTime = pCombo && pCombo->currentIndex() >= 0 ? pCombo->currentData().toInt() : kDefaultPlayTime;
        lstLink.push_back(link);
    }
}
