// The shared question box: answers per kind, a question asked while another is open,
// placement on the main window's screen and dragging.

#include "TestMain.h"
#include "my_messag_box.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {

// Runs fn on the first shown question box other than pExcept, from the event loop of its exec().
void WhenBoxShown(std::function<void(MyMessagBox*)> fn, QWidget* pExcept = nullptr)
{
    // ShowMsg blocks in exec(), so a polling timer is the way to act on the box: it fires every 5
    // ms from the box's own event loop. It lives on the heap because this helper returns long
    // before the box appears.
    QTimer* pTimer = new QTimer;
    pTimer->setInterval(5);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, fn, pExcept]() {
        // Skipping pExcept lets a nested call wait for a second box while the first one is still
        // the active modal widget.
        MyMessagBox* pBox = qobject_cast<MyMessagBox*>(QApplication::activeModalWidget());
        if (pBox == nullptr || pBox == pExcept || !pBox->isVisible())
            return;
        // The timer is stopped before fn runs, since fn may open a nested ShowMsg whose event loop
        // would fire this timer again.
        pTimer->stop();
        pTimer->deleteLater();
        fn(pBox);
    });
    pTimer->start();
}

// The buttons are found by object name, because their text changes with the kind of box (Yes, OK).
QPushButton* Positive(QWidget* pBox)
{
    return pBox->findChild<QPushButton*>(QStringLiteral("btnOk"));
}

QPushButton* Negative(QWidget* pBox)
{
    return pBox->findChild<QPushButton*>(QStringLiteral("btnCancel"));
}

QString TextOf(QWidget* pBox)
{
    return pBox->findChild<QLabel*>(QStringLiteral("Poplabel"))->text();
}

// Counts every top-level question box, hidden or not, to show whether a temporary box is still
// around.
int CountBoxes()
{
    int nCount = 0;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (qobject_cast<MyMessagBox*>(pWidget) != nullptr)
            ++nCount;
    return nCount;
}

