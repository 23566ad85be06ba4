/*
 * The dialog that adds a face monitoring task (taskId -1) or edits an existing one. The
 * constructor styles the form, bounds the time edits and fills the library list for the dialog's
 * library type. For an existing task it then fetches the task and fills the fields, clearing
 * m_bLoaded when the fetch fails. OK checks the entries, builds a CFaceTaskInfo from them with the
 * kept task id and status, and sends it as an add or a modify. The dialog closes only when the
 * service accepts.
 */
#include "face_configdlg.h"
#include "ui_face_configdlg.h"

#include "face_messages.h"
#include "svc_access.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"

#include <QDateTime>
#include <QListView>

#include <limits>
#include <list>

namespace {

const int kMaxNameChars = 20;
// SetTaskInfo parses the text of CCommonUtil::GetLocalTimeString with this format; text in any
// other format parses to an invalid QDateTime.
const char* const kTimeTextFormat = "yyyy-MM-dd hh:mm:ss";

// Task times are 32-bit seconds: a later date would wrap negative and the stored task would run
// backwards, so the edits stop at the last whole year those seconds reach.
QDateTime LatestTaskTime()
{
    const QDateTime dtEnd(QDate(2037, 12, 31), QTime(23, 59, 59));
    // 32-bit seconds end in January 2038, so the year-end date is the earlier of the two and is
    // the one returned.
    const QDateTime dtLimit = QDateTime::fromSecsSinceEpoch(std::numeric_limits<N_TIME_T>::max());
    return qMin(dtEnd, dtLimit);
}

N_TIME_T TaskTime(const QDateTime& dt)
{
    // The edits are bounded to epoch 0 and LatestTaskTime, so the 64-bit seconds fit the narrower
    // type.
    return static_cast<N_TIME_T>(dt.toSecsSinceEpoch());
}

} // namespace

// m_bLoaded starts true and only a failed fetch clears it. m_nStatus 1 is the status a new task is
// sent with.
FaceConfigDlg::FaceConfigDlg(int taskId, int libType, QWidget* parent)
    : DialogEx(parent), ui(new Ui::FaceConfigDlg), m_bAdd(taskId == -1), m_nTaskId(taskId), m_nStatus(1),
      m_nLibType(libType), m_bLoaded(true)
{
    ui->setupUi(this);
    // The style sheet addresses these names; the slots were connected by the form's names.
    ui->thresholdSlider->setObjectName(QStringLiteral("sliderPublic"));
    ui->framedown->setObjectName(QStringLiteral("PanelBackgroud2_1"));
    ui->label->setObjectName(QStringLiteral("SelectMonitorDevice"));
    ui->frameOkCancel->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    for (QPushButton* pMarker : {ui->pushButton, ui->pushButton_2, ui->pushButton_3})
        pMarker->setObjectName(QStringLiteral("Star"));
    ui->threhold_label->setObjectName(QStringLiteral("Percentage"));
    ui->label_4->setObjectName(QStringLiteral("BetweenTime"));
    ui->labelNote->setObjectName(QStringLiteral("TipText"));
    ui->label_2->setObjectName(QStringLiteral("TipText"));

    ui->oNameEdit->SetRule(1, kMaxNameChars, 1);

    // Starting the range at epoch 0 keeps negative seconds out of the edits.
    const QDateTime dtFirst = QDateTime::fromSecsSinceEpoch(0);
    const QDateTime dtLast = LatestTaskTime();
    for (QDateTimeEdit* pEdit : {ui->dateTimeEdit_start, ui->dateTimeEdit_end}) {
        pEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        pEdit->setCalendarPopup(true);
        pEdit->setDateTimeRange(dtFirst, dtLast);
    }
    // Today's whole day is the default window; SetTaskInfo replaces it for an existing task.
    const QDate today = QDate::currentDate();
    ui->dateTimeEdit_start->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->dateTimeEdit_end->setDateTime(QDateTime(today, QTime(23, 59, 59)));

    // Connected before any value is set, so the label follows every later change, including a
    // loaded threshold.
    connect(ui->thresholdSlider, &QSlider::valueChanged, this, &FaceConfigDlg::setThreholdValue);
    ui->thresholdSlider->setMaximum(100);
    ui->thresholdSlider->setMinimum(1);
    ui->thresholdSlider->setValue(90);
    // The value may already be 90 from an earlier range, and then no change is signalled.
    setThreholdValue(ui->thresholdSlider->value());

    // The combo is filled before SetTaskInfo so that findData can select the task's library. Index
    // -1 leaves nothing chosen, and OK refuses that.
    LoadLibList();
    ui->oLibCombo->setView(new QListView(ui->oLibCombo));
    ui->oLibCombo->setCurrentIndex(-1);

    // For any other library type the note keeps the form's text.
    if (m_nLibType == 1)
        ui->labelNote->setText(tr("Alarm reports when similarity is below the threshold"));
    else if (m_nLibType == 0)
        ui->labelNote->setText(tr("Alarm reports when similarity exceeds the threshold"));

    if (m_bAdd)
        return;
    CFaceTaskInfo task;
    const int nResult = Svc()->FaceGetTaskInfo(m_nTaskId, task);
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        // The fields keep their defaults, and m_bLoaded records the failure.
        m_bLoaded = false;
        return;
    }
    SetTaskInfo(task);
}

