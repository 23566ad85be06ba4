// The library page's building blocks side by side on the demo site, as the operator meets them:
// the blacklist tree, the custom attributes and a 16-row page of "Watch List" members. A new
// library "VIP" is added, Attribute2 disabled and row 3's Delete icon hovered.
// With TORVEL_FACE_HOLD_MS set the window stays up that long at the end, to be looked at.

#include "FaceTrees.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "app_lifecycle.h"
#include "face_customproperty.h"
#include "face_libdlg.h"
#include "face_liblist.h"
#include "face_libmemberdelegate.h"
#include "face_libmemberviewex.h"
#include "face_libmemebermodel.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <list>
#include <memory>

namespace facelibwidgets {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

TreeItem* RowNamed(QWidget* pPanel, const QString& strText)
{
    QList<TreeItem*> lstItem;
    facetrees::ModelOf(pPanel)->GetAllItems(nullptr, lstItem);
    for (TreeItem* item : lstItem) {
        if (item->m_bean.m_strText == strText)
            return item;
    }
    return nullptr;
}

void MoveTo(QWidget* pViewport, const QPoint& pt)
{
    QMouseEvent move(QEvent::MouseMove, pt, pViewport->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &move);
}

} // namespace facelibwidgets

using namespace facelibwidgets;
using testsupport::LoggedInSite;
using testsupport::WhenShown;

class TestFaceLibWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void walkThrough();
};

void TestFaceLibWidgets::initTestCase()
{
    qApp->setStyleSheet(
        AppLifecycle::ReadStyleSheet(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss")));
}

void TestFaceLibWidgets::walkThrough()
{
    LoggedInSite site;
    QVERIFY(site.isLoggedIn());
    testsupport::Messages messages;

    // One page of the watch list's members, as the library page fetches it.
    std::list<CFaceLibInfo> lstLib;
    Svc()->FaceGetLib(0, lstLib);
    QVERIFY(!lstLib.empty());
    CFaceMemberQueryCond cond;
    int nTotal = 0;
    std::list<CFaceInfo> lstFetched;
    QCOMPARE(Svc()->FaceQueryLib(lstLib.front().m_lLibId, cond, nTotal, lstFetched), 0);
    QCOMPARE(int(lstFetched.size()), 16);
    QList<CFaceInfo*> lstMember;
    for (const CFaceInfo& member : lstFetched)
        lstMember << new CFaceInfo(member);

    QWidget window;
    window.setObjectName(QStringLiteral("PanelBackgroud"));
    window.setAttribute(Qt::WA_StyledBackground);
    auto* pLayout = new QHBoxLayout(&window);
    auto* pList = new FaceLibList(&window);
    pList->SetLibType(0);
    pList->setFixedWidth(200);
    auto* pProperty = new FaceCustomProperty(&window);
    pProperty->setFixedWidth(200);
    auto* pView = new FaceLibMemberViewEx(&window);
    auto* pModel = new FaceLibMemeberModel(pView, &lstMember, pView);
    pView->setModel(pModel);
    pView->setItemDelegate(new FaceLibMemberDelegate(pView, pView));
    pView->SetCheckable(true);
    const int widths[] = {20, 100, 80, 120, 150, 150, 100, 100, 100, 100, 100, 150};
    for (int i = 0; i < 12; ++i)
        pView->setColumnWidth(i, widths[i]);
    pLayout->addWidget(pList);
    pLayout->addWidget(pProperty);
    pLayout->addWidget(pView, 1);
    window.setGeometry(10, 40, 1900, 620);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // 1. "VIP" through Add; it shows once the library's event arrives, not used by any task.
    WhenShown<FaceLibDlg>([](FaceLibDlg* pDlg) {
        pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("VIP"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    pList->findChild<QPushButton*>(QStringLiteral("ScenebtnAdd"))->click();
    QTRY_VERIFY(RowNamed(pList, QStringLiteral("VIP")) != nullptr);
    QCOMPARE(RowNamed(pList, QStringLiteral("VIP"))->m_lstButton.at(0),
             TreeItemButton(1, QStringLiteral(":/pic/button/dismonitor.png")));

    // 2. Attribute2 disabled: its second button becomes Enable with the attribute event.
    facetrees::PressRow(pProperty, 2, 1);
    QTRY_COMPARE(facetrees::RowOf(pProperty, 2)->m_lstButton.at(1).first, int(FaceCustomProperty::ButtonEnable));
    CCustomProperty prop;
    QCOMPARE(Svc()->FaceGetPropertyInfo(2, prop), 0);
    QCOMPARE(prop.m_bEnable, 0);

    // 3. Row 3's Delete icon under the pointer: lit blue.
    window.grab();
    const QRect rcDelete = FaceLibMemberViewEx::DeleteIconRect(pView->visualRect(pModel->index(3, 11)));
    QVERIFY(pView->viewport()->rect().contains(rcDelete));
    MoveTo(pView->viewport(), rcDelete.center());
    QCOMPARE(pView->GetIconState(3), int(FaceLibMemberViewEx::IconDelete));
    QCOMPARE(pView->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(pView->viewport()->grab().toImage().pixelColor(rcDelete.topLeft() + QPoint(1, 1)), QColor(51, 156, 255));
    QVERIFY(messages.All().isEmpty());

    const int nHoldMs = qEnvironmentVariableIntValue("TORVEL_FACE_HOLD_MS");
    if (nHoldMs > 0)
        QTest::qWait(nHoldMs);
    qDeleteAll(lstMember);
}

TORVEL_TEST_MAIN(TestFaceLibWidgets)
#include "tst_face_lib_widgets.moc"
