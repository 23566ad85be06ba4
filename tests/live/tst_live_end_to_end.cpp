// The client as an operator meets it: the real main window, logged in through the login
// dialog, the first live page opened from the home page, a camera dragged from the channel
// tree onto the first window, its picture moving, then all windows closed again.

#include "TestMain.h"
#include "frame.h"
#include "live_form.h"
#include "live_video_chn_panel.h"
#include "live_video_manager.h"
#include "login_dlg.h"
#include "module_btn.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "video_play.h"

#include "TestSite.h"
#include "TreeSearch.h"

#include "ServiceManager.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include <memory>

using testsupport::TestSite;

namespace {

// The drag data the channel tree hands over for one channel node.
QMimeData* ChannelDrag(const TreeItem& item)
{
    auto* pData = new QMimeData;
    pData->setProperty("type", TreeViewEx::kDragSingleNode);
    pData->setProperty("id", item.m_bean.m_varData);
    pData->setProperty("nCount", item.ChildCount());
    pData->setProperty("lNodeType", item.m_bean.m_nNodeType);
    pData->setProperty("chnList", QVariantList{item.m_bean.m_varData});
    return pData;
}

} // namespace

class TestLiveEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void dragChannelOntoFirstWindow();
};

void TestLiveEndToEnd::dragChannelOntoFirstWindow()
{
    TestSite site;
    QVERIFY(site.isValid());
    std::unique_ptr<Frame> pFrame(new Frame());

    // Log in as the operator does.
    LoginDlg* pLogin = LoginDlg::GetInstance();
    pLogin->show();
    pLogin->findChild<QLineEdit*>(QStringLiteral("lineEdit_UserName"))->setText(QStringLiteral("admin"));
    pLogin->findChild<QLineEdit*>(QStringLiteral("lineEdit_Pwd"))->setText(QStringLiteral("admin123"));
    QTest::mouseClick(pLogin->findChild<QPushButton*>(QStringLiteral("btnLogin")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!pLogin->isVisible(), 10000);
    QCOMPARE(pLogin->result(), int(QDialog::Accepted));
    pLogin->CheckCollectRoot();
    pFrame->Init();
    pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(pFrame.get()));

    // The first live page from the home page's Live View button.
    pFrame->showTab_slot(PAGE_BTN_LIVE);
    auto* pPage = qobject_cast<LiveForm*>(pFrame->GetPage(TAB_PAGE_LIVE_1));
    QVERIFY(pPage);
    QTRY_VERIFY(pPage->isVisible());
    auto* pTree = pPage->findChild<LiveVideoChnPanel*>(QStringLiteral("oGroup"));
    auto* pView = pTree->findChild<TreeViewEx*>();
    QVERIFY(pView);
    const TreeItem* pNode = nullptr;
    QTRY_VERIFY((pNode = testsupport::FindTreeNode(pView->model(), [](const TreeItem& item) {
                     return item.m_bean.m_strText == QStringLiteral("Lobby Entrance");
                 })) != nullptr);
    const CHN_ID lChnId = pNode->m_bean.m_varData.toLongLong();

    auto* pGrid = pPage->findChild<LiveVideoManager*>(QStringLiteral("oVideoPlay"));
    VideoPlay* pWnd = pGrid->GetPane(0);
    QVERIFY(pWnd);
    QWidget* pArea = pWnd->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"));
    QTRY_VERIFY(pArea->isVisible());
    const QImage idle = pArea->grab().toImage();

    // The drop, as the toolkit delivers it at the end of a drag from the tree.
    std::unique_ptr<QMimeData> pData(ChannelDrag(*pNode));
    const QPoint pt = pWnd->rect().center();
    QDragEnterEvent enter(pt, Qt::MoveAction, pData.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWnd, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(pt, Qt::MoveAction, pData.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWnd, &drop);

    QTRY_COMPARE_WITH_TIMEOUT(pWnd->GetPlayStatus().lChnId, lChnId, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(int(pWnd->GetPlayStatus().enPlayType), 2, 10000);
    QImage first;
    QTRY_VERIFY_WITH_TIMEOUT((first = pArea->grab().toImage()) != idle, 10000);
    // Moving video: two pictures some frames apart differ.
    QTRY_VERIFY_WITH_TIMEOUT(pArea->grab().toImage() != first, 10000);
    QVERIFY(LiveForm::IsChnPlaying(lChnId));

    // Close all windows from the play-control bar.
    QTest::mouseClick(pPage->findChild<QPushButton*>(QStringLiteral("CloseAll")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(int(pWnd->GetPlayStatus().enPlayType), 0, 10000);
    QTRY_VERIFY(!LiveForm::IsChnPlaying(lChnId));

    pFrame.reset();
}

TORVEL_TEST_MAIN(TestLiveEndToEnd)
#include "tst_live_end_to_end.moc"
