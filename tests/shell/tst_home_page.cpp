// The home page of module buttons: the default arrangement, moving and swapping buttons by drop,
// the full Common area, what is read back from the settings file, each user's arrangement
// across logout and login, modules the user may not use, and the two kinds of button.

#include "TestMain.h"
#include "app_lifecycle.h"
#include "client_settings.h"
#include "custom_form.h"
#include "drop_frame.h"
#include "icon_btn.h"
#include "module_btn.h"
#include "pop_info.h"

#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QButtonGroup>
#include <QCursor>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using IdList = QList<int>;

namespace {

// Checks CustomForm's home page: a Common area (NormalCentralFrameBg, ModuleBtn) and a Basic area
// (BaseCentralFrameBg, IconBtn), each showing the modules whose ids are in its list. The lists are
// read from the settings file, in a group named by server and user, as ids joined by underscores
// under Common_btn and Base_btn, and are written back only by SaveBtnConfig. A drag is imitated by
// moving the real pointer, building the drag data with ModuleBtn::CreateDragData, sending
// drag-enter and drop events straight to the target area, and then letting the layouts settle.
// Every test starts from a fresh logged-in site, and cleanup turns back on the capabilities and
// permission that unavailableModule switches off. The two lists below are what a user with nothing
// stored gets; together they hold each id from 1 to 15 once, with 0 in neither.
const IdList kDefaultNormal{1, 2, 4, 7, 10, 11, 12};
const IdList kDefaultBase{3, 5, 6, 8, 9, 13, 14, 15};

QString UserGroup(const std::string& strServer, const std::string& strUser)
{
    // Both parts are decoded as UTF-8, so names outside Latin-1 keep their characters in the group
    // name.
    return ClientSettings::UserGroup(QString::fromUtf8(strServer.c_str()), QString::fromUtf8(strUser.c_str()));
}

void StoreArrangement(const QString& strGroup, const QString& strNormal, const QString& strBase)
{
    // The values reach the file when settings goes out of scope here, before any page reads them.
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(strGroup);
    settings.setValue(QStringLiteral("Common_btn"), strNormal);
    settings.setValue(QStringLiteral("Base_btn"), strBase);
}

QString StoredValue(const QString& strGroup, const QString& strKey)
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(strGroup);
    // A key never written reads as an empty string, which the drop tests use to show nothing was
    // saved.
    return settings.value(strKey).toString();
}

DropFrame* NormalArea(const CustomForm& page)
{
    // This object name is also what a Common button's drag data carries as its type.
    return page.findChild<DropFrame*>(QStringLiteral("NormalCentralFrameBg"));
}

DropFrame* BaseArea(const CustomForm& page)
{
    return page.findChild<DropFrame*>(QStringLiteral("BaseCentralFrameBg"));
}

// Lets every pending layout pass run, so that the buttons stand where the grids put them.
void Settle()
{
    // Several rounds, so that layout requests posted while earlier ones are handled are also run.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Puts the pointer on a widget's centre, or on the top-left corner of an area (above its title,
// where no button is).
bool PointAt(QWidget* pWidget, bool bCentre)
{
    const QPoint ptGlobal = pWidget->mapToGlobal(bCentre ? pWidget->rect().center() : QPoint(4, 4));
    QCursor::setPos(ptGlobal);
    // False when the platform did not really move the pointer, so callers report that instead of
    // dropping at the wrong place.
    return QCursor::pos() == ptGlobal;
}

// Drops drag data on an area at the pointer's place, as the window system would at the end of
// a drag; returns whether the area accepted it.
bool DropOn(DropFrame* pArea, QMimeData* pData)
{
    // The events carry the pointer's own place, turned into the area's coordinates, so the area
    // finds the same button under it either way.
    const QPoint pt = pArea->mapFromGlobal(QCursor::pos());
    QDragEnterEvent enter(pt, Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pArea, &enter);
    // A refused enter means no drop, as in a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(pt, Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    // Cleared first so that an accepted drop can only come from the area's own handler.
    drop.ignore();
    QCoreApplication::sendEvent(pArea, &drop);
    return drop.isAccepted();
}

// The colour the button itself paints at pt, over nothing (no window background).
QColor PixelAt(QWidget* pWidget, const QPoint& pt)
{
    QImage image(pWidget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Without the window-background flag only what the widget and its children paint lands on the
    // transparent image.
    pWidget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.pixelColor(pt);
}

bool SameColour(const QColor& a, const QColor& b)
{
    // Two units per channel absorb rounding in the premultiplied image, such as a colour with
    // alpha 230 coming back one unit off.
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2 &&
           qAbs(a.alpha() - b.alpha()) <= 2;
}

void SendEnterLeave(QWidget* pWidget, QEvent::Type type)
{
    // Plain enter and leave events switch the hover look without moving the real pointer.
    QEvent event(type);
    QCoreApplication::sendEvent(pWidget, &event);
}

} // namespace

class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultArrangement();
    void storedValues_data();
    void storedValues();
    void drops_data();
    void drops();
    void foreignDropsIgnored_data();
    void foreignDropsIgnored();
    void commonAreaFull();
    void arrangementSurvivesRelogin();
    void groupFromSessionNotStartupRecord();
    void unavailableModule_data();
    void unavailableModule();
    void buttonTexts();
    void stateColours();
    void dragOnlyUpOrDown_data();
    void dragOnlyUpOrDown();
    void iconBtnMinimumWidth_data();
    void iconBtnMinimumWidth();

private:
    // A page with the logged-in user's arrangement loaded, laid out and shown.
    std::unique_ptr<CustomForm> ShowPage();
    // Drags the button of id from its area and drops it on pTarget over pOver (null: over an
    // empty place of the target).
    bool DragButton(CustomForm& page, int nId, DropFrame* pTarget, QWidget* pOver);

    // A site logged in as admin on its default server; tests that store arrangements use that
    // server's admin group.
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
};

