// The broadcast panel, driven while hidden as the audio page keeps it: the 128-channel limit,
// the table built from the ticks and from voice states, the three ways to delete a channel,
// refused starts, and the deferred microphone volume and status refresh.

#include "AudioFixture.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "UiWatch.h"

#include "audio_form.h"
#include "broadcast_form.h"
#include "broadcast_panel.h"
#include "intercom_play_ctrl.h"
#include "txt_err_code.h"
#include "ui_intercom_play_ctrl.h"

#include "SvcErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace audiotest;
using testsupport::LoggedInSite;
using testsupport::WaitFor;

namespace {

const int kAudioNodes = TREE_NODE_DEV_AUDIO | TREE_NODE_CAM_AUDIO;
const char* const kDomeAudio = "PTZ Dome Audio";
const char* const kRecorderAudio = "NVR-HQ Audio";

} // namespace

class TestBroadcastForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listCappedAt128_data();
    void listCappedAt128();
    void tableFromVoiceState_data();
    void tableFromVoiceState();
    void deleteChannels();
    void rowsUnseenTakeChecksAndDeletes();
    void deletionNoticeIgnoredWhileBroadcasting();
    void refusedStarts_data();
    void refusedStarts();
    void startWithNothingTickedRestoresBar();
    void microphoneVolumeCoalesced();
    void statusEventsCoalesced();

private:
    BroadcastForm* Form() const { return m_pPage->GetBroadcastForm(); }
    BroadcastPanel* Tree() const { return Form()->findChild<BroadcastPanel*>(); }
    QTableWidget* Table() const { return Form()->findChild<QTableWidget*>(); }
    // The page never shows the panel, and rows get their widgets only once seen: the tests that
    // use a row's widgets show it.
    void ShowPanel()
    {
        m_pPage->resize(1280, 800);
        m_pPage->show();
        Form()->setGeometry(0, 0, 1200, 760);
        Form()->show();
        QCoreApplication::processEvents();
    }
    Ui::IntercomPlayCtrl* Bar() const { return Form()->findChild<IntercomPlayCtrl*>()->GetUi(); }
    CHN_ID ChannelId(const QString& strName) const { return NodeId(NodeIndex(TreeOf(Tree())->model(), strName)); }
    // Ticks exactly these channels, as the operator's clicks in the tree do.
    void Tick(const QList<CHN_ID>& lstChn)
    {
        QList<qint64> lstId;
        for (CHN_ID l : lstChn)
            lstId << l;
        Tree()->SetCheckedItems(lstId, kAudioNodes, true);
        emit Tree()->sel_changed();
    }
    QList<CHN_ID> Ticked() const
    {
        QList<CHN_ID> lst;
        Tree()->GetCheckedChannels(lst, false);
        return lst;
    }
    QList<CHN_ID> Rows() const
    {
        QList<CHN_ID> lst;
        for (int row = 0; row < Table()->rowCount(); ++row)
            lst << Table()->item(row, 1)->data(Qt::UserRole).toLongLong();
        return lst;
    }
    QStringList Column(int nCol) const
    {
        QStringList lst;
        for (int row = 0; row < Table()->rowCount(); ++row)
            lst << Table()->item(row, nCol)->text();
        return lst;
    }

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<AudioForm> m_pPage;
    std::unique_ptr<testsupport::Messages> m_pMessages;
};

void TestBroadcastForm::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new testsupport::Messages);
    m_pPage.reset(new AudioForm(nullptr));
    m_pPage->InitPage();
    // the reports of the page's set-up are in before a test ticks anything
    Settle();
    QVERIFY(Form()->isHidden());
    QVERIFY(ChannelId(kDomeAudio) > 0 && ChannelId(kRecorderAudio) > 0);
    SimControl::ResetCallCounts();
}

