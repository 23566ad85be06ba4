/*
 * Fills the blacklist detail panel from one alarm record. The fixed fields are copied straight
 * from the record. The five custom attribute rows are matched against the service's current
 * property definitions, so their captions and visibility follow those definitions.
 */
#include "face_recordblackdetail.h"
#include "ui_face_recordblackdetail.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "face_libform.h"
#include "face_recordpictures.h"
#include "svc_access.h"

#include <list>

FaceRecordBlackDetail::FaceRecordBlackDetail(QWidget* parent) : QWidget(parent), ui(new Ui::FaceRecordBlackDetail)
{
    ui->setupUi(this);
}

FaceRecordBlackDetail::~FaceRecordBlackDetail()
{
    delete ui;
}

void FaceRecordBlackDetail::SetAlarmInfo(const CFaceAlarmLogInfo& record)
{
    ui->labelPic->setPixmap(facerecord::SceneWithBox(record));
    ui->oName->setText(QString::fromStdString(record.m_strName));
    ui->oGender->setText(FaceLibForm::GetGenderText(record.m_nGender != 0));
    ui->oBirth->setText(QString::fromStdString(record.m_strBirth));
    ui->oId->setText(QString::fromStdString(record.m_strIdNo));
    // Country, province and city are joined with single spaces, so empty parts leave extra spaces.
    ui->oOrigo->setText(QStringLiteral("%1 %2 %3")
                            .arg(QString::fromStdString(record.m_strCountry),
                                 QString::fromStdString(record.m_strProvince),
                                 QString::fromStdString(record.m_strCity)));
    ui->oAlarmSrc->setText(QString::fromStdString(record.m_strSrcName));
    ui->oTime->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime))));
    ui->oSimilar->setText(QStringLiteral("%1%").arg(record.m_nSimilarity));

    QLabel* const aCaption[] = {ui->labelProperty1, ui->labelProperty2, ui->labelProperty3, ui->labelProperty4,
                                ui->labelProperty5};
    QLabel* const aValue[] = {ui->oProperty1, ui->oProperty2, ui->oProperty3, ui->oProperty4, ui->oProperty5};
    std::list<CCustomProperty> lstProp;
    // Fetched on every call, so a property renamed or disabled since the last record takes effect
    // at once.
    Svc()->GetAllCustomProperty(lstProp);
    for (const CCustomProperty& prop : lstProp) {
        // Ids 1 to 5 map to rows 0 to 4. Any other id is logged and skipped, so it never indexes
        // past the five-label arrays.
        if (prop.m_lId < 1 || prop.m_lId > 5) {
            UI_LOG(3, QStringLiteral("Invalid face custom attribute [%1]").arg(prop.m_lId));
            continue;
        }
        const int nRow = static_cast<int>(prop.m_lId) - 1;
        const auto value = record.m_mapCustom.find(prop.m_lId);
        // A row shows only when its property is enabled and the record has a value for its id;
        // otherwise both labels are emptied and hidden. Rows whose id the service does not list
        // keep whatever the previous record left.
        const bool bShow = prop.m_bEnable != 0 && value != record.m_mapCustom.end();
        aCaption[nRow]->setText(bShow ? QString::fromStdString(prop.m_strName) : QString());
        aValue[nRow]->setText(bShow ? QString::fromStdString(value->second) : QString());
        aCaption[nRow]->setVisible(bShow);
        aValue[nRow]->setVisible(bShow);
    }
}