class MapTranslator : public QTranslator
{
public:
    // Translates only "Yes" in the "MyMessagBox" context; returning an empty string leaves every
    // other text untranslated.
    QString translate(const char* pszContext, const char* pszSource, const char*, int) const override
    {
        if (QLatin1String(pszContext) == QLatin1String("MyMessagBox") &&
            QLatin1String(pszSource) == QLatin1String("Yes"))
            return QStringLiteral("Ja");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestMyMessagBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void formNames();
    void answers_data();
    void answers();
    void noticeThenQuestionShowsNegativeAgain();
    void questionWhileBoxIsOpen();
    void deletedWhileOpenAnswersNo();
    void placedBoxStaysPut();
    void centredOnMainFrameScreen();
    void longTextWrapsAndGrows();
    void dragByBody();
    void textsInItsOwnContext();
};

void TestMyMessagBox::cleanup()
{
    // Deleting the shared box after each test gives the next one a fresh box, without a position,
    // main frame or hidden button left over.
    MyMessagBox::DelInstance();
}

void TestMyMessagBox::formNames()
{
    MyMessagBox* pBox = MyMessagBox::GetInstance();
    // Two calls return the same pointer: one box is shared by all questions.
    QCOMPARE(MyMessagBox::GetInstance(), pBox);
    QCOMPARE(pBox->objectName(), QStringLiteral("DialogBK"));
    QCOMPARE(pBox->windowTitle(), QStringLiteral("Message"));
    QVERIFY(pBox->findChild<QPushButton*>(QStringLiteral("PopIcon")) != nullptr);
    QVERIFY(pBox->findChild<QLabel*>(QStringLiteral("Poplabel"))->wordWrap());
    QVERIFY(Positive(pBox) != nullptr);
    QVERIFY(Negative(pBox) != nullptr);
    QCOMPARE(pBox->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(pBox->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(pBox->pMainFrame.isNull());
}

void TestMyMessagBox::answers_data()
{
    QTest::addColumn<int>("nType");
    QTest::addColumn<QString>("strAction");
    QTest::addColumn<int>("nExpected");
    QTest::addColumn<QString>("strPositive");
    QTest::addColumn<QString>("strNegative"); // empty: the negative button is hidden

    // Kind 1 asks Yes/No and kind 2 is a notice with the negative button hidden; 0, and any other
    // value such as 7 or -1, gives OK/Cancel. The positive button returns 1; the negative one,
    // Escape and the title close all return 0.
    QTest::newRow("yes/no: yes") << 1 << "positive" << 1 << "Yes"
                                 << "No";
    QTest::newRow("yes/no: no") << 1 << "negative" << 0 << "Yes"
                                << "No";
    QTest::newRow("yes/no: escape") << 1 << "escape" << 0 << "Yes"
                                    << "No";
    QTest::newRow("yes/no: title close") << 1 << "close" << 0 << "Yes"
                                         << "No";
    QTest::newRow("notice: ok") << 2 << "positive" << 1 << "OK"
                                << "";
    QTest::newRow("notice: title close") << 2 << "close" << 0 << "OK"
                                         << "";
    QTest::newRow("notice: escape") << 2 << "escape" << 0 << "OK"
                                    << "";
    QTest::newRow("ok/cancel: ok") << 0 << "positive" << 1 << "OK"
                                   << "Cancel";
    QTest::newRow("ok/cancel: cancel") << 0 << "negative" << 0 << "OK"
                                       << "Cancel";
    QTest::newRow("other kind: ok") << 7 << "positive" << 1 << "OK"
                                    << "Cancel";
    QTest::newRow("negative kind: cancel") << -1 << "negative" << 0 << "OK"
                                           << "Cancel";
}

void TestMyMessagBox::answers()
{
    QFETCH(int, nType);
    QFETCH(QString, strAction);
    QFETCH(int, nExpected);
    QFETCH(QString, strPositive);
    QFETCH(QString, strNegative);

    QString strSeenPositive;
    QString strSeenNegative;
    QString strSeenText;
    WhenBoxShown([&](MyMessagBox* pBox) {
        strSeenText = TextOf(pBox);
        strSeenPositive = Positive(pBox)->text();
        // The negative text is recorded only when that button is visible, so notice rows expect
        // "".
        strSeenNegative = Negative(pBox)->isVisible() ? Negative(pBox)->text() : QString();
        if (strAction == QLatin1String("positive"))
            Positive(pBox)->click();
        else if (strAction == QLatin1String("negative"))
            Negative(pBox)->click();
        else if (strAction == QLatin1String("escape"))
            QTest::keyClick(pBox, Qt::Key_Escape);
        else
            pBox->findChild<QPushButton*>(QStringLiteral("FrameClose"))->click();
    });
    QCOMPARE(MyMessagBox::ShowMsg(nType, QStringLiteral("Do you want to delete it?")), nExpected);
    QCOMPARE(strSeenText, QStringLiteral("Do you want to delete it?"));
    QCOMPARE(strSeenPositive, strPositive);
    QCOMPARE(strSeenNegative, strNegative);
    QVERIFY(!MyMessagBox::GetInstance()->isVisible());
}

void TestMyMessagBox::noticeThenQuestionShowsNegativeAgain()
{
    // A notice hides the negative button on the shared box; the question that follows must show it
    // again, so hidden state must not carry over between calls.
    WhenBoxShown([](MyMessagBox* pBox) { Positive(pBox)->click(); });
    QCOMPARE(MyMessagBox::ShowMsg(2, QStringLiteral("Export finished.")), 1);

    bool bNegativeShown = false;
    WhenBoxShown([&](MyMessagBox* pBox) {
        bNegativeShown = Negative(pBox)->isVisible();
        Negative(pBox)->click();
    });
    QCOMPARE(MyMessagBox::ShowMsg(1, QStringLiteral("Do you want to quit?")), 0);
    QVERIFY(bNegativeShown);
}

void TestMyMessagBox::questionWhileBoxIsOpen()
{
    MyMessagBox* pShared = MyMessagBox::GetInstance();
    const QString strOuter = QStringLiteral("Do you want to delete it?");
    const QString strInner = QStringLiteral("Disconnected from server. Please log in again.");

    int nInner = -1;
    bool bInnerIsOtherBox = false;
    QString strOuterWhileInner;
    QString strInnerText;
    QString strOuterPositiveWhileInner;
    bool bOuterOpenAfterInner = false;
    QString strOuterAfterInner;
    int nBoxesAfterInner = -1;

    // A second ShowMsg is started from inside the first box's event loop, while that box still
    // waits for an answer.
    WhenBoxShown([&](MyMessagBox* pOuter) {
        // A notice arrives (a timer, a queued result) while the question waits.
        WhenBoxShown(
            [&](MyMessagBox* pInner) {
                bInnerIsOtherBox = pInner != pOuter;
                strInnerText = TextOf(pInner);
                strOuterWhileInner = TextOf(pOuter);
                strOuterPositiveWhileInner = Positive(pOuter)->text();
                Positive(pInner)->click();
            },
            pOuter);
        nInner = MyMessagBox::ShowMsg(2, strInner);
        bOuterOpenAfterInner = pOuter->isVisible();
        strOuterAfterInner = TextOf(pOuter);
        // Counted after the inner ShowMsg has returned, to check that its temporary box is already
        // gone.
        nBoxesAfterInner = CountBoxes();
        // The operator still answers the first question, and that answer counts.
        Negative(pOuter)->click();
    });
    QCOMPARE(MyMessagBox::ShowMsg(1, strOuter), 0);

    QCOMPARE(nInner, 1);
    QVERIFY(bInnerIsOtherBox);
    QCOMPARE(strInnerText, strInner);
    QCOMPARE(strOuterWhileInner, strOuter);
    QCOMPARE(strOuterPositiveWhileInner, QStringLiteral("Yes"));
    QVERIFY(bOuterOpenAfterInner);
    QCOMPARE(strOuterAfterInner, strOuter);
    // The temporary box is gone; the shared one stays for the next question.
    QCOMPARE(nBoxesAfterInner, 1);
    QCOMPARE(MyMessagBox::GetInstance(), pShared);

    WhenBoxShown([](MyMessagBox* pBox) { Positive(pBox)->click(); });
    QCOMPARE(MyMessagBox::ShowMsg(1, strOuter), 1);
}

void TestMyMessagBox::deletedWhileOpenAnswersNo()
{
    // Deleting the box while its exec() runs makes ShowMsg return 0, the same as No.
    WhenBoxShown([](MyMessagBox*) { MyMessagBox::DelInstance(); });
    QCOMPARE(MyMessagBox::ShowMsg(1, QStringLiteral("Do you want to quit?")), 0);

    // The next question builds the box again.
    WhenBoxShown([](MyMessagBox* pBox) { Positive(pBox)->click(); });
    QCOMPARE(MyMessagBox::ShowMsg(1, QStringLiteral("Do you want to quit?")), 1);
}

// A box put somewhere opens there, also before there is a main window to centre on.
void TestMyMessagBox::placedBoxStaysPut()
{
    // A box moved before it is shown, with no main frame set, opens at that position instead of
    // being re-centred.
    MyMessagBox* pBox = MyMessagBox::GetInstance();
    pBox->move(37, 41);
    QPoint ptSeen;
    WhenBoxShown([&](MyMessagBox* pShown) {
        ptSeen = pShown->pos();
        Positive(pShown)->click();
    });
    MyMessagBox::ShowMsg(2, QStringLiteral("Incorrect username or password."));
    QCOMPARE(ptSeen, QPoint(37, 41));
}

void TestMyMessagBox::centredOnMainFrameScreen()
{
    QWidget main;
    main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QRect rcArea = main.screen()->availableGeometry();

    MyMessagBox* pBox = MyMessagBox::GetInstance();
    // The main frame and screen width are set directly on the box's fields, as these tests do not
    // set them through any other call.
    pBox->pMainFrame = &main;
    pBox->m_nScreenWidth = rcArea.width();
    QCursor::setPos(rcArea.center());

    QRect rcSeen;
    WhenBoxShown([&](MyMessagBox* pShown) {
        rcSeen = pShown->frameGeometry();
        Positive(pShown)->click();
    });
    MyMessagBox::ShowMsg(1, QStringLiteral("Do you want to delete it?"));
    const QPoint ptMain = main.frameGeometry().center();
    // One pixel of slack allows for integer halving when centring.
    QVERIFY(qAbs(rcSeen.center().x() - ptMain.x()) <= 1);
    QVERIFY(qAbs(rcSeen.center().y() - ptMain.y()) <= 1);
    QVERIFY(rcArea.contains(rcSeen));
}

void TestMyMessagBox::longTextWrapsAndGrows()
{
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QRect rcArea = main.screen()->availableGeometry();
    MyMessagBox::GetInstance()->pMainFrame = &main;
    MyMessagBox::GetInstance()->m_nScreenWidth = rcArea.width();
    QCursor::setPos(rcArea.center());

    QSize sizeShort;
    QSize sizeLong;
    QRect rcLong;
    WhenBoxShown([&](MyMessagBox* pBox) {
        sizeShort = pBox->size();
        Positive(pBox)->click();
    });
    MyMessagBox::ShowMsg(2, QStringLiteral("Export finished."));

    QString strLong;
    for (int i = 0; i < 30; ++i)
        strLong += QStringLiteral("When the video wall is modified, all current settings will be lost. ");
    WhenBoxShown([&](MyMessagBox* pBox) {
        sizeLong = pBox->size();
        rcLong = pBox->frameGeometry();
        Positive(pBox)->click();
    });
    MyMessagBox::ShowMsg(2, strLong);

    // The failure message prints the short box's size.
    QVERIFY2(sizeShort.height() >= 171,
             qPrintable(QStringLiteral("%1 x %2").arg(sizeShort.width()).arg(sizeShort.height())));
    QVERIFY2(sizeLong.height() > sizeShort.height(), "a long text makes the box taller");
    QVERIFY2(sizeLong.width() < rcArea.width(), "a long text wraps instead of widening the box");
    // Centred on the size the long text gave it; a box taller than the screen keeps its top
    // (and its title bar) on it.
    const int nCentredY = main.frameGeometry().y() + (main.frameGeometry().height() - rcLong.height()) / 2;
    // For example, with a main window at y=0 and 1000 high and a box 1200 high, the centred y
    // would be -100, so the box is placed at the area's top instead.
    QCOMPARE(rcLong.y(), qMax(rcArea.top(), nCentredY));
}

void TestMyMessagBox::dragByBody()
{
    MyMessagBox* pBox = MyMessagBox::GetInstance();
    pBox->move(200, 150);
    pBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(pBox));
    // QTRY_COMPARE waits, because the window system may still place the window after show().
    QTRY_COMPARE(pBox->pos(), QPoint(200, 150));

    // The press point lies in the box's body, 15 px from the left and 5 px above the bottom.
    const QPoint ptPress(15, pBox->height() - 5);
    // Events go straight to the box through sendEvent, so the drag is handled at once and no real
    // mouse is needed.
    auto send = [pBox](QEvent::Type type, const QPoint& pt, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pt, pBox->mapToGlobal(pt), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(pBox, &event);
    };

    // Moving without a held button does nothing.
    send(QEvent::MouseMove, ptPress + QPoint(20, 20), Qt::NoButton, Qt::NoButton);
    QTest::qWait(20);
    QCOMPARE(pBox->pos(), QPoint(200, 150));

    send(QEvent::MouseButtonPress, ptPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, ptPress + QPoint(30, 40), Qt::NoButton, Qt::LeftButton);
    // The box moves by the same (30, 40) as the mouse: (200, 150) becomes (230, 190).
    QTRY_COMPARE(pBox->pos(), QPoint(230, 190));
    // The release ends the drag before the box is hidden.
    send(QEvent::MouseButtonRelease, ptPress + QPoint(30, 40), Qt::LeftButton, Qt::NoButton);
    pBox->hide();
}

void TestMyMessagBox::textsInItsOwnContext()
{
    MapTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QString strSeen;
    WhenBoxShown([&](MyMessagBox* pBox) {
        strSeen = Positive(pBox)->text();
        Positive(pBox)->click();
    });
    MyMessagBox::ShowMsg(1, QStringLiteral("Do you want to quit?"));
    // The translator is removed before the check, because a failing QCOMPARE returns early and
    // would leave it installed.
    QCoreApplication::removeTranslator(&translator);
    // "Ja" shows that the box looks up its button text in the "MyMessagBox" context.
    QCOMPARE(strSeen, QStringLiteral("Ja"));
}

TORVEL_TEST_MAIN(TestMyMessagBox)
#include "tst_my_messag_box.moc"