void TestHomePage::initTestCase()
{
    // Registered so QSignalSpy can keep PAGE_BTN_E arguments and value<PAGE_BTN_E>() can read them
    // back.
    qRegisterMetaType<PAGE_BTN_E>("PAGE_BTN_E");
    // The client's own style sheet, whose rule for every push button must not squeeze these.
    const QString strSheet =
        AppLifecycle::ReadStyleSheet(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss"));
    // Fails here if the sheet came back empty, instead of running the size and colour tests
    // without the client's style.
    QVERIFY(strSheet.contains(QStringLiteral("QPushButton")));
    qApp->setStyleSheet(strSheet);
}

void TestHomePage::init()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    // Set long so that, as commonAreaFull relies on, a queued notice stays waiting during a test
    // instead of being shown.
    PopInfo::GetInstance()->SetInterval(600000);
}

void TestHomePage::cleanup()
{
    // Runs in cleanup so that a failed check in unavailableModule never leaves a capability or
    // admin's permission 28 off for the tests after it.
    for (int nCap = 0; nCap <= 16; ++nCap) {
        if (nCap != 9 && nCap != 13)
            SimControl::SetUiCapability(nCap, true);
    }
    SimControl::SetUserPermission("admin", 28, true);
    // Released before the site goes, after the pages that used it are gone.
    PopInfo::ReleaseInstance();
    m_pSite.reset();
}

std::unique_ptr<CustomForm> TestHomePage::ShowPage()
{
    std::unique_ptr<CustomForm> pPage(new CustomForm(nullptr));
    // A fixed size keeps the grid geometry checked later independent of the screen.
    pPage->resize(1400, 900);
    pPage->LoadBtnConfig();
    pPage->InitPage();
    pPage->show();
    // A page that never gets exposed comes back as null, which every caller catches with QVERIFY.
    if (!QTest::qWaitForWindowExposed(pPage.get()))
        return nullptr;
    Settle();
    return pPage;
}

bool TestHomePage::DragButton(CustomForm& page, int nId, DropFrame* pTarget, QWidget* pOver)
{
    const auto enId = static_cast<PAGE_BTN_E>(nId);
    // The source is the kind of button that shows the id now: a ModuleBtn while the id is in the
    // Common list, an IconBtn otherwise.
    QWidget* pSource = page.NormalBtnList().contains(nId) ? static_cast<QWidget*>(page.GetModuleBtn(enId))
                                                          : static_cast<QWidget*>(page.GetIconBtn(enId));
    if (!PointAt(pOver != nullptr ? pOver : pTarget, pOver != nullptr))
        return false;
    // Built from the source so the data's type names the source's area; owned here because no
    // QDrag takes it.
    std::unique_ptr<QMimeData> pData(ModuleBtn::CreateDragData(pSource, enId));
    const bool bAccepted = DropOn(pTarget, pData.get());
    // Settled after the drop so callers see the buttons where the new lists put them.
    Settle();
    return bAccepted;
}

void TestHomePage::defaultArrangement()
{
    auto pPage = ShowPage();
    QVERIFY(pPage);
    QCOMPARE(pPage->NormalBtnList(), kDefaultNormal);
    QCOMPARE(pPage->BaseBtnList(), kDefaultBase);

    // Exactly the listed buttons show, each in its own area.
    for (int nId = 0; nId < PAGE_BTN_COUNT; ++nId) {
        const auto enId = static_cast<PAGE_BTN_E>(nId);
        QCOMPARE(pPage->GetModuleBtn(enId)->isVisible(), kDefaultNormal.contains(nId));
        QCOMPARE(pPage->GetIconBtn(enId)->isVisible(), kDefaultBase.contains(nId));
    }
    for (int nId : kDefaultNormal)
        QCOMPARE(pPage->GetModuleBtn(static_cast<PAGE_BTN_E>(nId))->parentWidget(), NormalArea(*pPage));
    for (int nId : kDefaultBase)
        QCOMPARE(pPage->GetIconBtn(static_cast<PAGE_BTN_E>(nId))->parentWidget(), BaseArea(*pPage));

    // Common: two rows, four and three, in list order, each button as tall as its form.
    QList<QRect> lstRect;
    for (int nId : kDefaultNormal)
        lstRect << pPage->GetModuleBtn(static_cast<PAGE_BTN_E>(nId))->geometry();
    for (const QRect& rc : qAsConst(lstRect))
        QCOMPARE(rc.height(), 120);
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(lstRect[i].top(), lstRect[0].top());
        QVERIFY(lstRect[i].left() > lstRect[i - 1].left());
    }
    // The fifth button opens a second row under the first, and the sixth and seventh sit under the
    // second and third.
    QVERIFY(lstRect[4].top() > lstRect[0].bottom());
    QCOMPARE(lstRect[4].left(), lstRect[0].left());
    for (int i = 5; i < 7; ++i) {
        QCOMPARE(lstRect[i].top(), lstRect[4].top());
        QCOMPARE(lstRect[i].left(), lstRect[i - 4].left());
    }
    // Basic: one row, packed to the left after the indent.
    QRect rcPrev;
    for (int nId : kDefaultBase) {
        const QRect rc = pPage->GetIconBtn(static_cast<PAGE_BTN_E>(nId))->geometry();
        QCOMPARE(rc.height(), 100);
        if (rcPrev.isValid()) {
            QCOMPARE(rc.top(), rcPrev.top());
            // right() + 1 is the first pixel past a button, so the gap between Basic buttons is
            // 24; the first sits 50 in from the area's contents.
            QCOMPARE(rc.left(), rcPrev.right() + 1 + 24);
        } else {
            QCOMPARE(rc.left(), BaseArea(*pPage)->contentsRect().left() + 50);
        }
        rcPrev = rc;
    }

    // A click hands the module's number to whoever listens to the groups.
    QSignalSpy spyNormal(pPage->m_pNormalGroup, QOverload<int>::of(&QButtonGroup::buttonClicked));
    QSignalSpy spyBase(pPage->m_pBaseGroup, QOverload<int>::of(&QButtonGroup::buttonClicked));
    QTest::mouseClick(pPage->GetModuleBtn(PAGE_BTN_ALARM_RECORD), Qt::LeftButton);
    QTest::mouseClick(pPage->GetIconBtn(PAGE_BTN_CLIENT_CONFIG), Qt::LeftButton);
    QCOMPARE(spyNormal.count(), 1);
    QCOMPARE(spyNormal.at(0).at(0).toInt(), 7);
    QCOMPARE(spyBase.count(), 1);
    QCOMPARE(spyBase.at(0).at(0).toInt(), 8);
}

