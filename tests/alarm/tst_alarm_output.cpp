// The alarm-output dialog of a video window: each output's state and buttons, outputs that
// cannot be reached left out of the whole-list actions, per-output and whole-call failures, and
// the table read again after every action.

#include "TestMain.h"
#include "alarm_out_ctrl_dlg.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Finds the dialog's table by its object name; the helpers below use the result without a null
// check.
QTableWidget* Table(AlarmOutCtrlDlg& dlg)
{
    return dlg.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

// Searches the channel column row by row for an exact name match and returns -1 if no row has that
// name.
int RowNamed(AlarmOutCtrlDlg& dlg, const QString& strName)
{
    QTableWidget* pTable = Table(dlg);
    for (int row = 0; row < pTable->rowCount(); ++row) {
        if (pTable->item(row, AlarmOutCtrlDlg::ColChannel)->text() == strName)
            return row;
    }
    return -1;
}

// Looks up the button by object name inside the widget in the row's operation cell. It returns
// null when the row is missing or the cell has no widget.
QPushButton* RowButton(AlarmOutCtrlDlg& dlg, const QString& strName, const char* pszButton)
{
    const int row = RowNamed(dlg, strName);
    if (row < 0)
        return nullptr;
    QWidget* pCell = Table(dlg)->cellWidget(row, AlarmOutCtrlDlg::ColOperation);
    return pCell ? pCell->findChild<QPushButton*>(QLatin1String(pszButton)) : nullptr;
}

// Returns the status column's text, or an empty string when no row has that name.
QString State(AlarmOutCtrlDlg& dlg, const QString& strName)
{
    const int row = RowNamed(dlg, strName);
    return row < 0 ? QString() : Table(dlg)->item(row, AlarmOutCtrlDlg::ColStatus)->text();
}

// Asks the service for the alarm-out channels related to the video channel and matches them by
// name. It returns 0 when none matches.
CHN_ID OutputNamed(CHN_ID lVideo, const QString& strName)
{
    std::list<CChannelBean> lst;
    CServiceManager::GetInstance()->GetRelatedChnList(lVideo, CHN_TYPE_ALARM_OUT, lst);
    for (const CChannelBean& c : lst) {
        if (QString::fromStdString(c.m_strChnName) == strName)
            return c.m_lChnId;
    }
    return 0;
}

} // namespace

