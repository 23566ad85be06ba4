/*
 * Implements the chooser shown for several elements at once. Each element becomes a checked row
 * showing its icon and name, and its id is appended to m_ids in the given order. Live and Playback
 * both drop the ids of unchecked rows, set m_nMode to the pressed button's mode and accept.
 * m_nMode stays ModeNone until one of the two buttons is pressed.
 */
#include "map_sellist.h"

#include "patrol_list.h"
#include "svc_access.h"
#include "txt_rc.h"
#include "ui_map_sellist.h"

#include <QIcon>
#include <QListWidgetItem>

namespace {
// A row's element id.
const int kIdRole = Qt::UserRole;
} // namespace

MapSelList::MapSelList(QList<CEmapPointBean>& points, QWidget* parent)
    : DialogEx(parent), ui(new Ui::MapSelList), m_nMode(ModeNone)
{
    ui->setupUi(this);
    for (const CEmapPointBean& point : points) {
        auto* pItem = new QListWidgetItem(ui->listWidget);
        pItem->setData(kIdRole, static_cast<qint64>(point.m_lId));
        // A non-zero kind is a map or hot zone and gets the hot-area icon; a hot point shows its
        // channel's icon.
        if (point.m_nKind != 0) {
            pItem->setIcon(QIcon(QStringLiteral(":/pic/minibtn/hot_area.png")));
        } else {
            // The channel the point plays: a recorder's point keeps its own camera.
            CHN_ID lChn = point.m_lLinkId;
            PatrolList::ResolveDevCode(point.m_strDevCode, point.m_lLinkId, lChn);
            CChannelBean channel;
            // A channel the service cannot read leaves its row without an icon, but the row is
            // still listed and checked.
            if (Svc()->GetChnInfo(lChn, channel) == 0)
                pItem->setIcon(QIcon(TxtRc::GetChannelIcon(channel, false)));
        }
        pItem->setText(QString::fromUtf8(point.m_strName.c_str()));
        pItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        pItem->setCheckState(Qt::Checked);
        pItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_ids.append(point.m_lId);
    }
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnLive->setObjectName(QStringLiteral("btnOk"));
    ui->btnPlayback->setObjectName(QStringLiteral("btnStep"));
}

MapSelList::~MapSelList()
{
    delete ui;
}

void MapSelList::KeepChecked()
{
    const int nCount = ui->listWidget->count();
    for (int nRow = 0; nRow < nCount; ++nRow) {
        QListWidgetItem* pItem = ui->listWidget->item(nRow);
        if (pItem == nullptr) {
            UI_LOG(4, QStringLiteral("pItem is null"));
            continue;
        }
        if (pItem->checkState() != Qt::Checked)
            m_ids.removeAll(pItem->data(kIdRole).toLongLong());
    }
}

void MapSelList::on_btnLive_clicked()
{
    KeepChecked();
    m_nMode = ModeLive;
    accept();
}

void MapSelList::on_btnPlayback_clicked()
{
    KeepChecked();
    m_nMode = ModePlayback;
    accept();
}
