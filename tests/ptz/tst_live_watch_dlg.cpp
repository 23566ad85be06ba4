// The auto-guard dialog: loading each kind of stored guard, storing it back, what OK asks for,
// and a list that only ever offers the kind its mode box shows.

#include "TestMain.h"
#include "live_watch_dlg.h"

#include "custom_edit.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Opens the auto-guard dialog on channel kDome over a logged-in simulated site and loads the guard
// the service holds with LoadGuard. Each test checks what the widgets show and what OK writes
// back. The Guard fixture owns the site, the message watcher and the dialog, finds widgets by
// name, and reads the stored guard back through the service. As the rows use it, a guard is an on
// switch, a mode (0 preset, 1 route, 2 recorded patrol), an id and an idle time. The dialog's
// static mode and remembered index are set by hand to check that a failed read ignores them.
const CHN_ID kDome = MakeChnId(2, 0);

struct Guard
{
    Guard() : dlg(kDome) {}
    // Clears any fault a test armed but did not use, so it cannot hit the next test.
    ~Guard() { SimControl::ClearFaults(); }
    template <typename T> T* Find(const char* pszName)
    {
        T* p = dlg.findChild<T*>(QLatin1String(pszName));
        // Aborts with the widget's name instead of handing a null pointer to the test.
        if (!p)
            qFatal("no guard widget %s", pszName);
        return p;
    }
    QComboBox* Mode() { return Find<QComboBox>("cmbMode"); }
    WatchCmb* List() { return Find<WatchCmb>("cmbPreset"); }
    CustomEdit* Time() { return Find<CustomEdit>("oTime"); }
    bool Enabled() { return Find<QRadioButton>("radButOn")->isChecked(); }
    void Ok() { Find<QPushButton>("btnWatchOk")->click(); }
    CWatchBean Stored()
    {
        CWatchBean g;
        site.svc()->PtzGetGuard(kDome, g);
        return g;
    }

    // Declared before dlg, so site and messages exist before the dialog is built and are destroyed
    // after it.
    testsupport::LoggedInSite site;
    testsupport::Messages messages;
    LiveWatchDlg dlg;
};

CWatchBean Make(int nOn, int nMode, int nId, int nIdle)
{
    CWatchBean g;
    g.m_bWatchEnable = nOn;
    g.m_nWatchMode = nMode;
    g.m_nWatchId = nId;
    g.m_nIdleTime = nIdle;
    return g;
}

} // namespace

