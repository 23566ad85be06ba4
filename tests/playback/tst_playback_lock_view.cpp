// The locked-recordings tree of the playback page: the row text, what a click, the play button
// and a double click report and in which order, selecting and removing locks, unlocking.

#include "TestMain.h"
#include "playback_lock_file.h"
#include "ui_playback_lock_file.h"

#include "TestSite.h"
#include "UiWatch.h"
#include "playback_lock_detail.h"
#include "treemodel.h"
#include "treeviewex.h"

#include <QSignalSpy>
#include <QtTest>

#include <ctime>

namespace {

// Builds a device-source lock lasting nSecs seconds with fixed remarks. begin is turned into epoch
// seconds using the zone in force at the time of the call.
CPlaybackLockInfo Lock(CHN_ID lChn, const char* pszId, const QDateTime& begin, int nSecs)
{
    CPlaybackLockInfo lock;
    lock.lChnId = lChn;
    lock.enSrc = RECORD_SRC_DEVICE;
    lock.strLockId = pszId;
    lock.lBeginTime = static_cast<N_TIME_T>(begin.toSecsSinceEpoch());
    lock.lEndTime = lock.lBeginTime + nSecs;
    lock.strRemarks = "night shift";
    return lock;
}

} // namespace

// init gives each slot a fresh, shown view and routes its three signals into m_lstEvents as
// "play", "show" and "unlock". Tests can then compare the order of reports as one string list.
// cleanup drops the view again after every slot.
class TestPlaybackLockFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        m_lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    }
    void init()
    {
        // A new view for each slot, so locks set by one test never reach the next.
        m_pView = std::make_unique<PlaybackLockFile>(nullptr);
        m_pView->resize(228, 378);
        m_pView->show();
        // Waiting for the view to be exposed lets visualRect and the mouse clicks in
        // clicksReportInOrder land on painted rows.
        QVERIFY(QTest::qWaitForWindowExposed(m_pView.get()));
        m_lstEvents.clear();
        connect(m_pView.get(), &PlaybackLockFile::playRecord, this, [this](CRecordBean* p) {
            m_lstEvents << QStringLiteral("play");
            // The record is copied inside the handler, so later checks do not depend on the
            // pointer once the signal has returned.
            m_played = *p;
        });
        connect(m_pView.get(), &PlaybackLockFile::show_lock, this,
                [this](CPlaybackLockInfo*) { m_lstEvents << QStringLiteral("show"); });
        connect(m_pView.get(), &PlaybackLockFile::unlock_record, this, [this](CPlaybackLockInfo* p) {
            m_lstEvents << QStringLiteral("unlock");
            m_unlocked = *p;
        });
    }
    void cleanup()
    {
        testsupport::StopWatching();
        // Watching is stopped before the view is destroyed.
        m_pView.reset();
    }

    void rowText_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("begin");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        // The zone is given as a POSIX TZ string. 5415 s is 1 h 30 min 15 s, so 08:00:00 runs to
        // 09:30:15.
        QTest::newRow("no daylight saving") << QByteArray("UTC0") << qint64(1709625600) << 5415
                                            << QStringLiteral("2024/03/05  08:00:00~2024/03/05  09:30:15");
        // Both ends read in their own offsets: 01:30 winter time, one hour later 03:30 summer time.
        QTest::newRow("across the spring change")
            << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << qint64(1711845000) << 3600
            << QStringLiteral("2024/03/31  01:30:00~2024/03/31  03:30:00");
        // It begins at 02:30 summer time (00:30 UTC). One hour later it is 01:30 UTC, which is
        // 02:30 winter time, so both ends read the same.
        QTest::newRow("across the autumn change")
            << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << qint64(1729989000) << 3600
            << QStringLiteral("2024/10/27  02:30:00~2024/10/27  02:30:00");
    }
    void rowText()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, begin);
        QFETCH(int, length);
        QFETCH(QString, text);
        // A null result means TZ was unset, which lets the restore below tell unset apart from
        // empty.
        const QByteArray oldZone = qgetenv("TZ");
        qputenv("TZ", zone);
        // tzset makes the C library re-read TZ; without it the new zone would not take effect for
        // local times.
        tzset();
        const QDateTime at = QDateTime::fromSecsSinceEpoch(begin);
        m_pView->SetChannelLocks(m_lChn, at.date(), {Lock(m_lChn, "L1", at, length)});
        TreeModel* pModel = m_pView->m_pModel;
        // Read while the test zone is still set. This holds whether the text is made when the
        // locks are set or when data() is asked.
        const QString strRow = pModel->index(0, 0, pModel->index(0, 0)).data().toString();
        if (oldZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        tzset();
        QCOMPARE(pModel->rowCount(), 1);
        QCOMPARE(strRow, text);
    }

    void clicksReportInOrder()
    {
        const QDateTime begin(QDate(2024, 3, 5), QTime(8, 0, 0));
        m_pView->SetChannelLocks(m_lChn, begin.date(), {Lock(m_lChn, "L1", begin, 600)});
        TreeModel* pModel = m_pView->m_pModel;
        QModelIndex chnRow = pModel->index(0, 0);
        QModelIndex lockRow = pModel->index(0, 0, chnRow);
        // Button -1 on the channel row reports nothing. On a lock row it reports only "show", and
        // button 0 reports "play" then "show".
        m_pView->on_pushTreeItemButton(-1, chnRow);
        QVERIFY(m_lstEvents.isEmpty());
        m_pView->on_pushTreeItemButton(-1, lockRow);
        QCOMPARE(m_lstEvents, QStringList{"show"});
        m_lstEvents.clear();
        m_pView->on_pushTreeItemButton(0, lockRow);
        QCOMPARE(m_lstEvents, (QStringList{"play", "show"}));
        QCOMPARE(m_played.lChnId, m_lChn);
        QCOMPARE(m_played.enSrc, int(RECORD_SRC_DEVICE));
        // The played record carries the lock's channel, source and its 600 s span.
        QCOMPARE(m_played.lEndTime - m_played.lBeginTime, N_TIME_T(600));

        // A real double click: its first press, then the double click.
        m_lstEvents.clear();
        TreeViewEx* pTree = m_pView->ui->oLockView;
        // Expanding makes the lock row visible, so its rectangle is valid (checked next) and
        // clicks can reach it.
        pTree->expandAll();
        const QRect rc = pTree->visualRect(lockRow);
        QVERIFY(rc.isValid());
        const QPoint pt(rc.left() + 30, rc.center().y());
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        // The single click adds "show"; the double click adds "play" then "show", the same order
        // as button 0 above.
        QCOMPARE(m_lstEvents, (QStringList{"show", "play", "show"}));
    }

    // Unlocking with nothing selected, or with only the channel row current, must report nothing.
    // GetSelectedLock then fails with a notice.
    void unlockNeedsALockRow()
    {
        const QDateTime begin(QDate(2024, 3, 5), QTime(8, 0, 0));
        const CPlaybackLockInfo lock = Lock(m_lChn, "L1", begin, 600);
        m_pView->SetChannelLocks(m_lChn, begin.date(), {lock});
        m_pView->on_btnUnlock_clicked();
        m_pView->m_pModel->SetCurrentItem(static_cast<int>(m_lChn), TREE_NODE_CAMERA);
        m_pView->on_btnUnlock_clicked();
        QVERIFY(m_lstEvents.isEmpty());
        // Created only here, so the list holds just what GetSelectedLock shows and nothing from
        // the two unlock attempts.
        testsupport::Messages msgs;
        CPlaybackLockInfo selected;
        QVERIFY(!m_pView->GetSelectedLock(selected));
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select one item.")});

        // Once the lock is selected, unlock reports a lock equal to it, and GetSelectedLock
        // returns the same lock.
        m_pView->SelectLock(&lock);
        m_pView->on_btnUnlock_clicked();
        QCOMPARE(m_lstEvents, QStringList{"unlock"});
        QVERIFY(m_unlocked == lock);
        QVERIFY(m_pView->GetSelectedLock(selected));
        QVERIFY(selected == lock);
    }

    // Selection follows the lock's identifier. A null pointer, or an identifier the view does not
    // hold, leaves nothing selected.
    void selectLock()
    {
        const QDateTime begin(QDate(2024, 3, 5), QTime(8, 0, 0));
        const CPlaybackLockInfo first = Lock(m_lChn, "L1", begin, 600);
        const CPlaybackLockInfo second = Lock(m_lChn, "L2", begin.addSecs(3600), 600);
        m_pView->SetChannelLocks(m_lChn, begin.date(), {first, second});
        m_pView->SelectLock(&second);
        CPlaybackLockInfo selected;
        QVERIFY(m_pView->GetSelectedLock(selected));
        QCOMPARE(selected.strLockId, std::string("L2"));
        TreeViewEx* pTree = m_pView->ui->oLockView;
        m_pView->SelectLock(nullptr);
        QVERIFY(pTree->selectionModel()->selectedIndexes().isEmpty());
        // L2 is selected again first, so the empty result after L9 shows that the selection was
        // cleared, not that it was never set.
        m_pView->SelectLock(&second);
        CPlaybackLockInfo unknown = second;
        unknown.strLockId = "L9";
        m_pView->SelectLock(&unknown);
        QVERIFY(pTree->selectionModel()->selectedIndexes().isEmpty());
    }

    void removeLock()
    {
        const QDateTime begin(QDate(2024, 3, 5), QTime(8, 0, 0));
        const CPlaybackLockInfo first = Lock(m_lChn, "L1", begin, 600);
        m_pView->SetChannelLocks(m_lChn, begin.date(), {first, Lock(m_lChn, "L2", begin.addSecs(3600), 600)});
        TreeModel* pModel = m_pView->m_pModel;
        // Removing L1 leaves only L2 under the channel row.
        m_pView->RemoveLock(first);
        QCOMPARE(pModel->rowCount(pModel->index(0, 0)), 1);
        // An identifier the channel does not hold still rebuilds; the list stays.
        m_pView->RemoveLock(first);
        QCOMPARE(pModel->rowCount(pModel->index(0, 0)), 1);
        // An unknown channel only logs.
        CPlaybackLockInfo other = first;
        other.lChnId = 987654321;
        m_pView->RemoveLock(other);
        // For a channel not in the view, RemoveLock only writes this log line with both ids. The
        // data read back still has one channel holding one lock.
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Del chn [987654321] lock rec [L1] not exist")));
        std::map<CHN_ID, RECORDLOCK_LIST> mapOut;
        m_pView->GetLockData(mapOut);
        QCOMPARE(mapOut.size(), size_t(1));
        QCOMPARE(mapOut[m_lChn].size(), size_t(1));
    }

    void emptyAndUnknownChannels()
    {
        // A known channel with no locks still gets a row, with no children. The unknown channel
        // 987654321 gets no row at all.
        m_pView->SetLockData({{m_lChn, {}}, {987654321, {Lock(987654321, "X", QDateTime::currentDateTime(), 60)}}});
        TreeModel* pModel = m_pView->m_pModel;
        QCOMPARE(pModel->rowCount(), 1);
        QCOMPARE(pModel->rowCount(pModel->index(0, 0)), 0);
        m_pView->Clear();
        QCOMPARE(pModel->rowCount(), 0);
    }

    void detailsShowTheStoredLock()
    {
        const QDateTime begin(QDate(2024, 3, 5), QTime(8, 0, 0));
        const CPlaybackLockInfo lock = Lock(m_lChn, "L1", begin, 600);
        m_pView->SetChannelLocks(m_lChn, begin.date(), {lock});
        m_pView->SelectLock(&lock);
        bool bReadOnly = false;
        // Registered before the button is pressed, because it runs once the dialog is shown. It
        // reads the OK button's visibility and presses Cancel so the dialog closes.
        testsupport::WhenShown<PlaybackLockDetail>([&](PlaybackLockDetail* pDlg) {
            bReadOnly = !pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->isVisible();
            pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        m_pView->on_btnDetail_clicked();
        QVERIFY(bReadOnly);
    }

private:
    testsupport::LoggedInSite m_site;
    std::unique_ptr<PlaybackLockFile> m_pView;
    CHN_ID m_lChn = -1;
    // Report names in arrival order; cleared in init.
    QStringList m_lstEvents;
    // Copies of the last played record and the last unlocked lock, taken inside the signal
    // handlers.
    CRecordBean m_played;
    CPlaybackLockInfo m_unlocked;
};

TORVEL_TEST_MAIN(TestPlaybackLockFile)
#include "tst_playback_lock_view.moc"
