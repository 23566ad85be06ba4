// The playback page's download dialog and the clip dialog: which rows start which downloads
// (seen through the library's Waiting reports), the mode table, the time rows, the stored speed,
// refused starts and a failed read of the record configuration.

#include "TestMain.h"
#include "CellsFit.h"
#include "record_cut.h"
#include "record_download.h"

#include "ConfigBeans.h"
#include "DownloadReports.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "custom_edit.h"
#include "custom_table_wdt.h"
#include "video_play.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

using testsupport::DownloadReports;
using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

const CHN_ID kChn1 = MakeChnId(1, 1);
const CHN_ID kChn2 = MakeChnId(1, 2);

// Turns a local date and time into whole seconds since the epoch; Describe reads them back with
// fromSecsSinceEpoch, so 09:00 given here prints as 09:00:00.
N_TIME_T At(const QDate& d, const QTime& t)
{
    return static_cast<N_TIME_T>(QDateTime(d, t).toSecsSinceEpoch());
}

// Every fixture time falls on the day before the current date, worked out again on each call.
QDate Yesterday()
{
    return QDate::currentDate().addDays(-1);
}

// Builds one record spanning from..to on yesterday; source and type go in as plain ints, and
// Describe prints them back unchanged.
CRecordBean Rec(CHN_ID lChn, int nSrc, int nType, const QTime& from, const QTime& to)
{
    CRecordBean r;
    r.lChnId = lChn;
    r.enSrc = nSrc;
    r.enType = nType;
    r.lBeginTime = At(Yesterday(), from);
    r.lEndTime = At(Yesterday(), to);
    return r;
}

// The page's collections of a search: files of two channels, a tag, a lock.
struct Request
{
    // Channel 2's file is inserted first, yet the QMap keys sort the channels, so the dialog lists
    // channel 1's center file, then channel 1's device file (type 10), then channel 2's device
    // file (type 1).
    Request()
    {
        files[kChn2][RECORD_SRC_DEVICE].push_back(Rec(kChn2, RECORD_SRC_DEVICE, 1, QTime(8, 0), QTime(8, 10)));
        files[kChn1][RECORD_SRC_CENTER].push_back(Rec(kChn1, RECORD_SRC_CENTER, 0, QTime(9, 0), QTime(9, 30)));
        files[kChn1][RECORD_SRC_DEVICE].push_back(Rec(kChn1, RECORD_SRC_DEVICE, 10, QTime(10, 0), QTime(10, 5)));
        // The current record covers all of yesterday with type 18; time, tag and lock downloads
        // carry this type, which is why their expected rows end in "18".
        current.lChnId = kChn1;
        current.enType = 18;
        current.lBeginTime = At(Yesterday(), QTime(0, 0));
        current.lEndTime = At(Yesterday(), QTime(23, 59, 59));
        // One tag on channel 1 at 10:00, used by the tag page with before/after offsets.
        CPlaybackTagInfo tag;
        tag.lChnId = kChn1;
        tag.lTagTime = At(Yesterday(), QTime(10, 0));
        tag.strTagName = "Gate";
        tags[kChn1].push_back(tag);
        // One lock on channel 2 from 11:00 to 11:20; a lock download keeps these exact bounds.
        CPlaybackLockInfo lock;
        lock.lChnId = kChn2;
        lock.lBeginTime = At(Yesterday(), QTime(11, 0));
        lock.lEndTime = At(Yesterday(), QTime(11, 20));
        lock.strRemarks = "kept";
        locks[kChn2].push_back(lock);
    }
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> files;
    CRecordBean current;
    std::map<CHN_ID, RECORDTAG_LIST> tags;
    std::map<CHN_ID, RECORDLOCK_LIST> locks;
};

// Looks a table up by object name; returns null when the dialog has no such child.
CustomTableWdt* Table(QWidget& dlg, const char* pszName)
{
    return dlg.findChild<CustomTableWdt*>(pszName);
}

