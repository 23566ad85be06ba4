#include "map_picmanage.h"

#include "map_picadd.h"
#include "map_piclistitem.h"
#include "pic_transfer_thread.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "ui_map_picmanage.h"

#include "CommonUtil.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

const char* const kLoadFailIcon = ":/pic/status/load_pic_fail_2.png";
// The add tile: a thumbnail with room for a caption below it.
const QSize kAddTileSize(PicTransferThread::kSmallWidth, 144);

void ShowPicMsg(int nType, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nType, strText, "", -1, ""));
}

void SetPictureTile(PicListItem* pItem, const QIcon& icon, const QString& strName)
{
    pItem->setIcon(icon);
    pItem->setText(strName);
    pItem->setTextAlignment(Qt::AlignHCenter);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

} // namespace

MapPicManage::MapPicManage(QWidget* parent) : QWidget(parent), ui(new Ui::MapPicManage)
{
    ui->setupUi(this);
    ui->listWidget->setIconSize(QSize(PicTransferThread::kSmallWidth, PicTransferThread::kSmallHeight));
    ui->listWidget->setMovement(QListView::Static);
    ui->listWidget->setObjectName(QStringLiteral("PicList"));
    connect(ui->listWidget, &QListWidget::itemClicked, this, &MapPicManage::onItemClicked);
}

MapPicManage::~MapPicManage()
{
    delete ui;
}

QString MapPicManage::LitPicPath(const QString& strFileName) const
{
    const std::string strName = strFileName.toStdString();
    for (const std::string& strLit : m_lstLitPic) {
        if (strLit == strName)
            return CCommonUtil::GetLitPicTempDir() + QString::fromStdString(strLit);
    }
    return QString();
}

void MapPicManage::LoadPicList(qint64 nSelPicId)
{
    std::list<CEmapPic> lstPic;
    Svc()->PicQueryElement(lstPic);
    CCommonUtil::FindPicFilesInDir(CCommonUtil::GetLitPicTempDir().toStdString(), m_lstLitPic);

    for (const CEmapPic& pic : lstPic) {
        auto* pItem = new PicListItem(pic.m_lId, ui->listWidget);
        // Only a picture without a thumbnail costs a decode of the whole picture; a thumbnail
        // that does not read is not worked round, so a broken one shows as broken.
        const QString strLit = LitPicPath(pic.m_strFileName);
        const QImage image(strLit.isEmpty() ? pic.m_strPath : strLit);
        const QIcon icon = image.isNull() ? QIcon(QLatin1String(kLoadFailIcon))
                                          : QIcon(QPixmap::fromImage(PicTransferThread::MakeSmall(image)));
        SetPictureTile(pItem, icon, pic.m_strName);
    }

    auto* pAdd = new PicListItem(PicListItem::kAddTileId, ui->listWidget);
    pAdd->setSizeHint(kAddTileSize);
    pAdd->setFlags(Qt::NoItemFlags);
    ui->listWidget->setItemWidget(pAdd, new MapPicAdd(this));

    for (int nRow = 0; nRow < ui->listWidget->count(); ++nRow) {
        auto* pItem = dynamic_cast<PicListItem*>(ui->listWidget->item(nRow));
        if (pItem == nullptr) {
            UI_LOG(4, QStringLiteral("pItem is null"));
            continue;
        }
        if (pItem->GetPicId() == nSelPicId) {
            ui->listWidget->setCurrentRow(nRow);
            return;
        }
    }
    // No tile of that picture: none is current, and it stays so when the list takes the keyboard
    // focus, where a view would otherwise make its first tile current unseen (not selected) and
    // an editor would save a picture the operator never picked.
    if (!ui->listWidget->currentIndex().isValid())
        ui->listWidget->setCurrentIndex(QModelIndex());
}

qint64 MapPicManage::GetCurPicId() const
{
    auto* pItem = dynamic_cast<PicListItem*>(ui->listWidget->currentItem());
    return pItem != nullptr ? pItem->GetPicId() : PicListItem::kAddTileId;
}

void MapPicManage::GetSelPicIds(QList<qint64>& lstIds) const
{
    lstIds.clear();
    for (QListWidgetItem* pSelected : ui->listWidget->selectedItems()) {
        auto* pItem = dynamic_cast<PicListItem*>(pSelected);
        if (pItem != nullptr && pItem->GetPicId() > 0)
            lstIds << pItem->GetPicId();
    }
}

void MapPicManage::SetMultiSelect()
{
    ui->listWidget->setSelectionMode(QAbstractItemView::MultiSelection);
}

void MapPicManage::RemovePic(qint64 nPicId)
{
    for (int nRow = ui->listWidget->count() - 1; nRow >= 0; --nRow) {
        auto* pItem = dynamic_cast<PicListItem*>(ui->listWidget->item(nRow));
        if (pItem == nullptr) {
            UI_LOG(4, QStringLiteral("pItem is null"));
            continue;
        }
        if (pItem->GetPicId() == nPicId) {
            delete ui->listWidget->takeItem(nRow);
            return;
        }
    }
}

void MapPicManage::onItemClicked(QListWidgetItem* pClicked)
{
    auto* pItem = dynamic_cast<PicListItem*>(pClicked);
    if (pItem == nullptr) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    if (pItem->GetPicId() != PicListItem::kAddTileId)
        return;
    const QStringList lstPath =
        QFileDialog::getOpenFileNames(this, tr("Choose Map"), QString(), QStringLiteral("map file(*.jpg *.png *.bmp)"));
    // The first file that fails ends the choice; the tiles of the files before it stay.
    for (const QString& strPath : lstPath) {
        if (!AddPicFile(strPath))
            return;
    }
}

bool MapPicManage::AddPicFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > kMaxPicBytes) {
        ShowPicMsg(0, tr("Oversize file. Please use image under 20 M."));
        return false;
    }
    file.close();

    CEmapPic pic;
    // Everything before the last dot of the file's own name (harbour.map.png is harbour.map).
    pic.m_strName = QFileInfo(strPath).completeBaseName();
    CCommonUtil::ConvertFolderPath(strPath, pic.m_strPath);
    const QImage image(pic.m_strPath);
    if (image.isNull()) {
        ShowPicMsg(1, tr("Failed to load the image (insufficient memory)."));
        return false;
    }
    const int nRet = Svc()->PicAddElement(pic);
    if (nRet != 0) {
        ShowPicMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return false;
    }

    const QImage small = PicTransferThread::MakeSmall(image);
    // A thumbnail that cannot be written costs the next list a decode of the whole picture.
    PicTransferThread::SaveSmall(small, CCommonUtil::GetLitPicTempDir() + pic.m_strFileName);
    auto* pItem = new PicListItem(pic.m_lId);
    SetPictureTile(pItem, QIcon(QPixmap::fromImage(small)), pic.m_strName);
    ui->listWidget->insertItem(ui->listWidget->count() - 1, pItem);
    ui->listWidget->setCurrentRow(ui->listWidget->count() - 2);
    return true;
}
