// The message record and the message bar.

#include "TestMain.h"
#include "pop_info.h"

#include "CommonUtil.h"
#include "TestSite.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using testsupport::WaitFor;

namespace {

// Far below kIntervalMs (3000) so the timing tests stay short, yet long enough that half an
// interval can be measured.
const int kTestInterval = 600;

// The whole client log as text, or an empty string if it cannot be opened. The log grows across
// tests, so callers compare counts taken before and after an action.
QString LogText()
{
    QFile file(CCommonUtil::GetDefaultDataPath() + QStringLiteral("logs/client.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A message with no path or file. Type 3 carries task number 1, other types -1.
PopMsg Msg(int nType, const QString& strText)
{
    return PopMsg(nType, strText, "", nType == 3 ? 1 : -1, "");
}

} // namespace

class TestPopInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formNamesAndWindow();
    void recordFields();
    void longTextIsElided();
    void firstShownAtOnceThenEveryInterval();
    void arrivalOrderWithoutPriority();
    void nextOnLastHidesAndStops();
    void closeHandsQueuedToHistoryInOrder();
    void kindChoosesIconAndButton_data();
    void kindChoosesIconAndButton();
    void openButtonFollowsRememberedMessage();
    void historyButton();
    void placedAtMainFrameCorner();
    void placedOneScreenRightOfCursor();
    void shownWithoutMainFrame();
    void batchSummary_data();
    void batchSummary();
    void handfulOfRepeatsShownEach();
    void floodOfRepeatsIsFolded();
    void floodOfDistinctMessagesIsCapped();

private:
    // Each call goes through the single instance. cleanup releases it, so the next call builds a
    // new bar.
    PopInfo* Bar() const { return PopInfo::GetInstance(); }
    // The bar has two "Infolabel" labels: the text label wraps words and the time label does not.
    // That is how the two helpers tell them apart.
    QLabel* TextLabel() const;
    QLabel* TimeLabel() const;
    QPushButton* Button(const char* pszName) const { return Bar()->findChild<QPushButton*>(pszName); }

    // Stands in as the main frame for each test and is deleted in cleanup.
    QWidget* m_pMain = nullptr;
    // Filled from already_show_msg in arrival order. The second list keeps whole records so the
    // type can be checked.
    QStringList m_lstHistory;
    QList<PopMsg> m_lstHistoryMsg;
};

QLabel* TestPopInfo::TextLabel() const
{
    for (QLabel* pLabel : Bar()->findChildren<QLabel*>(QStringLiteral("Infolabel")))
        if (pLabel->wordWrap())
            return pLabel;
    return nullptr;
}

QLabel* TestPopInfo::TimeLabel() const
{
    for (QLabel* pLabel : Bar()->findChildren<QLabel*>(QStringLiteral("Infolabel")))
        if (!pLabel->wordWrap())
            return pLabel;
    return nullptr;
}

void TestPopInfo::init()
{
    m_pMain = new QWidget;
    m_pMain->resize(640, 480);
    // Shown, so it has a screen whose geometry the bar and the placement tests can use.
    m_pMain->show();
    PopInfo* pBar = Bar();
    pBar->SetInterval(kTestInterval);
    pBar->pMainFrame = m_pMain;
    pBar->m_nScreenWidth = m_pMain->screen()->availableGeometry().width();
    m_lstHistory.clear();
    m_lstHistoryMsg.clear();
    // Connected to the bar of this test; the bar is released in cleanup, so every test connects
    // again.
    connect(pBar, &PopInfo::already_show_msg, this, [this](PopMsg& msg) {
        m_lstHistory.append(msg.strMsg);
        m_lstHistoryMsg.append(msg);
    });
}

void TestPopInfo::cleanup()
{
    // The bar is released before the widget it points to as its main frame is deleted.
    PopInfo::ReleaseInstance();
    delete m_pMain;
    m_pMain = nullptr;
}

void TestPopInfo::formNamesAndWindow()
{
    PopInfo* pBar = Bar();
    QVERIFY(Button("PopFrameClosed") != nullptr);
    QVERIFY(Button("CommandLinkBtn") != nullptr);
    QVERIFY(Button("btnOk") != nullptr);
    QVERIFY(Button("btnStep") != nullptr);
    QVERIFY(Button("icon") != nullptr);
    QVERIFY(pBar->findChild<QWidget*>(QStringLiteral("InfoBody")) != nullptr);
    QCOMPARE(pBar->findChildren<QLabel*>(QStringLiteral("Infolabel")).size(), 2);
    QCOMPARE(Button("btnOk")->text(), QStringLiteral("History"));
    QCOMPARE(Button("btnStep")->text(), QStringLiteral("Next"));
    QCOMPARE(Button("CommandLinkBtn")->text(), QStringLiteral("Open Folder"));
    // A fixed size of 324 by 171. The placement tests rely on it for the bottom-right corner.
    QCOMPARE(pBar->size(), QSize(324, 171));
    QVERIFY(pBar->parent() == nullptr);
    const Qt::WindowFlags flags = pBar->windowFlags();
    QVERIFY(flags.testFlag(Qt::Tool));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::BypassWindowManagerHint));
    QVERIFY(pBar->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(pBar->Interval(), kTestInterval);
    QCOMPARE(PopInfo::kIntervalMs, 3000);
    QVERIFY(pBar->isHidden());
}

void TestPopInfo::recordFields()
{
    // strTime must be two-digit hh:mm:ss. Path and file are kept as std::string exactly as given.
    const PopMsg msg(2, QStringLiteral("Image saved successfully (a.jpg)."), "/tmp/pics", -1, "/tmp/pics/a.jpg");
    QCOMPARE(msg.nType, 2);
    QCOMPARE(msg.strMsg, QStringLiteral("Image saved successfully (a.jpg)."));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(msg.strTime).hasMatch());
    QCOMPARE(msg.strPath, std::string("/tmp/pics"));
    QCOMPARE(msg.lTaskType, -1);
    QCOMPARE(msg.strFile, std::string("/tmp/pics/a.jpg"));
}

