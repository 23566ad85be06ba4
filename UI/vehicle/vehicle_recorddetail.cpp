#include "vehicle_recorddetail.h"

#include "facepic_fullscreen.h"
#include "svc_access.h"
#include "vehicle_picture.h"
#include "vehicle_recordquery.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The value labels of the panels' forms, their captions, and what they show.
struct ValueRow
{
    const char* pszCaption;
    const char* pszValue;
    VehicleRecordQuery::Column eColumn;
};

const ValueRow kRows[] = {
    {"labelTime", "oTime", VehicleRecordQuery::SnapTime},
    {"labelChnName", "oName", VehicleRecordQuery::CameraName},
    {"labelConReason", "oReason", VehicleRecordQuery::Cause},
    {"labelPlateNum", "oNum", VehicleRecordQuery::PlateNo},
    {"labelPlateCor", "oPlateCor", VehicleRecordQuery::PlateColor},
    {"labelPlateType", "oPlateType", VehicleRecordQuery::PlateType},
    {"labelVehicleType", "oVheicleType", VehicleRecordQuery::VehicleType},
    {"labelVehicleCor", "oVehicleCor", VehicleRecordQuery::VehicleColor},
    {"labelSpeed", "oSpeed", VehicleRecordQuery::Speed},
};

const int kSnapWidth = 260;

// The form's own style sheets polish its widgets while it is built, before they get the names
// that the application's style sheet knows them by: polished again, they take those rules.
void Rename(QWidget* pWidget, const QString& strName)
{
    pWidget->setObjectName(strName);
    pWidget->style()->unpolish(pWidget);
    pWidget->style()->polish(pWidget);
}

} // namespace

const QColor VehicleRecordDetail::kFrameColor(210, 210, 210);
const QString VehicleRecordDetail::kFailPicture(QStringLiteral(":/pic/status/load_pic_fail_2.png"));

VehicleRecordDetail::VehicleRecordDetail(QWidget* parent)
    : QWidget(parent), m_pFullScreen(nullptr), m_pSnapLabel(nullptr), m_pSnapBtn(nullptr)
{
}

VehicleRecordDetail::~VehicleRecordDetail()
{
    delete m_pFullScreen;
}

void VehicleRecordDetail::BindForm(QLabel* pSnapLabel, QPushButton* pSnapBtn)
{
    m_pSnapLabel = pSnapLabel;
    m_pSnapBtn = pSnapBtn;
    for (const ValueRow& row : kRows) {
        auto* pValue = findChild<QLabel*>(QLatin1String(row.pszValue));
        auto* pCaption = findChild<QLabel*>(QLatin1String(row.pszCaption));
        if (!pValue || !pCaption)
            continue;
        m_mapValue.insert(QLatin1String(row.pszValue), pValue);
        // A long value (a camera name, a time or a vehicle type in a wider font) takes another line
        // rather than widening the panel past its frame, where the scroll area would cut it.
        pValue->setWordWrap(true);
        Rename(pValue, QStringLiteral("OptionValueLabel"));
        Rename(pCaption, QStringLiteral("OptionLabel"));
    }
    Rename(findChild<QLabel*>(QStringLiteral("lableTitle")), QStringLiteral("OptionLabel"));
    Rename(findChild<QWidget*>(QStringLiteral("frameTitle")), QStringLiteral("PanelBackground8_1"));
    // Renamed after the form connected its slot by the Designer name, which stays connected.
    Rename(m_pSnapBtn, QStringLiteral("btnOk"));
    m_pSnapLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pFullScreen = new FacePicFullScreen(this);
}

void VehicleRecordDetail::StyleAs(QWidget* pWidget, const QString& strName)
{
    Rename(pWidget, strName);
}

QPixmap VehicleRecordDetail::Decode(const QByteArray& baData, bool& bDecoded)
{
    QPixmap pix;
    bDecoded = !baData.isEmpty() && pix.loadFromData(baData);
    if (!bDecoded)
        pix.load(kFailPicture);
    return pix;
}

void VehicleRecordDetail::ShowSnapshot(CVehicleRecordLogInfo& record)
{
    if (Svc()->VehicleGetRecordPicSingle(record) != 0)
        UI_LOG(2, QStringLiteral("Get bigpic failed"));
    bool bDecoded = false;
    m_orgPixmap = Decode(record.snapPic, bDecoded);
    m_pSnapBtn->setVisible(bDecoded);
    m_pSnapLabel->setPixmap(
        VehiclePicture::Prepare(bDecoded ? record.snapPic : QByteArray(), kFailPicture, kSnapWidth, kFrameColor));
}

void VehicleRecordDetail::ShowValues(const CVehicleRecordLogInfo& record)
{
    for (const ValueRow& row : kRows) {
        if (QLabel* pValue = m_mapValue.value(QLatin1String(row.pszValue)))
            pValue->setText(VehicleRecordQuery::ColumnText(row.eColumn, record));
    }
}

void VehicleRecordDetail::ClearInfo()
{
    m_pSnapLabel->clear();
    for (QLabel* pValue : m_mapValue)
        pValue->clear();
}

void VehicleRecordDetail::ShowFullScreen(const QPixmap& pixmap)
{
    m_pFullScreen->SetPixmap(pixmap);
    m_pFullScreen->showFullScreen();
}
