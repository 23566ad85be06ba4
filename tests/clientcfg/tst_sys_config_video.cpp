// The video page's GPU box: when it is offered, what checking it asks of the service and shows,
// and what a save stores when the GPU decodes nothing.

#include "TestMain.h"
#include "clientcfg_test_kit.h"
#include "sysConfig_video.h"

#include "custom_check.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "SvcTypes.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QLabel>
#include <QtTest>

using cfgtest::Store;
using cfgtest::Stored;

namespace {

// An installation that offers GPU decoding (the demo's offers VCA instead).
void OfferGpu()
{
    // With m_bVca 0 the installation is a GPU one, as the "GPU installation" rows of the data
    // function show. cleanup restores the customized info afterwards.
    CCustomizedInfo custom;
    custom.m_bVca = 0;
    SimControl::SetCustomizedInfo(custom);
}

// Found by object name; findChild returns nullptr when no CustomCheck of that name is a child of
// the page.
CustomCheck* GpuBox(SysConfigVideo& page)
{
    return page.findChild<CustomCheck*>(QStringLiteral("cbxGPU"));
}

QLabel* Label(SysConfigVideo& page, const char* pszName)
{
    return page.findChild<QLabel*>(QLatin1String(pszName));
}

} // namespace

class TestSysConfigVideo : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test: it undoes OfferGpu or SetCustomizedInfo and removes unused faults,
    // because both are state that later tests would otherwise inherit.
    void cleanup()
    {
        SimControl::ResetCustomizedInfo();
        SimControl::ClearFaults();
    }

    // m_bVca 1 hides the box whatever mode is stored. With m_bVca 0 the box shows for stored modes
    // 0 and 1, but a stored mode 5 hides it as well.
    void theGpuBoxIsOfferedOnlyWhereItCanBeKept_data()
    {
        QTest::addColumn<int>("vca");
        QTest::addColumn<int>("gpuMode");
        QTest::addColumn<bool>("offered");
        QTest::newRow("VCA installation") << 1 << 0 << false;
        QTest::newRow("GPU installation, off") << 0 << 0 << true;
        QTest::newRow("GPU installation, on") << 0 << 1 << true;
        QTest::newRow("GPU not available (5)") << 0 << 5 << false;
    }

    void theGpuBoxIsOfferedOnlyWhereItCanBeKept()
    {
        QFETCH(int, vca);
        QFETCH(int, gpuMode);
        QFETCH(bool, offered);
        testsupport::TestSite site;
        testsupport::Messages messages;
        CCustomizedInfo custom;
        custom.m_bVca = vca;
        SimControl::SetCustomizedInfo(custom);
        CVideoParam video;
        video.m_nGpuMode = gpuMode;
        // Stored before the page is built, because the checks right after construction already
        // depend on the stored mode.
        QCOMPARE(Store(SYS_CFG_VIDEO, video), 0);
        // Counts are zeroed after the store, so CallCount sees only calls made while the page was
        // being built.
        SimControl::ResetCallCounts();
        SysConfigVideo page;
        QCOMPARE(!GpuBox(page)->isHidden(), offered);
        // Checked only for a stored mode of exactly 1; a stored 5 shows unchecked.
        QCOMPARE(GpuBox(page)->isChecked(), gpuMode == 1);
        // A stored mode 1 switches the library's GPU mode on as the page loads.
        QCOMPARE(SimControl::CallCount("SetGpuMode"), gpuMode == 1 ? 1 : 0);
        // Whatever is not offered stays as stored.
        GpuBox(page)->setChecked(!GpuBox(page)->isChecked());
        // Offered rows don't compare the stored mode here; the other tests check what checking and
        // unchecking store.
        QCOMPARE(page.SaveConfig(), 0);
        if (!offered)
            QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO).m_nGpuMode, gpuMode);
    }

    // stored is the mode expected after a save, and kind is the message kind Messages records: 0
    // with the refusal text and 1 with the restart notice.
    void checkingAsksWhatTheGpuDecodes_data()
    {
        QTest::addColumn<bool>("h264");
        QTest::addColumn<bool>("h265");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        const QString strRestart = QStringLiteral("GPU mode will take effect after software restart.");
        QTest::newRow("nothing") << false << false << 0 << "GPU mode is not supported by the computer." << 0;
        QTest::newRow("H.264") << true << false << 1 << strRestart << 1;
        QTest::newRow("both") << true << true << 1 << strRestart << 1;
    }

    void checkingAsksWhatTheGpuDecodes()
    {
        QFETCH(bool, h264);
        QFETCH(bool, h265);
        QFETCH(int, stored);
        QFETCH(QString, message);
        QFETCH(int, kind);
        testsupport::TestSite site;
        testsupport::Messages messages;
        OfferGpu();
        SimControl::SetGpuAbility(h264, h265);
        SysConfigVideo page;
        // Shown because QWidget::isVisible is false for every child of a hidden window, so the
        // label checks would otherwise always read false.
        page.show();
        cfgtest::ClickBox(GpuBox(page));
        // Even with no codec the click leaves the box checked and the library's GPU mode on; the
        // refusal only comes when saving.
        QVERIFY(GpuBox(page)->isChecked());
        QVERIFY(SimControl::GpuModeOn());
        QCOMPARE(Label(page, "label_H264")->isVisible(), h264);
        QCOMPARE(Label(page, "label_H265")->isVisible(), h265);
        // A label's text is a check mark, two spaces, then the codec name.
        if (h264)
            QCOMPARE(Label(page, "label_H264")->text(), QStringLiteral("√  H264"));
        if (h265)
            QCOMPARE(Label(page, "label_H265")->text(), QStringLiteral("√  H265"));

        SimControl::ResetCallCounts();
        // With neither codec the save still returns 0, but it stores mode 0, unchecks the box and
        // shows "not supported". With any codec it stores 1 and shows the restart notice.
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO).m_nGpuMode, stored);
        QCOMPARE(GpuBox(page)->isChecked(), stored == 1);
        // Refused with nothing else changed: nothing to store.
        QCOMPARE(SimControl::CallCount("SetSysConfig"), stored);
        QCOMPARE(messages.All(), QStringList{message});
        QCOMPARE(messages.Kinds(), QList<int>{kind});

        // Unchecking hides the codecs and asks nothing (a refused box is unchecked already).
        SimControl::ResetCallCounts();
        if (GpuBox(page)->isChecked())
            cfgtest::ClickBox(GpuBox(page));
        QVERIFY(!GpuBox(page)->isChecked());
        QVERIFY(Label(page, "label_H264")->isHidden());
        QVERIFY(Label(page, "label_H265")->isHidden());
        QCOMPARE(SimControl::CallCount("SetGpuMode"), 0);
    }

    void switchingOffStoresZero()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        OfferGpu();
        CVideoParam video;
        video.m_nGpuMode = 1;
        QCOMPARE(Store(SYS_CFG_VIDEO, video), 0);
        SysConfigVideo page;
        page.show();
        // The box starts checked from the stored mode 1, so this single click unchecks it.
        cfgtest::ClickBox(GpuBox(page));
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO).m_nGpuMode, 0);
        // Switching off gives the same restart notice that switching on does.
        QCOMPARE(messages.All(), QStringList{QStringLiteral("GPU mode will take effect after software restart.")});
    }

    void aFailedSwitchIsLogged()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        OfferGpu();
        SysConfigVideo page;
        page.show();
        // The fault is used up by the page's own SetGpuMode call, made when the box is clicked.
        SimControl::FailNext("SetGpuMode", 1, SVC_ERR_DB_OPERATION);
        cfgtest::ClickBox(GpuBox(page));
        QVERIFY(Label(page, "label_H264")->isHidden());
        const QString strLog = testsupport::ClientLog();
        // The log must hold the page's tag and the failed call with its return code. If the check
        // fails, the last 400 characters of the log are printed.
        QVERIFY2(strLog.contains(QStringLiteral("UI/sysConfig_video")), qPrintable(strLog.right(400)));
        QVERIFY(strLog.contains(QStringLiteral("SetGpuMode failed(lRet:%1)").arg(int(SVC_ERR_DB_OPERATION))));
        // Checked without an answer from the GPU: a save refuses it.
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO).m_nGpuMode, 0);
        // Kind 0 is the same refusal that the "nothing" row of checkingAsksWhatTheGpuDecodes gets.
        QCOMPARE(messages.Kinds(), QList<int>{0});
    }

    void flagsAreStoredAsOneOrZero()
    {
        testsupport::TestSite site;
        CVideoParam video;
        // 7 is a nonzero flag other than 1: the page reads it as checked, and the save writes it
        // back as 1.
        video.m_bShortPtz = 7;
        QCOMPARE(Store(SYS_CFG_VIDEO, video), 0);
        SysConfigVideo page;
        QVERIFY(page.findChild<CustomCheck*>(QStringLiteral("cbxPTZ"))->isChecked());
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO).m_bShortPtz, 1);
    }
};

TORVEL_TEST_MAIN(TestSysConfigVideo)
#include "tst_sys_config_video.moc"
