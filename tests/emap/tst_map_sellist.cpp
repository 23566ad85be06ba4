// The selection list of a rubber band: one checked row per element with its icon, and what it
// hands back: the checked elements' whole ids and the button that ended it.

#include "TestMain.h"
#include "map_sellist.h"

#include "map_test_kit.h"
#include "txt_rc.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Two elements whose ids share their low 32 bits, as ids beyond 32 bits do.
const qint64 kLowShared1 = (qint64(1) << 32) + 7;
// Both ids are 7 in their low 32 bits: 4294967303 and 8589934599. The result cases uncheck one of
// them and expect the other's full id back, so rows must be told apart by all 64 bits.
const qint64 kLowShared2 = (qint64(2) << 32) + 7;

// Only id, name, kind, link and nothing else are set; every other field keeps CEmapPointBean's
// default. Elements uses kind 1 for the hot zone and 0 for points.
CEmapPointBean Element(qint64 lId, const char* pszName, int nKind, long long lLink)
{
    CEmapPointBean point;
    point.m_lId = lId;
    point.m_strName = pszName;
    point.m_nKind = nKind;
    point.m_lLinkId = lLink;
    return point;
}

// QIcon has no equality, so icons are compared by rendering each at 24x24 into an image and
// comparing pixels.
QImage IconOf(const QListWidgetItem* pItem)
{
    return pItem->icon().pixmap(24, 24).toImage();
}

// Renders a resource path's icon at the same 24x24 size, so it can be compared with a row's
// rendered icon.
QImage IconOf(const QString& strPath)
{
    return QIcon(strPath).pixmap(24, 24).toImage();
}

} // namespace

// Each test function builds its own MapSelList from Elements and reads the rows, buttons, GetIds
// and GetMode it exposes. init gives every function a fresh logged-in site.
class TestMapSelList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rows();
    void result_data();
    void result();
    void titleBarCloseDecidesNothing();

private:
    QList<CEmapPointBean> Elements() const;

    // Rebuilt in init and dropped in cleanup, so no service state carries from one test function
    // to the next.
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    CEmapPointBean m_oLobby;
};

// A failing check here skips the test function, so none runs without a logged-in site and a real
// Lobby point.
void TestMapSelList::init()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_oLobby = maptest::LobbyPoint();
    QVERIFY2(m_oLobby.m_lId > 0, "the demo site has no hot point of Lobby Entrance");
}

void TestMapSelList::cleanup()
{
    m_pSite.reset();
}

// The Lobby point, a hot zone, two points sharing the low half of their ids, and a point whose
// channel is gone.
QList<CEmapPointBean> TestMapSelList::Elements() const
{
    // The order is the row order: 0 Lobby, 1 zone, 2 Gate A, 3 Gate B, 4 Gone. result_data names
    // rows by these indices. The gates link to the Lobby's channel so they show its icon. Gone
    // links to a channel id built from a device the site is expected not to have.
    return {m_oLobby, Element(4000, "Warehouse zone", 1, 3), Element(kLowShared1, "Gate A", 0, m_oLobby.m_lLinkId),
            Element(kLowShared2, "Gate B", 0, m_oLobby.m_lLinkId), Element(5000, "Gone", 0, MakeChnId(999999, 3))};
}

