// The detachable video pop-up window and its draggable title bar.

#include "TestMain.h"
#include "video_play.h"
#include "video_play_dlg.h"
#include "widget_form.h"
#include "widget_title.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Odd sizes make the layout arithmetic below easy to trace: a 405x305 window.
const QRect kStart(120, 90, 405, 305);

// Builds a mouse event at a global point, mapped into the widget's local coordinates, and delivers
// it synchronously with sendEvent, so the title bar sees exact global positions.
void SendMouse(QWidget* pWidget, QEvent::Type type, const QPoint& ptGlobal, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPointF ptLocal = pWidget->mapFromGlobal(ptGlobal);
    QMouseEvent event(type, ptLocal, ptLocal, QPointF(ptGlobal), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// Finds the title bar by its object name, not by type.
WidgetTitle* TitleOf(QWidget* pForm)
{
    return pForm->findChild<WidgetTitle*>(QStringLiteral("widgetTitle"));
}

} // namespace

class TestWidgetForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void titleBarForm();
    void windowHoldsVideoDialog();
    void titleDrag_data();
    void titleDrag();
    void titleDoubleClick_data();
    void titleDoubleClick();
    void alarmIcon();
    void maximiseAndRestore();
    void everyCloseReportedOnce_data();
    void everyCloseReportedOnce();
    void closePlayViewForwarded();

private:
    bool ShowAtStart();

    WidgetForm* m_pForm = nullptr;
};

void TestWidgetForm::init()
{
    // true makes a form whose video dialog is live, as windowHoldsVideoDialog checks against a
    // form built with false.
    m_pForm = new WidgetForm(true, nullptr);
}

void TestWidgetForm::cleanup()
{
    delete m_pForm;
    m_pForm = nullptr;
}

// Geometry is set before and again after showing because showing may place the window elsewhere;
// returns false if the window is never exposed or does not reach kStart within 5 s.
bool TestWidgetForm::ShowAtStart()
{
    m_pForm->setGeometry(kStart);
    m_pForm->show();
    if (!QTest::qWaitForWindowExposed(m_pForm))
        return false;
    m_pForm->setGeometry(kStart);
    return QTest::qWaitFor([this]() { return m_pForm->geometry() == kStart; }, 5000);
}

void TestWidgetForm::titleBarForm()
{
    WidgetTitle bar;
    QCOMPARE(bar.minimumHeight(), 34);
    QCOMPARE(bar.maximumHeight(), 34);
    QVERIFY(bar.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!bar.findChild<QLabel*>(QStringLiteral("label"))->isHidden());

    WidgetTitle* pTitle = TitleOf(m_pForm);
    QVERIFY(pTitle != nullptr);
    QVERIFY(pTitle->findChild<QWidget*>(QStringLiteral("FrameTitle")) != nullptr);
    QVERIFY(pTitle->findChild<QPushButton*>(QStringLiteral("FrameClose")) != nullptr);
    QVERIFY(pTitle->GetMaxButton()->isCheckable());
    QCOMPARE(pTitle->GetMaxButton()->objectName(), QStringLiteral("FrameMaxRestore"));

    m_pForm->SetTitle(QStringLiteral("Gate 1"));
    QCOMPARE(m_pForm->GetTitle(), QStringLiteral("Gate 1"));
    QCOMPARE(pTitle->GetTitle(), QStringLiteral("Gate 1"));
    pTitle->HideMaxButton();
    QVERIFY(pTitle->GetMaxButton()->isHidden());
}

