// The table of a plan's sources: row keys and the checks that follow them, sources listed once,
// deleting, the read-only announcement of the first source, and the type and keyword search.

#include "alarm_type_combo_box.h"
#include "alarmconfig_srclist.h"
#include "tableviewex.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Only the type, sub-type and source id are set; two beans made with the same three values compare
// equal in the tests below.
CAlarmSrcBean Src(int nType, int nSubType, long long lSrcId)
{
    CAlarmSrcBean src;
    src.m_nAlarmType = nType;
    src.m_nSubType = nSubType;
    src.m_lSrcId = lSrcId;
    return src;
}

// A list shown with its view and model.
struct List
{
    explicit List(bool bEditable = true)
    {
        // Editability is set before show(); readOnlyAnnouncesTheFirst builds the list read-only
        // and checks that the delete button and check column are hidden.
        list.SetEditable(bEditable);
        list.resize(482, 551);
        list.show();
        view = list.findChild<TableViewEx*>(QStringLiteral("oAlarmSrcTable"));
        model = static_cast<AlarmSrcModel*>(view->model());
    }

    // Checks a row by its check box and returns the key the model took for it.
    int CheckRow(int nRow)
    {
        // The key returned is the last one in m_lstCheckedId, since a new check is appended. -1
        // means nothing is checked. Keys are not row numbers after deletions, as keys shows.
        model->setData(model->index(nRow, 0), Qt::Checked, Qt::CheckStateRole);
        return model->m_lstCheckedId.isEmpty() ? -1 : model->m_lstCheckedId.last();
    }

    QStringList ShownColumn(int nColumn) const
    {
        QStringList out;
        // Searching hides rows rather than removing them, so only rows the view shows are read;
        // column 1 holds the row numbers the search test compares.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (!view->isRowHidden(row))
                out << model->index(row, nColumn).data().toString();
        }
        return out;
    }

    void Search(int nCode, const QString& strKey)
    {
        // QVERIFY inside this helper returns from the helper only; if the combo does not know the
        // code, the test goes on and fails at its own comparison. The filter takes effect only
        // when the search button is clicked.
        QVERIFY(list.findChild<AlarmTypeComboBox*>()->SetCurrentCode(nCode));
        list.findChild<QLineEdit*>(QStringLiteral("oKeyEdit"))->setText(strKey);
        QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Search")), Qt::LeftButton);
    }

    AlarmConfigSrcList list;
    TableViewEx* view = nullptr;
    AlarmSrcModel* model = nullptr;
};

} // namespace

class TestAlarmPlanSourceList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keys();
    void sourcesListedOnce();
    void deleting();
    void headerChecksTheShownRows();
    void readOnlyAnnouncesTheFirst();
    void search_data();
    void search();
    void searchHoldsThroughAddingAndSorting();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    // Ids of the two cameras, looked up by name in init; both must be found for the test to run.
    CHN_ID m_lLobby = 0;
    CHN_ID m_lParking = 0;
};

void TestAlarmPlanSourceList::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    // Zone Alarm and Zone Tamper chosen for the panel, Door Forced Open for doors
    QCOMPARE(m_pSite->svc()->InitAlarmSubType({100100, 100101}, {100400}), 0);
    m_pMessages.reset(new Messages());
    m_lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    m_lParking = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    QVERIFY(m_lLobby > 0 && m_lParking > 0);
}

