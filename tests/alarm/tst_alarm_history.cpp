// The alarm history page: the condition its filters build, the count-then-page search and its
// paging, acknowledgement of the checked records not acknowledged yet, the details of one
// record, and the export of the last search to a CSV file that reads back whole.

#include "TestMain.h"
#include "alarm_delegate.h"
#include "alarm_history_model_ex.h"
#include "alarm_level_check.h"
#include "alarm_record_confirm_dlg.h"
#include "alarm_record_form.h"
#include "alarm_record_history.h"
#include "alarm_record_history_detail_info_dlg.h"
#include "alarm_type_combo_box.h"
#include "csv_reader.h"
#include "custom_check.h"
#include "mulit_line_edit.h"
#include "progress_bar_dialog.h"
#include "request_export.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestSite.h"
#include "TextTranslator.h"
#include "UiWatch.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

using Setup = std::function<void(AlarmRecordHistory&)>;
using Items = std::list<CAlarmQueryCondItem>;

// Finds a child of type T by object name and returns null when there is none.
template <class T> T* Child(AlarmRecordHistory& page, const char* pszName)
{
    return page.findChild<T*>(QLatin1String(pszName));
}

// Each filter switch is a CustomCheck around a QCheckBox. Clicking the inner box toggles it, so a
// second Switch on the same name turns it off again.
void Switch(AlarmRecordHistory& page, const char* pszName)
{
    Child<CustomCheck>(page, pszName)->findChild<QCheckBox*>()->click();
}

// The start (0) or end (1) edit of the filter grid; both bear the style sheet's name.
QDateTimeEdit* TimeEdit(AlarmRecordHistory& page, int nWhich)
{
    auto* pGrid = page.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    // The start edit sits in column 1 and the end edit in column 3 of the grid's first row, so
    // moving them in the layout breaks this lookup.
    return qobject_cast<QDateTimeEdit*>(pGrid->itemAtPosition(0, nWhich == 0 ? 1 : 3)->widget());
}

// The paging bar's buttons; the picture panel has buttons of the same names.
QPushButton* PageButton(AlarmRecordHistory& page, const char* pszName)
{
    return page.findChild<QFrame*>(QStringLiteral("frameRightB"))->findChild<QPushButton*>(QLatin1String(pszName));
}

// The time filter from ten minutes ago to an hour ahead: only the alarms a case raises.
void RecentOnly(AlarmRecordHistory& page)
{
    Switch(page, "timeCheckBox");
    // One "now" is used for both ends, so the window is exactly 70 minutes wide.
    const QDateTime now = QDateTime::currentDateTime();
    TimeEdit(page, 0)->setDateTime(now.addSecs(-600));
    TimeEdit(page, 1)->setDateTime(now.addSecs(3600));
}

void OnlyType(AlarmRecordHistory& page, int nCode)
{
    Switch(page, "alarmTypeCheckBox");
    QVERIFY(Child<AlarmTypeComboBox>(page, "alarmTypeCombo")->SetCurrentCode(nCode));
}

void Search(AlarmRecordHistory& page)
{
    // A new search (count, then first page) is started by the button named btnFirst, which is not
    // the paging bar's FirstPage.
    page.findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
}

// Returns the ids of the rows on the page now shown, in display order.
QList<qint64> RowIds(AlarmRecordHistory& page)
{
    QList<qint64> lst;
    for (int row = 0; row < page.GetModel()->rowCount(); ++row)
        lst << page.GetModel()->RecordAt(row)->m_lAlarmId;
    return lst;
}

// The ids the library finds for the page's condition, in its order.
QList<qint64> Expected(AlarmRecordHistory& page)
{
    CAlarmQueryCond cond;
    // Built with -1 as the page size. paging() checks that this list's length equals the total, so
    // it is the whole result, against which each shown page is sliced.
    page.BuildQueryCond(-1, cond);
    std::list<CAlarmBean> lst;
    CServiceManager::GetInstance()->AlarmQueryElement(cond, lst);
    QList<qint64> lstIds;
    for (const CAlarmBean& a : lst)
        lstIds << a.m_lAlarmId;
    return lstIds;
}

void Tick(AlarmRecordHistory& page, int nRow)
{
    // Ticks through the model's check-state role on column 0, so the row does not have to be
    // visible.
    page.GetModel()->setData(page.GetModel()->index(nRow, 0), Qt::Checked, Qt::CheckStateRole);
}

