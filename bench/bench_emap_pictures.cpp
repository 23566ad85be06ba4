// E-map pictures and maps on the GUI thread, in its own CPU time so a busy machine does not
// inflate the figures (targets in brackets):
// - LoadPicList100: the picture list filled from 100 stored pictures (the library's limit), each
//   with its thumbnail (under 100 ms);
// - MissingThumbnailCost: the same list with the thumbnail of one 4000 x 3000 picture missing,
//   against the list with none missing, in one run: "extra_decodes" is the difference divided by
//   one decode and scaling of that picture (1: the picture is decoded once, no more);
// - EmapGetElement1000Points: one map read with its 1,000 hot points (under 5 ms).
// A site that did not start, pictures or points that were not stored, or a list that did not
// hold its tiles stop the program with a message and exit code 1.

#include "BenchSite.h"
#include "map_picmanage.h"
#include "pic_transfer_thread.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMutex>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <list>

namespace {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

const int kPictures = 100;
const int kPoints = 1000;

// A plan-like picture with some detail, so that its decoder has real work.
QImage PlanPicture(int nWidth, int nHeight, int nSeed)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(QColor(230, 226 - nSeed % 40, 200 + nSeed % 50));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(60, 70, 90), qMax(2, nWidth / 400)));
    for (int i = 0; i < 40; ++i) {
        const int x = (i * 97 + nSeed * 31) % nWidth;
        const int y = (i * 61 + nSeed * 17) % nHeight;
        painter.drawRect(x, y, nWidth / 8, nHeight / 10);
    }
    return image;
}

std::list<CEmapPic> StoredPictures()
{
    std::list<CEmapPic> lstPic;
    CServiceManager::GetInstance()->PicQueryElement(lstPic);
    return lstPic;
}

// The library filled to its limit, every picture with its thumbnail; the big one is returned.
bool SetUpPictures(CEmapPic& big)
{
    static bool s_bDone = false;
    static CEmapPic s_big;
    if (!s_bDone) {
        if (!bench::StartDemoSiteOnce())
            return false;
        CServiceManager* pSvc = CServiceManager::GetInstance();
        const int nStored = static_cast<int>(StoredPictures().size());
        for (int i = nStored; i < kPictures; ++i) {
            const bool bBig = i == kPictures / 2;
            const QString strPath = bench::ScratchDir().filePath(QStringLiteral("plan%1.jpg").arg(i));
            if (!PlanPicture(bBig ? 4000 : 1600, bBig ? 3000 : 900, i).save(strPath, "JPG", 85))
                return false;
            CEmapPic pic;
            pic.m_strName = QStringLiteral("Plan %1").arg(i);
            pic.m_strPath = strPath;
            if (pSvc->PicAddElement(pic) != 0)
                return false;
            if (bBig)
                s_big = pic;
        }
        // The thumbnails as the main window's thread makes them after login.
        QMutex mutex;
        PicTransferThread thread(&mutex, nullptr);
        thread.start();
        thread.wait();
        std::list<std::string> lstLit;
        CCommonUtil::FindPicFilesInDir(CCommonUtil::GetLitPicTempDir().toStdString(), lstLit);
        if (StoredPictures().size() != size_t(kPictures) || lstLit.size() < size_t(kPictures) || s_big.m_lId <= 0)
            return false;
        s_bDone = true;
    }
    big = s_big;
    return true;
}

// GUI CPU seconds of one fill of a new list; -1 when it did not hold every picture.
double TimedLoad()
{
    MapPicManage manage;
    const double d0 = ThreadCpuSeconds();
    manage.LoadPicList(-1);
    const double dCpu = ThreadCpuSeconds() - d0;
    QListWidget* pList = manage.findChild<QListWidget*>(QStringLiteral("PicList"));
    return pList != nullptr && pList->count() == kPictures + 1 ? dCpu : -1;
}