void TestAlarmPlanSourceList::cleanup()
{
    testsupport::StopWatching();
    m_pMessages.reset();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmPlanSourceList::keys()
{
    List l;
    l.list.SetAlarmSources({Src(501, 0, m_lLobby), Src(503, 0, m_lLobby), Src(505, 0, m_lLobby)});
    // SetAlarmSources numbers keys from 0 in row order, so rows 0 and 2 get keys 0 and 2, and the
    // row added next gets key 3.
    QCOMPARE(l.CheckRow(0), 0);
    QCOMPARE(l.CheckRow(2), 2);
    l.list.AddAlarmSources({Src(501, 0, m_lParking)});
    // an addition keeps the checks
    QCOMPARE(l.model->m_lstCheckedId, (QList<int>{0, 2}));
    QCOMPARE(l.CheckRow(3), 3);

    // keys are not reused after a deletion below the highest
    l.model->m_lstCheckedId = {0};
    QTest::mouseClick(l.list.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del")), Qt::LeftButton);
    l.list.AddAlarmSources({Src(502, 0, m_lParking)});
    QCOMPARE(l.CheckRow(3), 4);

    // A list that was never loaded starts its keys at 1 when rows come from AddAlarmSources;
    // SetAlarmSources would start them at 0.
    List empty;
    empty.list.AddAlarmSources({Src(501, 0, m_lLobby)});
    QCOMPARE(empty.CheckRow(0), 1);
}

void TestAlarmPlanSourceList::sourcesListedOnce()
{
    List l;
    l.list.SetAlarmSources({Src(501, 0, m_lLobby)});
    // listed already; the same channel under another type, twice; two door sub-types
    l.list.AddAlarmSources({Src(501, 0, m_lLobby), Src(503, 0, m_lLobby), Src(503, 0, m_lLobby),
                            Src(801, 100400, m_lParking), Src(801, 100401, m_lParking)});
    QList<CAlarmSrcBean> lst;
    l.list.GetAlarmSources(lst);
    // Of the five sources added, the copy of the loaded one and the second 503 are dropped, while
    // both door sub-types are kept: 1 + 1 + 2 = 4. Row numbers stay consecutive.
    QCOMPARE(lst.size(), 4);
    QVERIFY(lst.at(1) == Src(503, 0, m_lLobby));
    QVERIFY(lst.at(3) == Src(801, 100401, m_lParking));
    QCOMPARE(l.list.GetSourceCount(), 4);
    QCOMPARE(l.ShownColumn(1), (QStringList{"1", "2", "3", "4"}));
    // The name column shows "device:channel", and door rows show the name of their sub-type
    // instead of a type name.
    QCOMPARE(l.ShownColumn(2).first(), QStringLiteral("NVR-HQ:Lobby Entrance"));
    QCOMPARE(l.ShownColumn(3), (QStringList{"Motion Detection Started", "Tampering Detection Started",
                                            "Door Forced Open", "Door Held Open"}));
}

void TestAlarmPlanSourceList::deleting()
{
    List l;
    l.list.SetAlarmSources(
        {Src(501, 0, m_lLobby), Src(503, 0, m_lLobby), Src(501, 0, m_lParking), Src(503, 0, m_lParking)});
    auto* pDel = l.list.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"));
    // With nothing checked, delete only warns and removes no row.
    QTest::mouseClick(pDel, Qt::LeftButton);
    QCOMPARE(m_pMessages->All(), QStringList{"Please select at least one item."});
    QCOMPARE(l.list.GetSourceCount(), 4);

    // filtered to Motion Detection Started, both rows it shows checked
    l.CheckRow(0);
    l.CheckRow(1);
    l.Search(501, QString());
    QCOMPARE(l.ShownColumn(3), (QStringList{"Motion Detection Started", "Motion Detection Started"}));
    l.CheckRow(0);
    l.CheckRow(2);
    QTest::mouseClick(pDel, Qt::LeftButton);
    QList<CAlarmSrcBean> lst;
    l.list.GetAlarmSources(lst);
    QCOMPARE(lst.size(), 2);
    QVERIFY(lst.at(0) == Src(503, 0, m_lLobby));
    QVERIFY(lst.at(1) == Src(503, 0, m_lParking));
    // the filter still holds: no Motion Detection Started row is left to show
    QCOMPARE(l.ShownColumn(1), QStringList());
    QVERIFY(l.model->m_lstCheckedId.isEmpty());
}

void TestAlarmPlanSourceList::headerChecksTheShownRows()
{
    List l;
    l.list.SetAlarmSources({Src(501, 0, m_lLobby), Src(503, 0, m_lLobby), Src(501, 0, m_lParking)});
    QHeaderView* pHeader = l.view->horizontalHeader();
    // The header's check box sits at the left of section 0, so the press lands 5 pixels in,
    // halfway down the header.
    const QPoint ptCheck(pHeader->sectionViewportPosition(0) + 5, pHeader->height() / 2);
    l.Search(501, QString());
    // The filter shows the rows with keys 0 and 2, and the press checks exactly those.
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptCheck);
    QCOMPARE(l.model->m_lstCheckedId, (QList<int>{0, 2}));
    // not every row of the list is checked: the shown ones are checked again
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptCheck);
    QCOMPARE(l.model->m_lstCheckedId, (QList<int>{0, 2}));
    // with every row checked, a press unchecks all
    l.Search(1202, QString());
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptCheck);
    QCOMPARE(l.model->m_lstCheckedId, (QList<int>{0, 1, 2}));
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptCheck);
    QVERIFY(l.model->m_lstCheckedId.isEmpty());
}

