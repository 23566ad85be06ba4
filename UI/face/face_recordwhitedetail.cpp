/*
 * Fills the whitelist detail panel from one record: the picture facerecord::SceneWithBox makes
 * from it, the alarm source name and the local time. Each call replaces all three.
 */
#include "face_recordwhitedetail.h"
#include "ui_face_recordwhitedetail.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "face_recordpictures.h"

FaceRecordWhiteDetail::FaceRecordWhiteDetail(QWidget* parent) : QWidget(parent), ui(new Ui::FaceRecordWhiteDetail)
{
    ui->setupUi(this);
}

FaceRecordWhiteDetail::~FaceRecordWhiteDetail()
{
    delete ui;
}

void FaceRecordWhiteDetail::SetAlarmInfo(const CFaceAlarmLogInfo& record)
{
    ui->labelPic->setPixmap(facerecord::SceneWithBox(record));
    ui->oAlarmSrc->setText(QString::fromStdString(record.m_strSrcName));
    ui->oTime->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime))));
}
