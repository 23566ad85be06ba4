// The library member table: the model's cells and checks, sorting that the page's own list
// follows, and the view's Edit and Delete icons: where they lie in a cell, how they light up
// under the pointer and what a press on them reports.

#include "TestMain.h"
#include "face_libmemberdelegate.h"
#include "face_libmemberviewex.h"
#include "face_libmemebermodel.h"

#include "RecognitionBeans.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace facemembertable {

// A member of the page with the fields the table shows.
CFaceInfo* NewMember(int nId, const char* pszName)
{
    // Each member is allocated on the heap; MemberPage keeps the pointer in lstMember and deletes
    // it in its destructor. Gender is nId % 2, so id 101 reads Male and id 102 Female in the cells
    // test.
    auto* pMember = new CFaceInfo;
    pMember->m_lId = nId;
    pMember->m_strName = pszName;
    pMember->m_nGender = nId % 2;
    // The day is the id itself ("1980/1/101"), a text the table shows as it stands.
    pMember->m_strBirth = "1980/1/" + std::to_string(nId);
    pMember->m_strCountry = "China";
    pMember->m_strProvince = "Guangdong";
    pMember->m_strCity = "Shenzhen";
    pMember->m_strIdNo = "ID" + std::to_string(nId);
    // Only attribute 1 gets a value, so column 6 shows "Note <id>" and column 7 has no data at
    // all.
    pMember->m_mapCustom[1] = "Note " + std::to_string(nId);
    return pMember;
}

// A page of the member table as the library page sets it up.
struct MemberPage
{
    explicit MemberPage(int nRows)
    {
        // The names are unsorted, so sorting by Name visibly reorders the rows. Rows past the
        // fifth are all named "Member", and ids run from 101 upward.
        const char* const names[] = {"Carol", "Alice", "Bob", "Zhao", "David"};
        for (int i = 0; i < nRows; ++i)
            lstMember << NewMember(101 + i, i < 5 ? names[i] : "Member");
        pView.reset(new FaceLibMemberViewEx);
        // The model works on a pointer to lstMember, the page's own list, which sorting rearranges
        // in place.
        pModel = new FaceLibMemeberModel(pView.get(), &lstMember, pView.get());
        pView->setModel(pModel);
        pView->setItemDelegate(new FaceLibMemberDelegate(pView.get(), pView.get()));
        pView->SetCheckable(true);
        // There is one width per column. The Operation column (11) gets 150, the width of the
        // first iconGeometry row.
        const int widths[] = {20, 100, 80, 120, 150, 150, 100, 100, 100, 100, 100, 150};
        for (int i = 0; i < 12; ++i)
            pView->setColumnWidth(i, widths[i]);
        // The height fits every row at 30 pixels plus 40, and one row when the page is empty, so
        // all rows are laid out on screen.
        pView->resize(1400, 40 + 30 * qMax(nRows, 1));
        pView->show();
        // Painted once, so that the Operation cells are known.
        pView->grab();
    }
    ~MemberPage()
    {
        // The view is destroyed before the members it displays are deleted.
        pView.reset();
        qDeleteAll(lstMember);
    }