FaceConfigDlg::~FaceConfigDlg()
{
    delete ui;
}

void FaceConfigDlg::LoadLibList()
{
    std::list<CFaceLibInfo> lstLib;
    Svc()->FaceGetLib(m_nLibType, lstLib);
    ui->oLibCombo->clear();
    for (const CFaceLibInfo& lib : lstLib) {
        // Only libraries of the dialog's own type are listed, whatever else the service returns.
        if (lib.m_nLibType == m_nLibType)
            ui->oLibCombo->addItem(QString::fromStdString(lib.m_strName),
                                   QVariant(static_cast<qlonglong>(lib.m_lLibId)));
    }
}

void FaceConfigDlg::SetTaskInfo(const CFaceTaskInfo& task)
{
    ui->oNameEdit->setText(QString::fromStdString(task.m_strName));
    // findData gives -1 when the task's library is not listed, which leaves the combo empty.
    ui->oLibCombo->setCurrentIndex(ui->oLibCombo->findData(QVariant(static_cast<qlonglong>(task.m_lLibId))));
    const QString strFormat = QLatin1String(kTimeTextFormat);
    ui->dateTimeEdit_start->setDateTime(QDateTime::fromString(
        QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(task.m_tBegin))), strFormat));
    ui->dateTimeEdit_end->setDateTime(QDateTime::fromString(
        QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(task.m_tEnd))), strFormat));
    ui->thresholdSlider->setValue(task.m_nThreshold);
    ui->discript_textEdit->setText(QString::fromStdString(task.m_strRemark));
    QList<qint64> lstChn;
    for (long long lChn : task.m_listChnId)
        lstChn << lChn;
    ui->olistPanel->SetCheckedItems(lstChn, 8, true);
    // The loaded status is kept and sent back unchanged with a modify.
    m_nStatus = task.m_nStatus;
}

void FaceConfigDlg::setThreholdValue(int lValue)
{
    ui->threhold_label->setText(QStringLiteral("%1%").arg(lValue));
}

void FaceConfigDlg::on_btnOk_clicked()
{
    // Blanks make a name: only a field without any character is refused.
    if (ui->oNameEdit->text().isEmpty()) {
        facemsg::ShowFailure(tr("Please enter a task name."));
        return;
    }
    if (ui->oLibCombo->currentIndex() < 0) {
        facemsg::ShowFailure(tr("Please select a library."));
        return;
    }
    // Equal times are refused as well.
    if (ui->dateTimeEdit_start->dateTime() >= ui->dateTimeEdit_end->dateTime()) {
        facemsg::ShowFailure(tr("The start time should be earlier than the end time."));
        return;
    }
    QList<CHN_ID> lstChn;
    // When the panel returns false, OK ends here and the dialog stays open.
    if (!ui->olistPanel->GetCheckedChannels(lstChn, true))
        return;

    CFaceTaskInfo task;
    task.m_lTaskId = m_nTaskId;
    task.m_nStatus = m_nStatus;
    task.m_lLibId = static_cast<long long>(ui->oLibCombo->currentData().toInt());
    task.m_nLibType = m_nLibType;
    task.m_strName = ui->oNameEdit->text().toStdString();
    task.m_strRemark = ui->discript_textEdit->toPlainText().toStdString();
    task.m_nThreshold = ui->thresholdSlider->value();
    for (CHN_ID lChn : lstChn)
        task.m_listChnId.push_back(lChn);
    task.m_tBegin = TaskTime(ui->dateTimeEdit_start->dateTime());
    task.m_tEnd = TaskTime(ui->dateTimeEdit_end->dateTime());

    // On a failure the error is shown and the entries stay, so the user can retry.
    const int nResult = m_bAdd ? Svc()->FaceAddTaskInfo(task) : Svc()->FaceModifyTaskInfo(task);
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        return;
    }
    accept();
}

void FaceConfigDlg::on_btnCancel_clicked()
{
    reject();
}