void TestHomePage::storedValues_data()
{
    QTest::addColumn<QString>("strNormal");
    QTest::addColumn<QString>("strBase");
    QTest::addColumn<IdList>("lstNormal");
    QTest::addColumn<IdList>("lstBase");

    // Empty strings give the default lists unchanged.
    QTest::newRow("nothing stored") << ""
                                    << "" << kDefaultNormal << kDefaultBase;
    // "2_2_99" keeps 2 once and drops 99; the default Common ids not yet placed follow in default
    // order (1, 4, 7, 10, 11, 12). In "2_3" the 2 is already in Common and is dropped, then 3 and
    // the remaining Basic defaults follow.
    QTest::newRow("repeats and values beyond the last dropped")
        << "2_2_99"
        << "2_3" << IdList{2, 1, 4, 7, 10, 11, 12} << IdList{3, 5, 6, 8, 9, 13, 14, 15};
    // The empty middle piece becomes 0, giving 3, 0, 5; Common wins over Basic, so 3 and 5 leave
    // the Basic defaults, which become 6, 8, 9, 13, 14, 15.
    QTest::newRow("empty piece reads as 0")
        << "3__5"
        << "" << IdList{3, 0, 5, 1, 2, 4, 7, 10, 11, 12} << IdList{6, 8, 9, 13, 14, 15};
    // "x" becomes 0; in Basic the 4 already in Common and the -1 are dropped, leaving 15 ahead of
    // the other Basic defaults.
    QTest::newRow("unreadable piece reads as 0, negative dropped")
        << "x_4"
        << "4_-1_15" << IdList{0, 4, 1, 2, 7, 10, 11, 12} << IdList{15, 3, 5, 6, 8, 9, 13, 14};
    // An empty Common still means the defaults, minus 1 and 12 which the stored Basic claims.
    QTest::newRow("Common buttons moved to Basic")
        << ""
        << "1_12" << IdList{2, 4, 7, 10, 11} << IdList{1, 12, 3, 5, 6, 8, 9, 13, 14, 15};
    // Nine stored ids are all kept, then the Common defaults not among them (1, 2, 4) follow,
    // twelve in all; only drops limit the area's size.
    QTest::newRow("more than eight kept when read")
        << "15_14_13_12_11_10_9_8_7"
        << "" << IdList{15, 14, 13, 12, 11, 10, 9, 8, 7, 1, 2, 4} << IdList{3, 5, 6};
}

void TestHomePage::storedValues()
{
    QFETCH(QString, strNormal);
    QFETCH(QString, strBase);
    QFETCH(IdList, lstNormal);
    QFETCH(IdList, lstBase);

    // Stored before the page is built, since the page reads the file when it loads.
    StoreArrangement(UserGroup("127.0.0.1", "admin"), strNormal, strBase);
    auto pPage = ShowPage();
    QVERIFY(pPage);
    QCOMPARE(pPage->NormalBtnList(), lstNormal);
    QCOMPARE(pPage->BaseBtnList(), lstBase);

    // A stored 0 shows the home page's own button: caption, no picture, no description.
    ModuleBtn* pHome = pPage->GetModuleBtn(PAGE_BTN_HOME);
    // The home button shows only when a 0 was read into the Common list.
    QCOMPARE(pHome->isVisible(), lstNormal.contains(0));
    QCOMPARE(pHome->findChild<QLabel*>(QStringLiteral("name"))->text(), QStringLiteral("Control Panel"));
    QVERIFY(pHome->findChild<QLabel*>(QStringLiteral("desc"))->text().isEmpty());
}

