#include "pic_transfer_thread.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QSaveFile>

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

// Whether the library keeps a map picture under that file name.
bool IsStoredPicture(const std::string& strName)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CEmapPic> lstPic;
    if (pSvc == nullptr || pSvc->PicQueryElement(lstPic) != 0)
        return false;
    const QString strFile = QString::fromStdString(strName);
    return std::any_of(lstPic.begin(), lstPic.end(),
                       [&strFile](const CEmapPic& pic) { return pic.m_strFileName == strFile; });
}

} // namespace

const char* const PicTransferThread::kScratchName = "temp.jpg";

PicTransferThread::PicTransferThread(QMutex* pMutex, QObject* parent) : QThread(parent), m_pMutex(pMutex) {}

PicTransferThread::~PicTransferThread()
{
    requestInterruption();
    wait();
}

QImage PicTransferThread::MakeSmall(const QImage& picture)
{
    return picture.scaled(kSmallWidth, kSmallHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool PicTransferThread::SaveSmall(const QImage& small, const QString& strPath)
{
    const QByteArray format = QFileInfo(strPath).suffix().toLower().toLatin1();
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!small.save(&file, format.constData())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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

    // The canvas rewrites its overview each time it shows a map: a small picture of it would be
    // stale at once, no list ever shows it, and reading it could meet a half-written file. It is
    // left out, and an old small picture of it goes with the small pictures without a picture.
    auto itScratch = std::find(lstPic.begin(), lstPic.end(), std::string(kScratchName));
    if (itScratch != lstPic.end() && !IsStoredPicture(*itScratch))
        lstPic.erase(itScratch);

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
        SaveSmall(MakeSmall(image), strLitDir + strFile);
    }

    for (const std::string& strName : lstLit) {
        if (isInterruptionRequested())
            return;
        QFile::remove(strLitDir + QString::fromStdString(strName));
    }
}
