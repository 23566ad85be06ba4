/*
 * Shows the saved snapshots of one alarm three at a time. openPictureSlot clears the panels, asks
 * the library for the snapshots, saves each one into a folder the process shares, and gives the
 * panels the list with an index each. m_nLastShown, the index of the last picture on screen,
 * drives paging. The folder is named by the first instance and removed by the last.
 */
#include "alarm_record_link_picture.h"

#include "alarm_record_link_picture_panel.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_alarm_record_link_picture.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SvcErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QThread>

namespace {

const QString kFrameNormal = QStringLiteral("#PictureFrame{border:1px solid #666666;}");
const QString kFrameSelected = QStringLiteral("#PictureFrame{border:2px solid #ff9933;}");

// One folder per process for all views, so that two views never remove each other's files and
// two processes never share one; it goes with the last view.
QString g_strFolder;
// Counts the live instances: the folder name is set when the count goes from 0 to 1 and cleared
// when it returns to 0.
int g_nViews = 0;

void ShowMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

} // namespace

AlarmRecordLinkPicture::AlarmRecordLinkPicture(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmRecordLinkPicture), m_nLastShown(0), m_pPanel{}
{
    ui->setupUi(this);
    ui->frmToolbar->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnPrev->setObjectName(QStringLiteral("PrevPage"));
    ui->btnNext->setObjectName(QStringLiteral("NextPage"));
    for (int i = 0; i < kPanelCount; ++i) {
        m_pPanel[i] = new AlarmRecordLinkPicturePanel(nullptr);
        // The panel reports this index when pressed, and SetSelWin picks the frame by it.
        m_pPanel[i]->SetWindowIndex(i);
        m_pPanel[i]->setStyleSheet(kFrameNormal);
        ui->lytPic->addWidget(m_pPanel[i], 1);
        m_pPanel[i]->show();
        connect(m_pPanel[i], &AlarmRecordLinkPicturePanel::mousePressSignal, this, &AlarmRecordLinkPicture::SetSelWin);
    }
    connect(ui->btnPrev, &QPushButton::clicked, this, &AlarmRecordLinkPicture::PrevPageBtnClickedSlot);
    connect(ui->btnNext, &QPushButton::clicked, this, &AlarmRecordLinkPicture::NextPageBtnClickedSlot);
    if (g_nViews++ == 0) {
        g_strFolder = CCommonUtil::GetDefaultDataPath() +
                      QStringLiteral("cache/alarm_pictures_%1").arg(QCoreApplication::applicationPid());
    }
    m_strTempPath = g_strFolder;
    QDir().mkpath(m_strTempPath);
}

AlarmRecordLinkPicture::~AlarmRecordLinkPicture()
{
    delete ui;
    if (--g_nViews == 0) {
        QDir(g_strFolder).removeRecursively();
        g_strFolder.clear();
    }
}

QString AlarmRecordLinkPicture::SnapshotFolder()
{
    return g_strFolder;
}

void AlarmRecordLinkPicture::SetFrame(int nPanel, bool bSelected)
{
    m_pPanel[nPanel]->setStyleSheet(bSelected ? kFrameSelected : kFrameNormal);
}

void AlarmRecordLinkPicture::ResetCtrl()
{
    ui->lblPic->setText(tr("Total 0 image(s)"));
    ui->lblPage->setText(tr("Page 1"));
    m_lstPicture.clear();
    m_nLastShown = 0;
    for (int i = 0; i < kPanelCount; ++i) {
        SetFrame(i, false);
        m_pPanel[i]->ClearPictures();
    }
}