void TestHomePage::drops_data()
{
    QTest::addColumn<int>("nId");
    QTest::addColumn<bool>("bToNormal");
    QTest::addColumn<int>("nOver"); // the button under the pointer in the target area; -1 none
    QTest::addColumn<IdList>("lstNormal");
    QTest::addColumn<IdList>("lstBase");

    // A button dropped on a button of the other area takes that button's index and pushes it and
    // the rest one place on, here 5 into 4's place.
    QTest::newRow("Basic onto a Common button takes its place")
        << 5 << true << 4 << IdList{1, 2, 5, 4, 7, 10, 11, 12} << IdList{3, 6, 8, 9, 13, 14, 15};
    QTest::newRow("Basic onto the first Common button")
        << 15 << true << 1 << IdList{15, 1, 2, 4, 7, 10, 11, 12} << IdList{3, 5, 6, 8, 9, 13, 14};
    QTest::newRow("Basic onto empty Common space goes last")
        << 5 << true << -1 << IdList{1, 2, 4, 7, 10, 11, 12, 5} << IdList{3, 6, 8, 9, 13, 14, 15};
    // A Common button leaving for Basic is removed from the Common list, here 1 going before 6.
    QTest::newRow("Common onto a Basic button takes its place")
        << 1 << false << 6 << IdList{2, 4, 7, 10, 11, 12} << IdList{3, 5, 1, 6, 8, 9, 13, 14, 15};
    QTest::newRow("Common onto empty Basic space goes last")
        << 12 << false << -1 << IdList{1, 2, 4, 7, 10, 11} << IdList{3, 5, 6, 8, 9, 13, 14, 15, 12};
    // Within one area the dragged button and the one under the pointer exchange places, here 1 and
    // 12.
    QTest::newRow("Common onto Common swaps") << 1 << true << 12 << IdList{12, 2, 4, 7, 10, 11, 1} << kDefaultBase;
    QTest::newRow("Common onto Common across rows swaps")
        << 11 << true << 2 << IdList{1, 11, 4, 7, 10, 2, 12} << kDefaultBase;
    QTest::newRow("Basic onto Basic swaps") << 3 << false << 15 << kDefaultNormal << IdList{15, 5, 6, 8, 9, 13, 14, 3};
    // Dropping a button on itself or on its own area's empty space leaves both lists as they were.
    QTest::newRow("onto itself changes nothing") << 7 << true << 7 << kDefaultNormal << kDefaultBase;
    QTest::newRow("onto its own area's empty space changes nothing")
        << 9 << false << -1 << kDefaultNormal << kDefaultBase;
}

void TestHomePage::drops()
{
    QFETCH(int, nId);
    QFETCH(bool, bToNormal);
    QFETCH(int, nOver);
    QFETCH(IdList, lstNormal);
    QFETCH(IdList, lstBase);

    auto pPage = ShowPage();
    QVERIFY(pPage);
    DropFrame* pTarget = bToNormal ? NormalArea(*pPage) : BaseArea(*pPage);
    QWidget* pOver = nullptr;
    if (nOver >= 0) {
        const auto enOver = static_cast<PAGE_BTN_E>(nOver);
        // The button under the pointer is looked up in the target's kind: ModuleBtn for Common,
        // IconBtn for Basic.
        pOver = bToNormal ? static_cast<QWidget*>(pPage->GetModuleBtn(enOver))
                          : static_cast<QWidget*>(pPage->GetIconBtn(enOver));
    }
    QVERIFY2(DragButton(*pPage, nId, pTarget, pOver), "drop refused, or the pointer could not be placed");
    QCOMPARE(pPage->NormalBtnList(), lstNormal);
    QCOMPARE(pPage->BaseBtnList(), lstBase);

    // The areas show the new lists at once, in the new order.
    const auto enId = static_cast<PAGE_BTN_E>(nId);
    QCOMPARE(pPage->GetModuleBtn(enId)->isVisible(), lstNormal.contains(nId));
    QCOMPARE(pPage->GetIconBtn(enId)->isVisible(), lstBase.contains(nId));
    // Basic buttons stand left to right in list order.
    for (int i = 1; i < lstBase.size(); ++i) {
        QVERIFY(pPage->GetIconBtn(static_cast<PAGE_BTN_E>(lstBase[i]))->x() >
                pPage->GetIconBtn(static_cast<PAGE_BTN_E>(lstBase[i - 1]))->x());
    }
    // The fifth Common button lines up under the first, showing the rows of four were rebuilt
    // after the drop.
    const int nFifth = lstNormal.size() > 4 ? lstNormal[4] : -1;
    if (nFifth >= 0) {
        QCOMPARE(pPage->GetModuleBtn(static_cast<PAGE_BTN_E>(nFifth))->x(),
                 pPage->GetModuleBtn(static_cast<PAGE_BTN_E>(lstNormal[0]))->x());
    }
    // Nothing is written until the arrangement is saved.
    QVERIFY(StoredValue(UserGroup("127.0.0.1", "admin"), QStringLiteral("Common_btn")).isEmpty());
}

void TestHomePage::foreignDropsIgnored_data()
{
    QTest::addColumn<QVariant>("varType");
    QTest::addColumn<QVariant>("varId");
    QTest::addColumn<bool>("bAccepted");
    QTest::addColumn<int>("nMoved");   // drop_start
    QTest::addColumn<int>("nSwapped"); // drop_start_changepos

    // The drag data's type is compared with the area's own name: its own name means a swap inside
    // the area (drop_start_changepos), the other area's name a move in (drop_start).
    QTest::newRow("button of this area") << QVariant(QStringLiteral("NormalCentralFrameBg")) << QVariant(3) << true << 0
                                         << 1;
    QTest::newRow("button of the other area")
        << QVariant(QStringLiteral("BaseCentralFrameBg")) << QVariant(3) << true << 1 << 0;
    // A type held as a number, any other string or no data at all is refused and neither signal
    // fires.
    QTest::newRow("tab of the tab bar") << QVariant(1003) << QVariant(2) << false << 0 << 0;
    QTest::newRow("other string") << QVariant(QStringLiteral("CustomTabPane")) << QVariant(2) << false << 0 << 0;
    QTest::newRow("no drag data") << QVariant() << QVariant() << false << 0 << 0;
}

