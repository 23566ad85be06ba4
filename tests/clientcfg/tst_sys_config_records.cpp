// The service's side of the client configuration: restoring defaults answers to faults of its
// own, and switching GPU mode on reports what the computer's GPU decodes.

#include "TestMain.h"
#include "clientcfg_test_kit.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "SvcTypes.h"
#include "TestSite.h"

#include <QtTest>

using cfgtest::Store;
using cfgtest::Stored;

// Each test builds its own testsupport::TestSite, so records stored in one test are not read in
// the next.
class TestSysConfigRecords : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. A FailNext that was never used up would otherwise fire in
    // whichever test next makes that call.
    void cleanup() { SimControl::ClearFaults(); }

    void aResetAnswersToItsOwnFaults()
    {
        testsupport::TestSite site;
        CLogParam log;
        // Values other than the defaults, so a reset shows up as equality with a
        // default-constructed CLogParam.
        log.m_nOperLogKeep = 3;
        log.m_nReserved = 5;
        QCOMPARE(Store(SYS_CFG_LOG, log), 0);

        // A fault armed for storing is not the reset's.
        SimControl::FailNext("SetSysConfig", 1, SVC_ERR_DB_OPERATION);
        // The fault targets only "SetSysConfig". The reset still returns 0 and restores the
        // defaults, and the fault stays pending until the next Store uses it.
        QCOMPARE(site.svc()->ResetSysConfig(SYS_CFG_LOG), 0);
        QCOMPARE(Stored<CLogParam>(SYS_CFG_LOG), CLogParam());
        QCOMPARE(Store(SYS_CFG_LOG, log), int(SVC_ERR_DB_OPERATION));

        QCOMPARE(Store(SYS_CFG_LOG, log), 0);
        // This fault targets the reset itself: it returns the armed code, and the stored record
        // keeps the values of log.
        SimControl::FailNext("ResetSysConfig", 1, SVC_ERR_DB_OPERATION);
        QCOMPARE(site.svc()->ResetSysConfig(SYS_CFG_LOG), int(SVC_ERR_DB_OPERATION));
        QCOMPARE(Stored<CLogParam>(SYS_CFG_LOG), log);

        // The reset survives a restart of the program, as a store does.
        QCOMPARE(site.svc()->ResetSysConfig(SYS_CFG_LOG), 0);
        QCOMPARE(site.restart(), 0);
        QCOMPARE(Stored<CLogParam>(SYS_CFG_LOG), CLogParam());
    }

    // In the "as at start" row SetGpuAbility is never called, and the expected flags show the
    // simulated GPU starting with H.264 but not H.265.
    void gpuModeReportsTheCodecs_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<bool>("h264");
        QTest::addColumn<bool>("h265");
        QTest::newRow("as at start") << false << true << false;
        QTest::newRow("both") << true << true << true;
        QTest::newRow("H.265 only") << true << false << true;
        QTest::newRow("none") << true << false << false;
    }

    void gpuModeReportsTheCodecs()
    {
        QFETCH(bool, set);
        QFETCH(bool, h264);
        QFETCH(bool, h265);
        testsupport::TestSite site;
        if (set)
            SimControl::SetGpuAbility(h264, h265);
        // The simulated library starts with GPU mode off in every row; only SetGpuMode turns it
        // on.
        QVERIFY(!SimControl::GpuModeOn());
        tagGpuAbleState state;
        // 7 is neither 0 nor 1, so the comparisons prove SetGpuMode writes both flags instead of
        // leaving the caller's values in place.
        state.bH264Able = 7;
        state.bH265Able = 7;
        // Mode 1 switches on, and the codecs come back through state, which is passed by
        // reference. Each flag reads exactly 1 or 0.
        QCOMPARE(site.svc()->SetGpuMode(1, state), 0);
        QCOMPARE(state.bH264Able, h264 ? 1 : 0);
        QCOMPARE(state.bH265Able, h265 ? 1 : 0);
        QVERIFY(SimControl::GpuModeOn());
    }

    void aFailedGpuSwitchChangesNothing()
    {
        testsupport::TestSite site;
        SimControl::FailNext("SetGpuMode", 1, SVC_ERR_DB_OPERATION);
        tagGpuAbleState state;
        // After the failed call both flags read 0 and the library's mode stays off.
        QCOMPARE(site.svc()->SetGpuMode(1, state), int(SVC_ERR_DB_OPERATION));
        QCOMPARE(state.bH264Able, 0);
        QCOMPARE(state.bH265Able, 0);
        QVERIFY(!SimControl::GpuModeOn());
        // Only switching on is asked of the service.
        QCOMPARE(site.svc()->SetGpuMode(0, state), int(SVC_ERR_INVALID_PARAM));
        QVERIFY(!SimControl::GpuModeOn());
    }
};

TORVEL_TEST_MAIN(TestSysConfigRecords)
#include "tst_sys_config_records.moc"