void TestWidgetForm::windowHoldsVideoDialog()
{
    QCOMPARE(m_pForm->objectName(), QStringLiteral("WidgetBK"));
    QVERIFY(m_pForm->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_pForm->m_lId, qint64(-1));

    VideoPlayDlg* pDlg = m_pForm->GetPlayDlg();
    QVERIFY(pDlg != nullptr);
    QCOMPARE(pDlg->parentWidget(), m_pForm);
    QVERIFY(!pDlg->isWindow());
    QVERIFY(pDlg->IsLive());
    QVERIFY(!pDlg->GetVideoWidget()->acceptDrops());

    QVERIFY(ShowAtStart());
    QVERIFY(pDlg->isVisible());
    // Under the title bar inside the 1-pixel margin, the video window filling the dialog.
    QTRY_COMPARE(TitleOf(m_pForm)->geometry(), QRect(1, 1, kStart.width() - 2, 34));
    QTRY_COMPARE(pDlg->geometry(), QRect(1, 1 + 34, kStart.width() - 2, kStart.height() - 2 - 34));
    QTRY_COMPARE(pDlg->GetVideoWidget()->geometry(), pDlg->rect());
    m_pForm->resize(500, 400);
    QTRY_COMPARE(pDlg->GetVideoWidget()->geometry(), pDlg->rect());
    // The 1-pixel margin on each side: 500 - 2 = 498.
    QCOMPARE(pDlg->width(), 498);

    WidgetForm recorded(false);
    QVERIFY(!recorded.GetPlayDlg()->IsLive());
}

// nFromRight is the press point's distance from the bar's right edge; 70 counts as over the
// buttons, 71 does not.
void TestWidgetForm::titleDrag_data()
{
    QTest::addColumn<int>("nPressButton");
    QTest::addColumn<int>("nFromRight");
    QTest::addColumn<int>("nMoveButtons");
    QTest::addColumn<bool>("bMovable");
    QTest::addColumn<bool>("bMoves");

    QTest::newRow("left drag on the caption") << int(Qt::LeftButton) << 200 << int(Qt::LeftButton) << true << true;
    QTest::newRow("press over the buttons") << int(Qt::LeftButton) << 70 << int(Qt::LeftButton) << true << false;
    QTest::newRow("just left of the buttons") << int(Qt::LeftButton) << 71 << int(Qt::LeftButton) << true << true;
    QTest::newRow("not movable") << int(Qt::LeftButton) << 200 << int(Qt::LeftButton) << false << false;
    // A right press arms the bar, but only a held left button moves.
    QTest::newRow("right press, right held") << int(Qt::RightButton) << 200 << int(Qt::RightButton) << true << false;
    QTest::newRow("right press, left held")
        << int(Qt::RightButton) << 200 << int(Qt::LeftButton | Qt::RightButton) << true << true;
}