void TestHomePage::foreignDropsIgnored()
{
    QFETCH(QVariant, varType);
    QFETCH(QVariant, varId);
    QFETCH(bool, bAccepted);
    QFETCH(int, nMoved);
    QFETCH(int, nSwapped);

    // A bare area without a page, so only its own event handling and signals are checked.
    DropFrame area;
    area.setObjectName(QStringLiteral("NormalCentralFrameBg"));
    QVERIFY(area.acceptDrops());
    QSignalSpy spyMoved(&area, &DropFrame::drop_start);
    QSignalSpy spySwapped(&area, &DropFrame::drop_start_changepos);

    QMimeData data;
    if (varType.isValid())
        data.setProperty("type", varType);
    if (varId.isValid())
        data.setProperty("id", varId);
    // Whatever passes over the area is shown as acceptable; only the drop judges it.
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first so that the acceptance checked next comes from the area.
    enter.ignore();
    QCoreApplication::sendEvent(&area, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(&area, &drop);
    QCOMPARE(drop.isAccepted(), bAccepted);
    QCOMPARE(spyMoved.count(), nMoved);
    QCOMPARE(spySwapped.count(), nSwapped);
    // Picks the spy this row expects to fire; for refused rows neither fired and the check after
    // it is skipped.
    const QSignalSpy& spyHit = nMoved ? spyMoved : spySwapped;
    if (spyHit.count() == 1)
        QCOMPARE(spyHit.at(0).at(0).value<PAGE_BTN_E>(), static_cast<PAGE_BTN_E>(varId.toInt()));
}

void TestHomePage::commonAreaFull()
{
    auto pPage = ShowPage();
    QVERIFY(pPage);
    QStringList lstShown;
    QList<int> lstKinds;
    // Records the text and kind of each notice as the message bar shows it.
    connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this, [&](PopMsg& msg) {
        lstShown << msg.strMsg;
        lstKinds << msg.nType;
    });

    // Seven leave room for an eighth.
    QVERIFY(DragButton(*pPage, 3, NormalArea(*pPage), nullptr));
    const IdList lstFullNormal{1, 2, 4, 7, 10, 11, 12, 3};
    const IdList lstFullBase{5, 6, 8, 9, 13, 14, 15};
    QCOMPARE(pPage->NormalBtnList(), lstFullNormal);
    QVERIFY(lstShown.isEmpty());

    // The ninth is refused with a notice, wherever it is dropped.
    QVERIFY(DragButton(*pPage, 5, NormalArea(*pPage), pPage->GetModuleBtn(PAGE_BTN_LIVE)));
    QVERIFY(DragButton(*pPage, 6, NormalArea(*pPage), nullptr));
    // The bar shows the first notice at once and queues the second behind it.
    QCOMPARE(lstShown, QStringList{QStringLiteral("The Common area is full.")});
    // The notice is shown with kind 0.
    QCOMPARE(lstKinds, QList<int>{0});
    QCOMPARE(PopInfo::GetInstance()->WaitingCount(), 1);
    QCOMPARE(pPage->NormalBtnList(), lstFullNormal);
    QCOMPARE(pPage->BaseBtnList(), lstFullBase);
    // The refused button stays in Basic, shown as an IconBtn.
    QVERIFY(pPage->GetIconBtn(PAGE_BTN_VIEW)->isVisible());
    QVERIFY(!pPage->GetModuleBtn(PAGE_BTN_VIEW)->isVisible());

    // Reordering inside a full area and moving out of it are never limited.
    QVERIFY(DragButton(*pPage, 3, NormalArea(*pPage), pPage->GetModuleBtn(PAGE_BTN_LIVE)));
    QCOMPARE(pPage->NormalBtnList(), IdList({3, 2, 4, 7, 10, 11, 12, 1}));
    QVERIFY(DragButton(*pPage, 1, BaseArea(*pPage), nullptr));
    QCOMPARE(pPage->NormalBtnList(), IdList({3, 2, 4, 7, 10, 11, 12}));
    QCOMPARE(pPage->BaseBtnList(), IdList({5, 6, 8, 9, 13, 14, 15, 1}));
    // Still two notices in all, shown or waiting: the moves after the refusals add none.
    QCOMPARE(lstShown.size() + PopInfo::GetInstance()->WaitingCount(), 2);
}

void TestHomePage::arrangementSurvivesRelogin()
{
    // A server and a user name outside Latin-1 name the group as well as plain ones do.
    const std::string strServer = "视频中心-东";
    CServiceManager* pSvc = m_pSite->svc();
    // SessionLogin and SessionLogout report 0 on success.
    QCOMPARE(pSvc->SessionLogin(strServer, 8080, "admin", "admin123"), 0);

    IdList lstNormal;
    IdList lstBase;
    {
        auto pPage = ShowPage();
        QVERIFY(pPage);
        QCOMPARE(pPage->NormalBtnList(), kDefaultNormal);
        // 13 takes Playback's place in Common (1, 13, 2, …, eight buttons); then 10 moves before
        // the first Basic button, leaving Common 1, 13, 2, 4, 7, 11, 12; then 1 and Device
        // Management swap, giving 12, 13, 2, 4, 7, 11, 1.
        QVERIFY(DragButton(*pPage, 13, NormalArea(*pPage), pPage->GetModuleBtn(PAGE_BTN_PLAYBACK)));
        QVERIFY(DragButton(*pPage, 10, BaseArea(*pPage), pPage->GetIconBtn(PAGE_BTN_EMAP)));
        QVERIFY(DragButton(*pPage, 1, NormalArea(*pPage), pPage->GetModuleBtn(PAGE_BTN_DEVICE)));
        lstNormal = pPage->NormalBtnList();
        lstBase = pPage->BaseBtnList();
        QCOMPARE(lstNormal, IdList({12, 13, 2, 4, 7, 11, 1}));
        QCOMPARE(lstBase, IdList({10, 3, 5, 6, 8, 9, 14, 15}));
        // Saved while the page is alive; the page is destroyed before the logout below.
        pPage->SaveBtnConfig();
    }
    QCOMPARE(pSvc->SessionLogout(), 0);

    const QString strGroup = UserGroup(strServer, "admin");
    // The ids are written joined by underscores in list order, under the group built from this
    // server and user.
    QCOMPARE(StoredValue(strGroup, QStringLiteral("Common_btn")), QStringLiteral("12_13_2_4_7_11_1"));
    QCOMPARE(StoredValue(strGroup, QStringLiteral("Base_btn")), QStringLiteral("10_3_5_6_8_9_14_15"));

    // Back in on the same server: the page built anew finds the same arrangement.
    QCOMPARE(pSvc->SessionLogin(strServer, 8080, "admin", "admin123"), 0);
    {
        auto pPage = ShowPage();
        QVERIFY(pPage);
        QCOMPARE(pPage->NormalBtnList(), lstNormal);
        QCOMPARE(pPage->BaseBtnList(), lstBase);
        // A page that stays alive across the logout reloads it too.
        pPage->LoadBtnConfig();
        QCOMPARE(pPage->NormalBtnList(), lstNormal);
    }

    // The same user on another server has an arrangement of his own.
    QCOMPARE(pSvc->SessionLogin("127.0.0.1", 80, "admin", "admin123"), 0);
    {
        auto pPage = ShowPage();
        QVERIFY(pPage);
        QCOMPARE(pPage->NormalBtnList(), kDefaultNormal);
        QCOMPARE(pPage->BaseBtnList(), kDefaultBase);
    }
}