void AlarmRecordLinkPicture::openPictureSlot(qint64 lSrcId, N_TIME_T tAlarmTime, ALARM_TYPE_E eType)
{
    ResetCtrl();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CAlarmSnapshotPic> lstPic;
    const int nResult = pSvc->AlarmFindAlarmSnapShotURL(lSrcId, tAlarmTime, eType, lstPic);
    // These two codes mean the alarm has no picture, and the result reports false; any other error
    // shows its text and emits no result.
    if (nResult == SVC_ERR_NO_ALARM_PICTURE || nResult == SVC_ERR_NO_MATCH_FOUND) {
        emit openPictureResultSignal(lSrcId, tAlarmTime, eType, false);
        ShowMsg(1, tr("No image."));
        return;
    }
    if (nResult != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    QList<QString> lstSaved;
    int k = 0;
    for (const CAlarmSnapshotPic& pic : lstPic) {
        // A name is the source, time and type plus a counter that rises for every snapshot, saved
        // or not, so names stay distinct; the path kept adds .jpg to the name given to the save
        // call.
        const QString strName =
            m_strTempPath + QStringLiteral("/%1_%2_%3_%4").arg(lSrcId).arg(tAlarmTime).arg(eType).arg(k);
        ++k;
        if (pSvc->AlarmSaveSnapshotFile(pic, strName.toLocal8Bit().constData()) == 0)
            lstSaved.append(strName + QStringLiteral(".jpg"));
    }
    if (!lstSaved.isEmpty()) {
        m_lstPicture = lstSaved;
        const int nShown = qMin(lstSaved.size(), kPanelCount);
        // With 5 saved pictures, panels 0 to 2 show pictures 0, 1 and 2 and the last index is 2;
        // with 2 pictures the third panel stays cleared.
        m_nLastShown = nShown - 1;
        ui->lblPic->setText(tr("Total %1 image(s)").arg(lstSaved.size()));
        ui->lblPage->setText(tr("Page 1"));
        for (int i = 0; i < nShown; ++i)
            m_pPanel[i]->SetPictures(m_lstPicture, i);
    }
    emit openPictureResultSignal(lSrcId, tAlarmTime, eType, true);
}

void AlarmRecordLinkPicture::ShowPageNumber()
{
    // The page of the last shown picture, rounded up: index 4 gives (5 + 2) / 3 = 2.
    ui->lblPage->setText(tr("Page %1").arg((m_nLastShown + 1 + kPanelCount - 1) / kPanelCount));
}

void AlarmRecordLinkPicture::PrevPageBtnClickedSlot()
{
    if (m_lstPicture.isEmpty() || m_nLastShown < kPanelCount)
        return;
    // Steps back over the current page, which may be partial: with last index 4 the page holds
    // pictures 3 and 4, the step is 5 % 3 = 2, and the new last index is 2.
    int nStep = (m_nLastShown + 1) % kPanelCount;
    if (nStep == 0)
        nStep = kPanelCount;
    m_nLastShown -= nStep;
    ShowPageNumber();
    // An earlier page is always full.
    for (int i = 0; i < kPanelCount; ++i)
        m_pPanel[i]->SetPictures(m_lstPicture, m_nLastShown - (kPanelCount - 1) + i);
}

void AlarmRecordLinkPicture::NextPageBtnClickedSlot()
{
    const int n = m_lstPicture.size();
    int r = n % kPanelCount;
    if (r == 0)
        r = kPanelCount;
    // No next page when all pictures fit on one, or when the last page is shown: with 5 pictures r
    // is 2 and the last page starts at index 3.
    if (n <= kPanelCount || m_nLastShown >= n - r)
        return;
    // From last index 2 of 5, panels 0 and 1 take pictures 3 and 4, panel 2 is cleared, and the
    // last index becomes 4.
    const int nShown = qMin(n - 1 - m_nLastShown, kPanelCount);
    for (int i = 0; i < kPanelCount; ++i) {
        if (i < nShown)
            m_pPanel[i]->SetPictures(m_lstPicture, m_nLastShown + 1 + i);
        else
            m_pPanel[i]->ClearPictures();
    }
    m_nLastShown += nShown;
    ShowPageNumber();
}

void AlarmRecordLinkPicture::SetSelWin(int iWinId)
{
    // An index outside the panels is logged and marks no frame.
    if (iWinId < 0 || iWinId >= kPanelCount) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 3, __FILE__, __LINE__,
                                QStringLiteral("Invalid win [%1]").arg(iWinId));
        return;
    }
    for (int i = 0; i < kPanelCount; ++i)
        SetFrame(i, i == iWinId);
}
