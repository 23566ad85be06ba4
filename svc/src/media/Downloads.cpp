/*
 * Runs recording downloads as tasks kept in a map by id, all guarded by one mutex. start records a
 * waiting task (status 3) and reports it, and schedule wakes a fixed pool of worker threads. Each
 * worker claims the lowest waiting id and calls run, which writes a synthetic AVI frame by frame,
 * reports progress and ends through finish with status 1 (done), 2 (stopped, or the file could not
 * be opened) or 4 (no recording in the span). stop, resume and forget change a task's flags and
 * status under the same mutex and wake a running task's pause through m_cv.
 */
#include "Downloads.h"

#include "AviWriter.h"
#include "CommonUtil.h"
#include "Recordings.h"
#include "ServiceManager.h"
#include "site/Site.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <chrono>

namespace torvel {

namespace {

// Number of worker threads, and so of tasks downloading at once.
const int kMaxRunning = 3;
// Spacing of the time grid in run: one frame per 5 s of recorded span.
const int kFrameEverySeconds = 5;
// Spans with more frames than this are thinned to exactly this many.
const int kMaxFrames = 720;

// Draws a 352x288 test picture: seven colour bars over the top 190 rows, the channel's name below
// them and the stamp's local time at the bottom right. Each bar is a seventh wide plus one pixel,
// so integer division leaves no gap.
QImage RecordFrame(const QString& strChn, N_TIME_T t)
{
    QImage img(352, 288, QImage::Format_RGB32);
    img.fill(QColor(24, 28, 36));
    QPainter p(&img);
    static const QColor kBars[] = {QColor(192, 192, 192), QColor(192, 192, 0), QColor(0, 192, 192), QColor(0, 192, 0),
                                   QColor(192, 0, 192),   QColor(192, 0, 0),   QColor(0, 0, 192)};
    for (int i = 0; i < 7; ++i)
        p.fillRect(QRect(i * 352 / 7, 0, 352 / 7 + 1, 190), kBars[i]);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(18);
    p.setFont(font);
    p.drawText(QRect(8, 196, 336, 40), Qt::AlignLeft | Qt::AlignTop, strChn);
    p.drawText(QRect(8, 240, 336, 40), Qt::AlignRight | Qt::AlignBottom,
               QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return img;
}

} // namespace

Downloads::Downloads(Site* pSite) : m_pSite(pSite) {}

// Stop flags make every running task leave its frame loop at its next pause, and shutdown ends
// each worker's loop, so the joins return once the current tasks have finished.
Downloads::~Downloads()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bShutdown = true;
        for (auto& kv : m_tasks)
            kv.second->bStop = true;
    }
    m_cv.notify_all();
    m_cvWork.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

// The event carries its own copy of the bean, so later changes to the task do not alter a report
// already posted.
void Downloads::report(const CDownloadTaskBean& bean)
{
    CEventBean e(EVENT_TASK_REPORT, bean.m_nTaskId, bean.m_nStatus, 1);
    e.m_pDownloadTask = std::make_shared<const CDownloadTaskBean>(bean);
    m_pSite->events().post(EVENT_GROUP_TASK, e);
}

// Builds the task from the record settings and the channel's name, gives it the next id and
// reports it as waiting before any worker can take it; the returned id is what stop, resume and
// forget take.
unsigned int Downloads::start(CHN_ID lChnId, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, int nSpeed)
{
    // Read in place: a client's call of GetSysConfig (and a test's fault on it) is not ours.
    CRecordParam param;
    {
        std::lock_guard<std::mutex> lock(m_pSite->configMutex);
        param = m_pSite->config.record;
    }
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(lChnId, chn);
    // Characters a file name may not hold become underscores: "Gate: east" gives "Gate_ east"; a
    // channel without a name is called "channel".
    QString strName = QString::fromStdString(chn.m_strChnName.empty() ? "channel" : chn.m_strChnName);
    strName.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    auto task = std::make_shared<Task>();
    CDownloadTaskBean& b = task->bean;
    b.m_lChnId = lChnId;
    b.m_lBeginTime = tBegin;
    b.m_lEndTime = tEnd;
    b.m_nRecSrc = nSrc;
    b.m_nRecType = nType;
    b.m_nSpeed = nSpeed;
    b.m_nStatus = 3;
    // Kept in the file system's encoding and, unless empty, ending in a slash, so folder plus file
    // name makes the path run opens.
    b.m_strFolder = QFile::encodeName(QString::fromStdString(param.m_strDownPath)).toStdString();
    if (!b.m_strFolder.empty() && b.m_strFolder.back() != '/')
        b.m_strFolder += '/';
    const QString strStem =
        strName + QLatin1Char('_') + QDateTime::fromSecsSinceEpoch(tBegin).toString(QStringLiteral("yyyyMMddhhmmss")) +
        QLatin1Char('_') + QDateTime::fromSecsSinceEpoch(tEnd).toString(QStringLiteral("yyyyMMddhhmmss"));
    // Whatever name GenSameFileName gives for the stem is cut to its last path part and given
    // ".avi"; the folder stays apart in m_strFolder.
    b.m_strFileName =
        QFile::encodeName(QString::fromStdString(CCommonUtil::GenSameFileName(
                              (QString::fromStdString(param.m_strDownPath) + strStem).toStdString(), ".avi")))
            .toStdString();
    const size_t nSlash = b.m_strFileName.rfind('/');
    b.m_strFileName = b.m_strFileName.substr(nSlash == std::string::npos ? 0 : nSlash + 1) + ".avi";
    unsigned int nTaskId = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        b.m_nTaskId = m_pSite->nextTaskId();
        nTaskId = b.m_nTaskId;
        m_tasks[b.m_nTaskId] = task;
        // Reported under the lock: a worker woken by an earlier start may take this task at
        // once, and its first report must not overtake (or be read into) the Waiting one,
        // which is how a client learns of the task.
        report(b);
    }
    schedule();
    return nTaskId;
}