void TestBroadcastForm::cleanup()
{
    testsupport::StopWatching();
    SimControl::SetVoiceRequestState(0, -1);
    m_pPage.reset();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestBroadcastForm::listCappedAt128_data()
{
    QTest::addColumn<int>("nTicked");
    QTest::addColumn<int>("nMessages");
    QTest::newRow("exactly 128") << 128 << 0;
    QTest::newRow("130") << 130 << 1;
}

void TestBroadcastForm::listCappedAt128()
{
    QFETCH(int, nTicked);
    QFETCH(int, nMessages);
    // a recorder with 130 more audio channels able to take a broadcast
    const CDeviceBean recorder = testsupport::EncodingDeviceNamed("NVR-HQ");
    std::vector<CHN_ID> lstAdded;
    QCOMPARE(SimControl::AddAudioChannels(recorder.m_lDevId, 130, CHN_ABILITY_BROADCAST, &lstAdded), 0);
    m_pPage->InitPage();
    Settle();
    QList<CHN_ID> lstAll;
    Tree()->ClearChecked();
    for (CHN_ID l : lstAdded)
        lstAll << l;
    QCOMPARE(lstAll.size(), 130);

    // three listed first: they stay ahead of the rest
    const QList<CHN_ID> lstFirst = lstAll.mid(100, 3);
    Tick(lstFirst);
    QVERIFY(WaitFor([&] { return Rows() == lstFirst; }));

    Tick(lstAll.mid(0, nTicked));
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 128; }));
    QCOMPARE(Rows().toSet().size(), 128);
    if (nTicked > 128) {
        // beyond the limit the list keeps what it held and fills up in the tree's order
        QCOMPARE(Rows().mid(0, 3), lstFirst);
        QList<CHN_ID> lstRest = lstAll;
        for (CHN_ID l : lstFirst)
            lstRest.removeAll(l);
        QCOMPARE(Rows().mid(3), lstRest.mid(0, 125));
    }
    QCOMPARE(m_pMessages->All().count(QStringLiteral("Up to 128 channels are allowed.")), nMessages);
    // the tree is brought in line with the list
    QCOMPARE(Ticked().toSet(), Rows().toSet());
    QCOMPARE(Column(1).last(), QStringLiteral("128"));
}

void TestBroadcastForm::tableFromVoiceState_data()
{
    QTest::addColumn<bool>("bHandle");
    QTest::addColumn<bool>("bList");
    QTest::addColumn<QStringList>("lstNames");
    QTest::addColumn<QStringList>("lstStatus");
    QTest::addColumn<QStringList>("lstAudio");
    const QString strOffline = TxtErrCode::GetInstance()->GetErrorTextInline(SVC_ERR_CAMERA_OFFLINE);
    // the library's list, with its results; the ticks are the library's list too
    QTest::newRow("broadcast running") << true << true << QStringList{kDomeAudio, kRecorderAudio}
                                       << QStringList{"Broadcast in use", strOffline} << QStringList{"On", ""};
    // no broadcast, yet a list: the ticked channels, without status
    QTest::newRow("no broadcast, list") << false << true << QStringList{kRecorderAudio} << QStringList{""}
                                        << QStringList{""};
    QTest::newRow("no broadcast, no list") << false << false << QStringList() << QStringList() << QStringList();
}

void TestBroadcastForm::tableFromVoiceState()
{
    QFETCH(bool, bHandle);
    QFETCH(bool, bList);
    QFETCH(QStringList, lstNames);
    QFETCH(QStringList, lstStatus);
    QFETCH(QStringList, lstAudio);
    const CHN_ID lDome = ChannelId(kDomeAudio);
    const CHN_ID lRecorder = ChannelId(kRecorderAudio);
    // only the dome's audio can switch its sound per channel
    CChannelBean dome;
    QCOMPARE(m_pSite->svc()->GetChnInfo(lDome, dome), 0);
    QCOMPARE(SimControl::SetChannelAbility(lDome, dome.m_nAbility | CHN_ABILITY_BROADCAST_ON), 0);
    Tick({lRecorder});
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 1; }));

    CVoiceStateInfo state;
    state.lBroadcastHandle = bHandle ? 9 : 0;
    if (bList) {
        state.listBroadcastChn.emplace_back(lDome, 0);
        state.listBroadcastChn.emplace_back(lRecorder, SVC_ERR_CAMERA_OFFLINE);
    }
    Form()->UpdateVoiceState(state);
    QCOMPARE(Column(2), lstNames);
    ShowPanel();
    QCOMPARE(Column(4), lstStatus);
    QStringList lstShownAudio;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        auto* pBox = qobject_cast<QComboBox*>(Table()->cellWidget(row, 5));
        QVERIFY(!pBox->isEnabled());
        lstShownAudio << pBox->currentText();
    }
    QCOMPARE(lstShownAudio, lstAudio);
    QCOMPARE(Bar()->btnSpeaker->isChecked(), bHandle && bList);
    if (bHandle && bList) {
        QCOMPARE(Column(3), (QStringList{"IPC", "NVR"}));
        QCOMPARE(Ticked().toSet(), (QSet<CHN_ID>{lDome, lRecorder}));
    }
}