    QList<int> CheckedRows() const
    {
        QList<int> lst;
        // Reads the check state of column 0 of each row through the model.
        for (int i = 0; i < pModel->rowCount(); ++i) {
            if (pModel->index(i, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                lst << i;
        }
        return lst;
    }
    // Column 11 is the Operation column, which holds the Edit and Delete icons.
    QRect OperationCell(int nRow) const { return pView->visualRect(pModel->index(nRow, 11)); }
    void Move(const QPoint& pt) const
    {
        // The move carries no pressed button and is sent synchronously to the viewport, so the
        // view's hover state is already updated when sendEvent returns.
        QMouseEvent move(QEvent::MouseMove, pt, pView->viewport()->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pView->viewport(), &move);
    }

    QList<CFaceInfo*> lstMember;
    std::unique_ptr<FaceLibMemberViewEx> pView;
    // MemberPage does not delete the model itself.
    FaceLibMemeberModel* pModel = nullptr;
};

} // namespace facemembertable

using namespace facemembertable;

class TestFaceMemberTable : public QObject
{
    Q_OBJECT

private slots:
    void cells();
    void iconGeometry_data();
    void iconGeometry();
    void hoverAndPressDelete();
    void editIconAndLeaving();
    void checkAll_data();
    void checkAll();
    void sortingMovesThePageList();
};

void TestFaceMemberTable::cells()
{
    MemberPage page(2);
    FaceLibMemeberModel* pModel = page.pModel;
    // There are twelve columns: the check box, five member fields, five columns with empty headers
    // (the first of which shows attribute 1) and Operation.
    QCOMPARE(pModel->columnCount(), 12);
    QStringList lstHeader;
    for (int i = 0; i < 12; ++i)
        lstHeader << pModel->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(lstHeader, QStringList({"√", "Name", "Gender", "Date of Birth", "Native Place", "ID No.", "", "", "", "",
                                     "", "Operation"}));
    QStringList lstRow;
    for (int i = 0; i < 12; ++i)
        lstRow << pModel->index(0, i).data().toString();
    // Native Place joins country, province and city with spaces; the check and Operation cells
    // carry no text.
    QCOMPARE(lstRow, QStringList({"", "Carol", "Male", "1980/1/101", "China Guangdong Shenzhen", "ID101", "Note 101",
                                  "", "", "", "", ""}));
    QCOMPARE(pModel->index(1, 2).data().toString(), QStringLiteral("Female"));
    // No value for an attribute: nothing at all, not an empty text.
    QVERIFY(!pModel->index(0, 7).data().isValid());
    // UserRole on column 0 gives the member id as a qlonglong: row 1 is id 102.
    QCOMPARE(pModel->index(1, 0).data(Qt::UserRole), QVariant(qlonglong(102)));
    // 0x84 is Qt::AlignHCenter (0x04) combined with Qt::AlignVCenter (0x80).
    QCOMPARE(pModel->index(1, 4).data(Qt::TextAlignmentRole).toInt(), 0x84);
    // Row 5 lies past the two members, so it yields no data.
    QVERIFY(!pModel->index(5, 1).data().isValid());
    // Only column 0 has a check state.
    QVERIFY(!pModel->index(1, 4).data(Qt::CheckStateRole).isValid());
    QCOMPARE(pModel->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Checking row 1 records its member id, not its row number.
    QVERIFY(pModel->setData(pModel->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(pModel->m_lstCheckedId, QList<int>({102}));
    // setData reports success for a check on another column but records nothing.
    QVERIFY(pModel->setData(pModel->index(1, 3), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(pModel->m_lstCheckedId, QList<int>({102}));
}

void TestFaceMemberTable::iconGeometry_data()
{
    // A cell at (10, 30), 30 pixels high, as wide as its column.
    QTest::addColumn<int>("nWidth");
    // The expected icons are 24 by 24 at y 33, centred in the 30-pixel height: 30 + (30 - 24) / 2.
    QTest::addColumn<QRect>("rcEdit");
    QTest::addColumn<QRect>("rcDelete");
    QTest::addColumn<QPoint>("ptEditInside");
    QTest::addColumn<QPoint>("ptEditEdge");
    QTest::addColumn<QPoint>("ptDeleteInside");
    QTest::addColumn<QPoint>("ptDeleteEdge");
    QTest::addColumn<QPoint>("ptGap");
    // At width 150 the pair sits mid-cell: Edit spans x 59 to 82, Delete x 86 to 109, and the gap
    // x 83 to 85.
    QTest::newRow("150") << 150 << QRect(59, 33, 24, 24) << QRect(86, 33, 24, 24) << QPoint(60, 55) << QPoint(59, 45)
                         << QPoint(109, 34) << QPoint(110, 45) << QPoint(84, 45);
    // At width 51 the pair fills the cell, from its left edge at x 10 to Delete's right edge at
    // 59.
    QTest::newRow("51") << 51 << QRect(10, 33, 24, 24) << QRect(36, 33, 24, 24) << QPoint(11, 34) << QPoint(10, 45)
                        << QPoint(59, 55) << QPoint(60, 45) << QPoint(35, 45);
    // Narrower than the pair: the icons overlap the cell's edges.
    QTest::newRow("40") << 40 << QRect(4, 33, 24, 24) << QRect(31, 33, 24, 24) << QPoint(5, 34) << QPoint(4, 45)
                        << QPoint(54, 55) << QPoint(55, 45) << QPoint(30, 45);
}

void TestFaceMemberTable::iconGeometry()
{
    QFETCH(int, nWidth);
    QFETCH(QRect, rcEdit);
    QFETCH(QRect, rcDelete);
    const QRect rcCell(10, 30, nWidth, 30);
    QCOMPARE(FaceLibMemberViewEx::EditIconRect(rcCell), rcEdit);
    QCOMPARE(FaceLibMemberViewEx::DeleteIconRect(rcCell), rcDelete);
    QFETCH(QPoint, ptEditInside);
    QFETCH(QPoint, ptEditEdge);
    QFETCH(QPoint, ptDeleteInside);
    QFETCH(QPoint, ptDeleteEdge);
    QFETCH(QPoint, ptGap);
    // Each row expects an icon's left column to miss and its right column to hit: at width 150,
    // Delete's x 109 hits, x 110 misses, and Edit's x 59 misses.
    QCOMPARE(FaceLibMemberViewEx::HitIcon(rcCell, ptEditInside), FaceLibMemberViewEx::IconEdit);
    QCOMPARE(FaceLibMemberViewEx::HitIcon(rcCell, ptEditEdge), FaceLibMemberViewEx::IconNone);
    QCOMPARE(FaceLibMemberViewEx::HitIcon(rcCell, ptDeleteInside), FaceLibMemberViewEx::IconDelete);
    QCOMPARE(FaceLibMemberViewEx::HitIcon(rcCell, ptDeleteEdge), FaceLibMemberViewEx::IconNone);
    QCOMPARE(FaceLibMemberViewEx::HitIcon(rcCell, ptGap), FaceLibMemberViewEx::IconNone);
    // The top and bottom rows of the icons do not count.
    QCOMPARE(FaceLibMemberViewEx::HitIcon(rcCell, QPoint(ptEditInside.x(), rcEdit.top())),
             FaceLibMemberViewEx::IconNone);
    QCOMPARE(FaceLibMemberViewEx::HitIcon(rcCell, QPoint(ptDeleteInside.x(), rcDelete.bottom())),
             FaceLibMemberViewEx::IconNone);
}

void TestFaceMemberTable::hoverAndPressDelete()
{
    MemberPage page(16);
    // Another row checked before: the press leaves row 3 the only one.
    page.pModel->setData(page.pModel->index(7, 0), Qt::Checked, Qt::CheckStateRole);
    // This is row 3's Operation cell as laid out by the paint in MemberPage's constructor.
    const QRect rcDelete = FaceLibMemberViewEx::DeleteIconRect(page.OperationCell(3));
    // Hovering over the centre of Delete lights that icon for row 3 and shows a pointing hand and
    // the Delete tooltip.
    page.Move(rcDelete.center());
    QCOMPARE(page.pView->GetIconState(3), int(FaceLibMemberViewEx::IconDelete));
    QCOMPARE(page.pView->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(QToolTip::text(), QStringLiteral("Delete"));
    const QImage image = page.pView->viewport()->grab().toImage();
    // The colour is sampled one pixel inside the icon's corner: the lit icon paints in (51, 156,
    // 255), and the unlit Edit beside it does not.
    QCOMPARE(image.pixelColor(rcDelete.topLeft() + QPoint(1, 1)), QColor(51, 156, 255));
    const QRect rcEdit = FaceLibMemberViewEx::EditIconRect(page.OperationCell(3));
    QVERIFY(image.pixelColor(rcEdit.topLeft() + QPoint(1, 1)) != QColor(51, 156, 255));

    QSignalSpy spyDel(page.pView.get(), &FaceLibMemberViewEx::signalDel);
    QSignalSpy spyEdit(page.pView.get(), &FaceLibMemberViewEx::signalEdit);
    // A press on the icon emits signalDel with the row number and no signalEdit.
    QTest::mousePress(page.pView->viewport(), Qt::LeftButton, Qt::NoModifier, rcDelete.center());
    QCOMPARE(spyDel.count(), 1);
    QCOMPARE(spyDel.at(0).at(0).toInt(), 3);
    QCOMPARE(spyEdit.count(), 0);
    // The press also leaves row 3 as the only checked row: row 7 is unchecked, and m_lstCheckedId
    // holds only 104, which is 101 + 3.
    QCOMPARE(page.CheckedRows(), QList<int>({3}));
    QCOMPARE(page.pModel->m_lstCheckedId, QList<int>({104}));
    // After the press the row's hover state is cleared.
    QCOMPARE(page.pView->GetIconState(3), int(FaceLibMemberViewEx::IconNone));
}

void TestFaceMemberTable::editIconAndLeaving()
{
    MemberPage page(4);
    QSignalSpy spyEdit(page.pView.get(), &FaceLibMemberViewEx::signalEdit);
    const QRect rcEdit = FaceLibMemberViewEx::EditIconRect(page.OperationCell(1));
    // Hovering over Edit on row 1 lights it and shows the Edit tooltip.
    page.Move(rcEdit.center());
    QCOMPARE(page.pView->GetIconState(1), int(FaceLibMemberViewEx::IconEdit));
    QCOMPARE(QToolTip::text(), QStringLiteral("Edit"));
    QCOMPARE(page.pView->viewport()->grab().toImage().pixelColor(rcEdit.topLeft() + QPoint(1, 1)),
             QColor(51, 156, 255));
    // Away to another column: the icon goes dark and the arrow is back.
    page.Move(page.pView->visualRect(page.pModel->index(2, 1)).center());
    QCOMPARE(page.pView->GetIconState(1), int(FaceLibMemberViewEx::IconNone));
    QCOMPARE(page.pView->viewport()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(page.pView->viewport()->grab().toImage().pixelColor(rcEdit.topLeft() + QPoint(1, 1)) !=
            QColor(51, 156, 255));
    // Between the icons: nothing lit, nothing reported.
    const QRect rcCell = page.OperationCell(1);
    // Two pixels past Edit's right edge falls in the three-pixel gap before Delete at this column
    // width of 150.
    page.Move(QPoint(rcEdit.right() + 2, rcEdit.center().y()));
    QCOMPARE(page.pView->GetIconState(1), int(FaceLibMemberViewEx::IconNone));
    QTest::mousePress(page.pView->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rcEdit.right() + 2, rcCell.center().y()));
    QCOMPARE(spyEdit.count(), 0);
    // Only a press on the icon itself emits signalEdit, carrying row 1.
    QTest::mousePress(page.pView->viewport(), Qt::LeftButton, Qt::NoModifier, rcEdit.center());
    QCOMPARE(spyEdit.count(), 1);
    QCOMPARE(spyEdit.at(0).at(0).toInt(), 1);
}

void TestFaceMemberTable::checkAll_data()
{
    // The lstCheckedBefore rows are checked and nHiddenRow is hidden (-1 means none) before
    // CheckAll; lstCheckedAfter is what must be checked after it.
    QTest::addColumn<int>("nRows");
    QTest::addColumn<QList<int>>("lstCheckedBefore");
    QTest::addColumn<int>("nHiddenRow");
    QTest::addColumn<QList<int>>("lstCheckedAfter");
    QTest::newRow("none checked") << 4 << QList<int>() << -1 << QList<int>({0, 1, 2, 3});
    // While any visible row is unchecked, CheckAll checks every visible row.
    QTest::newRow("some checked") << 4 << QList<int>({2}) << -1 << QList<int>({0, 1, 2, 3});
    // When every row is already checked, CheckAll clears all of them instead.
    QTest::newRow("all checked") << 4 << QList<int>({0, 1, 2, 3}) << -1 << QList<int>();
    // An empty page stays empty without failing.
    QTest::newRow("empty page") << 0 << QList<int>() << -1 << QList<int>();
    // A hidden row is skipped: the visible rows end checked and the hidden one stays unchecked.
    QTest::newRow("a hidden row stays unchecked") << 4 << QList<int>({1}) << 2 << QList<int>({0, 1, 3});
}

void TestFaceMemberTable::checkAll()
{
    QFETCH(int, nRows);
    QFETCH(QList<int>, lstCheckedBefore);
    QFETCH(int, nHiddenRow);
    QFETCH(QList<int>, lstCheckedAfter);
    MemberPage page(nRows);
    for (int nRow : lstCheckedBefore)
        page.pModel->setData(page.pModel->index(nRow, 0), Qt::Checked, Qt::CheckStateRole);
    if (nHiddenRow >= 0)
        page.pView->setRowHidden(nHiddenRow, true);
    page.pModel->CheckAll();
    QCOMPARE(page.CheckedRows(), lstCheckedAfter);
    // The id list follows the checks, holding one id per checked row.
    QCOMPARE(page.pModel->m_lstCheckedId.size(), lstCheckedAfter.size());
}

void TestFaceMemberTable::sortingMovesThePageList()
{
    MemberPage page(5);
    // Row 0 is Carol, id 101, checked before sorting.
    page.pModel->setData(page.pModel->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QHeaderView* pHeader = page.pView->horizontalHeader();
    // The click point is 20 pixels into the Name section (column 1, 100 wide), vertically centred
    // in the header.
    const QPoint ptName(pHeader->sectionViewportPosition(1) + 20, pHeader->height() / 2);
    // A click on the header sorts by Name in ascending order.
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptName);
    QStringList lstShown;
    QStringList lstPage;
    for (int i = 0; i < 5; ++i) {
        lstShown << page.pModel->index(i, 1).data().toString();
        lstPage << QString::fromStdString(page.lstMember.at(i)->m_strName);
    }
    QCOMPARE(lstShown, QStringList({"Alice", "Bob", "Carol", "David", "Zhao"}));
    // The model reordered the page's own list as well, so lstMember now matches the rows shown.
    QCOMPARE(lstPage, lstShown);
    // The check went with its member.
    QCOMPARE(page.CheckedRows(), QList<int>({2}));
}

TORVEL_TEST_MAIN(TestFaceMemberTable)
#include "tst_face_member_table.moc"