void BM_LoadPicList100(benchmark::State& state)
{
    CEmapPic big;
    if (!SetUpPictures(big)) {
        SetUpFailed(state, "the 100 pictures and their thumbnails were not stored");
        return;
    }
    for (auto _ : state) {
        const double dCpu = TimedLoad();
        if (dCpu < 0) {
            SetUpFailed(state, "the list did not hold 100 pictures and the add tile");
            return;
        }
        state.SetIterationTime(dCpu);
    }
    state.counters["target_ms"] = 100;
    state.SetLabel("GUI CPU per list of 100 pictures with thumbnails (target < 100 ms)");
}
BENCHMARK(BM_LoadPicList100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MissingThumbnailCost(benchmark::State& state)
{
    CEmapPic big;
    if (!SetUpPictures(big)) {
        SetUpFailed(state, "the 100 pictures and their thumbnails were not stored");
        return;
    }
    const QString strLit = CCommonUtil::GetLitPicTempDir() + big.m_strFileName;
    const QString strAside = bench::ScratchDir().filePath(QStringLiteral("aside.jpg"));
    double dAll = 0;
    double dMissing = 0;
    double dDecode = 0;
    for (auto _ : state) {
        const double dWithAll = TimedLoad();
        if (!QFile::rename(strLit, strAside)) {
            SetUpFailed(state, "the big picture's thumbnail could not be moved aside");
            return;
        }
        const double dWithMissing = TimedLoad();
        const bool bWritten = QFile::exists(strLit);
        QFile::remove(strLit);
        QFile::rename(strAside, strLit);
        if (dWithAll < 0 || dWithMissing < 0 || bWritten) {
            SetUpFailed(state, bWritten ? "loading wrote a thumbnail" : "the list did not hold its pictures");
            return;
        }
        const double d0 = ThreadCpuSeconds();
        const QImage small = PicTransferThread::MakeSmall(QImage(big.m_strPath));
        const double dOne = ThreadCpuSeconds() - d0;
        if (small.isNull()) {
            SetUpFailed(state, "the big picture did not read");
            return;
        }
        dAll += dWithAll;
        dMissing += dWithMissing;
        dDecode += dOne;
        state.SetIterationTime(dWithMissing - dWithAll);
    }
    state.counters["all_ms"] = benchmark::Counter(dAll * 1000, benchmark::Counter::kAvgIterations);
    state.counters["missing_ms"] = benchmark::Counter(dMissing * 1000, benchmark::Counter::kAvgIterations);
    state.counters["decode_ms"] = benchmark::Counter(dDecode * 1000, benchmark::Counter::kAvgIterations);
    state.counters["extra_decodes"] = dDecode > 0 ? (dMissing - dAll) / dDecode : 0;
    state.SetLabel("GUI CPU a missing thumbnail adds; extra_decodes: in decodes of its picture (target 1)");
}
BENCHMARK(BM_MissingThumbnailCost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EmapGetElement1000Points(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the site did not start");
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CEmapPointBean> lstRoot;
    pSvc->EmapGetHotZone(0, lstRoot);
    std::list<CEmapPic> lstPic = StoredPictures();
    std::list<CHN_ID> lstChn;
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lst;
        pSvc->DevGetChannelList(lDev, 0, 0, lst);
        for (const CChannelBean& chn : lst)
            lstChn.push_back(chn.m_lChnId);
    }
    if (lstRoot.empty() || lstPic.empty() || lstChn.empty()) {
        SetUpFailed(state, "the demo site has no root map, picture or channel");
        return;
    }
    // A floor of its own on the root map, then its points, spread over the demo's channels.
    CEmapPointBean floor;
    floor.m_lParentId = lstRoot.front().m_lId;
    floor.m_strName = "Bench Floor";
    floor.m_nKind = 1;
    floor.m_lLinkId = lstPic.front().m_lId;
    if (pSvc->EmapAddElement(floor) != 0) {
        SetUpFailed(state, "the floor was not added");
        return;
    }
    auto itChn = lstChn.begin();
    for (int i = 0; i < kPoints; ++i) {
        CEmapPointBean point;
        point.m_lParentId = floor.m_lId;
        point.m_strName = "Point " + std::to_string(i);
        point.m_lLinkId = *itChn;
        point.m_nX = (i % 40) * 20 - 400;
        point.m_nY = (i / 40) * 20 - 250;
        point.m_nColor = i % 7;
        if (pSvc->EmapAddElement(point) != 0) {
            SetUpFailed(state, "a point was not added");
            return;
        }
        if (++itChn == lstChn.end())
            itChn = lstChn.begin();
    }
    for (auto _ : state) {
        CEmapBean map;
        const double d0 = ThreadCpuSeconds();
        const int nRet = pSvc->EmapGetElement(floor.m_lId, map);
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        if (nRet != 0 || map.m_listElement.size() != size_t(kPoints)) {
            SetUpFailed(state, "the map did not come with its 1,000 points");
            return;
        }
    }
    state.counters["target_ms"] = 5;
    state.SetLabel("GUI CPU per map read with 1,000 points (target < 5 ms)");
}
BENCHMARK(BM_EmapGetElement1000Points)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
