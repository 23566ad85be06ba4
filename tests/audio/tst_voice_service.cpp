// What the audio pages rely on of the stand-in's voice service: every voice operation can be
// made to fail and is counted, a broadcast channel's status change raises its event, and a
// status refresh reads the listed channels again.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include "SvcErrors.h"

#include <QtTest>

#include <functional>
#include <mutex>

using testsupport::LoggedInSite;

namespace {

const CHN_ID kDomeAudio = MakeChnId(2, 2);
const CHN_ID kRecorderAudio = MakeChnId(1, 11);

// Listens to group 1 for as long as it lives.
class BroadcastEvents : public IObserver<CEventBean>
{
public:
    BroadcastEvents() { CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_BROADCAST); }
    ~BroadcastEvents() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_BROADCAST); }
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        if (e.m_nEventType == 39)
            events.push_back(e);
    }
    std::vector<CEventBean> take()
    {
        std::lock_guard<std::mutex> lock(m);
        return events;
    }
    std::mutex m;
    std::vector<CEventBean> events;
};

int ResultOf(const std::list<CBatchTaskResult>& lst, CHN_ID lId)
{
    for (const CBatchTaskResult& r : lst) {
        if (r.m_lId == lId)
            return r.m_nErrCode;
    }
    return -1;
}

} // namespace

class TestVoiceService : public QObject
{
    Q_OBJECT

private slots:
    void operationsFailOnRequest_data();
    void operationsFailOnRequest();
    void broadcastStatusEvent();
    void refreshReadsStatusesAgain();
};

void TestVoiceService::operationsFailOnRequest_data()
{
    QTest::addColumn<QString>("strOp");
    for (const char* psz :
         {"AvStopIntercom", "AvStopBroadcast", "AvModifyBroadcast", "AvCtrlBroadcastVoice", "AvRefreshBroadcastStatus",
          "AvMicOpen", "AvMicClose", "AvSpeakerOpen", "AvSpeakerClose", "AvSetMicVolume", "AvSetSpeakerVolume"})
        QTest::newRow(psz) << QString::fromLatin1(psz);
}

void TestVoiceService::operationsFailOnRequest()
{
    QFETCH(QString, strOp);
    LoggedInSite site;
    CServiceManager* pSvc = site.svc();
    const std::map<QString, std::function<int()>> calls{
        {"AvStopIntercom", [&] { return pSvc->AvStopIntercom(); }},
        {"AvStopBroadcast", [&] { return pSvc->AvStopBroadcast(); }},
        {"AvModifyBroadcast", [&] { return pSvc->AvModifyBroadcast({kRecorderAudio}); }},
        {"AvCtrlBroadcastVoice", [&] { return pSvc->AvCtrlBroadcastVoice(kRecorderAudio, 1); }},
        {"AvRefreshBroadcastStatus", [&] { return pSvc->AvRefreshBroadcastStatus(); }},
        {"AvMicOpen", [&] { return pSvc->AvMicOpen(); }},
        {"AvMicClose", [&] { return pSvc->AvMicClose(); }},
        {"AvSpeakerOpen", [&] { return pSvc->AvSpeakerOpen(); }},
        {"AvSpeakerClose", [&] { return pSvc->AvSpeakerClose(); }},
        {"AvSetMicVolume", [&] { return pSvc->AvSetMicVolume(10); }},
        {"AvSetSpeakerVolume", [&] { return pSvc->AvSetSpeakerVolume(10); }}};
    // a running talk and broadcast, so that every operation has something to act on
    QCOMPARE(pSvc->AvStartIntercom(kDomeAudio), 0);
    QCOMPARE(pSvc->AvStartBroadcast({kRecorderAudio}), 0);
    SimControl::ResetCallCounts();
    const std::string strName = strOp.toStdString();
    SimControl::FailNext(strName, 1, SVC_ERR_AUDIO_ERROR);
    QCOMPARE(calls.at(strOp)(), int(SVC_ERR_AUDIO_ERROR));
    QCOMPARE(SimControl::CallCount(strName), 1);
    // the failure changed nothing the next call relies on
    QCOMPARE(calls.at(strOp)(), 0);
    QCOMPARE(SimControl::CallCount(strName), 2);
}

void TestVoiceService::broadcastStatusEvent()
{
    LoggedInSite site;
    BroadcastEvents events;
    // no broadcast: a status change raises nothing
    QCOMPARE(SimControl::SetChannelStatus(kRecorderAudio, 2020), 0);
    QCOMPARE(SimControl::SetChannelStatus(kRecorderAudio, 0), 0);
    QCOMPARE(site.svc()->AvStartBroadcast({kRecorderAudio}), 0);
    // a channel outside the broadcast: nothing either
    QCOMPARE(SimControl::SetChannelStatus(kDomeAudio, 2020), 0);
    QCOMPARE(SimControl::SetChannelStatus(kRecorderAudio, 2020), 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    const std::vector<CEventBean> lst = events.take();
    QCOMPARE(lst.size(), size_t(1));
    QCOMPARE(lst[0].m_lParam1, kRecorderAudio);
    // the second value stays clear of the value of deletion notices
    QCOMPARE(lst[0].m_lParam2, 0LL);
    QCOMPARE(lst[0].m_lParam3, 2020LL);
}

void TestVoiceService::refreshReadsStatusesAgain()
{
    LoggedInSite site;
    CServiceManager* pSvc = site.svc();
    QCOMPARE(pSvc->AvStartBroadcast({kRecorderAudio, kDomeAudio}), 0);
    // the dome's sound switched off by the operator
    QCOMPARE(pSvc->AvCtrlBroadcastVoice(kDomeAudio, 0), 0);
    QCOMPARE(SimControl::SetChannelStatus(kRecorderAudio, 2020), 0);
    CVoiceStateInfo v;
    pSvc->AvGetVoiceStatus(v);
    QCOMPARE(ResultOf(v.listBroadcastChn, kRecorderAudio), 0);

    QCOMPARE(pSvc->AvRefreshBroadcastStatus(), 0);
    pSvc->AvGetVoiceStatus(v);
    QCOMPARE(ResultOf(v.listBroadcastChn, kRecorderAudio), int(SVC_ERR_CAMERA_OFFLINE));
    QCOMPARE(ResultOf(v.listBroadcastChn, kDomeAudio), int(SVC_ERR_STOPPED_MANUALLY));

    // back online; the dome goes offline: its state is now the status, not the switch
    QCOMPARE(SimControl::SetChannelStatus(kRecorderAudio, 0), 0);
    QCOMPARE(SimControl::SetChannelStatus(kDomeAudio, 2020), 0);
    QCOMPARE(pSvc->AvRefreshBroadcastStatus(), 0);
    pSvc->AvGetVoiceStatus(v);
    QCOMPARE(ResultOf(v.listBroadcastChn, kRecorderAudio), 0);
    QCOMPARE(ResultOf(v.listBroadcastChn, kDomeAudio), int(SVC_ERR_CAMERA_OFFLINE));
}

TORVEL_TEST_MAIN(TestVoiceService)
#include "tst_voice_service.moc"
