// The linked-picture view of an alarm: its snapshots are saved into the process's folder and
// shown three to a page; alarms without pictures say "No image."; snapshots that cannot be saved
// are left out; the folder outlives every view but the last.

#include "TestMain.h"
#include "alarm_common.h"
#include "alarm_record_link_action.h"
#include "alarm_record_link_picture.h"
#include "alarm_record_link_picture_panel.h"
#include "alarm_record_model_ex.h"

#include "CommonUtil.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

QString Label(AlarmRecordLinkPicture& view, const char* pszName)
{
    return view.findChild<QLabel*>(QLatin1String(pszName))->text();
}

void Click(AlarmRecordLinkPicture& view, const char* pszName)
{
    view.findChild<QPushButton*>(QLatin1String(pszName))->click();
}

// Per panel: the index of the picture it shows, -1 for none.
QList<int> Shown(AlarmRecordLinkPicture& view)
{
    QList<int> lst;
    for (int i = 0; i < AlarmRecordLinkPicture::kPanelCount; ++i) {
        AlarmRecordLinkPicturePanel* pPanel = view.GetPanel(i);
        lst << (pPanel->IsLoaded() ? pPanel->GetCurrentIndex() : -1);
    }
    return lst;
}

} // namespace

class TestAlarmLinkPicture : public QObject
{
    Q_OBJECT

private slots:
    // Logging in happens when m_site is built, before any test runs. Every test depends on it.
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }
    // Faults injected with SimControl::FailNext are cleared after each test, so none of them
    // reaches the next one.
    void cleanup() { SimControl::ClearFaults(); }

    // Pictures are shown three to a page. For a count of 4, the first page shows {0, 1, 2} and the
    // second {3, -1, -1}. "next" on the last page and "prev" on the first leave the view as it
    // was.
    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<QList<int>>>("shown");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("1") << 1 << QStringList({"open", "next", "prev"})
                           << QList<QList<int>>({{0, -1, -1}, {0, -1, -1}, {0, -1, -1}})
                           << QStringList({"Page 1", "Page 1", "Page 1"});
        QTest::newRow("3") << 3 << QStringList({"open", "next"}) << QList<QList<int>>({{0, 1, 2}, {0, 1, 2}})
                           << QStringList({"Page 1", "Page 1"});
        QTest::newRow("4") << 4 << QStringList({"open", "next", "next", "prev"})
                           << QList<QList<int>>({{0, 1, 2}, {3, -1, -1}, {3, -1, -1}, {0, 1, 2}})
                           << QStringList({"Page 1", "Page 2", "Page 2", "Page 1"});
        QTest::newRow("7") << 7 << QStringList({"open", "next", "next", "next", "prev", "prev", "prev"})
                           << QList<QList<int>>(
                                  {{0, 1, 2}, {3, 4, 5}, {6, -1, -1}, {6, -1, -1}, {3, 4, 5}, {0, 1, 2}, {0, 1, 2}})
                           << QStringList({"Page 1", "Page 2", "Page 3", "Page 3", "Page 2", "Page 1", "Page 1"});
    }
    void paging()
    {
        QFETCH(int, count);
        QFETCH(QStringList, steps);
        QFETCH(QList<QList<int>>, shown);
        QFETCH(QStringList, pages);
        const AlarmPictureKey key = RaiseWithPictures(count);
        AlarmRecordLinkPicture view;
        // The spy is attached before opening. Paging must not emit the result signal, so it fires
        // once per open; argument 3 is true when pictures were found.
        QSignalSpy spy(&view, &AlarmRecordLinkPicture::openPictureResultSignal);
        for (int i = 0; i < steps.size(); ++i) {
            if (steps.at(i) == QLatin1String("open"))
                view.openPictureSlot(key.lSrcId, key.tAlarmTime, static_cast<ALARM_TYPE_E>(key.nAlarmType));
            else
                Click(view, steps.at(i) == QLatin1String("next") ? "NextPage" : "PrevPage");
            QCOMPARE(Shown(view), shown.at(i));
            QCOMPARE(Label(view, "lblPage"), pages.at(i));
        }
        // The total counts every picture of the alarm, not only those on the current page.
        QCOMPARE(Label(view, "lblPic"), QStringLiteral("Total %1 image(s)").arg(count));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(3).toBool(), true);
        QCOMPARE(view.GetPictures().size(), count);
        for (const QString& strPath : view.GetPictures())
            QVERIFY(QFileInfo(strPath).size() > 0);
        // File names follow "<srcId>_<alarmTime>_<alarmType>_<index>.jpg". For example, source 5,
        // time 100 and type 905 give "5_100_905_0.jpg" for the first picture.
        QCOMPARE(QFileInfo(view.GetPictures().value(0)).fileName(),
                 QStringLiteral("%1_%2_%3_0.jpg").arg(key.lSrcId).arg(key.tAlarmTime).arg(key.nAlarmType));
    }

    // Both rows reuse the raised alarm's device. The first row changes only the type; the second
    // changes the type and also moves the time by 3600 seconds.
    void noPictures_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("timeShift");
        QTest::newRow("20: a kind without snapshots") << 601 << 0;
        QTest::newRow("2057: no such alarm") << 905 << 3600;
    }
    void noPictures()
    {
        QFETCH(int, type);
        QFETCH(int, timeShift);
        const AlarmPictureKey key = RaiseWithPictures(2);
        AlarmRecordLinkPicture view;
        view.openPictureSlot(key.lSrcId, key.tAlarmTime, static_cast<ALARM_TYPE_E>(key.nAlarmType));
        // The view first holds two pictures. This shows that a later open with no pictures clears
        // what was shown before.
        QCOMPARE(Shown(view), QList<int>({0, 1, -1}));
        // Messages is created after the first open, so it collects only the messages of the opens
        // that follow.
        Messages msgs;
        QSignalSpy spy(&view, &AlarmRecordLinkPicture::openPictureResultSignal);
        view.openPictureSlot(key.lSrcId, key.tAlarmTime + timeShift, static_cast<ALARM_TYPE_E>(type));
        // A new alarm starts from an empty view.
        QCOMPARE(Shown(view), QList<int>({-1, -1, -1}));
        QCOMPARE(Label(view, "lblPic"), QStringLiteral("Total 0 image(s)"));
        // The empty case shows exactly one "No image." message of kind 1, and it still emits a
        // result, with false.
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("No image.")});
        QCOMPARE(msgs.Kinds(), QList<int>{1});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(3).toBool(), false);

        // Any other failure is shown as such, with no result.
        msgs.Clear();
        // Only the next single call of the lookup fails, with a timeout. That failure is reported
        // as kind 0 and emits no result, so the spy stays at 1.
        SimControl::FailNext("AlarmFindAlarmSnapShotURL", 1, SVC_ERR_TIMEOUT);
        view.openPictureSlot(key.lSrcId, key.tAlarmTime, static_cast<ALARM_TYPE_E>(key.nAlarmType));
        QCOMPARE(msgs.Kinds(), QList<int>{0});
        QCOMPARE(spy.count(), 1);
    }

    void unsavedSnapshotsAreLeftOut()
    {
        const AlarmPictureKey key = RaiseWithPictures(5);
        AlarmRecordLinkPicture view;
        // The first two of the five snapshot saves fail. No message is shown, and only the three
        // saved files are listed.
        SimControl::FailNext("AlarmSaveSnapshotFile", 2, SVC_ERR_FILE_WRITE);
        Messages msgs;
        view.openPictureSlot(key.lSrcId, key.tAlarmTime, static_cast<ALARM_TYPE_E>(key.nAlarmType));
        QCOMPARE(Label(view, "lblPic"), QStringLiteral("Total 3 image(s)"));
        QVERIFY(msgs.All().isEmpty());
        QStringList lstName;
        for (const QString& strPath : view.GetPictures())
            lstName << QFileInfo(strPath).completeBaseName().section(QLatin1Char('_'), -1);
        QCOMPARE(lstName, QStringList({"2", "3", "4"}));
    }

    void folderOutlivesAllButTheLastView()
    {
        const AlarmPictureKey key = RaiseWithPictures(3);
        // The actions are created with new so that the test chooses the order in which they are
        // destroyed.
        auto* pFirst = new AlarmRecordLinkAction;
        auto* pSecond = new AlarmRecordLinkAction;
        QSignalSpy spy(pFirst, &AlarmRecordLinkAction::openPictureResultSignal);
        // Emitting the action's own open signal is enough: its result signal fires and its picture
        // view gets the files.
        emit pFirst->openPictureSignal(key.lSrcId, key.tAlarmTime, static_cast<ALARM_TYPE_E>(key.nAlarmType));
        QCOMPARE(spy.count(), 1);
        const QStringList lstFiles = pFirst->GetPicture()->GetPictures();
        QCOMPARE(lstFiles.size(), 3);
        const QString strFolder = AlarmRecordLinkPicture::SnapshotFolder();
        QVERIFY(strFolder.startsWith(CCommonUtil::GetDefaultDataPath()));
        // The files lie directly in the shared snapshot folder, which sits under the default data
        // path.
        QVERIFY(QFileInfo(lstFiles.first()).absolutePath() == QFileInfo(strFolder).absoluteFilePath());

        delete pSecond;
        for (const QString& strPath : lstFiles)
            QVERIFY(QFileInfo::exists(strPath));
        emit pFirst->ResetCtrlSignal();
        // Resetting the action empties its picture list. The folder stays until the last view is
        // destroyed, after which SnapshotFolder returns empty.
        QVERIFY(pFirst->GetPicture()->GetPictures().isEmpty());
        delete pFirst;
        QVERIFY(!QFileInfo::exists(strFolder));
        QVERIFY(AlarmRecordLinkPicture::SnapshotFolder().isEmpty());
    }

    // The cameras of one recorder differ only above the low 32 bits of their ids. Alarms of two
    // of them in the same second each show their own snapshots, and the camera whose alarm has
    // none is the one marked so, through the page's chain of model, side panel and model.
    void channelsOfOneRecorderKeepTheirPictures()
    {
        const CHN_ID lFirst = MakeChnId(1, 0);
        const CHN_ID lSecond = MakeChnId(1, 1);
        CChannelBean chn;
        QCOMPARE(m_site.svc()->GetChnInfo(lSecond, chn), 0);
        // Both cameras share the same low 32 bits of their ids. A key cut to 32 bits would
        // therefore mix their pictures up. GetChnInfo returning 0 confirms that the second camera
        // exists.
        QCOMPARE(static_cast<qint32>(lFirst), static_cast<qint32>(lSecond));
        // A second of its own, away from every other alarm of the site; both cameras' alarms of
        // the same type must have snapshots (the stand-in gives id % 8 of them).
        const N_TIME_T tBase = static_cast<N_TIME_T>(QDateTime(QDate(2025, 6, 1), QTime(12, 0, 0)).toSecsSinceEpoch());
        QList<CAlarmBean> lstRecords;
        // Up to eight seconds, one minute apart, are tried. A second is kept only if both alarms
        // of type 905 have snapshots; only then is the second camera's type 505 alarm added,
        // giving three records in the order A, B, C.
        for (int k = 0; k < 8 && lstRecords.isEmpty(); ++k) {
            const N_TIME_T tAt = tBase + 60 * k;
            const long long lIdA = SimControl::RaiseAlarmAt(905, lFirst, 1, tAt);
            const long long lIdB = SimControl::RaiseAlarmAt(905, lSecond, 1, tAt);
            if (lIdA % 8 == 0 || lIdB % 8 == 0)
                continue;
            // The second camera also lost its video then: a kind without snapshots.
            const long long lIdC = SimControl::RaiseAlarmAt(505, lSecond, 1, tAt);
            for (long long lId : {lIdA, lIdB, lIdC}) {
                CAlarmBean alarm;
                QCOMPARE(m_site.svc()->AlarmGetElement(lId, alarm), 0);
                lstRecords << alarm;
            }
        }
        QCOMPARE(lstRecords.size(), 3);
        // Equal alarm times confirm that both 905 alarms fall in the same second.
        QCOMPARE(lstRecords.at(0).m_strAlarmTime, lstRecords.at(1).m_strAlarmTime);

        AlarmRecordLinkAction action;
        ALarmRecordModelEx model(nullptr, &lstRecords);
        // A row's request to open goes from the model to the action, and the result comes back to
        // the model, which marks the row.
        connect(&model, &ALarmRecordModelEx::openPictureSignal, &action, &AlarmRecordLinkAction::openPictureSignal);
        connect(&action, &AlarmRecordLinkAction::openPictureResultSignal, &model,
                &ALarmRecordModelEx::openPictureResultSlot);
        // The preview column's UserRole data is true when the row's alarm turned out to have no
        // picture.
        auto noPicture = [&model](int nRow) {
            return model.index(nRow, ALarmRecordModelEx::ColPreview).data(Qt::UserRole).toBool();
        };
        QList<QImage> lstFirstPicture;
        for (int nRow = 0; nRow < 2; ++nRow) {
            model.getAlarmInfoSlot(nRow);
            const QStringList lstFiles = action.GetPicture()->GetPictures();
            // Each row's file count must match its own alarm id % 8, not the other camera's.
            QCOMPARE(static_cast<long long>(lstFiles.size()), lstRecords.at(nRow).m_lAlarmId % 8);
            // The file name starts with the full 64-bit source id, so the two cameras' files get
            // different names.
            QVERIFY(QFileInfo(lstFiles.first()).fileName().startsWith(QString::number(lstRecords.at(nRow).m_lSrcId)));
            lstFirstPicture << QImage(lstFiles.first());
            QVERIFY(!lstFirstPicture.last().isNull());
        }
        // Each camera's own picture, not the other's.
        QVERIFY(lstFirstPicture.at(0) != lstFirstPicture.at(1));

        Messages msgs;
        // Row 2 is the 505 alarm. Only that row is marked as having no picture; rows 0 and 1 stay
        // unmarked.
        model.getAlarmInfoSlot(2);
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("No image.")});
        QCOMPARE(noPicture(2), true);
        QCOMPARE(noPicture(0), false);
        QCOMPARE(noPicture(1), false);
    }

    void pressFramesThePanel()
    {
        AlarmRecordLinkPicture view;
        // The view is given a size and shown so that panel 1 has an area to click into.
        view.resize(350, 540);
        view.show();
        QTest::mouseClick(view.GetPanel(1), Qt::LeftButton);
        QCOMPARE(view.GetPanel(1)->styleSheet(), QStringLiteral("#PictureFrame{border:2px solid #ff9933;}"));
        QCOMPARE(view.GetPanel(0)->styleSheet(), QStringLiteral("#PictureFrame{border:1px solid #666666;}"));
        // Index 3 is outside the three panels. The call keeps the frame that was already selected
        // and logs "Invalid win [3]".
        view.SetSelWin(3);
        QCOMPARE(view.GetPanel(1)->styleSheet(), QStringLiteral("#PictureFrame{border:2px solid #ff9933;}"));
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid win [3]")));
    }

