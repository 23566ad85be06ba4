// Where dialogs and the question box open: centred over their parent's window (or the screen
// when they have none), always inside the screen, and where the operator put them once moved.

#include "TestMain.h"
#include "dialog_title.h"
#include "dialogex.h"
#include "my_messag_box.h"
#include "window_placer.h"

#include "UiWatch.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using testsupport::WhenShown;

namespace {

QRect ScreenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A rectangle given in fractions of the screen's available area.
QRect AreaPart(const QRectF& rcPart)
{
    const QRect rcArea = ScreenArea();
    return QRect(rcArea.x() + qRound(rcPart.x() * rcArea.width()), rcArea.y() + qRound(rcPart.y() * rcArea.height()),
                 qRound(rcPart.width() * rcArea.width()), qRound(rcPart.height() * rcArea.height()));
}

// A dialog of a fixed size with some content, as the client's dialogs are.
class SizedDialog : public DialogEx
{
public:
    SizedDialog(const QSize& size, QWidget* parent) : DialogEx(parent)
    {
        auto* pLayout = new QVBoxLayout(this);
        pLayout->setContentsMargins(10, kTitleHeight + 4, 10, 10);
        pLayout->addWidget(new QLabel(QStringLiteral("Save View"), this));
        setFixedSize(size);
    }
};

// Presses on the title bar and drags it by the offset, as the operator moves a dialog.
void DragTitle(QWidget* pDialog, const QPoint& ptOffset)
{
    DialogTitle* pTitle = pDialog->findChild<DialogTitle*>();
    QVERIFY(pTitle);
    const QPoint ptFrom = pTitle->mapToGlobal(QPoint(20, 10));
    const QPoint ptTo = ptFrom + ptOffset;
    auto send = [pTitle](QEvent::Type type, const QPoint& ptGlobal, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF ptLocal = pTitle->mapFromGlobal(ptGlobal);
        QMouseEvent event(type, ptLocal, ptLocal, QPointF(ptGlobal), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(pTitle, &event);
    };
    send(QEvent::MouseButtonPress, ptFrom, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, ptTo, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, ptTo, Qt::LeftButton, Qt::NoButton);
}

// Shows a question box over the main window and returns its frame as it opened.
QRect AskAndSeeBox(int nType, const QString& strText, const QPoint& ptDrag = QPoint())
{
    QRect rcSeen;
    WhenShown<MyMessagBox>([&rcSeen, ptDrag](MyMessagBox* pBox) {
        rcSeen = pBox->frameGeometry();
        if (!ptDrag.isNull()) {
            // Dragging anywhere on the box moves it.
            const QPoint ptFrom(30, 40);
            QTest::mousePress(pBox, Qt::LeftButton, Qt::NoModifier, ptFrom);
            QMouseEvent move(QEvent::MouseMove, QPointF(ptFrom + ptDrag), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pBox, &move);
        }
        pBox->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    MyMessagBox::ShowMsg(nType, strText);
    return rcSeen;
}

} // namespace

class TestDialogPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { WindowPlacer::Install(); }
    void cleanup()
    {
        testsupport::StopWatching();
        MyMessagBox::DelInstance();
        WindowPlacer::SetMainWindow(nullptr);
    }

    void centredOverParentInsideScreen_data();
    void centredOverParentInsideScreen();
    void movedDialogReopensWherePut();
    void movedQuestionBoxReopensWherePut();
    void parentWindowNotParentWidget();
    void placedWindowsKeepTheirPlace();
    void growingAfterShowStaysCentred();
};

void TestDialogPlacement::centredOverParentInsideScreen_data()
{
    // dialog, parentless, notice, question; orphan: a dialog without a parent while the main window
    // shows; popup, child popup: a frameless window of another class without / with a parent
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<QRectF>("rcParent");  // in fractions of the screen; empty: no parent window
    QTest::addColumn<QSize>("sizeDialog"); // the dialog's own size (the boxes size themselves)
    QTest::addColumn<bool>("bCentred");    // the centred frame fits on the screen

    const QRectF rcMiddle(0.2, 0.2, 0.6, 0.6);
    const QRectF rcRightHalf(0.5, 0.1, 0.5, 0.8);
    const QRectF rcWhole(0, 0, 1, 1);
    QTest::newRow("dialog with a parent") << "dialog" << rcMiddle << QSize(300, 200) << true;
    QTest::newRow("dialog, parent on the right half") << "dialog" << rcRightHalf << QSize(300, 200) << true;
    QTest::newRow("parentless dialog") << "parentless" << QRectF() << QSize(300, 200) << true;
    QTest::newRow("dialog larger than the space left")
        << "dialog" << QRectF(0.75, 0.7, 0.25, 0.3) << QSize(500, 400) << false;
    QTest::newRow("dialog without a parent over the main window") << "orphan" << rcRightHalf << QSize(300, 200) << true;
    QTest::newRow("frameless pop-up without a parent") << "popup" << rcRightHalf << QSize(300, 200) << true;
    QTest::newRow("frameless pop-up with a parent") << "child popup" << rcMiddle << QSize(260, 160) << true;
    QTest::newRow("message box over the main window") << "notice" << rcMiddle << QSize() << true;
    QTest::newRow("question box, main window on the right half") << "question" << rcRightHalf << QSize() << true;
    QTest::newRow("question box before the main window") << "question" << QRectF() << QSize() << true;
    QTest::newRow("message box over a full-screen main window") << "notice" << rcWhole << QSize() << true;
}

void TestDialogPlacement::centredOverParentInsideScreen()
{
    QFETCH(QString, strKind);
    QFETCH(QRectF, rcParent);
    QFETCH(QSize, sizeDialog);
    QFETCH(bool, bCentred);

    std::unique_ptr<QWidget> pMain;
    if (!rcParent.isNull()) {
        pMain = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        pMain->setGeometry(AreaPart(rcParent));
        pMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(pMain.get()));
    }
    const QRect rcAnchor = pMain ? pMain->frameGeometry() : ScreenArea();

    WindowPlacer::SetMainWindow(pMain.get());

    QRect rcSeen;
    if (strKind == QLatin1String("dialog") || strKind == QLatin1String("parentless") ||
        strKind == QLatin1String("orphan")) {
        SizedDialog dlg(sizeDialog, strKind == QLatin1String("dialog") ? pMain.get() : nullptr);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        rcSeen = dlg.frameGeometry();
    } else if (strKind.endsWith(QLatin1String("popup"))) {
        QWidget popup(strKind == QLatin1String("child popup") ? pMain.get() : nullptr,
                      Qt::Tool | Qt::FramelessWindowHint);
        popup.resize(sizeDialog);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        rcSeen = popup.frameGeometry();
    } else {
        MyMessagBox::GetInstance()->pMainFrame = pMain.get();
        rcSeen = AskAndSeeBox(strKind == QLatin1String("notice") ? MyMessagBox::KindNotice : MyMessagBox::KindYesNo,
                              QStringLiteral("Incorrect username or password."));
    }
    QVERIFY(!rcSeen.isEmpty());

    const QRect rcArea = ScreenArea();
    if (bCentred) {
        QVERIFY2(
            qAbs(rcSeen.center().x() - rcAnchor.center().x()) <= 1,
            qPrintable(QStringLiteral("x centre %1, anchor %2").arg(rcSeen.center().x()).arg(rcAnchor.center().x())));
        QVERIFY2(
            qAbs(rcSeen.center().y() - rcAnchor.center().y()) <= 1,
            qPrintable(QStringLiteral("y centre %1, anchor %2").arg(rcSeen.center().y()).arg(rcAnchor.center().y())));
    } else {
        // Pushed back onto the screen: it touches the edges it would have crossed.
        QCOMPARE(rcSeen.right(), rcArea.right());
        QCOMPARE(rcSeen.bottom(), rcArea.bottom());
    }
    QVERIFY2(rcArea.contains(rcSeen), qPrintable(QStringLiteral("%1,%2 %3x%4 leaves the screen")
                                                     .arg(rcSeen.x())
                                                     .arg(rcSeen.y())
                                                     .arg(rcSeen.width())
                                                     .arg(rcSeen.height())));
}

void TestDialogPlacement::movedDialogReopensWherePut()
{
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(AreaPart(QRectF(0.1, 0.1, 0.8, 0.8)));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    SizedDialog dlg(QSize(300, 200), &main);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QPoint ptCentred = dlg.pos();
    DragTitle(&dlg, QPoint(-40, 25));
    const QPoint ptPut = dlg.pos();
    QCOMPARE(ptPut, ptCentred + QPoint(-40, 25));

    dlg.hide();
    dlg.show();
    QCOMPARE(dlg.pos(), ptPut);
}

void TestDialogPlacement::movedQuestionBoxReopensWherePut()
{
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(AreaPart(QRectF(0.1, 0.1, 0.8, 0.8)));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    MyMessagBox::GetInstance()->pMainFrame = &main;

    const QRect rcFirst =
        AskAndSeeBox(MyMessagBox::KindYesNo, QStringLiteral("Do you want to delete it?"), QPoint(50, 30));
    const QRect rcSecond = AskAndSeeBox(MyMessagBox::KindNotice, QStringLiteral("Saved."));
    QCOMPARE(rcSecond.topLeft(), rcFirst.topLeft() + QPoint(50, 30));
}

// A dialog whose parent is a widget inside a window is centred over that window.
void TestDialogPlacement::parentWindowNotParentWidget()
{
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(AreaPart(QRectF(0.3, 0.2, 0.6, 0.7)));
    auto* pCorner = new QWidget(&main);
    pCorner->setGeometry(0, 0, 50, 50);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    SizedDialog dlg(QSize(260, 180), pCorner);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(qAbs(dlg.frameGeometry().center().x() - main.frameGeometry().center().x()) <= 1);
    QVERIFY(qAbs(dlg.frameGeometry().center().y() - main.frameGeometry().center().y()) <= 1);
}

// Windows the code put somewhere, menus and full-screen windows are not moved.
void TestDialogPlacement::placedWindowsKeepTheirPlace()
{
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(AreaPart(QRectF(0.1, 0.1, 0.8, 0.8)));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    WindowPlacer::SetMainWindow(&main);

    QWidget strip(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    strip.setGeometry(40, 600, 300, 40);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QCOMPARE(strip.pos(), QPoint(40, 600));

    QWidget menu(&main, Qt::Popup);
    menu.resize(120, 200);
    QVERIFY(!WindowPlacer::Places(&menu));

    QWidget wall(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    wall.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&wall));
    QCOMPARE(wall.pos(), QPoint(0, 0));

    // A window centred by the placer is centred again at its next show, over the main window
    // where it is then.
    QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    popup.resize(200, 100);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    popup.hide();
    main.setGeometry(AreaPart(QRectF(0.5, 0.5, 0.5, 0.5)));
    popup.show();
    QVERIFY(qAbs(popup.frameGeometry().center().x() - main.frameGeometry().center().x()) <= 1);
    QVERIFY(qAbs(popup.frameGeometry().center().y() - main.frameGeometry().center().y()) <= 1);
}

// Dialogs and pop-ups that grow to their contents while they show (their own show handling
// resizes them) stay centred: they are placed before the window system maps them. Once mapped they
// are not moved again: a window manager frames and places a mapped window, and a move racing it
// leaves Qt believing the window stands elsewhere than it does.
void TestDialogPlacement::growingAfterShowStaysCentred()
{
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(AreaPart(QRectF(0.1, 0.1, 0.8, 0.8)));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    WindowPlacer::SetMainWindow(&main);
    auto centred = [&main](const QWidget& window) {
        return qAbs(window.frameGeometry().center().x() - main.frameGeometry().center().x()) <= 1 &&
               qAbs(window.frameGeometry().center().y() - main.frameGeometry().center().y()) <= 1;
    };

    // Grows in its own show handling, after the base class placed it.
    class GrowingDialog : public SizedDialog
    {
    public:
        using SizedDialog::SizedDialog;

    protected:
        void showEvent(QShowEvent* event) override
        {
            SizedDialog::showEvent(event);
            setFixedSize(320, 200);
        }
    };
    GrowingDialog dlg(QSize(200, 150), &main);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.size(), QSize(320, 200));
    QVERIFY(centred(dlg));

    class GrowingPopup : public QWidget
    {
    public:
        GrowingPopup() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) { resize(200, 100); }

    protected:
        void showEvent(QShowEvent*) override { resize(300, 180); }
    };
    GrowingPopup popup;
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QCOMPARE(popup.size(), QSize(300, 180));
    QVERIFY(centred(popup));

    // Growing once it is on the screen keeps its corner, as does growing after the operator put
    // it somewhere.
    const QPoint ptShown = dlg.pos();
    dlg.setFixedSize(340, 220);
    QCOMPARE(dlg.pos(), ptShown);
    const QPoint ptPopup = popup.pos();
    popup.resize(320, 200);
    QCOMPARE(popup.pos(), ptPopup);
    DragTitle(&dlg, QPoint(30, 20));
    const QPoint ptPut = dlg.pos();
    dlg.setFixedSize(360, 240);
    QCOMPARE(dlg.pos(), ptPut);
}

TORVEL_TEST_MAIN(TestDialogPlacement)
#include "tst_dialog_placement.moc"
