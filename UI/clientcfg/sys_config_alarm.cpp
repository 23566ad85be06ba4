/*
 * Edits the client's alarm sound record. LoadConfig fills a check box, two exclusive button
 * groups, two span fields and the sound file fields, and keeps the record. SaveConfig builds a new
 * record from that record and the widgets, and writes it only when it changed. Browsing copies the
 * chosen wav into a target folder: the folder of the field's current file, or else the sound
 * folder under the default data path. It reuses a same-named file with identical content,
 * otherwise picks a free name, and puts the copy's path in the field. Test buttons play a field's
 * file through QSound.
 */
#include "sys_config_alarm.h"
#include "ui_sys_config_alarm.h"

#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "CommonUtil.h"
#include "SvcTypes.h"

#include <QButtonGroup>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSound>

using namespace SysConfigKit;

namespace {

// The longest playback span accepted, one day in seconds.
const quint64 kMaxPlaySeconds = 86400;

// SHA-256 of the whole file; an unopenable file yields an empty digest, which callers treat as no
// match.
QByteArray FileDigest(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// A playback span as typed; 0 when the field holds no number.
int NumberOf(const QLineEdit* pEdit)
{
    return pEdit->text().toInt(nullptr, 10);
}

} // namespace

SysConfigAlarm::SysConfigAlarm(QWidget* parent)
    : QWidget(parent), ui(new Ui::SysConfigAlarm), m_pRepeatGroup(nullptr), m_pSoundTypeGroup(nullptr)
{
    ui->setupUi(this);
    // The general sound belongs to a mode this client does not offer; its widgets still carry
    // their fields through a save.
    ui->oVmsPart->hide();
    // Both span fields accept 0 to 86400 and show their limit through the given tip labels.
    ui->oAlarmUpT->SetNumRange(kMaxPlaySeconds, 0, ui->label_AlarmAftTimeTip);
    ui->oAlarmDnT->SetNumRange(kMaxPlaySeconds, 0, ui->label_AlarmBefTimeTip);

    const QList<QLineEdit*> lstFields{ui->audioMotionDecFileName, ui->audioMaskDecFileName,
                                      ui->audioAlarmInputFileName, ui->audioDeviceOffFileName,
                                      ui->audioOtherAlarmFileName};
    for (QLineEdit* pField : lstFields) {
        // The per-alarm file fields cannot be typed into; only browsing fills them.
        pField->setEnabled(false);
        pField->setObjectName(QStringLiteral("editPublic"));
    }
    for (QPushButton* pButton : {ui->btnDefault, ui->btnGetWav, ui->btnGetMotionDecWav, ui->btnGetMaskDecWav,
                                 ui->btnGetAlarmInputWav, ui->btnGetDeviceOffWav, ui->btnGetOtherAlarmWav})
        pButton->setObjectName(QStringLiteral("btnPublic"));
    for (QPushButton* pButton : {ui->MotionDecbtnTest, ui->MaskDecbtnTest, ui->AlarmInputbtnTest,
                                 ui->DeviceOffbtnTest, ui->OtherAlarmbtnTest})
        pButton->setObjectName(QStringLiteral("btnTest"));
    ui->EnableSound->setText(tr("Enable Alarm Sound"));

    m_pRepeatGroup = new QButtonGroup(this);
    // Each button's id is the stored value, so the repeat id equals the repeat count.
    m_pRepeatGroup->addButton(ui->rbtnTimes_1, 1);
    m_pRepeatGroup->addButton(ui->rbtnTimes_3, 3);
    m_pRepeatGroup->addButton(ui->rbtntTimes_5, 5);
    m_pRepeatGroup->addButton(ui->rbtnTimes_10, 10);
    m_pRepeatGroup->setExclusive(true);
    m_pSoundTypeGroup = new QButtonGroup(this);
    // Text to speech is stored as 1 and a local sound as 0.
    m_pSoundTypeGroup->addButton(ui->rbtnTTS, 1);
    m_pSoundTypeGroup->addButton(ui->rbtnLocalSound, 0);
    m_pSoundTypeGroup->setExclusive(true);

    LoadConfig();
}

SysConfigAlarm::~SysConfigAlarm()
{
    delete ui;
}

namespace {

// Checks the button of nId, or none when the group has no such button. An exclusive group
// refuses to uncheck its last button, so it is lifted for the moment.
void CheckById(QButtonGroup* pGroup, int nId)
{
    pGroup->setExclusive(false);
    for (QAbstractButton* pButton : pGroup->buttons())
        pButton->setChecked(pGroup->id(pButton) == nId);
    pGroup->setExclusive(true);
}

} // namespace

void SysConfigAlarm::LoadConfig()
{
    CAlarmParam param;
    Svc()->GetSysConfig(SYS_CFG_ALARM, static_cast<void*>(&param));
    // Only a stored 1 checks the box.
    ui->EnableSound->setChecked(param.m_bAlarmSound == 1);
    // A kind or count the page does not offer checks nothing, so a save keeps it.
    CheckById(m_pSoundTypeGroup, param.m_nSoundType);
    CheckById(m_pRepeatGroup, param.m_nRepeatTimes);
    ui->audioFileName->setText(QString::fromStdString(param.m_strSoundFile));
    // oAlarmDnT shows m_nPlayAfter and oAlarmUpT shows m_nPlayBefore; SaveConfig reads them back
    // in the same pairing.
    ui->oAlarmDnT->setText(QString::number(param.m_nPlayAfter));
    ui->oAlarmUpT->setText(QString::number(param.m_nPlayBefore));
    ui->audioMotionDecFileName->setText(QString::fromStdString(param.m_strMotionWav));
    ui->audioMaskDecFileName->setText(QString::fromStdString(param.m_strTamperWav));
    ui->audioAlarmInputFileName->setText(QString::fromStdString(param.m_strAlarmInputWav));
    ui->audioDeviceOffFileName->setText(QString::fromStdString(param.m_strDevOfflineWav));
    ui->audioOtherAlarmFileName->setText(QString::fromStdString(param.m_strOtherAlarmWav));
    // This copy is the baseline for SaveConfig and supplies every field that has no widget.
    m_stParam = param;
}

int SysConfigAlarm::SaveConfig()
{
    // Fields without a widget travel through as read.
    CAlarmParam param = m_stParam;
    param.m_bAlarmSound = ui->EnableSound->isChecked() ? 1 : 0;
    // checkedId is -1 when no button is checked, which keeps a stored value the page does not
    // offer.
    if (m_pSoundTypeGroup->checkedId() != -1)
        param.m_nSoundType = m_pSoundTypeGroup->checkedId();
    if (m_pRepeatGroup->checkedId() != -1)
        param.m_nRepeatTimes = m_pRepeatGroup->checkedId();
    param.m_strSoundFile = ui->audioFileName->text().toStdString();
    // A field that holds no number is saved as 0; "12s", for example, is saved as 0.
    param.m_nPlayAfter = NumberOf(ui->oAlarmDnT);
    param.m_nPlayBefore = NumberOf(ui->oAlarmUpT);
    param.m_strMotionWav = ui->audioMotionDecFileName->text().toStdString();
    param.m_strTamperWav = ui->audioMaskDecFileName->text().toStdString();
    param.m_strAlarmInputWav = ui->audioAlarmInputFileName->text().toStdString();
    param.m_strDevOfflineWav = ui->audioDeviceOffFileName->text().toStdString();
    param.m_strOtherAlarmWav = ui->audioOtherAlarmFileName->text().toStdString();
    // An unchanged record returns 0 without a write; the baseline moves only when the service
    // accepts the new one.
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_ALARM, static_cast<void*>(&param));
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigAlarm::on_btnDefault_clicked()
{
    if (!AskAndReset(SYS_CFG_ALARM, ClientTexts))
        return;
    // After a confirmed reset, the page reloads so the widgets show the reset record.
    LoadConfig();
    ShowSaveSuccess(ClientTexts);
}

QString SysConfigAlarm::TargetFolder(const QLineEdit* pField) const
{
    // The field may hold native separators, so they are converted before QFileInfo parses the
    // path.
    const QString strCurrent = QDir::fromNativeSeparators(pField->text());
    if (!strCurrent.isEmpty()) {
        const QFileInfo info(strCurrent);
        // A field holding a file path leads to that file's folder: "C:\snd\a.wav" gives "C:/snd".
        // A relative path resolves against the working directory.
        if (!info.fileName().isEmpty())
            return info.absolutePath();
    }
    // Empty text, or text ending in a separator, falls back to the sound folder under the default
    // data path.
    return QDir(CCommonUtil::GetDefaultDataPath()).filePath(QStringLiteral("sound"));
}

QString SysConfigAlarm::SelectWavFile(const QString& strFolder)
{
    const QString strChosen =
        QFileDialog::getOpenFileName(this, tr("Select Audio File"), strFolder, tr("Audio Files(*.wav)"));
    // A cancelled dialog returns empty, and callers then leave the field as it was.
    if (strChosen.isEmpty())
        return QString();
    const QFileInfo chosen(strChosen);
    // The target folder is created if it is missing; if that fails, the result is empty.
    if (!QDir().mkpath(strFolder))
        return QString();
    QString strTarget = strFolder + QLatin1Char('/') + chosen.fileName();
    // A file picked from inside the target folder is used in place, with no copy.
    if (QFileInfo(strTarget) == chosen)
        return strTarget;
    if (QFileInfo::exists(strTarget)) {
        // A same-named file is the operator's pick only when it holds the same sound; another
        // one keeps its place and the pick goes beside it under the next free name.
        const QByteArray digest = FileDigest(strChosen);
        if (!digest.isEmpty() && digest == FileDigest(strTarget))
            return strTarget;
        // The suffix keeps its dot, so "alarm.wav" gives the stem ".../alarm" and ".wav";
        // GenSameFileName gets both, and ".wav" is appended to its result.
        const QString strSuffix = chosen.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosen.suffix();
        const QString strStem = strFolder + QLatin1Char('/') + chosen.completeBaseName();
        strTarget = QString::fromStdString(CCommonUtil::GenSameFileName(strStem.toStdString(), strSuffix.toStdString()))
                    + strSuffix;
    }
    // A failed copy returns empty, so the field keeps its old path.
    if (!QFile::copy(strChosen, strTarget))
        return QString();
    return strTarget;
}

void SysConfigAlarm::BrowseFor(QLineEdit* pField)
{
    const QString strTarget = SelectWavFile(TargetFolder(pField));
    // The copy's path is shown with the platform's separators.
    if (!strTarget.isEmpty())
        pField->setText(QDir::toNativeSeparators(strTarget));
}

void SysConfigAlarm::on_btnGetWav_clicked()
{
    const QString strTarget = SelectWavFile(TargetFolder(ui->audioFileName));
    if (strTarget.isEmpty())
        return;
    QString strShown;
    // The main sound field shows the path as formatted by ConvertFolderPath, not through
    // toNativeSeparators.
    CCommonUtil::ConvertFolderPath(strTarget, strShown);
    ui->audioFileName->setText(strShown);
}

void SysConfigAlarm::on_btnTest_clicked()
{
    // The field's text is played as a file path.
    QSound::play(ui->audioFileName->text());
}

void SysConfigAlarm::on_btnGetMotionDecWav_clicked()
{
    BrowseFor(ui->audioMotionDecFileName);
}

void SysConfigAlarm::on_MotionDecbtnTest_clicked()
{
    QSound::play(ui->audioMotionDecFileName->text());
}

void SysConfigAlarm::on_btnGetMaskDecWav_clicked()
{
    BrowseFor(ui->audioMaskDecFileName);
}

void SysConfigAlarm::on_MaskDecbtnTest_clicked()
{
    QSound::play(ui->audioMaskDecFileName->text());
}

void SysConfigAlarm::on_btnGetAlarmInputWav_clicked()
{
    BrowseFor(ui->audioAlarmInputFileName);
}

void SysConfigAlarm::on_AlarmInputbtnTest_clicked()
{
    QSound::play(ui->audioAlarmInputFileName->text());
}

void SysConfigAlarm::on_btnGetDeviceOffWav_clicked()
{
    BrowseFor(ui->audioDeviceOffFileName);
}

void SysConfigAlarm::on_DeviceOffbtnTest_clicked()
{
    QSound::play(ui->audioDeviceOffFileName->text());
}

void SysConfigAlarm::on_btnGetOtherAlarmWav_clicked()
{
    BrowseFor(ui->audioOtherAlarmFileName);
}

void SysConfigAlarm::on_OtherAlarmbtnTest_clicked()
{
    QSound::play(ui->audioOtherAlarmFileName->text());
}
