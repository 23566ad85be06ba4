// Where the client-configuration dialog is opened from: a video window's menu opens it over the
// grid at the video page.

#include "TestMain.h"
#include "sys_config_dlg.h"
#include "video_manager.h"
#include "video_play.h"

#include "TestSite.h"
#include "UiWatch.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

class TestSysConfigOpeners : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { testsupport::StopWatching(); }

    void aVideoWindowOpensTheVideoPage()
    {
        testsupport::LoggedInSite site;
        QWidget host;
        host.resize(800, 600);
        auto* pGrid = new VideoManager(&host);
        auto* pLayout = new QVBoxLayout(&host);
        pLayout->addWidget(pGrid);
        pGrid->Init(1, true, 4);
        host.show();
        QVERIFY(pGrid->GetPane(0));

        int nShown = -1;
        QWidget* pParent = nullptr;
        testsupport::WhenShown<SysConfigDlg>([&](SysConfigDlg* pDlg) {
            nShown = pDlg->findChild<QStackedWidget*>(QStringLiteral("oStackedWidget"))->currentIndex();
            pParent = pDlg->parentWidget();
            pDlg->reject();
        });
        emit pGrid->GetPane(0)->sys_config();
        QCOMPARE(nShown, 0);
        QCOMPARE(pParent, static_cast<QWidget*>(pGrid));
        // Built anew for each opening and gone when it closes.
        QVERIFY(pGrid->findChildren<SysConfigDlg*>().isEmpty());
    }
};

TORVEL_TEST_MAIN(TestSysConfigOpeners)
#include "tst_sys_config_openers.moc"
