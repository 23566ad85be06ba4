// The e-map's playback dialog: its size, the page it holds on screen 10, the page reset when it is
// closed, and stepping aside while the page is full screen.

#include "TestMain.h"
#include "map_playbackdlg.h"
#include "play_back_form.h"

#include "map_test_kit.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestMapPlaybackDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void closeResetsPage_data();
    void closeResetsPage();
    void closedMaximisedReopensNormal();
    void fullScreenHidesDialog();

private:
    // Checks the channel in the dialog's page once its tree holds it.
    bool CheckChannel(MapPlaybackDlg& dlg, PlayBackForm* pPage, CHN_ID lChn);

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    CHN_ID m_lLobby = 0;
};

void TestMapPlaybackDlg::init()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    QVERIFY(m_lLobby != 0);
}

void TestMapPlaybackDlg::cleanup()
{
    m_pSite.reset();
}

bool TestMapPlaybackDlg::CheckChannel(MapPlaybackDlg& dlg, PlayBackForm* pPage, CHN_ID lChn)
{
    return testsupport::WaitFor([&]() {
        QList<CHN_ID> lstChn{lChn};
        dlg.SetCheckedChannels(lstChn);
        return pPage->GetSelIdList() == QList<CHN_ID>{lChn};
    });
}

void TestMapPlaybackDlg::form()
{
    MapPlaybackDlg dlg;
    auto* pPage = dlg.findChild<PlayBackForm*>();
    QVERIFY(pPage);
    QCOMPARE(pPage->parentWidget(), &dlg);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The form's nominal 1031 x 608 is too small for the page.
    QVERIFY(dlg.width() >= 1100);
    QVERIFY(dlg.height() >= 700);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Playback"));
    // The page lies under the title bar's band.
    QVERIFY(pPage->geometry().top() >= DialogEx::kTitleHeight);
    QVERIFY(pPage->isVisible());
}

void TestMapPlaybackDlg::closeResetsPage_data()
{
    QTest::addColumn<bool>("bTitleBar"); // else the canvas's ClosePlayback and hide
    QTest::newRow("title bar close") << true;
    QTest::newRow("closed from the map") << false;
}

void TestMapPlaybackDlg::closeResetsPage()
{
    QFETCH(bool, bTitleBar);
    QPointer<MapPlaybackDlg> pDlg(new MapPlaybackDlg);
    std::unique_ptr<MapPlaybackDlg> owner(pDlg.data());
    auto* pPage = pDlg->findChild<PlayBackForm*>();
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg));
    QVERIFY2(CheckChannel(*pDlg, pPage, m_lLobby), "the page's tree never held the channel");

    QSignalSpy spyFinished(pDlg.data(), &QDialog::finished);
    if (bTitleBar) {
        pDlg->OnCloseWindow();
        QCOMPARE(spyFinished.count(), 1);
        QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Rejected));
    } else {
        pDlg->ClosePlayback();
        pDlg->hide();
    }
    QVERIFY(!pDlg->isVisible());
    QVERIFY(pDlg);
    QTRY_VERIFY(pPage->GetSelIdList().isEmpty());

    // Opened again with other channels: only those are checked.
    const CHN_ID lOther = testsupport::VideoChannelNamed(QStringLiteral("大厅入口"));
    QVERIFY(lOther != 0);
    pDlg->show();
    QVERIFY2(CheckChannel(*pDlg, pPage, lOther), "the page's tree never held the other channel");
}

void TestMapPlaybackDlg::closedMaximisedReopensNormal()
{
    MapPlaybackDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QSize normal = dlg.size();
    dlg.OnMaxWindow();
    // (Without a window manager the window state changes, the size may not.)
    QVERIFY(dlg.windowState() & Qt::WindowMaximized);
    dlg.OnCloseWindow();
    QVERIFY(!dlg.isVisible());
    dlg.show();
    QVERIFY(!(dlg.windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(dlg.size(), normal);
}

void TestMapPlaybackDlg::fullScreenHidesDialog()
{
    MapPlaybackDlg dlg;
    auto* pPage = dlg.findChild<PlayBackForm*>();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QSignalSpy spyFull(pPage, &PageForm::sig_full_screen);
    pPage->OnFullScreen();
    QTRY_COMPARE(spyFull.count(), 1);
    QVERIFY(!dlg.isVisible());
    QVERIFY(pPage->isWindow());
    QTRY_VERIFY(pPage->isVisible());

    pPage->OnFullScreen();
    QCOMPARE(spyFull.count(), 2);
    QVERIFY(dlg.isVisible());
    QVERIFY(!pPage->isWindow());
    QVERIFY(pPage->isVisible());
    QTRY_VERIFY(pPage->geometry().top() >= DialogEx::kTitleHeight);
}

TORVEL_TEST_MAIN(TestMapPlaybackDlg)
#include "tst_map_playbackdlg.moc"