void TestWidgetForm::titleDrag()
{
    QFETCH(int, nPressButton);
    QFETCH(int, nFromRight);
    QFETCH(int, nMoveButtons);
    QFETCH(bool, bMovable);
    QFETCH(bool, bMoves);

    QVERIFY(ShowAtStart());
    WidgetTitle* pTitle = TitleOf(m_pForm);
    pTitle->SetMovable(bMovable);
    // y 17 is the middle of the 34-pixel bar.
    const QPoint ptFrom = pTitle->mapToGlobal(QPoint(pTitle->width() - nFromRight, 17));
    const QPoint ptDelta(-30, 45);
    const Qt::MouseButton button = Qt::MouseButton(nPressButton);

    SendMouse(pTitle, QEvent::MouseButtonPress, ptFrom, button, button);
    // Two moves: the form is expected to end at kStart shifted by the full delta from the press
    // point, not by the sum of the moves.
    SendMouse(pTitle, QEvent::MouseMove, ptFrom + QPoint(5, 5), Qt::NoButton, Qt::MouseButtons(nMoveButtons));
    SendMouse(pTitle, QEvent::MouseMove, ptFrom + ptDelta, Qt::NoButton, Qt::MouseButtons(nMoveButtons));
    SendMouse(pTitle, QEvent::MouseButtonRelease, ptFrom + ptDelta, button, Qt::NoButton);

    const QRect rcExpected = bMoves ? kStart.translated(ptDelta) : kStart;
    QTRY_COMPARE(m_pForm->geometry(), rcExpected);
    // After the release, a move that still reports the left button must not move the form.
    SendMouse(pTitle, QEvent::MouseMove, ptFrom + QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(m_pForm->geometry(), rcExpected);
}

void TestWidgetForm::titleDoubleClick_data()
{
    QTest::addColumn<int>("nFromRight");
    QTest::addColumn<int>("nSignals");
    QTest::newRow("caption") << 150 << 1;
    // A double-click over the buttons does not emit maxWdtSig; on the caption it emits it once.
    QTest::newRow("over the buttons") << 40 << 0;
}

void TestWidgetForm::titleDoubleClick()
{
    QFETCH(int, nFromRight);
    QFETCH(int, nSignals);

    // A standalone 400-pixel bar, so the points measured from its right edge fall as intended.
    WidgetTitle title;
    title.resize(400, 34);
    QSignalSpy spy(&title, &WidgetTitle::maxWdtSig);
    const QPoint pt = title.mapToGlobal(QPoint(title.width() - nFromRight, 10));
    SendMouse(&title, QEvent::MouseButtonDblClick, pt, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(spy.count(), nSignals);
}

void TestWidgetForm::alarmIcon()
{
    WidgetTitle* pTitle = TitleOf(m_pForm);
    QLabel* pAlarm = pTitle->findChild<QLabel*>(QStringLiteral("lblAlarm"));
    QVERIFY(pAlarm != nullptr);
    // The alarm animation is loaded before it is ever shown; ShowAlarmIcon only toggles
    // visibility.
    QVERIFY(pAlarm->isHidden());
    QVERIFY(pAlarm->movie() != nullptr);
    QCOMPARE(pAlarm->movie()->fileName(), QStringLiteral(":/pic/gif/alarm2.gif"));

    pTitle->ShowAlarmIcon(true);
    QVERIFY(!pAlarm->isHidden());
    pTitle->ShowAlarmIcon(false);
    QVERIFY(pAlarm->isHidden());
}

void TestWidgetForm::maximiseAndRestore()
{
    QVERIFY(ShowAtStart());
    QPushButton* pMax = TitleOf(m_pForm)->GetMaxButton();

    // The max button's checked state is expected to follow the window, both on the click and on
    // the double-click restore.
    pMax->click();
    QTRY_VERIFY(m_pForm->isMaximized());
    QVERIFY(pMax->isChecked());

    // A double-click on the bar restores it.
    WidgetTitle* pTitle = TitleOf(m_pForm);
    SendMouse(pTitle, QEvent::MouseButtonDblClick, pTitle->mapToGlobal(QPoint(20, 10)), Qt::LeftButton, Qt::LeftButton);
    QTRY_VERIFY(!m_pForm->isMaximized());
    QVERIFY(!pMax->isChecked());
}

void TestWidgetForm::everyCloseReportedOnce_data()
{
    QTest::addColumn<bool>("bCloseButton");
    QTest::newRow("close button") << true;
    QTest::newRow("window system close") << false;
}

void TestWidgetForm::everyCloseReportedOnce()
{
    QFETCH(bool, bCloseButton);

    QVERIFY(ShowAtStart());
    QSignalSpy spy(m_pForm, &WidgetForm::wdtClosedSelf);
    // QPointer shows whether the form was deleted by its own close.
    QPointer<WidgetForm> pGuard(m_pForm);
    if (bCloseButton)
        TitleOf(m_pForm)->findChild<QPushButton*>(QStringLiteral("FrameClose"))->click();
    else
        m_pForm->close();

    // Exactly one wdtClosedSelf per close, by button or by window system, carrying the form
    // itself.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<WidgetForm*>(), m_pForm);
    // Hidden, not destroyed: the owner decides.
    QVERIFY(!pGuard.isNull());
    QVERIFY(!m_pForm->isVisible());

    // Shown again for reuse, the next close is reported again.
    m_pForm->show();
    m_pForm->close();
    QCOMPARE(spy.count(), 2);
}

void TestWidgetForm::closePlayViewForwarded()
{
    QSignalSpy spy(m_pForm, &WidgetForm::closePlayView);
    // The form forwards the dialog's closePlayView as its own signal.
    emit m_pForm->GetPlayDlg()->closePlayView();
    QCOMPARE(spy.count(), 1);
}

TORVEL_TEST_MAIN(TestWidgetForm)
#include "tst_widget_form.moc"