// Matches on the visible button text and returns the first hit in findChildren order, or null when
// no button has that text.
QPushButton* Button(QWidget& dlg, const QString& strText)
{
    for (QPushButton* pBtn : dlg.findChildren<QPushButton*>()) {
        if (pBtn->text() == strText)
            return pBtn;
    }
    return nullptr;
}

// Column 1 of a time row holds the begin editor and column 2 the end editor; a failed cast yields
// null.
QDateTimeEdit* TimeEdit(QWidget& dlg, int nRow, int nColumn)
{
    return qobject_cast<QDateTimeEdit*>(Table(dlg, "tableTime")->cellWidget(nRow, nColumn));
}

// "chn src type begin end speed" of a report, times as hh:mm:ss.
QString Describe(const CDownloadTaskBean& b)
{
    // Example: channel kChn1, source 1, type 0, 09:00 to 09:30, speed 0 gives "c1 1 0 09:00:00
    // 09:30:00 0"; channels other than the two fixtures print as their number.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(b.m_lChnId == kChn1   ? QStringLiteral("c1")
             : b.m_lChnId == kChn2 ? QStringLiteral("c2")
                                   : QString::number(b.m_lChnId))
        .arg(b.m_nRecSrc)
        .arg(b.m_nRecType)
        .arg(QDateTime::fromSecsSinceEpoch(b.m_lBeginTime).toString("hh:mm:ss"))
        .arg(QDateTime::fromSecsSinceEpoch(b.m_lEndTime).toString("hh:mm:ss"))
        .arg(b.m_nSpeed);
}

QStringList Started(const DownloadReports& reports)
{
    // Reports can arrive as queued events, so they are delivered before reading; only reports with
    // status 3 are kept, in the order the collector holds them.
    SimControl::WaitEventsDelivered();
    QStringList lst;
    for (const CDownloadTaskBean& b : reports.WithStatus(3))
        lst << Describe(b);
    return lst;
}

// Reads the stored record configuration, changes only the speed and, when a folder is given, the
// path, then writes it back, so every other field survives; a failing QCOMPARE returns from this
// helper only.
void StoreRecordParam(int nSpeed, const std::string& strFolder = std::string())
{
    CRecordParam p;
    QCOMPARE(CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, p), 0);
    p.m_nDownSpeed = nSpeed;
    if (!strFolder.empty())
        p.m_strDownPath = strFolder;
    QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_RECORD, p), 0);
}

// The read's return code is ignored, so a failed read yields whatever p held after the call.
CRecordParam StoredRecordParam()
{
    CRecordParam p;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, p);
    return p;
}

} // namespace