void TestHomePage::groupFromSessionNotStartupRecord()
{
    // The start-up record names someone else (a different login stored it, or the session is a
    // cloud device's); the arrangement still belongs to the session's own user.
    CServiceManager* pSvc = m_pSite->svc();
    CStartupParam startup;
    pSvc->GetSysConfig(100, &startup);
    startup.m_strServer = "10.1.1.1";
    startup.m_strUser = "operator";
    // The start-up record is changed to name another server and user, and its write must succeed.
    QCOMPARE(pSvc->SetSysConfig(100, &startup), 0);
    // Both groups hold arrangements that can be told apart, so the lists show which one the page
    // read.
    StoreArrangement(UserGroup("10.1.1.1", "operator"), QStringLiteral("15"), QString());
    StoreArrangement(UserGroup("127.0.0.1", "admin"), QStringLiteral("14_2"), QStringLiteral("1"));

    auto pPage = ShowPage();
    QVERIFY(pPage);
    // Admin's "14_2" is followed by the Common defaults not claimed by Basic, which holds 1; Basic
    // is 1 then its defaults without 14.
    QCOMPARE(pPage->NormalBtnList(), IdList({14, 2, 4, 7, 10, 11, 12}));
    QCOMPARE(pPage->BaseBtnList(), IdList({1, 3, 5, 6, 8, 9, 13, 15}));
    pPage->SaveBtnConfig();
    QCOMPARE(StoredValue(UserGroup("127.0.0.1", "admin"), QStringLiteral("Common_btn")),
             QStringLiteral("14_2_4_7_10_11_12"));
    // The other user's group is left as stored.
    QCOMPARE(StoredValue(UserGroup("10.1.1.1", "operator"), QStringLiteral("Common_btn")), QStringLiteral("15"));
}

void TestHomePage::unavailableModule_data()
{
    QTest::addColumn<int>("nCapability"); // switched off; -1 none
    QTest::addColumn<int>("nPermission"); // taken from the user; -1 none
    QTest::addColumn<int>("nGone");       // the module the user may no longer use
    QTest::addColumn<IdList>("lstNormal");
    QTest::addColumn<IdList>("lstBase");

    // The module no longer usable is removed from its list and the rest keep their order, here
    // Playback (2) out of the stored 12, 2, 1, 4, 7, 10, 11.
    QTest::newRow("capability off: Playback")
        << 3 << -1 << 2 << IdList{12, 1, 4, 7, 10, 11} << IdList{3, 5, 6, 8, 9, 13, 14, 15};
    QTest::newRow("permission taken: Device Management")
        << -1 << 28 << 12 << IdList{2, 1, 4, 7, 10, 11} << IdList{3, 5, 6, 8, 9, 13, 14, 15};
    // The same holds in Basic: 9 leaves the stored Basic list.
    QTest::newRow("capability off: Sequence Resource in Basic")
        << 1 << -1 << 9 << IdList{12, 2, 1, 4, 7, 10, 11} << IdList{3, 5, 6, 8, 13, 14, 15};
}