private:
    // Raises motion and analysis alarms until one has this many snapshots (the stand-in gives
    // an alarm id % 8 of them). Each alarm goes to another device or is of another type, so
    // that no two raised in one second share a key.
    AlarmPictureKey RaiseWithPictures(int nCount)
    {
        static const int kTypes[] = {501, 903, 904, 905, 906, 907, 908, 909, 910, 911, 912,
                                     913, 914, 915, 916, 917, 918, 919, 920, 921, 922};
        // There are 21 types and 5 devices, giving 105 distinct pairs. m_nNext keeps running
        // across calls and tests, so consecutive raises do not repeat a pair.
        static const long long kDevices[] = {1, 2, 3, 4, 6};
        for (int i = 0; i < 16; ++i) {
            const int n = m_nNext++;
            const int nType = kTypes[n % 21];
            // n walks through every type before moving to the next device. For example, n = 22
            // gives type kTypes[1] = 903 on device kDevices[1] = 2.
            const long long lDev = kDevices[(n / 21) % 5];
            const long long lId = SimControl::RaiseAlarm(nType, MakeChnId(lDev, 0), 1);
            // Alarms whose id % 8 does not match the wanted count are skipped, and the loop tries
            // again, up to 16 times per call.
            if (lId % 8 != nCount)
                continue;
            CAlarmBean alarm;
            m_site.svc()->AlarmGetElement(lId, alarm);
            return GetAlarmPictureKey(alarm);
        }
        // qFatal aborts the whole run if none of the 16 alarms has the wanted count.
        qFatal("no alarm with %d snapshots", nCount);
        return AlarmPictureKey();
    }

    LoggedInSite m_site;
    int m_nNext = 0;
};

TORVEL_TEST_MAIN(TestAlarmLinkPicture)
#include "tst_alarm_link_picture.moc"