void TestMapSelList::rows()
{
    QList<CEmapPointBean> lstElements = Elements();
    // A recorder's point carries the recorder's code: it keeps its own camera and its icon.
    CDeviceBean dev;
    // The Lobby channel's device is read so that Gate A, row 2, can carry a real device code. Rows
    // 2 and 3 are then both expected to show the Lobby icon.
    QCOMPARE(m_pSite->svc()->DevGetElement(DevIdOfChn(m_oLobby.m_lLinkId), dev), 0);
    QVERIFY(!dev.m_strDevCode.empty());
    lstElements[2].m_strDevCode = dev.m_strDevCode;

    MapSelList dlg(lstElements);
    QListWidget* pList = dlg.findChild<QListWidget*>(QStringLiteral("listWidget"));
    QVERIFY(pList);
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral("Live View"));
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnStep"))->text(), QStringLiteral("Playback"));
    // Before any button is pressed the mode is 2. Live View gives 0 and Playback gives 1, and a
    // title-bar close leaves it at 2.
    QCOMPARE(dlg.GetMode(), 2);
    QCOMPARE(pList->count(), 5);

    CChannelBean lobby;
    QCOMPARE(m_pSite->svc()->GetChnInfo(m_oLobby.m_lLinkId, lobby), 0);
    // The expected icon comes from the same TxtRc helper, fed with the channel record the service
    // returns for the Lobby link.
    const QImage lobbyIcon = IconOf(TxtRc::GetChannelIcon(lobby, false));
    QVERIFY(!lobbyIcon.isNull());
    const QStringList lstNames{QString::fromUtf8(m_oLobby.m_strName.c_str()), QStringLiteral("Warehouse zone"),
                               QStringLiteral("Gate A"), QStringLiteral("Gate B"), QStringLiteral("Gone")};
    for (int nRow = 0; nRow < pList->count(); ++nRow) {
        const QListWidgetItem* pItem = pList->item(nRow);
        QCOMPARE(pItem->text(), lstNames.at(nRow));
        QCOMPARE(pItem->checkState(), Qt::Checked);
        // The flags are compared exactly, so rows must be checkable and enabled and nothing more;
        // selectable, for one, is not allowed.
        QCOMPARE(pItem->flags(), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        QCOMPARE(pItem->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    QCOMPARE(IconOf(pList->item(0)), lobbyIcon);
    QCOMPARE(IconOf(pList->item(1)), IconOf(QStringLiteral(":/pic/minibtn/hot_area.png")));
    QCOMPARE(IconOf(pList->item(2)), lobbyIcon);
    QCOMPARE(IconOf(pList->item(3)), lobbyIcon);
    // A channel that cannot be read leaves the row without an icon, still checkable.
    QVERIFY(pList->item(4)->icon().isNull());
}

// Each case gives the rows to uncheck, the objectName of the button that ends the dialog, the rows
// whose ids must come back (in row order) and the mode expected.
void TestMapSelList::result_data()
{
    QTest::addColumn<QList<int>>("lstUnchecked"); // rows the operator unchecks
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<QList<int>>("lstKept"); // rows whose ids come back
    QTest::addColumn<int>("nMode");

    QTest::newRow("all checked, Live View") << QList<int>{} << "btnOk" << QList<int>{0, 1, 2, 3, 4} << 0;
    QTest::newRow("all unchecked, Live View: no ids") << QList<int>{0, 1, 2, 3, 4} << "btnOk" << QList<int>{} << 0;
    QTest::newRow("zone unchecked, Playback") << QList<int>{1} << "btnStep" << QList<int>{0, 2, 3, 4} << 1;
    QTest::newRow("low halves shared: Gate A out, Gate B kept")
        << QList<int>{2} << "btnStep" << QList<int>{0, 1, 3, 4} << 1;
    QTest::newRow("low halves shared: Gate B out, Gate A kept")
        << QList<int>{3} << "btnOk" << QList<int>{0, 1, 2, 4} << 0;
}

void TestMapSelList::result()
{
    QFETCH(QList<int>, lstUnchecked);
    QFETCH(QString, strButton);
    QFETCH(QList<int>, lstKept);
    QFETCH(int, nMode);
    QList<CEmapPointBean> lstElements = Elements();
    MapSelList dlg(lstElements);
    QListWidget* pList = dlg.findChild<QListWidget*>(QStringLiteral("listWidget"));
    // The dialog must be shown and exposed so that visualItemRect and the mouse click work on real
    // geometry.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Unchecked by a click on the row's box.
    for (int nRow : lstUnchecked) {
        QListWidgetItem* pItem = pList->item(nRow);
        const QRect rcRow = pList->visualItemRect(pItem);
        // The check box rectangle is asked of the style rather than guessed, so the click lands on
        // the box under any style. Without HasCheckIndicator the option would describe a row with
        // no box.
        QStyleOptionViewItem option;
        option.initFrom(pList);
        option.rect = rcRow;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect rcBox = pList->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, pList);
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rcBox.center());
        // Confirms the click toggled the row, so the ids read later reflect a real operator
        // action.
        QCOMPARE(pItem->checkState(), Qt::Unchecked);
    }
    // The spy is attached after the unchecking, so it counts only the one finish caused by the
    // button.
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    QTest::mouseClick(dlg.findChild<QPushButton*>(strButton), Qt::LeftButton);
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Accepted));
    // The expected ids follow lstKept in row order. With Gate A unchecked this gives Lobby, 4000,
    // kLowShared2, 5000, so GetIds must keep the list's order.
    QList<qint64> lstExpected;
    for (int nRow : lstKept)
        lstExpected << lstElements.at(nRow).m_lId;
    QCOMPARE(dlg.GetIds(), lstExpected);
    QCOMPARE(dlg.GetMode(), nMode);
}

// Calling OnCloseWindow directly must reject the dialog and leave the mode at 2, as if no button
// had been chosen.
void TestMapSelList::titleBarCloseDecidesNothing()
{
    QList<CEmapPointBean> lstElements = Elements();
    MapSelList dlg(lstElements);
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    dlg.OnCloseWindow();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(dlg.GetMode(), 2);
}

TORVEL_TEST_MAIN(TestMapSelList)
#include "tst_map_sellist.moc"