class TestRecordDownload : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh logged-in site, and the speed is reset to normal so a speed stored by
    // an earlier test cannot change the expected last field.
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        StoreRecordParam(DOWNLOAD_SPEED_NORMAL);
    }
    void cleanup()
    {
        // Watchers and injected faults are cleared before the site is destroyed, so a FailNext
        // that was never used cannot hit the next test.
        testsupport::StopWatching();
        SimControl::ClearFaults();
        m_pSite.reset();
    }

    // mode picks the dialog's layout (0 plain, 100 tags, 200 locks); starts lists the expected
    // Describe lines in report order; closed tells whether the dialog was accepted.
    void ways_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closed");
        const QString strOrder = QStringLiteral("The start time should be earlier than the end time.");
        const QString strNone = QStringLiteral("Please select at least one item.");
        QTest::newRow("two files of two channels")
            << 0 << "files 1 and 3" << QStringList{"c1 1 0 09:00:00 09:30:00 0", "c2 2 1 08:00:00 08:10:00 0"}
            << QString() << true;
        // The tag sits at 10:00, so 30 seconds before and 60 after give 09:59:30 to 10:01:00.
        QTest::newRow("a tag, 30 before and 60 after")
            << 100 << "tag 30 60" << QStringList{"c1 1 18 09:59:30 10:01:00 0"} << QString() << true;
        // Typing 3 into the before field still gives a begin 5 seconds before the tag, 09:59:55.
        QTest::newRow("a tag, 3 typed before")
            << 100 << "tag 3 30" << QStringList{"c1 1 18 09:59:55 10:00:30 0"} << QString() << true;
        // The lock is on channel 2 and is expected with source 1 and the current type 18.
        QTest::newRow("a lock") << 200 << "lock" << QStringList{"c2 1 18 11:00:00 11:20:00 0"} << QString() << true;
        QTest::newRow("a lone time row, begin = end") << 0 << "time equal" << QStringList() << strOrder << false;
        // Row 1 (06:00–07:00) starts while the reversed row 3 only shows the order message; the
        // dialog still closes because one start succeeded.
        QTest::newRow("time rows 1 and 3, row 3 reversed")
            << 0 << "time 1 and 3" << QStringList{"c1 2 18 06:00:00 07:00:00 0"} << strOrder << true;
        QTest::newRow("nothing ticked") << 0 << "none" << QStringList() << strNone << false;
        QTest::newRow("nothing ticked, no tags") << 100 << "none, no tags" << QStringList() << strNone << false;
    }
    void ways()
    {
        QFETCH(int, mode);
        QFETCH(QString, action);
        QFETCH(QStringList, starts);
        QFETCH(QString, message);
        QFETCH(bool, closed);
        Request req;
        // Only this row empties the tags, so the tag table has no row to tick.
        if (action == "none, no tags")
            req.tags.clear();
        DownloadReports reports;
        Messages msgs;
        RecordDownload dlg(req.files, req.current, req.tags, req.locks, mode);

        if (action == "files 1 and 3") {
            CustomTableWdt* t = Table(dlg, "tableFile");
            QCOMPARE(t->rowCount(), 3);
            // Rows 0 and 2 are "files 1 and 3": channel 1's center file and channel 2's device
            // file.
            t->SetRowChecked(0, true);
            t->SetRowChecked(2, true);
        } else if (action.startsWith("tag")) {
            CustomTableWdt* t = Table(dlg, "tableTag");
            t->SetRowChecked(0, true);
            // "tag 30 60" splits into parts[1] = "30" for column 4 (before) and parts[2] = "60"
            // for column 5 (after).
            const QStringList parts = action.split(' ');
            for (int i = 0; i < 2; ++i) {
                auto* pEdit = qobject_cast<CustomEdit*>(t->cellWidget(0, 4 + i));
                // The editors start with a value, so each is cleared and then typed into key by
                // key, which runs the editor's own input handling.
                pEdit->clear();
                QTest::keyClicks(pEdit, parts[1 + i]);
            }
        } else if (action == "lock") {
            Table(dlg, "tableLock")->SetRowChecked(0, true);
        } else if (action.startsWith("time")) {
            Button(dlg, "By Time")->click();
            CustomTableWdt* t = Table(dlg, "tableTime");
            if (action == "time equal") {
                // Copying row 0's begin into its end makes begin equal end, which is refused with
                // the order message.
                TimeEdit(dlg, 0, 2)->setDateTime(TimeEdit(dlg, 0, 1)->dateTime());
                t->SetRowChecked(0, true);
            } else {
                // Two clicks give three rows; the middle row keeps the day range and stays
                // unticked.
                Button(dlg, "Add")->click();
                Button(dlg, "Add")->click();
                QCOMPARE(t->rowCount(), 3);
                TimeEdit(dlg, 0, 1)->setDateTime(QDateTime(Yesterday(), QTime(6, 0)));
                TimeEdit(dlg, 0, 2)->setDateTime(QDateTime(Yesterday(), QTime(7, 0)));
                TimeEdit(dlg, 2, 1)->setDateTime(QDateTime(Yesterday(), QTime(9, 0)));
                // Row 3 runs backwards, from 09:00 to 08:00.
                TimeEdit(dlg, 2, 2)->setDateTime(QDateTime(Yesterday(), QTime(8, 0)));
                t->SetRowChecked(0, true);
                t->SetRowChecked(2, true);
            }
        }
        Button(dlg, "Download")->click();

        // Started waits for delivery itself, so the comparison is made after every report has
        // arrived.
        QCOMPARE(Started(reports), starts);
        QCOMPARE(msgs.All(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dlg.result() == QDialog::Accepted, closed);
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("page");
        // Page indices are 0 files, 1 time, 2 tags, 3 locks; only mode 0 also shows "By Time".
        QTest::newRow("normal") << 0 << "By File,By Time"
                                << "By File" << 0;
        QTest::newRow("event") << 1000 << "By File"
                               << "By File" << 0;
        QTest::newRow("VCA") << 3000 << "By File"
                             << "By File" << 0;
        QTest::newRow("tags") << 100 << "By Tag"
                              << "By Tag" << 2;
        QTest::newRow("locks") << 200 << "By Lock"
                               << "By Lock" << 3;
        // A mode the dialog does not know falls back to the file layout.
        QTest::newRow("unknown mode") << 2000 << "By File"
                                      << "By File" << 0;
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, shown);
        QFETCH(QString, checked);
        QFETCH(int, page);
        Request req;
        RecordDownload dlg(req.files, req.current, req.tags, req.locks, mode);
        // The dialog must be shown for isVisible to reflect the layout; all four buttons must
        // exist even when hidden, or Button returns null.
        dlg.show();
        QStringList lstShown;
        QStringList lstChecked;
        for (const QString& strText : {"By File", "By Time", "By Tag", "By Lock"}) {
            QPushButton* pBtn = Button(dlg, strText);
            if (pBtn->isVisible())
                lstShown << strText;
            if (pBtn->isChecked())
                lstChecked << strText;
        }
        QCOMPARE(lstShown.join(','), shown);
        QCOMPARE(lstChecked.join(','), checked);
        QCOMPARE(dlg.findChild<QStackedWidget*>()->currentIndex(), page);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Download Recording"));
        const int nFileRows = Table(dlg, "tableFile")->rowCount();
        // The file table is filled only when the file page is the one chosen; other layouts leave
        // it empty.
        QCOMPARE(nFileRows, page == 0 ? 3 : 0);
        // Only mode 0 offers time rows; its single starting row copies the current record's full
        // day.
        if (mode == 0) {
            QCOMPARE(Table(dlg, "tableTime")->rowCount(), 1);
            QCOMPARE(TimeEdit(dlg, 0, 1)->dateTime(), QDateTime(Yesterday(), QTime(0, 0)));
            QCOMPARE(TimeEdit(dlg, 0, 2)->dateTime(), QDateTime(Yesterday(), QTime(23, 59, 59)));
            Button(dlg, "By Time")->click();
            QCOMPARE(dlg.findChild<QStackedWidget*>()->currentIndex(), 1);
        }
    }

    void fileRowsAndTimeRows()
    {
        Request req;
        RecordDownload dlg(req.files, req.current, req.tags, req.locks, 0);
        // Channel after channel, sources ascending, with their texts.
        CustomTableWdt* pFiles = Table(dlg, "tableFile");
        QString strName1;
        // Called statically; the name must be non-empty or the column check below would prove
        // nothing.
        RecordDownload::GetChannelName(kChn1, strName1);
        QVERIFY(!strName1.isEmpty());
        QCOMPARE(pFiles->item(0, 1)->text(), strName1);
        // Column 4 shows the length as hh:mm:ss, here 09:00 to 09:30 as 00:30:00.
        QCOMPARE(pFiles->item(0, 4)->text(), QStringLiteral("00:30:00"));
        QCOMPARE(pFiles->item(0, 6)->text(), QStringLiteral("Center"));
        // Column 5 gives the type name: channel 1's type 10 device file shows "VCA" and channel
        // 2's type 1 file shows "Event".
        QCOMPARE(pFiles->item(1, 5)->text(), QStringLiteral("VCA"));
        QCOMPARE(pFiles->item(2, 5)->text(), QStringLiteral("Event"));
        QCOMPARE(pFiles->horizontalHeaderItem(0)->text(), QStringLiteral("√"));

        // "Add" appends the day's range even after row 1 was edited; a row's delete button removes it.
        CustomTableWdt* pTimes = Table(dlg, "tableTime");
        // Row 0 is edited first to show that Add copies the current record's range, not the
        // previous row.
        TimeEdit(dlg, 0, 1)->setDateTime(QDateTime(Yesterday(), QTime(5, 0)));
        Button(dlg, "Add")->click();
        QCOMPARE(pTimes->rowCount(), 2);
        QCOMPARE(TimeEdit(dlg, 1, 1)->dateTime(), QDateTime(Yesterday(), QTime(0, 0)));
        QCOMPARE(TimeEdit(dlg, 1, 2)->dateTime(), QDateTime(Yesterday(), QTime(23, 59, 59)));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Column 3 of a time row holds a widget whose delete button is found by object name;
        // removing row 0 leaves the added row, so row 0 now begins at 00:00.
        pTimes->cellWidget(0, 3)->findChild<QPushButton*>("IconOperatorBtn_Del")->click();
        QCOMPARE(pTimes->rowCount(), 1);
        QCOMPARE(TimeEdit(dlg, 0, 1)->dateTime(), QDateTime(Yesterday(), QTime(0, 0)));
    }

    // Every list shows its headers, dates, times, lengths and type names whole.
    void listsShowWholeTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("table");
        QTest::newRow("files") << 0 << QStringLiteral("tableFile");
        QTest::newRow("time ranges") << 0 << QStringLiteral("tableTime");
        QTest::newRow("tags") << 100 << QStringLiteral("tableTag");
        QTest::newRow("locks") << 200 << QStringLiteral("tableLock");
    }
    void listsShowWholeTexts()
    {
        QFETCH(int, mode);
        QFETCH(QString, table);
        // The client style must be loaded so the tables are measured with the real fonts and
        // widths.
        const ClientStyle style;
        QVERIFY(style.Loaded());
        Request req;
        // An extra motion file from 20:58:00 to 20:59:48 adds a row with a seconds-level length,
        // 00:01:48.
        req.files[kChn1][RECORD_SRC_DEVICE].push_back(
            Rec(kChn1, RECORD_SRC_DEVICE, RECORD_TYPE_MOTION, QTime(20, 58, 0), QTime(20, 59, 48)));
        RecordDownload dlg(req.files, req.current, req.tags, req.locks, mode);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        CustomTableWdt* pTable = Table(dlg, table.toLatin1().constData());
        QVERIFY(pTable->rowCount() > 0);
        // Polled, because column widths can settle after the window is exposed; an empty list
        // means no cell text was reported cut.
        QTRY_COMPARE(CutTexts(pTable), QStringList());
        // The time editors too are as wide as their text needs.
        for (int row = 0; table == QStringLiteral("tableTime") && row < pTable->rowCount(); ++row) {
            for (int col : {1, 2})
                QVERIFY(pTable->columnWidth(col) >= pTable->cellWidget(row, col)->sizeHint().width());
        }
    }

    void storedSpeed_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("sent");
        QTest::newRow("normal") << 0 << "Normal Speed" << 0;
        QTest::newRow("high") << 1 << "High Speed" << 1;
        // A stored top speed is kept and sent as 2 even though its radio button stays hidden.
        QTest::newRow("top, hidden") << 2 << "Top Speed" << 2;
        // An unknown stored value 7 selects High Speed, and 1 is what is sent and stored back.
        QTest::newRow("unknown") << 7 << "High Speed" << 1;
    }
    void storedSpeed()
    {
        QFETCH(int, stored);
        QFETCH(QString, radio);
        QFETCH(int, sent);
        StoreRecordParam(stored);
        Request req;
        DownloadReports reports;
        // Mode 1000 shows only the file page; row 1 is channel 1's device file.
        RecordDownload dlg(req.files, req.current, req.tags, req.locks, 1000);
        dlg.show();
        QString strChecked;
        for (QRadioButton* pRadio : dlg.findChildren<QRadioButton*>()) {
            if (pRadio->isChecked())
                strChecked = pRadio->text();
            if (pRadio->text() == "Top Speed")
                QVERIFY(!pRadio->isVisible());
        }
        QCOMPARE(strChecked, radio);
        Table(dlg, "tableFile")->SetRowChecked(1, true);
        Button(dlg, "Download")->click();
        const QStringList lst = Started(reports);
        QCOMPARE(lst.size(), 1);
        // The speed is the last field of Describe, so the line must end in the expected number.
        QVERIFY(lst[0].endsWith(QStringLiteral(" %1").arg(sent)));
        // Starting a download writes the sent speed back into the stored configuration.
        QCOMPARE(StoredRecordParam().m_nDownSpeed, sent);
    }

    void refusedStartKeepsTheDialog()
    {
        StoreRecordParam(DOWNLOAD_SPEED_NORMAL);
        Request req;
        DownloadReports reports;
        Messages msgs;
        RecordDownload dlg(req.files, req.current, req.tags, req.locks, 0);
        dlg.findChildren<QRadioButton*>(); // High speed chosen below
        for (QRadioButton* pRadio : dlg.findChildren<QRadioButton*>()) {
            if (pRadio->text() == "High Speed")
                pRadio->setChecked(true);
        }
        Table(dlg, "tableFile")->SetRowChecked(0, true);
        // Only the next start call fails, with the no-right code; later calls are unaffected.
        SimControl::FailNext("AvRecordStartDownload", 1, SVC_ERR_NO_RIGHT);
        Button(dlg, "Download")->click();
        QCOMPARE(Started(reports), QStringList());
        QCOMPARE(msgs.All(), QStringList{"You do not have device or operate permission."});
        // The refusal is shown as one message of kind 0.
        QCOMPARE(msgs.Kinds(), QList<int>{0});
        QVERIFY(dlg.result() != QDialog::Accepted);
        // With the only start refused, the dialog stays open and the High Speed choice is not
        // stored.
        QCOMPARE(StoredRecordParam().m_nDownSpeed, 0);

        // One of two refused: the other starts, the refusal is shown and the dialog closes.
        msgs.Clear();
        // Row 0 is still ticked, so two starts are tried; the first is refused, the second goes
        // through and High Speed is stored as 1.
        Table(dlg, "tableFile")->SetRowChecked(2, true);
        SimControl::FailNext("AvRecordStartDownload", 1, SVC_ERR_NO_RIGHT);
        Button(dlg, "Download")->click();
        QCOMPARE(Started(reports).size(), 1);
        QCOMPARE(msgs.All(), QStringList{"You do not have device or operate permission."});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(StoredRecordParam().m_nDownSpeed, 1);
    }

    void failedReadBeforeSavingWritesNothing()
    {
        // The folder name contains a space and ends with a slash; it must come back unchanged
        // after the failed read.
        const std::string strFolder = (m_pSite->folder() + "my downloads/").toStdString();
        StoreRecordParam(DOWNLOAD_SPEED_HIGH, strFolder);
        Request req;
        Messages msgs;
        RecordDownload dlg(req.files, req.current, req.tags, req.locks, 1000);
        // Normal Speed is chosen, so a save would overwrite the stored high speed.
        for (QRadioButton* pRadio : dlg.findChildren<QRadioButton*>()) {
            if (pRadio->text() == "Normal Speed")
                pRadio->setChecked(true);
        }
        Table(dlg, "tableFile")->SetRowChecked(0, true);
        // The dialog's own read of the configuration fails once; it still closes and shows the
        // refusal, and the stored path and high speed are left as they were.
        SimControl::FailNext("GetSysConfig", 1, SVC_ERR_NO_RIGHT);
        Button(dlg, "Download")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(msgs.All(), QStringList{"You do not have device or operate permission."});
        const CRecordParam stored = StoredRecordParam();
        QCOMPARE(stored.m_strDownPath, strFolder);
        QCOMPARE(stored.m_nDownSpeed, int(DOWNLOAD_SPEED_HIGH));
    }

    void clip_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closed");
        // The clip covers 10:00 to 10:02 from the device source; the stored high speed makes the
        // last field 1.
        QTest::newRow("as marked") << "" << QStringList{"c1 2 0 10:00:00 10:02:00 1"} << QString() << true;
        QTest::newRow("end moved past the mark")
            << "later end" << QStringList{"c1 2 0 10:00:00 10:30:00 1"} << QString() << true;
        QTest::newRow("equal times") << "equal" << QStringList()
                                     << "The start time should be earlier than the end time." << false;
        // Channel 999 is unknown, so the name field stays empty and OK only shows a message.
        QTest::newRow("unknown channel") << "unknown" << QStringList() << "The camera does not exist." << false;
    }
    void clip()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, starts);
        QFETCH(QString, message);
        QFETCH(bool, closed);
        // Stored high speed is expected as speed 1 in every started clip.
        StoreRecordParam(DOWNLOAD_SPEED_HIGH);
        DownloadReports reports;
        Messages msgs;
        const CHN_ID lChn = action == "unknown" ? MakeChnId(999, 1) : kChn1;
        // The begin and end mark 10:00 and 10:02 on channel lChn, taken from the device source.
        RecordCut dlg(lChn, At(Yesterday(), QTime(10, 0)), At(Yesterday(), QTime(10, 2)), RECORD_SRC_DEVICE, 0);
        auto* pName = dlg.findChild<CustomEdit*>("editChannel");
        QString strName;
        RecordDownload::GetChannelName(kChn1, strName);
        // For the unknown channel the name field stays empty; otherwise it matches the name the
        // download dialog gives.
        QCOMPARE(pName->text(), action == "unknown" ? QString() : strName);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Clip"));
        QList<QDateTimeEdit*> edits = dlg.findChildren<QDateTimeEdit*>();
        // The clip dialog holds exactly two date-time editors, which the fallback below relies on.
        QCOMPARE(edits.size(), 2);
        QDateTimeEdit* pEnd = dlg.findChild<QDateTimeEdit*>("dateTimeEnd");
        QDateTimeEdit* pBegin = dlg.findChild<QDateTimeEdit*>("dateTimeBegin");
        if (pEnd == nullptr) { // renamed for the style sheet: the second one is the end
            pBegin = edits[0];
            pEnd = edits[1];
        }
        QCOMPARE(pBegin->dateTime(), QDateTime(Yesterday(), QTime(10, 0)));
        if (action == "later end")
            pEnd->setDateTime(QDateTime(Yesterday(), QTime(10, 30)));
        else if (action == "equal")
            pEnd->setDateTime(pBegin->dateTime());
        // The result below tells whether OK accepted or left the dialog open after a message.
        Button(dlg, "OK")->click();
        QCOMPARE(Started(reports), starts);
        QCOMPARE(msgs.All(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dlg.result() == QDialog::Accepted, closed);
    }

    void playbackWindowOpensClip()
    {
        VideoPlay play(false, 0, 1);
        QString strTitle;
        // The hook runs when a clip dialog appears, records its title and clicks Cancel to close
        // it.
        testsupport::WhenShown<RecordCut>([&](RecordCut* pDlg) {
            strTitle = pDlg->windowTitle();
            Button(*pDlg, "Cancel")->click();
        });
        // The title is compared only after this returns, so an empty title means no clip dialog
        // appeared during the call.
        play.OnRecordCut(At(Yesterday(), QTime(10, 0)), At(Yesterday(), QTime(10, 2)));
        QCOMPARE(strTitle, QStringLiteral("Clip"));
    }

private:
    // Owned here; created in init and released in cleanup, so each test starts with its own
    // logged-in site.
    std::unique_ptr<LoggedInSite> m_pSite;
};

TORVEL_TEST_MAIN(TestRecordDownload)
#include "tst_record_download.moc"
