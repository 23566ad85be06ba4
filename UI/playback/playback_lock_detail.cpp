/*
 * Edits or shows one record lock in a modal dialog. SetLockInfo fills the date pickers, the
 * channel name and the remarks from the lock. For a lock that already has an identifier it makes
 * every field read-only and leaves only a Close button. OK copies the pickers and remarks back
 * into the held lock and accepts only when the span passes the checks, so a caller reads
 * GetLockInfo after exec reports acceptance.
 */
#include "playback_lock_detail.h"

#include "pop_info.h"
#include "ui_playback_lock_detail.h"

#include "ServiceManager.h"

#include <QDateTime>

namespace {

void Notice(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, "", -1, ""));
}

} // namespace

PlaybackLockDetail::PlaybackLockDetail(QWidget* parent) : DialogEx(parent), ui(new Ui::PlaybackLockDetail)
{
    ui->setupUi(this);
    SetTitle(windowTitle());
    ui->lineEditChannel->setReadOnly(true);
    ui->oTextDescribe->SetLengthRange(20, 0);
    // Renaming after setupUi keeps the by-name slot connections that setupUi already made; the new
    // names only pick style sheet rules.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
}

PlaybackLockDetail::~PlaybackLockDetail()
{
    delete ui;
}

void PlaybackLockDetail::SetLockInfo(const CPlaybackLockInfo& oLock)
{
    m_oLock = oLock;
    ui->oBeginDateTime->setDateTime(QDateTime::fromSecsSinceEpoch(m_oLock.lBeginTime));
    ui->oEndDateTime->setDateTime(QDateTime::fromSecsSinceEpoch(m_oLock.lEndTime));
    CChannelBean chn;
    // A non-zero return means the channel could not be read, and the field is emptied rather than
    // left showing an earlier channel.
    if (CServiceManager::GetInstance()->GetChnInfo(m_oLock.lChnId, chn) == 0)
        ui->lineEditChannel->setText(QString::fromUtf8(chn.m_strChnName.c_str()));
    else
        ui->lineEditChannel->clear();
    ui->oTextDescribe->setPlainText(QString::fromUtf8(m_oLock.strRemarks.c_str()));
    if (!m_oLock.strLockId.empty()) {
        ui->oBeginDateTime->setReadOnly(true);
        ui->oEndDateTime->setReadOnly(true);
        ui->oTextDescribe->setReadOnly(true);
        ui->btnOK->hide();
        ui->btnCancel->setText(tr("Close"));
    }
}

void PlaybackLockDetail::on_btnOK_clicked()
{
    // The lock is updated before validation, so a refused OK still leaves the edited values in
    // GetLockInfo.
    m_oLock.lBeginTime = static_cast<N_TIME_T>(ui->oBeginDateTime->dateTime().toSecsSinceEpoch());
    m_oLock.lEndTime = static_cast<N_TIME_T>(ui->oEndDateTime->dateTime().toSecsSinceEpoch());
    m_oLock.strRemarks = ui->oTextDescribe->toPlainText().toUtf8().toStdString();
    const qint64 lSpan = qint64(m_oLock.lEndTime) - qint64(m_oLock.lBeginTime);
    // Order matters: begin 1000 and end 1005 give a span of 5, which passes the first two tests
    // and is refused as shorter than 10; exactly 10 or exactly 86400 is accepted.
    if (lSpan <= 0) {
        Notice(tr("The start time should be earlier than the end time."));
        return;
    }
    if (lSpan > kMaxSpan) {
        Notice(tr("A maximum of 24 hours is allowed."));
        return;
    }
    if (lSpan < kMinSpan) {
        Notice(tr("The minimum recording length is 10 seconds."));
        return;
    }
    accept();
}

void PlaybackLockDetail::on_btnCancel_clicked()
{
    reject();
}
