#include "pic_transfer_thread.h"

#include "CommonUtil.h"

#include <QFile>
#include <QImage>
#include <QMutex>

#include <algorithm>
#include <list>
#include <string>

namespace {

// Serialises the transfers with each other: two logins in a row leave two threads, and the
// second one works only after the first is done. It is not the owner's list lock, so the GUI
// thread never waits for a transfer.
QMutex g_transferLock;

// How long one wait for the transfer lock lasts before a stop request is looked at again.
const int kLockPollMs = 50;

} // namespace

PicTransferThread::PicTransferThread(QMutex* pMutex, QObject* parent) : QThread(parent), m_pMutex(pMutex) {}

PicTransferThread::~PicTransferThread()
{
    requestInterruption();
    wait();
}

bool PicTransferThread::AcquireTransferLock()
{
    while (!g_transferLock.tryLock(kLockPollMs)) {
        if (isInterruptionRequested())
            return false;
    }
    return true;
}

void PicTransferThread::run()
{
    if (!AcquireTransferLock())
        return;
    Transfer();
    g_transferLock.unlock();
}

void PicTransferThread::Transfer()
{
    const QString strPicDir = CCommonUtil::GetPicTempDir();
    const QString strLitDir = CCommonUtil::GetLitPicTempDir();
    std::list<std::string> lstPic;
    std::list<std::string> lstLit;
    CCommonUtil::FindPicFilesInDir(strPicDir.toStdString(), lstPic);
    CCommonUtil::FindPicFilesInDir(strLitDir.toStdString(), lstLit);

    for (const std::string& strName : lstPic) {
        // Stopped at teardown: what is done stays done, the rest waits for the next login.
        if (isInterruptionRequested())
            return;
        auto itLit = std::find(lstLit.begin(), lstLit.end(), strName);
        if (itLit != lstLit.end()) {
            lstLit.erase(itLit);
            continue;
        }
        const QString strFile = QString::fromStdString(strName);
        QImage image;
        if (!image.load(strPicDir + strFile))
            continue;
        image.scaled(kSmallWidth, kSmallHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(strLitDir + strFile);
    }

    for (const std::string& strName : lstLit) {
        if (isInterruptionRequested())
            return;
        QFile::remove(strLitDir + QString::fromStdString(strName));
    }
}