// All kMaxRunning workers are made on the first call and kept until destruction; later calls only
// wake them. After shutdown no worker is made and none is woken.
void Downloads::schedule()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bShutdown)
            return;
        while (static_cast<int>(m_workers.size()) < kMaxRunning)
            m_workers.emplace_back([this] { work(); });
    }
    m_cvWork.notify_all();
}

void Downloads::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bShutdown) {
        // The oldest waiting task first (ids grow with every start).
        unsigned int nId = 0;
        for (auto& kv : m_tasks) {
            Task& t = *kv.second;
            if (t.bean.m_nStatus == 3 && !t.bStop) {
                // Claimed as running while the lock is held, so no other worker can pick the same
                // task.
                t.bean.m_nStatus = 0;
                nId = kv.first;
                break;
            }
        }
        // Nothing waits: sleep until schedule or the destructor notifies, then scan the map again.
        if (nId == 0) {
            m_cvWork.wait(lock);
            continue;
        }
        // m_nRunning counts tasks between their claim and their finish, which lowers it again.
        ++m_nRunning;
        lock.unlock();
        run(nId);
        lock.lock();
    }
}

// Runs one claimed task with the lock released, taking it only to read or update the shared bean;
// b is this worker's copy, from which every report is made.
void Downloads::run(unsigned int nTaskId)
{
    std::shared_ptr<Task> task;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        task = m_tasks[nTaskId];
    }
    CDownloadTaskBean b;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        b = task->bean;
    }
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(b.m_lChnId, chn);
    // Records of the channel in the span, with the present time passed as the search's last
    // argument.
    const RECORD_LIST records = recordings::Search(b.m_lChnId, b.m_nRecSrc, b.m_nRecType, b.m_lBeginTime, b.m_lEndTime,
                                                   static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()));
    // Sets the final status, reports it unless the task was forgotten and wakes the workers again;
    // a forgotten task is erased here because forget leaves running tasks in the map.
    auto finish = [&](int nStatus) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            task->bean.m_nStatus = nStatus;
            b = task->bean;
            --m_nRunning;
            // A task forgotten while it ran goes now that it has ended.
            if (task->bForget)
                m_tasks.erase(nTaskId);
        }
        if (!task->bForget)
            report(b);
        schedule();
    };
    // One frame for every few seconds of the span that has recording, on one grid from the
    // span's start, so the frames stand evenly apart whatever segments the recording has.
    // Records are in time order; their ends are inclusive.
    const std::vector<CRecordBean> vecRec(records.begin(), records.end());
    std::vector<N_TIME_T> stamps;
    size_t nRec = 0;
    // Example: span 0..20 with records 3..8 and 15..30 gives stamps 5 and 15; at 0 nothing has
    // begun, and at 10 the first record has ended (8 < 10) while the second has not begun.
    for (N_TIME_T t = b.m_lBeginTime; t < b.m_lEndTime; t += kFrameEverySeconds) {
        // Records that ended before t are skipped once; since t only grows they never apply again.
        while (nRec < vecRec.size() && vecRec[nRec].lEndTime < t)
            ++nRec;
        for (size_t k = nRec; k < vecRec.size() && vecRec[k].lBeginTime <= t; ++k) {
            if (vecRec[k].lEndTime >= t) {
                stamps.push_back(t);
                break;
            }
        }
    }
    // No recorded second in the span: status 4, and no file is made.
    if (stamps.empty()) {
        finish(4);
        return;
    }
    report(b); // downloading, 0 %
    QDir().mkpath(QFile::decodeName(b.m_strFolder.c_str()));
    const QString strFinal = QFile::decodeName((b.m_strFolder + b.m_strFileName).c_str());
    // While it grows, the file is kept under its name cut before the extension.
    const QString strPartial = strFinal.left(strFinal.lastIndexOf(QLatin1Char('.')));
    // The file plays as long as the recording it covers: each frame lasts its share of that
    // time, also when a long span is thinned to fewer frames.
    const quint32 nCovered = static_cast<quint32>(stamps.size()) * kFrameEverySeconds;
    // i * size / kMaxFrames picks evenly spread stamps: with 1440 stamps every second one is kept,
    // and the 7200 s they cover make each of the 720 frames last 10 s.
    if (stamps.size() > kMaxFrames) {
        std::vector<N_TIME_T> thinned;
        for (size_t i = 0; i < kMaxFrames; ++i)
            thinned.push_back(stamps[i * stamps.size() / kMaxFrames]);
        stamps.swap(thinned);
    }
    AviWriter writer;
    // Two stamps cover 10 s, so the writer gets rate 2 and scale 10 and stores one frame per 5 s.
    // A failed open ends the task with status 2, the same as a stop.
    if (!writer.open(strPartial, 352, 288, static_cast<quint32>(stamps.size()), nCovered)) {
        finish(2);
        return;
    }
    // The speed setting shortens the simulated transfer: normal, high, top.
    const int nPauseMs = b.m_nSpeed >= 2 ? 2 : b.m_nSpeed == 1 ? 5 : 10;
    int nLastProgress = 0;
    const QString strChn = QString::fromStdString(chn.m_strChnName);
    for (size_t i = 0; i < stamps.size(); ++i) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The pause is also the stop check: stop, forget and the destructor set bStop and
            // notify m_cv, and wait_for then returns true at once.
            if (m_cv.wait_for(lock, std::chrono::milliseconds(nPauseMs), [&] { return task->bStop; }))
                break;
        }
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        RecordFrame(strChn, stamps[i]).save(&buf, "JPG", 70);
        writer.addFrame(jpeg);
        // Reported in steps of at least 5 and never as 100 here: with 40 frames the reports read
        // 5, 10 and so on up to 95; 100 comes only with the final status.
        const int nProgress = static_cast<int>((i + 1) * 100 / stamps.size());
        if (nProgress >= nLastProgress + 5 && nProgress < 100) {
            nLastProgress = nProgress;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                task->bean.m_nProgress = nProgress;
                task->bean.m_lCounter = writer.size();
                task->bean.m_nCounter1 = static_cast<int>(i + 1);
                b = task->bean;
            }
            report(b);
        }
    }
    const bool bStopped = task->bStop;
    // A task stopped in the loop keeps the frames written so far: its file is closed and renamed
    // like a finished one, and the task ends with status 2.
    writer.close();
    // Any earlier file under the final name is replaced.
    QFile::remove(strFinal);
    QFile::rename(strPartial, strFinal);
    if (!bStopped) {
        std::lock_guard<std::mutex> lock(m_mutex);
        task->bean.m_nProgress = 100;
        task->bean.m_lCounter = QFileInfo(strFinal).size();
    }
    finish(bStopped ? 2 : 1);
}