void TestHomePage::unavailableModule()
{
    QFETCH(int, nCapability);
    QFETCH(int, nPermission);
    QFETCH(int, nGone);
    QFETCH(IdList, lstNormal);
    QFETCH(IdList, lstBase);

    const QString strGroup = UserGroup("127.0.0.1", "admin");
    StoreArrangement(strGroup, QStringLiteral("12_2_1_4_7_10_11"), QStringLiteral("3_5_6_8_9_13_14_15"));
    // Switched off before the page is built, since the page checks what the user may use when it
    // loads.
    if (nCapability >= 0)
        SimControl::SetUiCapability(nCapability, false);
    if (nPermission >= 0)
        SimControl::SetUserPermission("admin", nPermission, false);

    {
        auto pPage = ShowPage();
        QVERIFY(pPage);
        QCOMPARE(pPage->NormalBtnList(), lstNormal);
        QCOMPARE(pPage->BaseBtnList(), lstBase);
        QVERIFY(!pPage->GetModuleBtn(static_cast<PAGE_BTN_E>(nGone))->isVisible());
        QVERIFY(!pPage->GetIconBtn(static_cast<PAGE_BTN_E>(nGone))->isVisible());
        pPage->SaveBtnConfig();
    }
    const QStringList lstStored = StoredValue(strGroup, QStringLiteral("Common_btn")).split(QLatin1Char('_')) +
                                  StoredValue(strGroup, QStringLiteral("Base_btn")).split(QLatin1Char('_'));
    // After saving, the removed id is in neither key, so its old place is not kept.
    QVERIFY(!lstStored.contains(QString::number(nGone)));

    // Allowed again at a later login: back at the end of its default area.
    if (nCapability >= 0)
        SimControl::SetUiCapability(nCapability, true);
    if (nPermission >= 0)
        SimControl::SetUserPermission("admin", nPermission, true);
    // Logging in again picks up the restored capability or permission before the page is built.
    QCOMPARE(m_pSite->login(), 0);
    auto pPage = ShowPage();
    QVERIFY(pPage);
    const bool bNormal = kDefaultNormal.contains(nGone);
    // The module returns at the end of its default area, here Playback after 12, 1, 4, 7, 10, 11.
    QCOMPARE(pPage->NormalBtnList(), bNormal ? lstNormal + IdList{nGone} : lstNormal);
    QCOMPARE(pPage->BaseBtnList(), bNormal ? lstBase : lstBase + IdList{nGone});
}

void TestHomePage::buttonTexts()
{
    ModuleBtn module(PAGE_BTN_PLAYBACK, nullptr);
    QCOMPARE(module.objectName(), QStringLiteral("ModuleBtn"));
    QCOMPARE(module.findChild<QLabel*>(QStringLiteral("name"))->text(), QStringLiteral("Playback"));
    QCOMPARE(module.findChild<QLabel*>(QStringLiteral("desc"))->text(),
             QStringLiteral("Search for and play back recordings."));
    // The picture comes from a border-image in the button's own style sheet.
    QVERIFY(module.styleSheet().contains(QStringLiteral("border-image: url(:/pic/control_panel/playback.png);")));
    // Mouse tracking lets pointer moves reach the button without a button held.
    QVERIFY(module.hasMouseTracking());

    IconBtn icon(PAGE_BTN_USER, nullptr);
    QCOMPARE(icon.objectName(), QStringLiteral("IconBtn"));
    QCOMPARE(icon.findChild<QLabel*>(QStringLiteral("lblName"))->text(), QStringLiteral("User Management"));
    QVERIFY(icon.styleSheet().contains(QStringLiteral("border-image: url(:/pic/control_panel/user.png);")));

    // An id beyond the last module gives a button without texts or picture.
    ModuleBtn bad(static_cast<PAGE_BTN_E>(16), nullptr);
    QVERIFY(bad.findChild<QLabel*>(QStringLiteral("name"))->text().isEmpty());
    QVERIFY(bad.findChild<QLabel*>(QStringLiteral("desc"))->text().isEmpty());
    QVERIFY(!bad.styleSheet().contains(QStringLiteral("url(")));
}

void TestHomePage::stateColours()
{
    // For the Common button hover and pressed share this colour; the Basic button is transparent
    // until hovered.
    const QColor hoverModule(37, 104, 204, 230);
    struct Case
    {
        QPushButton* pBtn;
        QColor normal;
        QColor hover;
        QColor pressed;
    };
    ModuleBtn module(PAGE_BTN_LIVE, nullptr);
    IconBtn icon(PAGE_BTN_EMAP, nullptr);
    module.resize(250, 120);
    icon.resize(96, 100);
    // Sized as in the page and laid out at once, so the caption and picture stand in place before
    // anything is rendered.
    module.layout()->activate();
    icon.layout()->activate();
    const Case cases[] = {
        {&module, QColor(0x31, 0x42, 0x5B), hoverModule, hoverModule},
        {&icon, QColor(0, 0, 0, 0), QColor(0x5A, 0x70, 0x91), QColor(0x4F, 0x63, 0x81)},
    };
    for (const Case& c : cases) {
        // A point off the picture and the caption, where only the background shows.
        const QPoint pt(3, c.pBtn->height() / 2);
        QVERIFY2(SameColour(PixelAt(c.pBtn, pt), c.normal), qPrintable(c.pBtn->objectName()));
        SendEnterLeave(c.pBtn, QEvent::Enter);
        QVERIFY2(SameColour(PixelAt(c.pBtn, pt), c.hover), qPrintable(c.pBtn->objectName()));
        // Pressed at the centre, away from the sampled point.
        QTest::mousePress(c.pBtn, Qt::LeftButton, Qt::NoModifier, c.pBtn->rect().center());
        QVERIFY2(SameColour(PixelAt(c.pBtn, pt), c.pressed), qPrintable(c.pBtn->objectName()));
        // Releasing keeps the pressed look until the pointer leaves.
        QTest::mouseRelease(c.pBtn, Qt::LeftButton, Qt::NoModifier, c.pBtn->rect().center());
        QVERIFY2(SameColour(PixelAt(c.pBtn, pt), c.pressed), qPrintable(c.pBtn->objectName()));
        SendEnterLeave(c.pBtn, QEvent::Leave);
        QVERIFY2(SameColour(PixelAt(c.pBtn, pt), c.normal), qPrintable(c.pBtn->objectName()));
    }
}

