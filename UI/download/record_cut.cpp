/*
 * Runs the Clip dialog. It shows the channel's name and the given span, lets the user adjust both
 * ends and pick a speed, and on OK starts one download task of that span through DownloadStarter.
 * The speed radios are set from record 3 at construction. The speed is written back only after the
 * library accepts the task; a refused task shows its reason and keeps the dialog open.
 */
#include "record_cut.h"
#include "ui_record_cut.h"

#include "CommonUtil.h"
#include "download_starter.h"
#include "pop_info.h"
#include "record_download.h"

#include <QDateTime>

RecordCut::RecordCut(CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd, int nSource, int nRecordType, QWidget* parent)
    : DialogEx(parent), ui(new Ui::RecordCut), m_lChnId(lChnId), m_nSource(nSource), m_nRecordType(nRecordType)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    QString strName;
    RecordDownload::GetChannelName(lChnId, strName);
    ui->editChannel->setText(strName);

    const QString strFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // The times pass through the common utility's local-time string and are parsed back, so that
    // string must match yyyy-MM-dd hh:mm:ss for the edits to get the times.
    ui->dateTimeBegin->setDateTime(
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(tBegin)), strFormat));
    ui->dateTimeEnd->setDateTime(
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(tEnd)), strFormat));

    ui->dateTimeBegin->setObjectName(QStringLiteral("PopupDateTimeEdit"));
    ui->dateTimeEnd->setObjectName(QStringLiteral("PopupDateTimeEdit"));
    connect(ui->btnOk, &QPushButton::clicked, this, &RecordCut::onBtnOkClicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &RecordCut::onBtnCancelClicked);

    LoadSpeed();
}

RecordCut::~RecordCut()
{
    delete ui;
}

void RecordCut::LoadSpeed()
{
    // A failed read leaves 0, which ShowSpeed shows as Normal.
    int nSpeed = 0;
    DownloadStarter::LoadSpeed(nSpeed);
    DownloadStarter::ShowSpeed(nSpeed, ui->radioNormal, ui->radioHigh, ui->radioTop);
}

void RecordCut::SaveSpeed(int nSpeed)
{
    // Read afresh rather than trust a copy from construction, which may hold defaults.
    DownloadStarter::SaveSpeed(nSpeed);
}

void RecordCut::onBtnOkClicked()
{
    const int nSpeed = DownloadStarter::CheckedSpeed(ui->radioNormal, ui->radioTop);
    const auto tBegin = static_cast<N_TIME_T>(ui->dateTimeBegin->dateTime().toSecsSinceEpoch());
    const auto tEnd = static_cast<N_TIME_T>(ui->dateTimeEnd->dateTime().toSecsSinceEpoch());
    // Equal times are refused as well: 10:00:00 to 10:00:00 shows the message, so a clip is at
    // least one second long.
    if (tBegin >= tEnd) {
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(1, tr("The start time should be earlier than the end time."), "", -1, ""));
        return;
    }
    DownloadStarter starter(nSpeed);
    if (!starter.Start(m_lChnId, m_nSource, m_nRecordType, tBegin, tEnd)) {
        // A refused clip is not a download: say why and leave the dialog open.
        starter.ShowFirstRefusal();
        return;
    }
    SaveSpeed(nSpeed);
    accept();
}

void RecordCut::onBtnCancelClicked()
{
    reject();
}