void TestBroadcastForm::deleteChannels()
{
    const CHN_ID lDome = ChannelId(kDomeAudio);
    const CHN_ID lRecorder = ChannelId(kRecorderAudio);
    // a third audio channel able to take a broadcast
    std::vector<CHN_ID> lstAdded;
    QCOMPARE(SimControl::AddAudioChannels(testsupport::EncodingDeviceNamed("NVR-HQ").m_lDevId, 1, CHN_ABILITY_BROADCAST,
                                          &lstAdded),
             0);
    m_pPage->InitPage();
    Settle();
    const CHN_ID lAdded = lstAdded.at(0);
    const QList<CHN_ID> lstThree{lDome, lRecorder, lAdded};
    Tick(lstThree);
    QVERIFY(WaitFor([&] { return Rows().toSet() == lstThree.toSet(); }));

    ShowPanel();
    // the Delete button with no row ticked only tells so
    Form()->findChild<QPushButton*>(QStringLiteral("btnDel"))->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Please select at least one record."});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});

    // a row's own button
    const int nDomeRow = Rows().indexOf(lDome);
    Table()->cellWidget(nDomeRow, 6)->findChild<QPushButton*>(QStringLiteral("IconOperatorBtn_Del"))->click();
    QVERIFY(WaitFor([&] { return Rows().size() == 2 && !Rows().contains(lDome); }));
    QVERIFY(!Ticked().contains(lDome));

    // ticked rows and the Delete button
    qobject_cast<QCheckBox*>(Table()->cellWidget(Rows().indexOf(lRecorder), 0))->setChecked(true);
    Form()->findChild<QPushButton*>(QStringLiteral("btnDel"))->click();
    QVERIFY(WaitFor([&] { return Rows() == QList<CHN_ID>{lAdded}; }));

    // the library's deletion notice of a channel
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, lAdded, 1));
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 0; }));
    QVERIFY(Ticked().isEmpty());
}

// The hidden panel's rows have no widgets, yet the check column and Delete reach them, and the
// rows show their marks and audio state once the panel is seen.
void TestBroadcastForm::rowsUnseenTakeChecksAndDeletes()
{
    const CHN_ID lDome = ChannelId(kDomeAudio);
    const CHN_ID lRecorder = ChannelId(kRecorderAudio);
    Tick({lDome, lRecorder});
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 2; }));
    QVERIFY(Table()->cellWidget(0, 0) == nullptr);

    Form()->checkAll(0);
    Form()->findChild<QPushButton*>(QStringLiteral("btnDel"))->click();
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 0; }));
    QCOMPARE(Ticked(), QList<CHN_ID>());
    QCOMPARE(m_pMessages->All(), QStringList());

    Tick({lDome, lRecorder});
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 2; }));
    Form()->checkAll(0);
    Form()->checkAll(0);
    Form()->checkAll(0);
    ShowPanel();
    for (int row = 0; row < 2; ++row) {
        auto* pBox = qobject_cast<QCheckBox*>(Table()->cellWidget(row, 0));
        QVERIFY(pBox != nullptr && pBox->isChecked());
        auto* pAudio = qobject_cast<QComboBox*>(Table()->cellWidget(row, 5));
        QVERIFY(pAudio != nullptr && !pAudio->isEnabled());
        QCOMPARE(pAudio->currentIndex(), -1);
    }
    // a new reading starts unticked
    Tick({lRecorder});
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 1; }));
    QVERIFY(!qobject_cast<QCheckBox*>(Table()->cellWidget(0, 0))->isChecked());
}

void TestBroadcastForm::deletionNoticeIgnoredWhileBroadcasting()
{
    const CHN_ID lRecorder = ChannelId(kRecorderAudio);
    Tick({lRecorder});
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 1; }));
    Bar()->btnSpeaker->click();
    QVERIFY(WaitFor([&] { return Column(4) == QStringList{"Broadcast in use"}; }));

    QSignalSpy spyUpdate(Form(), &BroadcastForm::update_broadcast);
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, lRecorder, 1));
    Settle();
    QCOMPARE(spyUpdate.count(), 0);
    QCOMPARE(Ticked(), QList<CHN_ID>{lRecorder});

    // once the broadcast is over the same notice unticks the channel
    Bar()->btnSpeaker->click();
    QVERIFY(WaitFor([] { return VoiceNow().lBroadcastHandle == 0; }));
    Settle();
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, lRecorder, 1));
    QVERIFY(WaitFor([&] { return Ticked().isEmpty(); }));
}

void TestBroadcastForm::refusedStarts_data()
{
    QTest::addColumn<int>("nPending");
    QTest::addColumn<bool>("bTalk");
    QTest::addColumn<bool>("bYes");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<int>("nStarts");
    QTest::newRow("start pending") << 1 << false << true
                                   << "Still processing the request to start audio from NVR-HQ Audio. Please wait."
                                   << 0;
    QTest::newRow("close pending") << 3 << false << true
                                   << "Still processing the request to close audio from NVR-HQ Audio. Please wait."
                                   << 0;
    QTest::newRow("talk running, No") << 0 << true << false
                                      << "Two-way audio is in use with channel PTZ Dome Audio. Stop now?" << 0;
    QTest::newRow("talk running, Yes") << 0 << true << true
                                       << "Two-way audio is in use with channel PTZ Dome Audio. Stop now?" << 1;
}