class TestLiveWatchDlg : public QObject
{
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<int>("on");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("idle");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("modeText");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("time");
        // With nothing stored, the dialog shows the guard off, on the first preset, with the
        // 10-second minimum. OK then stores preset 1.
        QTest::newRow("never set") << false << 0 << 0 << 0 << 0 << false << "Preset"
                                   << "1[Main Gate]"
                                   << "10";
        QTest::newRow("a preset") << true << 1 << 0 << 3 << 60 << true << "Preset"
                                  << "3[Stairs]"
                                  << "60";
        // Mode 2 shows under "Patrol" as entry 16.
        QTest::newRow("the recorded patrol") << true << 1 << 2 << 16 << 300 << true << "Patrol"
                                             << "16[Recorded Patrol]"
                                             << "300";
        QTest::newRow("a route") << true << 0 << 1 << 1 << 3600 << false << "Patrol"
                                 << "1[Lobby Round]"
                                 << "3600";
        // A stored idle time of 5 shows as 10 and is stored back as 10.
        QTest::newRow("idle 5") << true << 0 << 0 << 2 << 5 << false << "Preset"
                                << "2[Reception]"
                                << "10";
    }

    // Loaded as stored, and stored back unchanged by OK.
    void load()
    {
        QFETCH(bool, store);
        QFETCH(int, on);
        QFETCH(int, mode);
        QFETCH(int, id);
        QFETCH(int, idle);
        QFETCH(bool, enabled);
        QFETCH(QString, modeText);
        QFETCH(QString, chosen);
        QFETCH(QString, time);
        Guard g;
        if (store)
            QCOMPARE(g.site.svc()->PtzSetGuard(kDome, Make(on, mode, id, idle)), 0);
        g.dlg.LoadGuard();
        QCOMPARE(g.Enabled(), enabled);
        QCOMPARE(g.Mode()->currentText(), modeText);
        QCOMPARE(g.List()->currentText(), chosen);
        QCOMPARE(g.Time()->text(), time);
        g.Ok();
        QVERIFY(g.messages.All().isEmpty());
        QCOMPARE(g.dlg.result(), int(QDialog::Accepted));
        const CWatchBean back = g.Stored();
        QCOMPARE(back.m_bWatchEnable, on);
        QCOMPARE(back.m_nWatchMode, mode);
        // An unset id 0 comes back as 1, the first preset the dialog showed.
        QCOMPARE(back.m_nWatchId, id == 0 ? 1 : id);
        QCOMPARE(back.m_nIdleTime, time.toInt());
    }

    // A guard whose preset is gone selects nothing; OK asks for a choice, also with the guard
    // disabled, and for a time.
    void okNeedsAChoiceAndATime()
    {
        Guard g;
        QCOMPARE(g.site.svc()->PtzSetGuard(kDome, Make(0, 0, 4, 30)), 0);
        // The guard keeps id 4 while its preset disappears.
        QCOMPARE(g.site.svc()->PtzDelPreset(kDome, 4), 0);
        g.dlg.LoadGuard();
        QVERIFY(!g.Enabled());
        QCOMPARE(g.List()->currentIndex(), -1);
        g.Ok();
        QCOMPARE(g.messages.All(), QStringList{"Please set preset(s) first."});
        g.Mode()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which is the signal the dialog follows, so it
        // is emitted by hand.
        emit g.Mode()->activated(1);
        g.List()->setCurrentIndex(-1);
        g.messages.Clear();
        g.Ok();
        QCOMPARE(g.messages.All(), QStringList{"Please set preset patrol or recorded patrol first."});
        g.List()->setCurrentIndex(0);
        g.Time()->clear();
        g.messages.Clear();
        g.Ok();
        QCOMPARE(g.messages.All(), QStringList{"Please enter the idle state time."});
        // None of the three refusals stored anything, so the guard still names preset 4.
        QCOMPARE(g.Stored().m_nWatchId, 4);
        // A typed time outside 10-3600 takes its limit.
        g.Time()->setText(QStringLiteral("5000"));
        g.Time()->OnEditEnd();
        QCOMPARE(g.Time()->text(), QStringLiteral("3600"));
        g.Ok();
        QCOMPARE(g.dlg.result(), int(QDialog::Accepted));
        QCOMPARE(g.Stored().m_nWatchMode, 2); // the first patrol entry is the recorded patrol
        QCOMPARE(g.Stored().m_nWatchId, 16);
    }

    // After a failed read no mode shows, so opening the list offers nothing, whatever mode an
    // earlier dialog left; OK then stores nothing.
    void failedReadOffersNothing()
    {
        Guard g;
        // Values an earlier dialog could have left in the class's statics.
        LiveWatchDlg::s_nCurMode = 1;
        LiveWatchDlg::s_nRememberedIndex = 1;
        SimControl::FailNext("PtzGetGuard", 1, SVC_ERR_NOT_PTZ);
        g.dlg.LoadGuard();
        // The failed read shows exactly one message.
        QCOMPARE(g.messages.All().size(), 1);
        QCOMPARE(g.Mode()->currentIndex(), -1);
        // With no mode shown, opening the popup loads nothing into the list.
        g.List()->showPopup();
        g.List()->hidePopup();
        QCOMPARE(g.List()->count(), 0);
        g.messages.Clear();
        g.Ok();
        QCOMPARE(g.messages.All(), QStringList{"Please set preset(s) first."});
        // Nothing was stored, so the site's guard still has id 0.
        QCOMPARE(g.Stored().m_nWatchId, 0);
        // With a mode shown, the list reloads that kind each time it opens.
        g.Mode()->setCurrentIndex(0);
        emit g.Mode()->activated(0);
        // A preset added after the dialog opened shows up the next time the list opens.
        QCOMPARE(g.site.svc()->PtzSetPreset(kDome, CResourceBean(9, "Dock")), 0);
        g.List()->showPopup();
        g.List()->hidePopup();
        QCOMPARE(g.List()->itemText(g.List()->count() - 1), QStringLiteral("9[Dock]"));
    }
};

TORVEL_TEST_MAIN(TestLiveWatchDlg)
#include "tst_live_watch_dlg.moc"