class TestAlarmOutput : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every case starts from the demo's states.
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        // The Parking Lot camera's four outputs (Siren, Strobe Light, Door Buzzer, Gate Relay) are
        // used by every case except channelWithoutOutputs.
        m_lCamera = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        QVERIFY(m_lCamera > 0);
    }
    void cleanup()
    {
        // Faults are cleared and watching stopped before the site is dropped, so neither carries
        // into the next case.
        SimControl::ClearFaults();
        testsupport::StopWatching();
        m_pSite.reset();
    }

    // An output that never reported a state shows both buttons. Gate Relay, which cannot be
    // reached, shows Cleared with the Trigger button only, and its buttons are disabled.
    void rowsByState_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QString>("strState");
        QTest::addColumn<bool>("bTriggerShown");
        QTest::addColumn<bool>("bClearShown");
        QTest::addColumn<bool>("bUsable");
        QTest::newRow("cleared") << "Siren"
                                 << "Cleared" << true << false << true;
        QTest::newRow("triggered") << "Strobe Light"
                                   << "Triggered" << false << true << true;
        QTest::newRow("never reported") << "Door Buzzer"
                                        << "Unknown" << true << true << true;
        QTest::newRow("unreachable") << "Gate Relay"
                                     << "Cleared" << true << false << false;
    }

    void rowsByState()
    {
        QFETCH(QString, strName);
        QFETCH(QString, strState);
        QFETCH(bool, bTriggerShown);
        QFETCH(bool, bClearShown);
        QFETCH(bool, bUsable);
        AlarmOutCtrlDlg dlg(m_lCamera);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Alarm Output Control"));
        QCOMPARE(Table(dlg)->rowCount(), 4);
        QCOMPARE(State(dlg, strName), strState);
        QPushButton* pTrigger = RowButton(dlg, strName, "Action_Trigger");
        QPushButton* pClear = RowButton(dlg, strName, "Action_Clear");
        QVERIFY(pTrigger && pClear);
        QCOMPARE(pTrigger->toolTip(), QStringLiteral("Trigger"));
        QCOMPARE(pClear->toolTip(), QStringLiteral("Clear"));
        // Uses isHidden rather than isVisible because the dialog is never shown here, so isVisible
        // would be false for every button.
        QCOMPARE(!pTrigger->isHidden(), bTriggerShown);
        QCOMPARE(!pClear->isHidden(), bClearShown);
        QCOMPARE(pTrigger->isEnabled(), bUsable);
        QCOMPARE(pClear->isEnabled(), bUsable);
        const CHN_ID lOut = OutputNamed(m_lCamera, strName);
        const std::list<CHN_ID>& lstUsable = dlg.GetUsableOutputs();
        // A usable output must appear in GetUsableOutputs, and an unreachable one must not.
        QCOMPARE(std::find(lstUsable.begin(), lstUsable.end(), lOut) != lstUsable.end(), bUsable);
        // Column 0 of each row carries the output's channel id under Qt::UserRole.
        QCOMPARE(Table(dlg)->item(RowNamed(dlg, strName), 0)->data(Qt::UserRole).toLongLong(), lOut);
    }

    void triggerAllLeavesTheUnreachableOut()
    {
        // Collects the messages the dialog shows during the case.
        Messages msgs;
        AlarmOutCtrlDlg dlg(m_lCamera);
        dlg.show();
        // Trigger-all acts only on the usable outputs, so the three reachable ones turn Triggered
        // with one success message, and Gate Relay keeps its Cleared state.
        dlg.findChild<QPushButton*>(QStringLiteral("btnTriggerAll"))->click();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Operation succeeded.")});
        for (const char* psz : {"Siren", "Strobe Light", "Door Buzzer"})
            QCOMPARE(State(dlg, QLatin1String(psz)), QStringLiteral("Triggered"));
        QCOMPARE(State(dlg, QStringLiteral("Gate Relay")), QStringLiteral("Cleared"));

        // Clear-all returns the same three outputs to Cleared.
        dlg.findChild<QPushButton*>(QStringLiteral("btnClearAll"))->click();
        for (const char* psz : {"Siren", "Strobe Light", "Door Buzzer"})
            QCOMPARE(State(dlg, QLatin1String(psz)), QStringLiteral("Cleared"));
    }

    void outputLostAfterTheLoadFailsAlone()
    {
        Messages msgs;
        AlarmOutCtrlDlg dlg(m_lCamera);
        dlg.show();
        // Changes Door Buzzer's status in the simulator to 5023 after the dialog has loaded, so
        // the dialog still lists it as usable. A return of 0 means the change was accepted.
        QCOMPARE(SimControl::SetChannelStatus(OutputNamed(m_lCamera, QStringLiteral("Door Buzzer")), 5023), 0);
        dlg.findChild<QPushButton*>(QStringLiteral("btnTriggerAll"))->click();
        // Per-output failures are summed into one message of kind 0. Here two outputs succeed and
        // Door Buzzer fails.
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Result: 2 succeeded, 1 failed.")});
        QCOMPARE(msgs.Kinds(), QList<int>{0});
        // The reloaded table shows the output as it is now.
        QVERIFY(!RowButton(dlg, QStringLiteral("Door Buzzer"), "Action_Trigger")->isEnabled());
        QCOMPARE(State(dlg, QStringLiteral("Siren")), QStringLiteral("Triggered"));
        // After the reload the usable list shrinks from 3 to 2 because Door Buzzer is no longer
        // reachable.
        QCOMPARE(dlg.GetUsableOutputs().size(), size_t(2));
    }

    void wholeCallFailureShowsItsText()
    {
        Messages msgs;
        AlarmOutCtrlDlg dlg(m_lCamera);
        dlg.show();
        // Makes the first AlarmOutTrigger call fail with a database error. The dialog shows that
        // code's text from TxtErrCode, and no output changes state.
        SimControl::FailNext("AlarmOutTrigger", 1, SVC_ERR_DB_OPERATION);
        dlg.findChild<QPushButton*>(QStringLiteral("btnTriggerAll"))->click();
        QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
        QCOMPARE(State(dlg, QStringLiteral("Siren")), QStringLiteral("Cleared"));
    }

    void rowButtonActsOnItsRowAndReloads()
    {
        Messages msgs;
        AlarmOutCtrlDlg dlg(m_lCamera);
        dlg.show();
        // Another row is selected; the button still acts on its own row.
        Table(dlg)->selectRow(RowNamed(dlg, QStringLiteral("Siren")));
        // Counts start here, so each row action should add exactly one GetRelatedChnList call, the
        // table reload: 1 after the first click, 2 after the second.
        SimControl::ResetCallCounts();
        RowButton(dlg, QStringLiteral("Strobe Light"), "Action_Clear")->click();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Operation succeeded.")});
        QCOMPARE(SimControl::CallCount("GetRelatedChnList"), 1);
        QCOMPARE(State(dlg, QStringLiteral("Strobe Light")), QStringLiteral("Cleared"));
        // Siren, the selected row, keeps its state.
        QCOMPARE(State(dlg, QStringLiteral("Siren")), QStringLiteral("Cleared"));
        // Once Strobe Light is cleared, its Clear button is hidden.
        QVERIFY(RowButton(dlg, QStringLiteral("Strobe Light"), "Action_Clear")->isHidden());

        RowButton(dlg, QStringLiteral("Door Buzzer"), "Action_Trigger")->click();
        QCOMPARE(State(dlg, QStringLiteral("Door Buzzer")), QStringLiteral("Triggered"));
        QCOMPARE(SimControl::CallCount("GetRelatedChnList"), 2);
        // The change is stored: a new dialog reads it back.
        AlarmOutCtrlDlg again(m_lCamera);
        QCOMPARE(State(again, QStringLiteral("Door Buzzer")), QStringLiteral("Triggered"));
        QCOMPARE(State(again, QStringLiteral("Strobe Light")), QStringLiteral("Cleared"));
    }

    void channelWithoutOutputs()
    {
        // PTZ Dome has no alarm outputs, so the table is empty and both whole-list buttons are
        // disabled.
        AlarmOutCtrlDlg dlg(testsupport::VideoChannelNamed(QStringLiteral("PTZ Dome")));
        QCOMPARE(Table(dlg)->rowCount(), 0);
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("btnTriggerAll"))->isEnabled());
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("btnClearAll"))->isEnabled());
    }

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    // Set in init from the Parking Lot camera's id.
    CHN_ID m_lCamera = 0;
};

TORVEL_TEST_MAIN(TestAlarmOutput)
#include "tst_alarm_output.moc"