void TestBroadcastForm::refusedStarts()
{
    QFETCH(int, nPending);
    QFETCH(bool, bTalk);
    QFETCH(bool, bYes);
    QFETCH(QString, strShown);
    QFETCH(int, nStarts);
    const CHN_ID lRecorder = ChannelId(kRecorderAudio);
    Tick({lRecorder});
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 1; }));
    if (bTalk) {
        QCOMPARE(m_pSite->svc()->AvStartIntercom(ChannelId(kDomeAudio)), 0);
        Settle();
    }
    SimControl::SetVoiceRequestState(nPending, nPending ? lRecorder : -1);
    SimControl::ResetCallCounts();

    QString strAsked;
    testsupport::AnswerQuestion(bYes, &strAsked);
    Bar()->btnSpeaker->click();
    QCOMPARE(strAsked, strShown);
    QCOMPARE(SimControl::CallCount("AvStartBroadcast"), nStarts);
}

void TestBroadcastForm::startWithNothingTickedRestoresBar()
{
    Settle();
    QVERIFY(!Bar()->btnSpeaker->isChecked());
    Bar()->btnSpeaker->click();
    QVERIFY(!Bar()->btnSpeaker->isChecked());
    QCOMPARE(m_pMessages->All(), QStringList{"Please select at least one audio channel."});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QCOMPARE(SimControl::CallCount("AvStartBroadcast"), 0);
    // closing the page's tab stops the broadcast even when none runs
    m_pPage->OnClosePage();
    QCOMPARE(SimControl::CallCount("AvStopBroadcast"), 1);
}

void TestBroadcastForm::microphoneVolumeCoalesced()
{
    for (int i = 1; i <= 10; ++i)
        Form()->OnSetMicVolTimer(20 + i);
    QCOMPARE(SimControl::CallCount("AvSetMicVolume"), 0);
    QVERIFY(WaitFor([] { return SimControl::CallCount("AvSetMicVolume") >= 1; }));
    QCOMPARE(SimControl::CallCount("AvSetMicVolume"), 1);
    QCOMPARE(VoiceNow().nMicVolume, 30);

    // a failure is told with the text of its code
    SimControl::FailNext("AvSetMicVolume", 1, SVC_ERR_NOT_FOUND);
    Form()->OnSetMicVolTimer(77);
    QVERIFY(WaitFor([] { return SimControl::CallCount("AvSetMicVolume") == 2; }));
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NOT_FOUND)});
}

void TestBroadcastForm::statusEventsCoalesced()
{
    const CHN_ID lDome = ChannelId(kDomeAudio);
    const CHN_ID lRecorder = ChannelId(kRecorderAudio);
    Tick({lDome, lRecorder});
    QVERIFY(WaitFor([&] { return Table()->rowCount() == 2; }));
    Bar()->btnSpeaker->click();
    QVERIFY(WaitFor([&] { return Column(4) == QStringList{"Broadcast in use", "Broadcast in use"}; }));
    SimControl::ResetCallCounts();

    // five status changes of a broadcast channel: one refresh, which reads the last status
    for (int i = 0; i < 5; ++i)
        QCOMPARE(SimControl::SetChannelStatus(lRecorder, i % 2 == 0 ? 2020 : 0), 0);
    QCOMPARE(SimControl::SetChannelStatus(lRecorder, 2020), 0);
    QVERIFY(WaitFor([] { return SimControl::CallCount("AvRefreshBroadcastStatus") >= 1; }));
    const QString strOffline = TxtErrCode::GetInstance()->GetErrorTextInline(SVC_ERR_CAMERA_OFFLINE);
    QVERIFY(WaitFor([&] { return Column(4) == QStringList{"Broadcast in use", strOffline}; }));

    // the next change costs the next refresh: the burst before cost exactly one
    QCOMPARE(SimControl::SetChannelStatus(lRecorder, 0), 0);
    QVERIFY(WaitFor([] { return SimControl::CallCount("AvRefreshBroadcastStatus") >= 2; }));
    QCOMPARE(SimControl::CallCount("AvRefreshBroadcastStatus"), 2);
    QVERIFY(WaitFor([&] { return Column(4) == QStringList{"Broadcast in use", "Broadcast in use"}; }));
}

TORVEL_TEST_MAIN(TestBroadcastForm)
#include "tst_broadcast_form.moc"