void TestPopInfo::longTextIsElided()
{
    // Forty copies of a 16-character sentence are far wider than 720 pixels in the application
    // font. The constructor elides the text to at most 720 pixels, ending in U+2026.
    const QString strLong = QString(QStringLiteral("Camera offline. ")).repeated(40);
    const PopMsg msg(0, strLong, "", -1, "");
    QFontMetrics metrics(QApplication::font());
    QVERIFY(metrics.horizontalAdvance(strLong) > 720);
    QVERIFY(msg.strMsg.endsWith(QChar(0x2026)));
    QVERIFY(metrics.horizontalAdvance(msg.strMsg) <= 720);
    // The bar and the history show the elided text.
    Bar()->ShowMsg(msg);
    QCOMPARE(TextLabel()->text(), msg.strMsg);
    // The history receives the elided text, not the original.
    QCOMPARE(m_lstHistory, QStringList{msg.strMsg});
}

void TestPopInfo::firstShownAtOnceThenEveryInterval()
{
    PopInfo* pBar = Bar();
    QList<qint64> lstShownAt;
    QElapsedTimer clock;
    clock.start();
    connect(pBar, &PopInfo::already_show_msg, this, [&](PopMsg&) { lstShownAt.append(clock.elapsed()); });

    // The first message is shown at once and reaches the history at once. Next is disabled because
    // nothing is waiting.
    pBar->ShowMsg(Msg(1, QStringLiteral("first")));
    // Shown at once, with its time and text.
    QVERIFY(pBar->isVisible());
    QCOMPARE(TextLabel()->text(), QStringLiteral("first"));
    QVERIFY(!TimeLabel()->text().isEmpty());
    QCOMPARE(lstShownAt.size(), 1);
    QVERIFY(!Button("btnStep")->isEnabled());

    QTest::qWait(kTestInterval / 2);
    // Arrives halfway through the first message's interval. The first message stays up and Next
    // becomes enabled.
    pBar->ShowMsg(Msg(0, QStringLiteral("second")));
    QCOMPARE(TextLabel()->text(), QStringLiteral("first"));
    QVERIFY(Button("btnStep")->isEnabled());
    // The second waits for the rest of the first one's interval: a new message never restarts
    // the clock (which would leave the first one up for one and a half intervals). Read from the
    // bar's own timer, so a loaded machine cannot skew it.
    QTimer* pTimer = pBar->findChild<QTimer*>();
    QVERIFY(pTimer && pTimer->isActive());
    // About 300 of 600 ms have passed, so less than 450 ms remain. A restarted timer would show
    // close to 600.
    QVERIFY2(pTimer->remainingTime() < kTestInterval * 3 / 4, qPrintable(QString::number(pTimer->remainingTime())));

    // WaitFor polls the condition for up to 5000 ms.
    QVERIFY(WaitFor([&] { return lstShownAt.size() == 2; }, 5000));
    QCOMPARE(TextLabel()->text(), QStringLiteral("second"));
    QVERIFY(!Button("btnStep")->isEnabled());
    QVERIFY(lstShownAt.at(1) > lstShownAt.at(0));

    // The last message stays one full interval, then the bar hides.
    QVERIFY(WaitFor([&] { return pBar->isHidden(); }, 5000));
    const qint64 nStay = clock.elapsed() - lstShownAt.at(1);
    // A lenient lower bound of half an interval, so scheduling delays cannot make it fail.
    QVERIFY2(nStay >= kTestInterval / 2, qPrintable(QString::number(nStay)));
    QCOMPARE(m_lstHistory, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

void TestPopInfo::arrivalOrderWithoutPriority()
{
    PopInfo* pBar = Bar();
    // A 60 s interval keeps the timer from firing during the test, so only Next moves the queue.
    pBar->SetInterval(60000);
    pBar->ShowMsg(Msg(1, QStringLiteral("a")));
    pBar->ShowMsg(Msg(3, QStringLiteral("b")));
    pBar->ShowMsg(Msg(0, QStringLiteral("c")));
    // "a" is shown and two are waiting. Type 3 does not jump ahead of the others.
    QCOMPARE(pBar->WaitingCount(), 2);
    Button("btnStep")->click();
    QCOMPARE(TextLabel()->text(), QStringLiteral("b"));
    Button("btnStep")->click();
    QCOMPARE(TextLabel()->text(), QStringLiteral("c"));
    QCOMPARE(m_lstHistory, (QStringList{"a", "b", "c"}));
}

void TestPopInfo::nextOnLastHidesAndStops()
{
    PopInfo* pBar = Bar();
    pBar->ShowMsg(Msg(1, QStringLiteral("only")));
    QVERIFY(pBar->isVisible());
    // The button is disabled on the last message; its slot still hides the bar.
    QVERIFY(!Button("btnStep")->isEnabled());
    // invokeMethod calls the slot by name, which gets past the disabled button.
    QVERIFY(QMetaObject::invokeMethod(pBar, "on_btnNext_clicked"));
    QVERIFY(pBar->isHidden());
    // Waiting past one interval shows that the timer did not bring the bar back.
    QTest::qWait(kTestInterval + 100);
    QVERIFY(pBar->isHidden());

    pBar->ShowMsg(Msg(0, QStringLiteral("again")));
    QVERIFY(pBar->isVisible());
    QCOMPARE(TextLabel()->text(), QStringLiteral("again"));
    QCOMPARE(m_lstHistory, (QStringList{"only", "again"}));
}

void TestPopInfo::closeHandsQueuedToHistoryInOrder()
{
    PopInfo* pBar = Bar();
    pBar->ShowMsg(Msg(1, QStringLiteral("shown")));
    pBar->ShowMsg(Msg(0, QStringLiteral("q1")));
    pBar->ShowMsg(Msg(1, QStringLiteral("q2")));
    pBar->ShowMsg(Msg(0, QStringLiteral("q3")));
    Button("PopFrameClosed")->click();
    QVERIFY(pBar->isHidden());
    // Closing empties the queue and hands every waiting message to the history in arrival order.
    // The label keeps the last text that was shown.
    QCOMPARE(pBar->WaitingCount(), 0);
    QCOMPARE(TextLabel()->text(), QStringLiteral("shown"));
    QCOMPARE(m_lstHistory, (QStringList{"shown", "q1", "q2", "q3"}));
    // Escape acts the same.
    pBar->ShowMsg(Msg(1, QStringLiteral("x")));
    pBar->ShowMsg(Msg(1, QStringLiteral("y")));
    pBar->reject();
    QVERIFY(pBar->isHidden());
    QCOMPARE(m_lstHistory.mid(4), (QStringList{"x", "y"}));
}

void TestPopInfo::kindChoosesIconAndButton_data()
{
    QTest::addColumn<int>("nType");
    QTest::addColumn<QString>("strIcon");
    QTest::addColumn<bool>("bButton");
    QTest::addColumn<QString>("strButton");
    // Only type 0 gets the alarm icon. Only types 2 and 3 show the action button, with different
    // captions.
    QTest::newRow("0 failure") << 0 << "msg_alarm.png" << false << QString();
    QTest::newRow("1 information") << 1 << "msg_info.png" << false << QString();
    QTest::newRow("2 file saved") << 2 << "msg_info.png" << true << "Open Folder";
    QTest::newRow("3 task") << 3 << "msg_info.png" << true << "View Task";
}

void TestPopInfo::kindChoosesIconAndButton()
{
    QFETCH(int, nType);
    QFETCH(QString, strIcon);
    QFETCH(bool, bButton);
    QFETCH(QString, strButton);
    // Type 2 carries a folder and a file, and type 3 carries task 1, so each kind has what its
    // button needs.
    Bar()->ShowMsg(PopMsg(nType, QStringLiteral("text"), nType == 2 ? "/tmp" : "", nType == 3 ? 1 : -1,
                          nType == 2 ? "/tmp/f.csv" : ""));
    const QString strSheet = Button("icon")->styleSheet();
    QCOMPARE(strSheet, QStringLiteral("QPushButton{background-image: url(:/pic/status/%1);border: 0px;}").arg(strIcon));
    QVERIFY(QFile::exists(QStringLiteral(":/pic/status/") + strIcon));
    QCOMPARE(Button("CommandLinkBtn")->isVisible(), bButton);
    if (bButton)
        QCOMPARE(Button("CommandLinkBtn")->text(), strButton);
}

void TestPopInfo::openButtonFollowsRememberedMessage()
{
    PopInfo* pBar = Bar();
    pBar->SetInterval(60000);
    // A 60 s interval keeps each message up until Next is clicked. The spy records the task
    // numbers sent by show_task.
    QSignalSpy spyTask(pBar, &PopInfo::show_task);
    pBar->ShowMsg(PopMsg(3, QStringLiteral("Recording download(cam 1) completed."), "", 2, ""));
    QPushButton* pOpen = Button("CommandLinkBtn");
    pOpen->click();
    QCOMPARE(spyTask.size(), 1);
    // The task message sends its own task number, 2, not the 1 that Msg would use.
    QCOMPARE(spyTask.at(0).at(0).toInt(), 2);

    const QString strFile = CCommonUtil::GetDefaultDataPath() + QStringLiteral("snap/ch1.jpg");
    pBar->ShowMsg(PopMsg(2, QStringLiteral("Image saved successfully (ch1.jpg)."),
                         (CCommonUtil::GetDefaultDataPath() + QStringLiteral("snap")).toStdString(), -1,
                         strFile.toStdString()));
    Button("btnStep")->click();
    QCOMPARE(pOpen->text(), QStringLiteral("Open Folder"));
    const QString strLine = QStringLiteral("show in file manager: ") + strFile;
    // The log is counted before and after, because lines from earlier tests stay in it.
    const int nBefore = LogText().count(strLine);
    pOpen->click();
    QCOMPARE(LogText().count(strLine), nBefore + 1);
    // The file click did not send another show_task.
    QCOMPARE(spyTask.size(), 1);

    // A plain message hides the button; the remembered file stays.
    pBar->ShowMsg(Msg(0, QStringLiteral("Camera offline.")));
    Button("btnStep")->click();
    QVERIFY(!pOpen->isVisible());
    // click() works on the hidden button as well. It opens the file remembered from the earlier
    // file message again and leaves the bar up.
    pOpen->click();
    QCOMPARE(LogText().count(strLine), nBefore + 2);
    QCOMPARE(spyTask.size(), 1);
    QVERIFY(pBar->isVisible());
}

void TestPopInfo::historyButton()
{
    QSignalSpy spy(Bar(), &PopInfo::show_history);
    Bar()->ShowMsg(Msg(1, QStringLiteral("m")));
    Button("btnOk")->click();
    // The history button sends show_history and does not close the bar.
    QCOMPARE(spy.size(), 1);
    QVERIFY(Bar()->isVisible());
}

void TestPopInfo::placedAtMainFrameCorner()
{
    // With the cursor in the middle of the main frame's screen, the bar's bottom-right pixel meets
    // the corner of the available area. For an area from 0,0 to 1919,1039 the bar's top left is
    // 1596,869.
    QCursor::setPos(m_pMain->screen()->geometry().center());
    Bar()->ShowMsg(Msg(1, QStringLiteral("m")));
    const QRect rcArea = m_pMain->screen()->availableGeometry();
    QCOMPARE(Bar()->pos(), QPoint(rcArea.right() - (324 - 1), rcArea.bottom() - (171 - 1)));
}

void TestPopInfo::placedOneScreenRightOfCursor()
{
    const QRect rcArea = m_pMain->screen()->availableGeometry();
    if (rcArea.left() != 0)
        QSKIP("the screen does not start at x = 0");
    // With a screen width of 200 and the cursor at x = 300, the expected position is the usual
    // corner moved right by one width of 200.
    Bar()->m_nScreenWidth = 200;
    QCursor::setPos(300, 10);
    // Some platforms ignore setPos; the test skips rather than compare a position that does not
    // follow from the cursor.
    if (QCursor::pos().x() != 300)
        QSKIP("the platform cannot move the cursor");
    Bar()->ShowMsg(Msg(1, QStringLiteral("m")));
    QCOMPARE(Bar()->pos(), QPoint(200 + rcArea.right() - (324 - 1), rcArea.bottom() - (171 - 1)));
}

void TestPopInfo::shownWithoutMainFrame()
{
    // Releases the bar that init set up. The new instance has no main frame, and init's connection
    // went away with the old bar, so it is made again here.
    PopInfo::ReleaseInstance();
    PopInfo* pBar = Bar();
    QVERIFY(pBar->pMainFrame.isNull());
    connect(pBar, &PopInfo::already_show_msg, this, [this](PopMsg& msg) { m_lstHistory.append(msg.strMsg); });
    pBar->ShowMsg(Msg(0, QStringLiteral("early failure")));
    QVERIFY(pBar->isVisible());
    QCOMPARE(TextLabel()->text(), QStringLiteral("early failure"));
    QCOMPARE(m_lstHistory, QStringList{QStringLiteral("early failure")});
    const QRect rcArea = QGuiApplication::primaryScreen()->availableGeometry();
    // Without a main frame, the bar uses the corner of the primary screen.
    QCOMPARE(pBar->pos(), QPoint(rcArea.right() - (324 - 1), rcArea.bottom() - (171 - 1)));
}

void TestPopInfo::batchSummary_data()
{
    QTest::addColumn<QList<int>>("lstCodes");
    QTest::addColumn<bool>("bShowSuccess");
    QTest::addColumn<int>("nType");
    QTest::addColumn<QString>("strText");
    // Code 0 counts as a success and any other value as a failure. Any failure gives a type 0
    // summary with both counts.
    QTest::newRow("1 of 4 failed") << QList<int>{0, 2020, 0, 0} << false << 0 << "Result: 3 succeeded, 1 failed.";
    QTest::newRow("failed, success asked") << QList<int>{5000, 0} << true << 0 << "Result: 1 succeeded, 1 failed.";
    // With no failures and bShowSuccess, a type 1 message is shown. An empty list counts as no
    // failures.
    QTest::newRow("none failed, success asked") << QList<int>{0, 0} << true << 1 << "Operation succeeded.";
    QTest::newRow("empty, success asked") << QList<int>() << true << 1 << "Operation succeeded.";
    // With no failures and no request to report success, nothing is shown or handed to the
    // history.
    QTest::newRow("none failed") << QList<int>{0, 0, 0} << false << -1 << QString();
}

void TestPopInfo::batchSummary()
{
    QFETCH(QList<int>, lstCodes);
    QFETCH(bool, bShowSuccess);
    QFETCH(int, nType);
    QFETCH(QString, strText);
    std::list<CBatchTaskResult> lstResult;
    for (int nCode : lstCodes)
        lstResult.emplace_back(1, nCode);
    Bar()->ShowBatchResult(lstResult, bShowSuccess);
    if (nType < 0) {
        QVERIFY(Bar()->isHidden());
        QVERIFY(m_lstHistoryMsg.isEmpty());
        return;
    }
    QCOMPARE(m_lstHistoryMsg.size(), 1);
    QCOMPARE(m_lstHistoryMsg.first().nType, nType);
    QCOMPARE(m_lstHistoryMsg.first().strMsg, strText);
    QCOMPARE(TextLabel()->text(), strText);
}

void TestPopInfo::handfulOfRepeatsShownEach()
{
    PopInfo* pBar = Bar();
    pBar->SetInterval(60000);
    // Exactly kFoldFrom identical copies are still below folding: one is shown and each of the
    // others waits as its own entry.
    for (int i = 0; i < PopInfo::kFoldFrom; ++i)
        pBar->ShowMsg(Msg(0, QStringLiteral("Camera offline.")));
    // One shown, the others wait their turn: each is shown on its own.
    QCOMPARE(pBar->WaitingCount(), PopInfo::kFoldFrom - 1);
    for (int i = 1; i < PopInfo::kFoldFrom; ++i) {
        Button("btnStep")->click();
        QVERIFY(pBar->isVisible());
        QCOMPARE(m_lstHistory.size(), i + 1);
    }
}

void TestPopInfo::floodOfRepeatsIsFolded()
{
    PopInfo* pBar = Bar();
    pBar->SetInterval(60000);
    const int nCount = 1000;
    for (int i = 0; i < nCount; ++i)
        pBar->ShowMsg(Msg(0, QStringLiteral("Camera offline.")));
    pBar->ShowMsg(Msg(1, QStringLiteral("last")));
    // After 1000 copies the queue holds at most kFoldFrom + 1 entries: the folded copies plus
    // "last".
    QVERIFY(pBar->WaitingCount() <= PopInfo::kFoldFrom + 1);
    // Every copy still reaches the history, in order.
    Button("PopFrameClosed")->click();
    // Closing hands on 1000 entries in total: 999 copies of the text and "last". The first copy
    // was already in the history when it was shown.
    QCOMPARE(m_lstHistory.size(), nCount + 1);
    QCOMPARE(m_lstHistory.count(QStringLiteral("Camera offline.")), nCount);
    QCOMPARE(m_lstHistory.last(), QStringLiteral("last"));
}

void TestPopInfo::floodOfDistinctMessagesIsCapped()
{
    PopInfo* pBar = Bar();
    pBar->SetInterval(60000);
    const int nCount = 2000;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < nCount; ++i)
        pBar->ShowMsg(Msg(0, QStringLiteral("Device %1 offline.").arg(i)));
    // The queue stops at kMaxWaiting. The first message was shown, and the oldest 1999 -
    // kMaxWaiting waiting ones went straight to the history, so 2000 - kMaxWaiting entries are
    // there.
    QCOMPARE(pBar->WaitingCount(), PopInfo::kMaxWaiting);
    // The oldest waiting ones were skipped to the history, which keeps the arrival order.
    QCOMPARE(m_lstHistory.size(), nCount - PopInfo::kMaxWaiting);
    Button("btnStep")->click();
    // Next shows the oldest message still waiting, number 2000 - kMaxWaiting.
    QCOMPARE(TextLabel()->text(), QStringLiteral("Device %1 offline.").arg(nCount - PopInfo::kMaxWaiting));
    Button("PopFrameClosed")->click();
    QCOMPARE(m_lstHistory.size(), nCount);
    for (int i = 0; i < nCount; ++i)
        QCOMPARE(m_lstHistory.at(i), QStringLiteral("Device %1 offline.").arg(i));
    // The time is only logged; the test sets no limit on it.
    qInfo("2000 distinct messages queued and handed on in %lld ms", clock.elapsed());
}

TORVEL_TEST_MAIN(TestPopInfo)
#include "tst_pop_info.moc"