void TestAlarmPlanSourceList::readOnlyAnnouncesTheFirst()
{
    List l(false);
    QVERIFY(l.list.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"))->isHidden());
    QVERIFY(l.view->isColumnHidden(0));
    QList<CAlarmSrcBean> lstHeard;
    // The lambda takes the bean by non-const reference to match the signal's parameter.
    connect(&l.list, &AlarmConfigSrcList::click_alarm_src, this, [&lstHeard](CAlarmSrcBean& src) { lstHeard << src; });
    // Loading an empty list announces nothing. Loading three sources announces only the first and
    // selects row 0.
    l.list.SetAlarmSources({});
    QCOMPARE(lstHeard.size(), 0);
    l.list.SetAlarmSources({Src(503, 0, m_lParking), Src(501, 0, m_lLobby), Src(505, 0, m_lLobby)});
    QCOMPARE(lstHeard.size(), 1);
    QVERIFY(lstHeard.first() == Src(503, 0, m_lParking));
    QVERIFY(l.view->selectionModel()->isRowSelected(0, QModelIndex()));

    // a click on a row announces its source; editable, loading announces nothing
    const QRect rc = l.view->visualRect(l.model->index(2, 2));
    QTest::mouseClick(l.view->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    QCOMPARE(lstHeard.size(), 2);
    QVERIFY(lstHeard.last() == Src(505, 0, m_lLobby));
    // Once editable, loading announces nothing, so the count stays at 2.
    l.list.SetEditable(true);
    l.list.SetAlarmSources({Src(503, 0, m_lParking)});
    QCOMPARE(lstHeard.size(), 2);
}

void TestAlarmPlanSourceList::search_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("rows"); // the row numbers shown

    // The sources of search are, by row: 1 Lobby 501, 2 Lobby 503, 3 panel 100100, 4 Parking 501,
    // 5 panel 100101, 6 door 100400. A group code matches every type in its group, and a sub-type
    // code matches only its own rows.
    QTest::newRow("All") << 1202 << "" << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("one type") << 501 << "" << QStringList{"1", "4"};
    QTest::newRow("a group") << 5002 << "" << QStringList{"1", "2", "4"};
    QTest::newRow("the panel group") << 5005 << "" << QStringList{"3", "5"};
    QTest::newRow("a panel sub-type") << 100101 << "" << QStringList{"5"};
    QTest::newRow("a door sub-type") << 100400 << "" << QStringList{"6"};
    // The keyword is matched against the row-number column too, so "2" shows row 2; the name
    // columns contain no "2".
    QTest::newRow("keyword matching a row number") << 1202 << "2" << QStringList{"2"};
    QTest::newRow("keyword, case ignored") << 1202 << "parking" << QStringList{"4"};
    // Type and keyword filters combine: the video group narrowed to names containing "lobby".
    QTest::newRow("keyword within a type") << 5002 << "lobby" << QStringList{"1", "2"};
}

void TestAlarmPlanSourceList::search()
{
    QFETCH(int, code);
    QFETCH(QString, keyword);
    QFETCH(QStringList, rows);

    List l;
    const CHN_ID lZone = 42; // no channel: the name column stays empty
    l.list.SetAlarmSources({Src(501, 0, m_lLobby), Src(503, 0, m_lLobby), Src(701, 100100, lZone),
                            Src(501, 0, m_lParking), Src(701, 100101, lZone), Src(801, 100400, lZone)});
    // Row 0 is checked before searching so the check below shows that the search, not the lack of
    // checks, leaves the list empty.
    l.CheckRow(0);
    l.Search(code, keyword);
    QCOMPARE(l.ShownColumn(1), rows);
    // every search drops the checks
    QVERIFY(l.model->m_lstCheckedId.isEmpty());
}

void TestAlarmPlanSourceList::searchHoldsThroughAddingAndSorting()
{
    List l;
    l.list.SetAlarmSources({Src(503, 0, m_lLobby), Src(501, 0, m_lLobby)});
    l.Search(501, QString());
    // Rows added while a filter is active are filtered too, so only the two 501 rows show, one per
    // camera.
    l.list.AddAlarmSources({Src(503, 0, m_lParking), Src(501, 0, m_lParking)});
    QCOMPARE(l.ShownColumn(2), (QStringList{"NVR-HQ:Lobby Entrance", "NVR-HQ:Parking Lot"}));
    // sorted by source name, descending after a second press
    QHeaderView* pHeader = l.view->horizontalHeader();
    // The first press on the name header sorts ascending and the second descending, putting
    // Parking Lot first.
    const QPoint ptName(pHeader->sectionViewportPosition(2) + 10, pHeader->height() / 2);
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptName);
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptName);
    QCOMPARE(l.ShownColumn(2), (QStringList{"NVR-HQ:Parking Lot", "NVR-HQ:Lobby Entrance"}));
    QCOMPARE(l.ShownColumn(3), (QStringList{"Motion Detection Started", "Motion Detection Started"}));
    // the list's order follows the table's
    QList<CAlarmSrcBean> lst;
    // GetAlarmSources returns all four sources, hidden ones included, in the table's sorted order,
    // so a Parking Lot source comes first.
    l.list.GetAlarmSources(lst);
    QCOMPARE(lst.size(), 4);
    QCOMPARE(lst.first().m_lSrcId, m_lParking);
}

TORVEL_TEST_MAIN(TestAlarmPlanSourceList)
#include "tst_alarmplan_source_list.moc"