// Only waiting (3) and running (0) tasks are affected; any other status returns SVC_OK unchanged.
// A waiting task is marked stopped and reported here, since no worker will claim it; a running one
// is reported by its own finish once its pause wakes.
int Downloads::stop(unsigned int nTaskId)
{
    CDownloadTaskBean b;
    bool bWasWaiting = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_tasks.find(nTaskId);
        if (it == m_tasks.end())
            return SVC_ERR_NOT_FOUND;
        Task& t = *it->second;
        if (t.bean.m_nStatus != 0 && t.bean.m_nStatus != 3)
            return SVC_OK;
        t.bStop = true;
        bWasWaiting = t.bean.m_nStatus == 3;
        if (bWasWaiting) {
            t.bean.m_nStatus = 2;
            b = t.bean;
        }
    }
    m_cv.notify_all();
    if (bWasWaiting)
        report(b);
    return SVC_OK;
}

// Refused while the task waits or runs. Otherwise the caller's bean replaces the stored one and
// the task is queued again from 0 % with its stop flag cleared.
int Downloads::resume(const CDownloadTaskBean& task)
{
    CDownloadTaskBean b;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_tasks.find(task.m_nTaskId);
        if (it == m_tasks.end())
            return SVC_ERR_NOT_FOUND;
        Task& t = *it->second;
        if (t.bean.m_nStatus == 0 || t.bean.m_nStatus == 3)
            return SVC_ERR_TASK_BUSY;
        t.bean = task;
        t.bean.m_nStatus = 3;
        t.bean.m_nProgress = 0;
        t.bStop = false;
        b = t.bean;
    }
    // The task starts over as Waiting, whatever state the caller's copy was in.
    report(b);
    schedule();
    return SVC_OK;
}

// A running task (status 0) is only flagged: it stops at its next pause and finish erases it
// without a report. Any other task is erased at once.
int Downloads::forget(unsigned int nTaskId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_tasks.find(nTaskId);
        if (it == m_tasks.end())
            return SVC_ERR_NOT_FOUND;
        it->second->bStop = true;
        it->second->bForget = true;
        if (it->second->bean.m_nStatus != 0)
            m_tasks.erase(it);
    }
    m_cv.notify_all();
    return SVC_OK;
}

int Downloads::active()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const auto& kv : m_tasks)
        n += kv.second->bean.m_nStatus == 0 || kv.second->bean.m_nStatus == 3;
    return n;
}

} // namespace torvel