CAlarmBean Stored(qint64 lId)
{
    // Reads the alarm's current stored state. The return code is ignored, so an unknown id yields
    // a default bean.
    CAlarmBean alarm;
    CServiceManager::GetInstance()->AlarmGetElement(static_cast<long long>(lId), alarm);
    return alarm;
}

QStringList FilesIn(const QString& strDir)
{
    // Hidden files are listed too, so a temporary file left by an export would fail the
    // single-file checks.
    return QDir(strDir).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// These metatypes let Setup and Items be used as QTest data columns.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Items)

class TestAlarmHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        // Both channels must exist by name, because the raised alarms are tied to them.
        m_lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        m_lParking = testsupport::VideoChannelNamed(QStringLiteral("大厅入口"));
        QVERIFY(m_lLobby > 0 && m_lParking > 0);
        // 40 motion alarms and 5 video-loss alarms of this minute; the demo's own are older.
        for (int i = 0; i < 40; ++i)
            m_lstMotion << SimControl::RaiseAlarm(501, m_lLobby, i % 5);
        for (int i = 0; i < 5; ++i)
            m_lstLoss << SimControl::RaiseAlarm(505, m_lParking, 2);
        // 450 intrusions, some with remarks that a plain CSV would break, for the export.
        for (int i = 0; i < 450; ++i)
            m_lstExport << SimControl::RaiseAlarm(904, m_lParking, i % 5);
        QVERIFY(!m_lstMotion.contains(0) && !m_lstLoss.contains(0) && !m_lstExport.contains(0));
        for (int i = 0; i < kRemarks.size(); ++i)
            QCOMPARE(m_site.svc()->AlarmCheck({m_lstExport.at(i * 10)}, kRemarks.at(i).toUtf8().constData()), 0);
        // Waits until all raised and acknowledged events have been delivered, so no case searches
        // before the data is complete.
        QVERIFY(SimControl::WaitEventsDelivered());
    }
    void cleanup()
    {
        SimControl::ClearFaults();
        testsupport::StopWatching();
        // The file chooser is static, so it is reset after each case; otherwise a lambda holding a
        // finished case's locals could be called later.
        AlarmRecordHistory::SetFileChooser({});
    }

    void conditionFromTheFilters_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Items>("items");
        // This item ends every condition, even one built with every switch off.
        const CAlarmQueryCondItem closing(1, 7, "");
        QTest::newRow("every switch off") << Setup([](AlarmRecordHistory&) {}) << Items{closing};
        // The level boxes start ticked, so clicking each one unticks it. With none ticked, a level
        // item with an empty value is still sent.
        QTest::newRow("no level box ticked") << Setup([](AlarmRecordHistory& p) {
            for (AlarmLevelCheck* pBox : p.findChildren<AlarmLevelCheck*>())
                pBox->findChild<QCheckBox*>()->click();
        }) << Items{{4, 9, ""}, closing};
        // Unticking boxes 1, 3 and 4 leaves boxes 0 and 2 ticked, which gives the value "0,2".
        QTest::newRow("two levels") << Setup([](AlarmRecordHistory& p) {
            const QList<AlarmLevelCheck*> lst = p.findChildren<AlarmLevelCheck*>();
            for (int n : {1, 3, 4})
                lst.at(n)->findChild<QCheckBox*>()->click();
        }) << Items{{4, 9, "0,2"}, closing};
        // A chosen group sends its types joined by commas in the order the library returns them,
        // so the expected value is built from GetAlarmType rather than written out.
        std::list<long long> lstVideo;
        CServiceManager::GetInstance()->GetAlarmType(5002, lstVideo);
        std::string strVideo;
        for (long long l : lstVideo)
            strVideo += (strVideo.empty() ? "" : ",") + std::to_string(l);
        QTest::newRow("a group sends its types")
            << Setup([](AlarmRecordHistory& p) { OnlyType(p, 5002); }) << Items{{2, 9, strVideo}, closing};
        QTest::newRow("a type sends its code")
            << Setup([](AlarmRecordHistory& p) { OnlyType(p, 505); }) << Items{{2, 9, "505"}, closing};
        // The source text is sent as typed, non-ASCII text included.
        QTest::newRow("source text") << Setup([](AlarmRecordHistory& p) {
            Switch(p, "devNameCheckBox");
            Child<QLineEdit>(p, "devNameEdit")->setText(QStringLiteral("大厅"));
        }) << Items{{3, 5, "大厅"}, closing};
        // A source switch that is on but has no text adds no item.
        QTest::newRow("source switch on, no text")
            << Setup([](AlarmRecordHistory& p) { Switch(p, "devNameCheckBox"); }) << Items{closing};
        QTest::newRow("acknowledged") << Setup([](AlarmRecordHistory& p) {
            Switch(p, "alarmStatusCheckBox");
            // Status index 1 sends the value "1".
            Child<QComboBox>(p, "alarmStatusCombo")->setCurrentIndex(1);
        }) << Items{{5, 0, "1"}, closing};
        // For a fixed local hour, both ends go out as seconds since the epoch, start before end,
        // ahead of the closing item.
        const QDateTime from(QDate(2026, 3, 1), QTime(8, 0, 0));
        const std::string strFrom = std::to_string(from.toSecsSinceEpoch());
        const std::string strTo = std::to_string(from.addSecs(3600).toSecsSinceEpoch());
        QTest::newRow("time span") << Setup([from](AlarmRecordHistory& p) {
            Switch(p, "timeCheckBox");
            TimeEdit(p, 0)->setDateTime(from);
            TimeEdit(p, 1)->setDateTime(from.addSecs(3600));
        }) << Items{{1, 3, strFrom}, {1, 4, strTo}, closing};
        // ResetFilters turns off both switches that were turned on, so only the closing item is
        // left.
        QTest::newRow("switches off again keep nothing") << Setup([](AlarmRecordHistory& p) {
            OnlyType(p, 505);
            Switch(p, "timeCheckBox");
            p.ResetFilters();
        }) << Items{closing};
    }

    void conditionFromTheFilters()
    {
        QFETCH(Setup, setup);
        QFETCH(Items, items);
        AlarmRecordHistory page;
        page.Reset();
        setup(page);
        CAlarmQueryCond cond;
        // Building a condition for a page size starts at the first page, offset 0.
        page.BuildQueryCond(30, cond);
        QCOMPARE(cond.items, items);
        QCOMPARE(cond.pageSize, 30);
        QCOMPARE(cond.pageStart, 0);
    }

    void startNotBeforeEndIsRefused()
    {
        Messages msgs;
        AlarmRecordHistory page;
        page.Reset();
        Switch(page, "timeCheckBox");
        const QDateTime at = QDateTime::currentDateTime();
        TimeEdit(page, 0)->setDateTime(at);
        TimeEdit(page, 1)->setDateTime(at);
        // The call counts are reset after setup, so they show that a search refused for equal
        // times makes neither the count query nor the page fetch.
        SimControl::ResetCallCounts();
        Search(page);
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("The start time should be earlier than the end time.")});
        QCOMPARE(SimControl::CallCount("AlarmQueryElement"), 0);
        QCOMPARE(SimControl::CallCount("AlarmGetElement"), 0);
    }

    // Before the first search the bar says page 1 of 1 and offers nowhere to go; the filters
    // show a whole date-time and status in the client's own font.
    void beforeTheFirstSearch()
    {
        AlarmRecordHistory page;
        // A large window keeps the layout from squeezing the filters, and waiting for exposure
        // makes the widget widths final before they are measured.
        page.resize(1600, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(Child<QLineEdit>(page, "pageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(Child<QLabel>(page, "totalNumberLable")->text(), QStringLiteral("/1"));
        for (const char* pszButton : {"FirstPage", "PrevPage", "NextPage", "LastPage"})
            QVERIFY2(!PageButton(page, pszButton)->isEnabled(), pszButton);
        for (int nWhich : {0, 1}) {
            QDateTimeEdit* pEdit = TimeEdit(page, nWhich);
            auto* pText = pEdit->findChild<QLineEdit*>();
            // Each edit's whole text must fit the width of its inner line edit in that editor's
            // own font metrics.
            QVERIFY(pText->fontMetrics().horizontalAdvance(pEdit->text()) < pText->width());
        }
        auto* pStatus = Child<QComboBox>(page, "alarmStatusCombo");
        QStyleOptionComboBox opt;
        opt.initFrom(pStatus);
        // The status texts are measured against the edit field the style reports, which excludes
        // the drop-down arrow.
        const QRect rcText =
            pStatus->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, pStatus);
        for (int i = 0; i < pStatus->count(); ++i)
            QVERIFY(pStatus->fontMetrics().horizontalAdvance(pStatus->itemText(i)) <= rcText.width());
    }

    // The level column draws its name and badge inside its own cell: centred where there is
    // room, from the cell's left edge where there is not, never over the neighbouring columns.
    void levelStaysInItsCell_data()
    {
        QTest::addColumn<int>("nWidth");
        QTest::newRow("wide") << 140;
        QTest::newRow("narrow") << 50;
    }

    void levelStaysInItsCell()
    {
        QFETCH(int, nWidth);
        // The image is all black with the cell starting at x 100, so any non-black pixel outside
        // rc means the drawing spilled over.
        QImage img(300, 30, QImage::Format_RGB32);
        img.fill(Qt::black);
        const QRect rc(100, 0, nWidth, 30);
        {
            QPainter painter(&img);
            painter.setPen(Qt::white);
            // The painter lives in its own scope so that it finishes before the pixels are read.
            AlarmDelegate::PaintLevel(&painter, rc, 4);
        }
        bool bBadge = false;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                if (!rc.contains(x, y))
                    QVERIFY2(px == qRgb(0, 0, 0), qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
                // The badge is found by the exact colour AlarmRecordForm gives level 4.
                bBadge = bBadge || px == AlarmRecordForm::GetAlarmLevelColor(4).rgb();
            }
        }
        QVERIFY(bBadge);
        // Room enough: the badge sits at the cell's centre.
        if (nWidth == 140)
            QCOMPARE(img.pixel((rc.left() + rc.right()) / 2, 15), AlarmRecordForm::GetAlarmLevelColor(4).rgb());
    }

    void paging_data()
    {
        QTest::addColumn<int>("nTotal");
        QTest::addColumn<int>("nSizeIndex");
        QTest::addColumn<QString>("strTyped");
        QTest::addColumn<int>("nPages");
        QTest::addColumn<int>("nOffset");
        QTest::addColumn<int>("nCount");
        QTest::addColumn<bool>("bBack");
        QTest::addColumn<bool>("bOn");
        // size index 0 is 20 a page, 1 is 30
        QTest::newRow("empty result") << 0 << 0 << "0" << 1 << 0 << 0 << false << false;
        QTest::newRow("empty result, 99 typed") << 0 << 1 << "99" << 1 << 0 << 0 << false << false;
        QTest::newRow("40 by 20, -3 typed") << 40 << 0 << "-3" << 2 << 0 << 20 << false << true;
        QTest::newRow("40 by 20, 99 typed") << 40 << 0 << "99" << 2 << 20 << 20 << true << false;
        QTest::newRow("40 by 30, 0 typed") << 40 << 1 << "0" << 2 << 0 << 30 << false << true;
        QTest::newRow("45 by 20, page 2") << 45 << 0 << "2" << 3 << 20 << 20 << true << true;
        QTest::newRow("45 by 20, 99 typed") << 45 << 0 << "99" << 3 << 40 << 5 << true << false;
        QTest::newRow("45 by 30, cleared") << 45 << 1 << "" << 2 << 0 << 30 << false << true;
        QTest::newRow("45 by 30, 99 typed") << 45 << 1 << "99" << 2 << 30 << 15 << true << false;
    }

    void paging()
    {
        QFETCH(int, nTotal);
        QFETCH(int, nSizeIndex);
        QFETCH(QString, strTyped);
        QFETCH(int, nPages);
        QFETCH(int, nOffset);
        QFETCH(int, nCount);
        QFETCH(bool, bBack);
        QFETCH(bool, bOn);
        AlarmRecordHistory page;
        page.Reset();
        RecentOnly(page);
        // The type picks the data set: 501 gives the 40 motion alarms, group 5002 gives those 40
        // plus the 5 video-loss alarms, and 1200 finds nothing in the window.
        OnlyType(page, nTotal == 40 ? 501 : nTotal == 45 ? 5002 : 1200);
        Child<QComboBox>(page, "perPageNumberCombo")->setCurrentIndex(nSizeIndex);
        Search(page);
        QCOMPARE(page.GetRecordTotal(), nTotal);
        const QList<qint64> lstAll = Expected(page);
        QCOMPARE(lstAll.size(), nTotal);

        SimControl::ResetCallCounts();
        // Setting the text alone changes the page; no Return key is needed.
        Child<QLineEdit>(page, "pageEdit")->setText(strTyped);
        // One fetch per change, of the page the bar shows.
        QCOMPARE(SimControl::CallCount("AlarmGetElement"), 1);
        QCOMPARE(page.GetPageCount(), nPages);
        QCOMPARE(Child<QLabel>(page, "totalNumberLable")->text(), QStringLiteral("/%1").arg(nPages));
        // The bar shows the clamped page, offset / page size + 1; for example 40 / 20 + 1 = 3.
        QCOMPARE(Child<QLineEdit>(page, "pageEdit")->text().toInt(), nOffset / (nSizeIndex == 0 ? 20 : 30) + 1);
        // The rows must be the library's full result sliced at that offset, so the order matches
        // too.
        QCOMPARE(RowIds(page), lstAll.mid(nOffset, nCount));
        QCOMPARE(PageButton(page, "FirstPage")->isEnabled(), bBack);
        QCOMPARE(PageButton(page, "PrevPage")->isEnabled(), bBack);
        QCOMPARE(PageButton(page, "NextPage")->isEnabled(), bOn);
        QCOMPARE(PageButton(page, "LastPage")->isEnabled(), bOn);
    }

    void pagingKeepsTicksSearchClearsThem()
    {
        AlarmRecordHistory page;
        page.Reset();
        RecentOnly(page);
        Search(page);
        QVERIFY(page.GetPageCount() > 1);
        Tick(page, 0);
        const QList<qint64> lstTicked = page.GetModel()->GetCheckedIds();
        PageButton(page, "NextPage")->click();
        Child<QComboBox>(page, "perPageNumberCombo")->setCurrentIndex(2);
        QCOMPARE(page.GetModel()->GetCheckedIds(), lstTicked);
        // Row 0 shows as checked after the size change, so ticks are restored on the rows shown
        // and not only kept in the id list.
        QCOMPARE(page.GetModel()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        Search(page);
        // A new search clears every tick.
        QVERIFY(page.GetModel()->GetCheckedIds().isEmpty());
    }

    void acknowledgeSkipsTheAcknowledged()
    {
        Messages msgs;
        AlarmRecordHistory page;
        page.Reset();
        RecentOnly(page);
        OnlyType(page, 505);
        Search(page);
        QCOMPARE(page.GetModel()->rowCount(), 5);
        const QList<qint64> lstRows = RowIds(page);
        // The second was acknowledged elsewhere, without a remark.
        QCOMPARE(CServiceManager::GetInstance()->AlarmCheck({lstRows.at(1)}, ""), 0);
        // The page searches again so that it sees the status changed outside it.
        Search(page);
        // The check time is kept to prove that acknowledging the selection does not touch a record
        // already acknowledged.
        const std::string strBefore = Stored(lstRows.at(1)).m_strCheckTime;
        for (int row : {0, 1, 2})
            Tick(page, row);
        testsupport::WhenShown<AlarmRecordConfirmDlg>([](AlarmRecordConfirmDlg* pDlg) {
            QTest::keyClicks(pDlg->findChild<MulitLineEdit*>(QStringLiteral("descriptionEdit")),
                             QStringLiteral("Done"));
            pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        page.findChild<QPushButton*>(QStringLiteral("historyConfirmBtn"))->click();
        // The message names the already acknowledged record by its 1-based place in the selection
        // (row index 1 is No. 2), while the other two are still acknowledged with "Done".
        QTRY_COMPARE(msgs.All(), QStringList{QStringLiteral(
                                     "Failed to acknowledge alarm (the No. 2 alarm record has been acknowledged).")});
        QCOMPARE(Stored(lstRows.at(0)).m_strRemark, std::string("Done"));
        QCOMPARE(Stored(lstRows.at(2)).m_strRemark, std::string("Done"));
        QCOMPARE(Stored(lstRows.at(1)).m_strRemark, std::string());
        QCOMPARE(Stored(lstRows.at(1)).m_strCheckTime, strBefore);

        // Only acknowledged records ticked: no dialog.
        msgs.Clear();
        Tick(page, 1);
        page.findChild<QPushButton*>(QStringLiteral("historyConfirmBtn"))->click();
        // With only acknowledged records ticked, this message comes at once and no dialog opens,
        // so no WhenShown hook is set.
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("The selected alarm record(s) have been acknowledged.")});
    }

    void requeryThatShrinksClampsThePage()
    {
        AlarmRecordHistory page;
        page.Reset();
        RecentOnly(page);
        OnlyType(page, 501);
        Switch(page, "alarmStatusCheckBox"); // not acknowledged
        Child<QComboBox>(page, "perPageNumberCombo")->setCurrentIndex(0);
        Search(page);
        const int nTotal = page.GetRecordTotal();
        QCOMPARE(nTotal, 40);
        // At 20 a page the 40 unacknowledged motion alarms fill two pages, and the last page holds
        // 20 rows.
        PageButton(page, "LastPage")->click();
        const int nOnLast = page.GetModel()->rowCount();
        for (int row = 0; row < nOnLast; ++row)
            Tick(page, row);
        testsupport::WhenShown<AlarmRecordConfirmDlg>(
            [](AlarmRecordConfirmDlg* pDlg) { pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); });
        page.findChild<QPushButton*>(QStringLiteral("historyConfirmBtn"))->click();
        // Once those 20 are acknowledged, the status filter leaves 20 records, so the requery
        // (waited for with QTRY) drops to one page. The shown page falls from 2 to 1 and the
        // forward buttons turn off.
        QTRY_COMPARE(page.GetRecordTotal(), nTotal - nOnLast);
        QCOMPARE(page.GetPageCount(), 1);
        QCOMPARE(Child<QLineEdit>(page, "pageEdit")->text(), QStringLiteral("1"));
        QCOMPARE(page.GetModel()->rowCount(), qMin(20, nTotal - nOnLast));
        QVERIFY(!PageButton(page, "NextPage")->isEnabled());
        QVERIFY(!PageButton(page, "LastPage")->isEnabled());
    }

    void details()
    {
        Messages msgs;
        AlarmRecordHistory page;
        page.Reset();
        RecentOnly(page);
        OnlyType(page, 501);
        Child<QComboBox>(page, "perPageNumberCombo")->setCurrentIndex(0);
        Search(page);
        QCOMPARE(page.GetPageCount(), 2);
        // Nothing ticked, then a tick on another page.
        page.findChild<QPushButton*>(QStringLiteral("historyDetailInfoBtn"))->click();
        Tick(page, 0);
        PageButton(page, "NextPage")->click();
        page.findChild<QPushButton*>(QStringLiteral("historyDetailInfoBtn"))->click();
        QCOMPARE(msgs.All(), (QStringList{QStringLiteral("Please select one record."),
                                          QStringLiteral("Please select one record.")}));

        // A double click shows its row alone, read-only.
        Tick(page, 3);
        const CAlarmBean alarm = *page.GetModel()->RecordAt(1);
        QStringList lstShown;
        testsupport::WhenShown<ALarmRecordHistoryDetailInfoDlg>([&lstShown](ALarmRecordHistoryDetailInfoDlg* pDlg) {
            for (const char* psz : {"alarmTypeEdit", "deviceNameEdit", "alarmTimeEdit", "alarmStatusEdit"}) {
                auto* pEdit = pDlg->findChild<QLineEdit*>(QLatin1String(psz));
                // An enabled field is recorded as "editable", so any editable field fails the
                // comparison whatever its text.
                lstShown << (pEdit->isEnabled() ? QStringLiteral("editable") : pEdit->text());
            }
            pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        // Emitting doubleClicked on the table view runs the page's handler without a real mouse
        // event.
        emit page.findChild<QAbstractItemView*>(QStringLiteral("hitoryTableView"))
            ->doubleClicked(page.GetModel()->index(1, ALarmHistoryModelEx::ColSource));
        QCOMPARE(
            lstShown,
            (QStringList{QStringLiteral("Motion Detection Started"), QString::fromStdString(alarm.m_strAlarmSrc),
                         QString::fromStdString(alarm.m_strAlarmTime),
                         alarm.m_bChecked != 0 ? QStringLiteral("Acknowledged") : QStringLiteral("Not Acknowledged")}));
        // After the double click only the shown record is ticked: the earlier ticks on row 3 and
        // on page 1 are gone.
        QCOMPARE(page.GetModel()->GetCheckedIds(), QList<qint64>{alarm.m_lAlarmId});
    }

    void exportWritesTheSearch()
    {
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("alarms.csv"));
        int nAsked = 0;
        // The chooser counts its calls, because Export is clicked twice but must ask for a path
        // only once.
        AlarmRecordHistory::SetFileChooser([&](QWidget*) {
            ++nAsked;
            return strPath;
        });
        // The column titles are looked up where the translators find them; the rest stays English.
        testsupport::TextTranslator translator({{"RequestExport", "Alarm Time", QStringLiteral("报警时间")},
                                                {"RequestExport", "Acknowledged By", QStringLiteral("确认人")}});
        Messages msgs;
        AlarmRecordHistory page;
        page.Reset();
        RecentOnly(page);
        OnlyType(page, 904);
        Search(page);
        QCOMPARE(page.GetRecordTotal(), 450);
        // The expected order is taken from the searched condition before the filter changes below.
        const QList<qint64> lstOrder = Expected(page);
        // Filters changed after the search do not change what is exported.
        QVERIFY(Child<AlarmTypeComboBox>(page, "alarmTypeCombo")->SetCurrentCode(1200));
        SimControl::ResetCallCounts();
        // A second Export while one runs is refused.
        testsupport::WhenShown<ProgressBarDialog>(
            [&page](ProgressBarDialog*) { page.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click(); });
        page.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
        // The export runs in the background, so the test waits until IsExporting turns false.
        QTRY_VERIFY(!page.IsExporting());
        QCOMPARE(nAsked, 1);
        // Three queries read the 450 records, so the export reads in batches, and the refused
        // second click adds none.
        QCOMPARE(SimControl::CallCount("AlarmQueryElement"), 3);
        // Exactly one message is shown, of kind 2, and its text begins with the success line and a
        // line break.
        QCOMPARE(msgs.Kinds(), QList<int>{2});
        QVERIFY(msgs.All().first().startsWith(QStringLiteral("Alarm record(s) exported successfully.\n")));

        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray baFile = file.readAll();
        // The file starts with the UTF-8 byte order mark, uses only LF line ends and ends with a
        // newline.
        QVERIFY(baFile.startsWith("\xEF\xBB\xBF"));
        QVERIFY(baFile.endsWith("\n") && !baFile.contains("\r"));
        QList<QStringList> lstRows;
        QString strError;
        // The reader honours quoting, so the comma, the quotes and the embedded newline in the
        // remarks do not split fields or rows: 451 rows are one header plus 450 records.
        QVERIFY2(CsvReader::Parse(baFile, lstRows, &strError), qPrintable(strError));
        QCOMPARE(lstRows.size(), 451);
        // Header cells that the translator has entries for come out translated, and the rest stay
        // English.
        QCOMPARE(lstRows.first(),
                 (QStringList{QStringLiteral("报警时间"), "Alarm Source", "Alarm Type", "Alarm Level", "Alarm Status",
                              QStringLiteral("确认人"), "Acknowledged At", "Remarks"}));
        QHash<QString, QString> mapRemarkByTime;
        for (int i = 0; i < 450; ++i) {
            const CAlarmBean alarm = Stored(lstOrder.at(i));
            QCOMPARE(lstRows.at(i + 1).size(), 8);
            QCOMPARE(lstRows.at(i + 1).at(1), QString::fromStdString(alarm.m_strAlarmSrc));
            const QString strRemark = QString::fromStdString(alarm.m_strRemark);
            const QString strWritten = lstRows.at(i + 1).at(7);
            // A remark that begins with =, +, - or @ is written with a leading apostrophe, for
            // example "=SUM(A1:A9)" becomes "'=SUM(A1:A9)"; other remarks, such as "a, b", are
            // written unchanged.
            QCOMPARE(strWritten, strRemark.isEmpty() || !QStringLiteral("=+-@").contains(strRemark.at(0))
                                     ? strRemark
                                     : QLatin1Char('\'') + strRemark);
        }
        // The first record in search order comes from the channel with the CJK name, so non-ASCII
        // source text is also checked by the per-row comparison above.
        QCOMPARE(QString::fromStdString(Stored(lstOrder.first()).m_strAlarmSrc), QStringLiteral("NVR-HQ:大厅入口"));
        int nRemarks = 0;
        for (const QStringList& row : lstRows)
            nRemarks += kRemarks.contains(row.at(7)) || kRemarks.contains(row.at(7).mid(1)) ? 1 : 0;
        QCOMPARE(nRemarks, kRemarks.size());
        // Only the exported file is left in the folder, with no temporary file beside it.
        QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("alarms.csv")});
    }

    void exportFailures_data()
    {
        QTest::addColumn<QString>("strHow");
        QTest::newRow("batch 2 fails") << "fail";
        QTest::newRow("stopped") << "stop";
        QTest::newRow("page destroyed") << "destroy";
    }

    void exportFailures()
    {
        QFETCH(QString, strHow);
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("alarms.csv"));
        // A file of that name from before stays as it was.
        {
            QFile old(strPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old export\n");
        }
        AlarmRecordHistory::SetFileChooser([&strPath](QWidget*) { return strPath; });
        Messages msgs;
        // The page is created on the heap so that the destroy row can delete it mid-export, and
        // the QPointer shows whether it is gone.
        auto* pPage = new AlarmRecordHistory;
        QPointer<AlarmRecordHistory> pGuard(pPage);
        pPage->Reset();
        Search(*pPage);
        // After Reset no filter is on, so the search takes every record, more than 400, which is
        // enough for several batches.
        QVERIFY(pPage->GetRecordTotal() > 400);
        if (strHow == QLatin1String("fail")) {
            // The first progress report queues a database failure for the next query, so the first
            // batch succeeds and the second fails.
            connect(pPage->GetExportWorker(), &RequestExport::update_progress, this,
                    []() { SimControl::FailNext("AlarmQueryElement", 1, SVC_ERR_DB_OPERATION); });
        } else {
            // Slow batches, so that the operator acts while the export runs.
            SimControl::DelayNext("AlarmQueryElement", 100, 50);
            testsupport::WhenShown<ProgressBarDialog>([strHow, pPage](ProgressBarDialog* pDlg) {
                if (strHow == QLatin1String("stop"))
                    pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
                else
                    delete pPage;
            });
        }
        pPage->findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
        if (strHow == QLatin1String("destroy")) {
            // The guard is already null when click returns, so the hook ran, and the page was
            // deleted, within the click.
            QVERIFY(pGuard.isNull());
        } else {
            QTRY_VERIFY(!pPage->IsExporting());
            QStringList lstExpected;
            // On a database failure the error text for that code comes first, followed by the
            // general failure message.
            if (strHow == QLatin1String("fail"))
                lstExpected << TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION);
            lstExpected << QStringLiteral("Failed to export alarm record(s).");
            // Later reports change nothing.
            QTest::qWait(100);
            QCOMPARE(msgs.All(), lstExpected);
            delete pPage;
        }
        // Whatever the row, only the old file remains, with its old contents.
        QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("alarms.csv")});
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old export\n"));
    }

    void exportNeedsASearch()
    {
        int nAsked = 0;
        AlarmRecordHistory::SetFileChooser([&nAsked](QWidget*) {
            ++nAsked;
            return QString();
        });
        AlarmRecordHistory page;
        page.Reset();
        page.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
        // Without a search, Export never asks for a file.
        QCOMPARE(nAsked, 0);
        // A new login forgets the last user's search.
        Search(page);
        page.Reset();
        // After a search followed by Reset, Export again asks nothing, because Reset discards the
        // stored search.
        page.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
        QCOMPARE(nAsked, 0);
    }

private:
    // One logged-in site is shared by every case, together with the alarms raised once in
    // initTestCase.
    LoggedInSite m_site;
    CHN_ID m_lLobby = 0;
    CHN_ID m_lParking = 0;
    // The ids of the motion, video-loss and export alarms raised in initTestCase, in the order
    // they were raised.
    QList<qint64> m_lstMotion;
    QList<qint64> m_lstLoss;
    QList<qint64> m_lstExport;
    // Remarks that hold a comma, quotes, a newline, the leading characters =, @ and -, and CJK
    // text, to test CSV quoting and the apostrophe prefix.
    const QStringList kRemarks{QStringLiteral("a, b"),       QStringLiteral("say \"hi\""),
                               QStringLiteral("two\nlines"), QStringLiteral("=SUM(A1:A9)"),
                               QStringLiteral("@cmd"),       QStringLiteral("-3+4"),
                               QStringLiteral("已确认 现场")};
};

TORVEL_TEST_MAIN(TestAlarmHistory)
#include "tst_alarm_history.moc"