void TestHomePage::dragOnlyUpOrDown_data()
{
    QTest::addColumn<bool>("bIconBtn");
    // The y of -1 is kept as one pixel above the top edge rather than scaled.
    QTest::addColumn<QPoint>("ptMove"); // relative: x and y as fractions of 100 of the size
    QTest::addColumn<bool>("bLeftHeld");
    QTest::addColumn<bool>("bDrag");

    for (bool bIcon : {false, true}) {
        const char* pszKind = bIcon ? "IconBtn" : "ModuleBtn";
        QTest::addRow("%s: inside", pszKind) << bIcon << QPoint(70, 60) << true << false;
        // Past a side edge with the pointer still level with the button, no drag starts.
        QTest::addRow("%s: sideways past the right edge", pszKind) << bIcon << QPoint(180, 50) << true << false;
        QTest::addRow("%s: sideways past the left edge", pszKind) << bIcon << QPoint(-80, 99) << true << false;
        QTest::addRow("%s: above", pszKind) << bIcon << QPoint(50, -1) << true << true;
        // 100 gives a y equal to the height, the first row below the button, since its last row is
        // height - 1.
        QTest::addRow("%s: below", pszKind) << bIcon << QPoint(50, 100) << true << true;
        // A move with no button held starts nothing, however far it goes.
        QTest::addRow("%s: below with no button held", pszKind) << bIcon << QPoint(50, 150) << false << false;
    }
}

void TestHomePage::dragOnlyUpOrDown()
{
    QFETCH(bool, bIconBtn);
    QFETCH(QPoint, ptMove);
    QFETCH(bool, bLeftHeld);
    QFETCH(bool, bDrag);

    QWidget area;
    // The parent's object name is what the drag data carries as its type.
    area.setObjectName(QStringLiteral("BaseCentralFrameBg"));
    // Declared after area, so the button is destroyed first and leaves its parent's children
    // before area goes.
    std::unique_ptr<QPushButton> pBtn;
    if (bIconBtn) {
        auto* pIcon = new IconBtn(PAGE_BTN_VIEW, &area);
        // The drag itself needs a real pointer; here only its start is watched.
        disconnect(pIcon, &IconBtn::drag_start, pIcon, &IconBtn::OnDragStart);
        pBtn.reset(pIcon);
    } else {
        auto* pModule = new ModuleBtn(PAGE_BTN_VIEW, &area);
        disconnect(pModule, &ModuleBtn::drag_start, pModule, &ModuleBtn::OnDragStart);
        pBtn.reset(pModule);
    }
    pBtn->resize(bIconBtn ? 96 : 250, bIconBtn ? 100 : 120);
    // The string-based spy is checked for validity, since a signature that does not match would
    // only show up there.
    QSignalSpy spyDrag(pBtn.get(), SIGNAL(drag_start(PAGE_BTN_E)));
    QVERIFY(spyDrag.isValid());

    QTest::mousePress(pBtn.get(), Qt::LeftButton, Qt::NoModifier, pBtn->rect().center());
    // Percentages become pixels by integer division, for example 180 of the ModuleBtn's 250 gives
    // x 450.
    QPoint pt(ptMove.x() * pBtn->width() / 100, ptMove.y() * pBtn->height() / 100);
    if (ptMove.y() == -1)
        pt.setY(-1);
    // The event's own button is none while buttons() holds the left button, as in a real move with
    // it held.
    QMouseEvent move(QEvent::MouseMove, pt, pBtn->mapToGlobal(pt), Qt::NoButton,
                     bLeftHeld ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
    QCoreApplication::sendEvent(pBtn.get(), &move);
    QCOMPARE(spyDrag.count(), bDrag ? 1 : 0);
    if (bDrag)
        QCOMPARE(spyDrag.at(0).at(0).value<PAGE_BTN_E>(), PAGE_BTN_VIEW);

    // What such a drag carries: its area's name and the module, and no format at all.
    std::unique_ptr<QMimeData> pData(ModuleBtn::CreateDragData(pBtn.get(), PAGE_BTN_VIEW));
    QVERIFY(pData->formats().isEmpty());
    QCOMPARE(pData->property("type").toString(), QStringLiteral("BaseCentralFrameBg"));
    // The id is the module's number, 5 for PAGE_BTN_VIEW.
    QCOMPARE(pData->property("id").toInt(), 5);
}

void TestHomePage::iconBtnMinimumWidth_data()
{
    QTest::addColumn<int>("nId");
    QTest::addColumn<bool>("bLong"); // the caption is wider than the picture allows for

    QTest::newRow("short caption: the picture decides") << int(PAGE_BTN_VIEW) << false;
    QTest::newRow("E-map") << int(PAGE_BTN_EMAP) << false;
    QTest::newRow("long caption widens the button") << int(PAGE_BTN_CLIENT_CONFIG) << true;
    QTest::newRow("Recording Schedule") << int(PAGE_BTN_SCHEDULE) << true;
}

void TestHomePage::iconBtnMinimumWidth()
{
    QFETCH(int, nId);
    QFETCH(bool, bLong);

    IconBtn btn(static_cast<PAGE_BTN_E>(nId), nullptr);
    QFont font;
    font.setPixelSize(12);
    // The caption is measured in a 12-pixel font; wider than 70 it sets the minimum width to its
    // own width plus 10, otherwise the minimum is 80, for example a caption measuring 90 gives
    // 100.
    const int nText = QFontMetrics(font).horizontalAdvance(ModuleBtn::GetBtnName(static_cast<PAGE_BTN_E>(nId)));
    QVERIFY2((nText > 70) == bLong, qPrintable(QStringLiteral("caption measures %1").arg(nText)));
    QCOMPARE(btn.minimumWidth(), bLong ? nText + 10 : 80);
    // The form's own 96 gives way, so short captions pack closer.
    QVERIFY(btn.minimumWidth() < 96 || bLong);
}

TORVEL_TEST_MAIN(TestHomePage)
#include "tst_home_page.moc"
