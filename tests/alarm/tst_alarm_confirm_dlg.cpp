// The acknowledge dialog: the logged-in user, a remark cut at 128 characters, one call for all
// ids, a failure that keeps the dialog open, and nothing sent without ids or without a user.

#include "TestMain.h"
#include "alarm_record_confirm_dlg.h"
#include "mulit_line_edit.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Finds the remark editor by its object name and returns null if the form has no child named
// "descriptionEdit", so every case here depends on that name.
MulitLineEdit* Remark(AlarmRecordConfirmDlg& dlg)
{
    return dlg.findChild<MulitLineEdit*>(QStringLiteral("descriptionEdit"));
}

// Finds a push button by object name; the cases use it for "btnOk" and "btnCancel".
QPushButton* Button(AlarmRecordConfirmDlg& dlg, const char* pszName)
{
    return dlg.findChild<QPushButton*>(QLatin1String(pszName));
}

} // namespace

class TestAlarmConfirmDlg : public QObject
{
    Q_OBJECT

private slots:
    // Every case expects "admin" as the shown user and as the acknowledger, so the shared site
    // must be logged in before any case runs.
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }
    // Runs after each case so that a FailNext fault still queued, or a WhenShown hook that never
    // fired, cannot reach the next case.
    void cleanup()
    {
        SimControl::ClearFaults();
        testsupport::StopWatching();
    }

    void formAndRemarkLimit()
    {
        AlarmRecordConfirmDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Acknowledge Alarm "));
        // The user lookup happens inside SetAlarmIds (the no-user case queues its session failure
        // just before this call), so the user field is read only after it.
        dlg.SetAlarmIds({1});
        QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("userEdit"))->text(), QStringLiteral("admin"));
        QVERIFY(!dlg.findChild<QLineEdit*>(QStringLiteral("userEdit"))->isEnabled());
        QCOMPARE(Remark(dlg)->toolTip(), QStringLiteral("0 to 128 characters"));
        // The dialog is shown so that the remark editor can take focus before the paste.
        dlg.show();
        // A paste beyond the limit is cut back at once.
        QApplication::clipboard()->setText(QString(129, QLatin1Char('r')));
        Remark(dlg)->setFocus();
        Remark(dlg)->paste();
        // Pasting 129 characters leaves 128: the paste is not refused as a whole, only the
        // character past the limit is dropped.
        QCOMPARE(Remark(dlg)->toPlainText().size(), 128);
    }

    void okAcknowledgesEveryIdInOneCall()
    {
        CServiceManager* pSvc = m_site.svc();
        // These three alarms come from different types and sources, so the check covers one
        // acceptance that spans all of them.
        const long long a = SimControl::RaiseAlarm(501, MakeChnId(1, 0), 0);
        const long long b = SimControl::RaiseAlarm(1200, 2, 4);
        const long long c = SimControl::RaiseAlarm(505, MakeChnId(1, 1), 2);
        AlarmRecordConfirmDlg dlg;
        dlg.SetAlarmIds({a, b, c});
        // The spies are attached before exec so that they catch what the dialog emits when OK is
        // pressed.
        QSignalSpy spyRemove(&dlg, &AlarmRecordConfirmDlg::removeData_sig);
        QSignalSpy spyAdd(&dlg, &AlarmRecordConfirmDlg::addData_sig);
        // exec blocks until the dialog closes, so the typing and the OK click run from this hook
        // once the dialog appears inside the modal loop.
        testsupport::WhenShown<AlarmRecordConfirmDlg>([](AlarmRecordConfirmDlg* pDlg) {
            QTest::keyClicks(Remark(*pDlg), QStringLiteral("Handled"));
            Button(*pDlg, "btnOk")->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        // Three ids give one removal signal and one addition signal: the dialog reports the batch
        // as a whole, not record by record.
        QCOMPARE(spyRemove.count(), 1);
        QCOMPARE(spyAdd.count(), 1);
        // Each stored alarm must carry the acknowledged flag, the typed remark and the logged-in
        // user as acknowledger.
        for (long long lId : {a, b, c}) {
            CAlarmBean alarm;
            QCOMPARE(pSvc->AlarmGetElement(lId, alarm), 0);
            QCOMPARE(alarm.m_bChecked, 1);
            QCOMPARE(alarm.m_strRemark, std::string("Handled"));
            QCOMPARE(alarm.m_strCheckUser, std::string("admin"));
        }
    }

    void failureKeepsTheDialogOpen()
    {
        const long long a = SimControl::RaiseAlarm(501, MakeChnId(1, 0), 0);
        Messages msgs;
        AlarmRecordConfirmDlg dlg;
        dlg.SetAlarmIds({a});
        // With a count of 1, only the first AlarmCheck times out; the second click in the hook
        // goes through.
        SimControl::FailNext("AlarmCheck", 1, SVC_ERR_TIMEOUT);
        bool bStillOpen = false;
        testsupport::WhenShown<AlarmRecordConfirmDlg>([&bStillOpen](AlarmRecordConfirmDlg* pDlg) {
            QTest::keyClicks(Remark(*pDlg), QStringLiteral("first try"));
            Button(*pDlg, "btnOk")->click();
            // This is read between the two clicks. After the failed try the dialog is still
            // visible and still holds the remark, so the operator can retry without typing it
            // again.
            bStillOpen = pDlg->isVisible() && Remark(*pDlg)->toPlainText() == QStringLiteral("first try");
            // The second try succeeds.
            Button(*pDlg, "btnOk")->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QVERIFY(bStillOpen);
        // Exactly one message is shown, for the timed-out try; the successful retry adds none.
        QCOMPARE(msgs.All().size(), 1);
        CAlarmBean alarm;
        QCOMPARE(m_site.svc()->AlarmGetElement(a, alarm), 0);
        // The stored remark comes from the retry, which reused the text kept after the failure.
        QCOMPARE(alarm.m_strRemark, std::string("first try"));
    }

    // The two rows reach the same "nothing sent" state by different routes: an empty id list, or
    // ids whose user lookup fails.
    void nothingToAcknowledge_data()
    {
        QTest::addColumn<bool>("userFails");
        QTest::newRow("no ids") << false;
        QTest::newRow("no user") << true;
    }
    void nothingToAcknowledge()
    {
        QFETCH(bool, userFails);
        const long long a = SimControl::RaiseAlarm(501, MakeChnId(1, 0), 0);
        Messages msgs;
        AlarmRecordConfirmDlg dlg;
        if (userFails)
            SimControl::FailNext("SessionQueryUserInfo", 1, SVC_ERR_USER_OFFLINE);
        // In the no-user row the ids are present but the session query fails, which must raise
        // exactly one message; an empty id list raises none.
        dlg.SetAlarmIds(userFails ? QList<qint64>{a} : QList<qint64>{});
        QCOMPARE(msgs.All().size(), userFails ? 1 : 0);
        // A call would take this failure; none is made, and OK leaves the dialog open.
        SimControl::FailNext("AlarmCheck", 1, SVC_ERR_TIMEOUT);
        bool bStillOpen = false;
        testsupport::WhenShown<AlarmRecordConfirmDlg>([&bStillOpen](AlarmRecordConfirmDlg* pDlg) {
            Button(*pDlg, "btnOk")->click();
            // OK with nothing to send leaves the dialog shown, and Cancel then ends exec with
            // Rejected.
            bStillOpen = pDlg->isVisible();
            Button(*pDlg, "btnCancel")->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QVERIFY(bStillOpen);
        // The queued timeout is still pending, so this direct call consumes it. That proves the
        // dialog never made the call.
        QCOMPARE(m_site.svc()->AlarmCheck({a}, ""), int(SVC_ERR_TIMEOUT));
        CAlarmBean alarm;
        QCOMPARE(m_site.svc()->AlarmGetElement(a, alarm), 0);
        // The alarm also stays unacknowledged in the store.
        QCOMPARE(alarm.m_bChecked, 0);
    }

    void escapeRejects()
    {
        AlarmRecordConfirmDlg dlg;
        // Escape ends exec with Rejected, the same result Cancel gives in nothingToAcknowledge.
        dlg.SetAlarmIds({1});
        testsupport::WhenShown<AlarmRecordConfirmDlg>(
            [](AlarmRecordConfirmDlg* pDlg) { QTest::keyClick(pDlg, Qt::Key_Escape); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }

private:
    // One logged-in site is shared by every case of this class and lives as long as the test
    // object.
    LoggedInSite m_site;
};

TORVEL_TEST_MAIN(TestAlarmConfirmDlg)
#include "tst_alarm_confirm_dlg.moc"
