// The two small dialogs of the playback page: naming a tag, and the details of a record lock with
// its span check.

#include "TestMain.h"
#include "playback_custom_tag.h"
#include "playback_lock_detail.h"
#include "ui_playback_custom_tag.h"
#include "ui_playback_lock_detail.h"

#include "TestSite.h"
#include "UiWatch.h"
#include "widget_title.h"

#include "CommonUtil.h"

#include <QtTest>

class TestPlaybackDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }
    void cleanup() { testsupport::StopWatching(); }

    // With an empty name, the first OK must keep the dialog open and give one notice. A 16-letter
    // name typed afterwards must come back as only its first 12 letters.
    void tagNameIsRequired()
    {
        // Gathers the notices shown while it lives. Exactly one is expected here, from the OK
        // pressed with no name.
        testsupport::Messages msgs;
        PlaybackCustomTag dlg(nullptr);
        // With no name given, the title must read Add Tag. The time only fills the time box, which
        // stays disabled.
        dlg.SetTagInfo(QString(), 1709625600);
        QCOMPARE(dlg.ui->widgetTitle->GetTitle(), QStringLiteral("Add Tag"));
        QVERIFY(!dlg.ui->lineEdit_tagTime->isEnabled());
        // The expected text comes from the same local-time helper, so the check holds in whatever
        // zone the machine uses.
        QCOMPARE(dlg.ui->lineEdit_tagTime->text(),
                 QString::fromUtf8(CCommonUtil::GetLocalTimeString(1709625600).c_str()));
        int nResult = -1;
        bool bStayed = false;
        // exec() blocks, so the clicks are queued with a zero timer. They then run inside the
        // dialog's own event loop, once it is up.
        QTimer::singleShot(0, &dlg, [&]() {
            // Typing goes straight into the name box.
            QTRY_VERIFY(dlg.ui->lineEdit_tagName->hasFocus());
            dlg.ui->btnOK->click();
            // Read straight after the empty-name OK; true means that press did not close the
            // dialog.
            bStayed = dlg.isVisible();
            QTest::keyClicks(dlg.ui->lineEdit_tagName, QStringLiteral("ABCDEFGHIJKLMNOP"));
            dlg.ui->btnOK->click();
        });
        // Only the second OK, with a name present, ends exec(). Accepting it gives 1.
        nResult = dlg.exec();
        QVERIFY(bStayed);
        QCOMPARE(nResult, 1);
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please enter the tag name.")});
        QString strName;
        dlg.GetTagName(strName);
        QCOMPARE(strName, QStringLiteral("ABCDEFGHIJKL"));
    }

    // Three ways to close: 0 presses Cancel, 1 emits the title bar's close signal, 2 sends Escape
    // to the name box. Each must make exec() return 0.
    void tagDialogClosesWithNothing_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("title bar") << 1;
        QTest::newRow("Escape") << 2;
    }
    void tagDialogClosesWithNothing()
    {
        QFETCH(int, way);
        PlaybackCustomTag dlg(nullptr);
        // A name is preset, so the 0 result comes from the way of closing and not from a missing
        // name.
        dlg.SetTagInfo(QStringLiteral("Old"), 1709625600);
        QTimer::singleShot(0, &dlg, [&]() {
            QTRY_VERIFY(dlg.isVisible());
            if (way == 0)
                dlg.ui->btnCancel->click();
            else if (way == 1)
                emit dlg.ui->widgetTitle->closeWdtSig();
            else
                QTest::keyClick(dlg.ui->lineEdit_tagName, Qt::Key_Escape);
        });
        QCOMPARE(dlg.exec(), 0);
    }

    // The span is end minus begin, in seconds. It is accepted from 10 to 86400 inclusive, so 9 and
    // 86401 are refused, and 0 and -60 fail the order check first.
    void lockSpanCheck_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("notice"); // empty: accepted
        QTest::newRow("9 s") << 9 << "The minimum recording length is 10 seconds.";
        QTest::newRow("10 s") << 10 << "";
        QTest::newRow("24 h") << 86400 << "";
        QTest::newRow("24 h + 1 s") << 86401 << "A maximum of 24 hours is allowed.";
        QTest::newRow("equal") << 0 << "The start time should be earlier than the end time.";
        QTest::newRow("end first") << -60 << "The start time should be earlier than the end time.";
    }
    void lockSpanCheck()
    {
        QFETCH(int, span);
        QFETCH(QString, notice);
        testsupport::Messages msgs;
        PlaybackLockDetail dlg(nullptr);
        CPlaybackLockInfo lock;
        lock.lChnId = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        lock.enSrc = RECORD_SRC_DEVICE;
        // Local midnight, so a span of 86401 ends at 00:00:01 on the next day.
        const QDateTime begin(QDate(2024, 3, 5), QTime(0, 0, 0));
        lock.lBeginTime = static_cast<N_TIME_T>(begin.toSecsSinceEpoch());
        lock.lEndTime = lock.lBeginTime + span;
        dlg.SetLockInfo(lock);
        QVERIFY(!dlg.ui->lineEditChannel->text().isEmpty());
        QVERIFY(dlg.ui->lineEditChannel->isReadOnly());
        // Non-ASCII UTF-8 remarks, to check that they survive being stored and read back.
        dlg.ui->oTextDescribe->setPlainText(QString::fromUtf8("T\xC3\xBCr \xE5\x8C\x97"));
        // The slot is called without exec(), so the outcome is read from result() afterwards: 1
        // when accepted, 0 otherwise.
        dlg.on_btnOK_clicked();
        QCOMPARE(dlg.result(), notice.isEmpty() ? 1 : 0);
        QCOMPARE(msgs.All(), notice.isEmpty() ? QStringList() : QStringList{notice});
        // The edits are written back, checked or not.
        QCOMPARE(dlg.GetLockInfo().lEndTime - dlg.GetLockInfo().lBeginTime, N_TIME_T(span));
        QCOMPARE(dlg.GetLockInfo().enSrc, int(RECORD_SRC_DEVICE));
        QCOMPARE(dlg.GetLockInfo().lChnId, lock.lChnId);

        // Remarks come back unchanged through a later dialog.
        PlaybackLockDetail again(nullptr);
        // A second dialog fed the written-back info must show the same remarks text.
        again.SetLockInfo(dlg.GetLockInfo());
        QCOMPARE(again.ui->oTextDescribe->toPlainText(), QString::fromUtf8("T\xC3\xBCr \xE5\x8C\x97"));
    }

    void remarksAreCutAt20()
    {
        PlaybackLockDetail dlg(nullptr);
        // The dialog is shown and the edit focused, so the 25 typed keys go through the edit's
        // normal input and only 20 remain.
        dlg.show();
        dlg.ui->oTextDescribe->setFocus();
        QTest::keyClicks(dlg.ui->oTextDescribe, QString(25, QLatin1Char('x')));
        QCOMPARE(dlg.ui->oTextDescribe->toPlainText().size(), 20);
    }

    // Unlike lockSpanCheck, this lock carries an identifier. The dialog must then lock all three
    // fields, hide OK, relabel Cancel as Close, and end with 0.
    void storedLockIsReadOnly()
    {
        PlaybackLockDetail dlg(nullptr);
        CPlaybackLockInfo lock;
        lock.lChnId = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        lock.strLockId = "L-7";
        lock.lBeginTime = 1709625600;
        lock.lEndTime = 1709629200;
        lock.strRemarks = "kept";
        dlg.SetLockInfo(lock);
        // Shown first, because a child of a hidden dialog is never visible; without this the
        // hidden-OK check would pass regardless.
        dlg.show();
        QVERIFY(dlg.ui->oBeginDateTime->isReadOnly());
        QVERIFY(dlg.ui->oEndDateTime->isReadOnly());
        QVERIFY(dlg.ui->oTextDescribe->isReadOnly());
        QVERIFY(!dlg.ui->btnOK->isVisible());
        QCOMPARE(dlg.ui->btnCancel->text(), QStringLiteral("Close"));
        dlg.ui->btnCancel->click();
        QCOMPARE(dlg.result(), 0);
    }

    // A channel id the site does not know leaves the name box empty. The 100 s span still passes,
    // so OK accepts.
    void unknownChannelLeavesTheNameEmpty()
    {
        PlaybackLockDetail dlg(nullptr);
        CPlaybackLockInfo lock;
        lock.lChnId = 987654321;
        lock.lBeginTime = 1709625600;
        lock.lEndTime = 1709625700;
        dlg.SetLockInfo(lock);
        QVERIFY(dlg.ui->lineEditChannel->text().isEmpty());
        dlg.on_btnOK_clicked();
        QCOMPARE(dlg.result(), 1);
    }

private:
    testsupport::LoggedInSite m_site;
};

TORVEL_TEST_MAIN(TestPlaybackDialogs)
#include "tst_playback_dialogs.moc"
