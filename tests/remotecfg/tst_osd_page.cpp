// The remote configuration dialog's OSD page, reached by putting its tab back: what it offers
// from the channel's capability, the content record it builds from the table, the recorder's
// fixed areas, labels dropped on the preview, the style, and refused reads and writes.

#include "TestMain.h"
#include "dev_encode_cfg.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "video_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextCodec>

#include <cstring>
#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Finds a descendant of the parent by object name. findChild searches recursively, so any widget
// inside the dialog can be reached. Returns null when no child of that type and name exists.
template <class T> T* Child(QWidget* pParent, const char* pszName)
{
    return pParent->findChild<T*>(QString::fromLatin1(pszName));
}

// Channel 0 of the encoding device named "PTZ Dome", the camera most tests configure.
CHN_ID DomeChannel()
{
    return MakeChnId(testsupport::EncodingDeviceNamed("PTZ Dome").m_lDevId, 0);
}

// Channel nNo of the device named "NVR-HQ". The recorder tests show that channel 1 offers people
// counting and channel 0 does not.
CHN_ID RecorderChannel(int nNo)
{
    return MakeChnId(testsupport::EncodingDeviceNamed("NVR-HQ").m_lDevId, nNo);
}

// A camera's capability: four areas of eight lines, date-and-time first among its content types
// unless the types are given.
tagOsdCapabilities CameraCapability(const QList<int>& lstTypes = {2, 1, 12, 7})
{
    tagOsdCapabilities cap;
    cap.m_bSupport = 1;
    cap.m_bFontSize = 1;
    cap.m_nAreaCount = 4;
    cap.m_nLineCount = 8;
    cap.m_bContentOverlay = 1;
    // Each value is appended at the list's current count, which then grows by one. The default
    // gives four content types, two date formats (0 and 100) and two time formats (0 and 2).
    for (int n : lstTypes)
        cap.m_nContentType[cap.m_nContentTypeCount++] = n;
    const int dates[] = {0, 100};
    for (int n : dates)
        cap.m_nDateFmt[cap.m_nDateFmtCount++] = n;
    const int times[] = {0, 2};
    for (int n : times)
        cap.m_nTimeFmt[cap.m_nTimeFmtCount++] = n;
    return cap;
}

// Four unused areas of four lines each, spread over the picture.
tagOsdContent EmptyContent(int nAreas = 4)
{
    tagOsdContent content;
    content.m_nAreaCount = nAreas;
    // Area a sits at (1000·a, 500·a) with reserved value 40 + a, so a test can check that
    // positions and the device's own field come back unchanged after a write. Area 3, for example,
    // is at (3000, 1500) with 43.
    for (int a = 0; a < nAreas; ++a) {
        content.m_area[a].m_nLineCount = 4;
        content.m_area[a].m_nX = 1000 * a;
        content.m_area[a].m_nY = 500 * a;
        content.m_area[a].m_nReserved = 40 + a;
    }
    return content;
}

tagOsdContentStyle StyleWithOwnFields()
{
    // The reserved fields carry 7, 9 and 11, so comparing the whole record after a write shows the
    // page copied them. Date 100 and time 2 are among the formats CameraCapability lists, and area
    // 4's alignment is 1.
    tagOsdContentStyle style;
    style.m_nReserved1 = 7;
    style.m_nFontSize = 1;
    style.m_nReserved2 = 9;
    style.m_nDateFmt = 100;
    style.m_nTimeFmt = 2;
    style.m_nAlign[3] = 1;
    style.m_nReserved3 = 11;
    return style;
}

// Reads the record the simulator holds, without going through the dialog, so a test sees what a
// write actually delivered.
tagOsdContent StoredContent(CHN_ID lChn)
{
    tagOsdContent content;
    tagOsdContentStyle style;
    SimControl::OsdRecordsOf(lChn, content, style);
    return content;
}

// Like StoredContent, but returns the style record read in the same call.
tagOsdContentStyle StoredStyle(CHN_ID lChn)
{
    tagOsdContent content;
    tagOsdContentStyle style;
    SimControl::OsdRecordsOf(lChn, content, style);
    return style;
}

// Lists every item's text in order, including an empty first item.
QStringList Texts(const QComboBox* pCombo)
{
    QStringList lst;
    for (int i = 0; i < pCombo->count(); ++i)
        lst << pCombo->itemText(i);
    return lst;
}

// The bytes count as valid only if decoding finds no invalid bytes and leaves no partial sequence
// at the end. Text cut in the middle of a multi-byte character therefore fails.
bool IsValidUtf8(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// Builds a mouse event at widget position pt with the matching global position. sendEvent delivers
// it synchronously, so the widget has handled it when this returns.
void Mouse(QWidget* pWidget, QEvent::Type type, QPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pt, pWidget->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// Presses at ptFrom, moves in three equal steps with the left button held, then releases at ptFrom
// + offset. The moves between press and release are what make this a drag rather than a click.
void Drag(QWidget* pWidget, QPoint ptFrom, QPoint offset)
{
    Mouse(pWidget, QEvent::MouseButtonPress, ptFrom, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 3; ++i)
        Mouse(pWidget, QEvent::MouseMove, ptFrom + offset * i / 3, Qt::NoButton, Qt::LeftButton);
    Mouse(pWidget, QEvent::MouseButtonRelease, ptFrom + offset, Qt::LeftButton, Qt::NoButton);
}

} // namespace

// Drives the OSD page of CDevEncodeCfg against the simulated service. Most tests store capability,
// content and style records with SimControl, open the dialog, act through its widgets, then check
// the records the simulator holds, its call counts and the messages raised.
class TestOsdPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts from a fresh logged-in site and message capture.
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
        m_pMessages.reset(new Messages);
        // Call counts and injected faults are cleared so that counts and failures belong to this
        // test only.
        SimControl::ResetCallCounts();
        SimControl::ClearFaults();
    }
    void cleanup()
    {
        // The dialog is destroyed first, while the site and message capture it was opened under
        // still exist.
        m_pDlg.reset();
        SimControl::ClearFaults();
        m_pMessages.reset();
        m_site.reset();
    }

    void visibility_data();
    void visibility();
    void formatLists();
    void rowsAtMostEight();
    void cameraRecordFromRows_data();
    void cameraRecordFromRows();
    void typedCustomTextIsSentAndKept_data();
    void typedCustomTextIsSentAndKept();
    void areasBeyondEightPassThrough();
    void recorderFixedAreas();
    void peopleCountingBelongsToItsChannel();
    void droppedLabelSendsOnce();
    void styleAndAlignmentSendWholeRecord();
    void refusedWrite_data();
    void refusedWrite();
    void refusedReadTriesAgain();
    void previewPlaysWithLabels();

private:
    // Opens the dialog on a device and shows its OSD tab, as the operator would see it.
    void OpenOsd(const std::string& strDevice)
    {
        // Replacing m_pDlg destroys any dialog from an earlier call, so a test can reopen the page
        // and see it load afresh from the device.
        m_pDlg.reset(new CDevEncodeCfg(nullptr));
        CDeviceBean dev = testsupport::EncodingDeviceNamed(strDevice);
        m_pDlg->show();
        m_pDlg->SetDevInfo(dev);
        ShowOsdTab();
    }
    void ShowOsdTab()
    {
        // The OSD page is not a tab of the dialog's tab widget until it is added here. It is added
        // only when missing, so repeated calls do not add it twice. Making it current is how the
        // tests get the page shown.
        auto* pTabs = Child<QTabWidget>(m_pDlg.get(), "tabWidget");
        QWidget* pOsd = Child<QWidget>(m_pDlg.get(), "oOsdTab");
        if (pTabs->indexOf(pOsd) < 0)
            pTabs->addTab(pOsd, QStringLiteral("OSD"));
        pTabs->setCurrentWidget(pOsd);
    }
    // The row table: column 0 holds the 1-based row number, column 1 the area combo and column 2
    // the editable content combo.
    QTableWidget* Table() { return Child<QTableWidget>(m_pDlg.get(), "tableWidget"); }
    QComboBox* AreaChoice(int nRow) { return qobject_cast<QComboBox*>(Table()->cellWidget(nRow, 1)); }
    QComboBox* ContentChoice(int nRow) { return qobject_cast<QComboBox*>(Table()->cellWidget(nRow, 2)); }
    // Puts a row into an area (-1: the empty item) and types its content, as the operator does.
    void EditRow(int nRow, int nArea, const QString& strText)
    {
        QComboBox* pArea = AreaChoice(nRow);
        // Area items carry the area index as data, so findData picks the item by area rather than
        // by position. Area 7, for example, is item 8, after the empty item.
        pArea->setCurrentIndex(pArea->findData(nArea));
        QLineEdit* pEdit = ContentChoice(nRow)->lineEdit();
        // Selecting everything first makes the typed text replace whatever the row showed.
        pEdit->selectAll();
        // Typed keys carry ASCII only; other scripts arrive whole, as an input method commits them.
        bool bAscii = true;
        for (QChar ch : strText)
            bAscii = bAscii && ch.unicode() < 0x80;
        if (bAscii)
            QTest::keyClicks(pEdit, strText);
        else
            pEdit->insert(strText);
        // Return ends the edit; the tests expect the row to be sent after this key.
        QTest::keyClick(pEdit, Qt::Key_Return);
    }
    // Visible relative to the dialog: the widget is not hidden itself, nor by any ancestor below
    // the dialog.
    bool Visible(const char* pszName) { return Child<QWidget>(m_pDlg.get(), pszName)->isVisibleTo(m_pDlg.get()); }

    // Logged-in site the dialog works against, recreated for every test by init.
    std::unique_ptr<LoggedInSite> m_site;
    std::unique_ptr<Messages> m_pMessages;
    // The dialog under test, null until OpenOsd and after cleanup.
    std::unique_ptr<CDevEncodeCfg> m_pDlg;
};

void TestOsdPage::visibility_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("supported");
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shown");

    // Each device gets five rows. Only support flag 1 with nonzero areas and nonzero lines shows
    // the page; flag 0, flag 2, zero areas or zero lines hide it.
    for (const char* pszDevice : {"PTZ Dome", "NVR-HQ"}) {
        const QString strDevice = QString::fromLatin1(pszDevice);
        QTest::newRow(qPrintable(strDevice + " supported")) << strDevice << 1 << 4 << 8 << true;
        QTest::newRow(qPrintable(strDevice + " not supported")) << strDevice << 0 << 4 << 8 << false;
        QTest::newRow(qPrintable(strDevice + " flag 2")) << strDevice << 2 << 4 << 8 << false;
        QTest::newRow(qPrintable(strDevice + " no areas")) << strDevice << 1 << 0 << 8 << false;
        QTest::newRow(qPrintable(strDevice + " no lines")) << strDevice << 1 << 4 << 0 << false;
    }
}

void TestOsdPage::visibility()
{
    QFETCH(QString, device);
    QFETCH(int, supported);
    QFETCH(int, areas);
    QFETCH(int, lines);
    QFETCH(bool, shown);
    const bool bRecorder = device == QLatin1String("NVR-HQ");
    // The row's support flag, area count and line count replace the defaults. The content and
    // style records are the usual ones.
    tagOsdCapabilities cap = CameraCapability();
    cap.m_bSupport = supported;
    cap.m_nAreaCount = areas;
    cap.m_nLineCount = lines;
    QCOMPARE(SimControl::SetOsdRecords(bRecorder ? RecorderChannel(0) : DomeChannel(), cap, EmptyContent(),
                                       StyleWithOwnFields()),
             0);
    OpenOsd(device.toStdString());

    QCOMPARE(Visible("tableWidget"), shown);
    QCOMPARE(Visible("styleGroup"), shown);
    // The recorder's group belongs to recorders only, whatever the capability says.
    QCOMPARE(Visible("oNvrChanelgroup"), bRecorder && shown);
    // The area group appears only once a row is selected, which no step here does.
    QVERIFY(!Visible("areaGroup"));
    // The lists are filled all the same.
    QCOMPARE(Child<QComboBox>(m_pDlg.get(), "oDateFmtCombo")->count(), 2);
    QCOMPARE(Child<QComboBox>(m_pDlg.get(), "oTimeFmtCombo")->count(), 2);
    // A hidden page raises no message.
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestOsdPage::formatLists()
{
    tagOsdCapabilities cap = CameraCapability();
    cap.m_nDateFmtCount = 0;
    // Three date values are listed, but the combo below shows only two texts, so one value has no
    // text and is left out. The same holds for the three time values.
    for (int n : {0, 5, 100})
        cap.m_nDateFmt[cap.m_nDateFmtCount++] = n;
    cap.m_nTimeFmtCount = 0;
    for (int n : {0, 4, 6})
        cap.m_nTimeFmt[cap.m_nTimeFmtCount++] = n;
    tagOsdContentStyle style = StyleWithOwnFields();
    style.m_nDateFmt = 1; // a format the device does not list
    style.m_nTimeFmt = 6;
    QCOMPARE(SimControl::SetOsdRecords(DomeChannel(), cap, EmptyContent(), style), 0);
    OpenOsd("PTZ Dome");

    auto* pDate = Child<QComboBox>(m_pDlg.get(), "oDateFmtCombo");
    auto* pTime = Child<QComboBox>(m_pDlg.get(), "oTimeFmtCombo");
    QCOMPARE(Texts(pDate), QStringList({QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")}));
    QCOMPARE(Texts(pTime), QStringList({QStringLiteral("HH:mm:ss"), QStringLiteral("hh:mm:ss.xxx tt")}));
    // Style date 1 is not among the listed values, so no item is selected.
    QCOMPARE(pDate->currentIndex(), -1);
    // Time 6 is listed, so it is selected by its data rather than its position.
    QCOMPARE(pTime->currentData().toInt(), 6);
    QCOMPARE(Texts(Child<QComboBox>(m_pDlg.get(), "oFontSizecombo")),
             QStringList({QStringLiteral("X-large"), QStringLiteral("Large"), QStringLiteral("Medium"),
                          QStringLiteral("Small")}));

    // A later style change sends the unlisted date format as 0.
    Child<QComboBox>(m_pDlg.get(), "oFontSizecombo")->setCurrentIndex(3);
    // A font-size change alone sends the whole style once. The date goes out as 0 because no date
    // item was selected, while time 6 and font index 3 are sent as they stand.
    QCOMPARE(SimControl::CallCount("DevSetOsdContentStyleInfo"), 1);
    const tagOsdContentStyle stored = StoredStyle(DomeChannel());
    QCOMPARE(stored.m_nDateFmt, 0);
    QCOMPARE(stored.m_nTimeFmt, 6);
    QCOMPARE(stored.m_nFontSize, 3);
}

void TestOsdPage::rowsAtMostEight()
{
    tagOsdCapabilities cap = CameraCapability();
    // Ten lines per area are offered, but the table stops at eight rows.
    cap.m_nLineCount = 10;
    QCOMPARE(SimControl::SetOsdRecords(DomeChannel(), cap, EmptyContent(), StyleWithOwnFields()), 0);
    OpenOsd("PTZ Dome");
    QCOMPARE(Table()->rowCount(), 8);
    // Row 7 reads "8" because row numbers are 1-based.
    QCOMPARE(Table()->item(7, 0)->text(), QStringLiteral("8"));
    // An empty item, then one item per area.
    QCOMPARE(Texts(AreaChoice(0)), QStringList({QString(), QStringLiteral("Area1"), QStringLiteral("Area2"),
                                                QStringLiteral("Area3"), QStringLiteral("Area4")}));
    // With no area in use, no content item is selected in the rows.
    QCOMPARE(ContentChoice(0)->currentIndex(), -1);
    // Loading the page writes nothing to the device.
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 0);
}

void TestOsdPage::cameraRecordFromRows_data()
{
    QTest::addColumn<int>("areaLines");
    // each entry "row:area:text"
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QByteArray>("text0");
    QTest::addColumn<bool>("inUse");

    QTest::newRow("two rows on a one-line area: the first is written")
        << 1 << QStringList({QStringLiteral("0:0:<Preset>"), QStringLiteral("1:0:<Name>")}) << QList<int>({7, 0})
        << QByteArray() << true;
    QTest::newRow("two rows on a two-line area")
        << 2 << QStringList({QStringLiteral("0:0:<Preset>"), QStringLiteral("1:0:<Name>")}) << QList<int>({7, 12})
        << QByteArray() << true;
    // Typing the first content item's text gives free text: type 1 with the text itself.
    QTest::newRow("the first item's text is free text") << 4 << QStringList({QStringLiteral("0:0:<Date & Time>")})
                                                        << QList<int>({1, 0}) << QByteArray("<Date & Time>") << true;
    QTest::newRow("free text") << 4 << QStringList({QStringLiteral("0:0:Gate A")}) << QList<int>({1, 0})
                               << QByteArray("Gate A") << true;
    // The empty area item puts the row in no area, so area 0 stays unused and gets no line.
    QTest::newRow("empty area item contributes nothing")
        << 4 << QStringList({QStringLiteral("0:-1:<Preset>")}) << QList<int>({0, 0}) << QByteArray() << false;
    // An area with no line slots is still marked in use but receives no line.
    QTest::newRow("no line slot: area in use, nothing written")
        << 0 << QStringList({QStringLiteral("0:0:<Preset>")}) << QList<int>({0, 0}) << QByteArray() << true;
}

void TestOsdPage::cameraRecordFromRows()
{
    QFETCH(int, areaLines);
    QFETCH(QStringList, edits);
    QFETCH(QList<int>, types);
    QFETCH(QByteArray, text0);
    QFETCH(bool, inUse);
    tagOsdContent content = EmptyContent();
    content.m_area[0].m_nLineCount = areaLines;
    // What the device held before is replaced, not added to.
    content.m_area[1].m_bUse = 1;
    // The device held area 1 in use with a type-12 line. The edits below must leave area 1 unused
    // and empty.
    content.m_area[1].m_line[0].m_nType = 12;
    QCOMPARE(SimControl::SetOsdRecords(DomeChannel(), CameraCapability(), content, StyleWithOwnFields()), 0);
    OpenOsd("PTZ Dome");
    // Row 0 starts on area 1 (item data 1), the only area in use. Index 0 selects the empty item,
    // so each case starts from a row in no area.
    QCOMPARE(AreaChoice(0)->currentData().toInt(), 1);
    AreaChoice(0)->setCurrentIndex(0);

    for (const QString& strEdit : edits) {
        const QStringList parts = strEdit.split(QLatin1Char(':'));
        // Each "row:area:text" entry is split on colons. Everything after the second colon is
        // joined back, so the text may itself contain colons.
        EditRow(parts.at(0).toInt(), parts.at(1).toInt(), parts.mid(2).join(QLatin1Char(':')));
    }
    // Only a lower bound is checked, since the number of writes differs between the cases.
    QVERIFY(SimControl::CallCount("DevSetOsdContentInfo") >= 1);
    const tagOsdContent stored = StoredContent(DomeChannel());
    // The record still holds the device's four areas.
    QCOMPARE(stored.m_nAreaCount, 4);
    QCOMPARE(stored.m_area[0].m_bUse != 0, inUse);
    QCOMPARE(stored.m_area[0].m_line[0].m_nType, types.at(0));
    QCOMPARE(stored.m_area[0].m_line[1].m_nType, types.at(1));
    QCOMPARE(QByteArray(stored.m_area[0].m_line[0].m_szText), text0);
    QCOMPARE(stored.m_area[1].m_bUse, 0);
    QCOMPARE(stored.m_area[1].m_line[0].m_nType, 0);
    // Positions and the device's own fields come back as they were.
    for (int a = 0; a < 4; ++a) {
        QCOMPARE(stored.m_area[a].m_nX, 1000 * a);
        QCOMPARE(stored.m_area[a].m_nY, 500 * a);
        QCOMPARE(stored.m_area[a].m_nReserved, 40 + a);
    }
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestOsdPage::typedCustomTextIsSentAndKept_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("typed");

    // The rows move the custom entry among the content types and change the letter case of the
    // typed text. Every row must still yield type 1 with the text as typed.
    QTest::newRow("custom entry listed first") << QList<int>({1, 2, 12, 7}) << QStringLiteral("<Custom>");
    QTest::newRow("custom entry listed second") << QList<int>({2, 1, 12, 7}) << QStringLiteral("<Custom>");
    QTest::newRow("typed in other letter case") << QList<int>({1, 2, 12, 7}) << QStringLiteral("<custom>");
}

// The custom entry's own text, typed as the row's text, is the row's free text: sent to the
// device with its text and still there when the page is loaded again.
void TestOsdPage::typedCustomTextIsSentAndKept()
{
    QFETCH(QList<int>, types);
    QFETCH(QString, typed);
    QCOMPARE(SimControl::SetOsdRecords(DomeChannel(), CameraCapability(types), EmptyContent(), StyleWithOwnFields()),
             0);
    OpenOsd("PTZ Dome");

    EditRow(0, 0, typed);
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 1);
    tagOsdContent stored = StoredContent(DomeChannel());
    QCOMPARE(stored.m_area[0].m_bUse, 1);
    // Type 1 with the typed text, whatever the custom entry's position or the text's case.
    QCOMPARE(stored.m_area[0].m_line[0].m_nType, 1);
    QCOMPARE(QString::fromUtf8(stored.m_area[0].m_line[0].m_szText), typed);
    QCOMPARE(ContentChoice(0)->currentText(), typed);
    // The text stays as typed instead of matching an item, so the combo has no current index.
    QCOMPARE(ContentChoice(0)->currentIndex(), -1);

    // Finishing the edit again sends nothing new.
    emit ContentChoice(0)->lineEdit()->editingFinished();
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 1);

    // Loaded again, the row shows the text, and a move of its area keeps it.
    OpenOsd("PTZ Dome");
    // On reload, free-text area 0 is back on row 0.
    QCOMPARE(AreaChoice(0)->currentData().toInt(), 0);
    QCOMPARE(ContentChoice(0)->currentText(), typed);
    // Selecting row 1 first guarantees a change of current cell when row 0 is selected. The area
    // group is then loaded for row 0's area.
    Table()->setCurrentCell(1, 0);
    Table()->setCurrentCell(0, 0);
    auto* pX = Child<QLineEdit>(m_pDlg.get(), "XAxisEdit");
    pX->setText(QStringLiteral("1234"));
    // Emitting editingFinished stands in for the operator leaving the field. X 1234 is sent, and
    // area 0's line type and text must survive the move.
    emit pX->editingFinished();
    stored = StoredContent(DomeChannel());
    QCOMPARE(stored.m_area[0].m_nX, 1234);
    QCOMPARE(stored.m_area[0].m_line[0].m_nType, 1);
    QCOMPARE(QString::fromUtf8(stored.m_area[0].m_line[0].m_szText), typed);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestOsdPage::areasBeyondEightPassThrough()
{
    tagOsdCapabilities cap = CameraCapability();
    cap.m_nAreaCount = 12;
    tagOsdContent content = EmptyContent(12);
    // Areas 8 to 11 are in use with free text "far" at X 9000 and Y 100·a, beyond the areas the
    // page offers.
    for (int a = 8; a < 12; ++a) {
        content.m_area[a].m_nX = 9000;
        content.m_area[a].m_nY = 100 * a;
        content.m_area[a].m_bUse = 1;
        content.m_area[a].m_line[0].m_nType = 1;
        std::strcpy(content.m_area[a].m_line[0].m_szText, "far");
    }
    QCOMPARE(SimControl::SetOsdRecords(DomeChannel(), cap, content, StyleWithOwnFields()), 0);
    OpenOsd("PTZ Dome");

    // Nine items: the empty one plus eight areas, though the device has twelve.
    QCOMPARE(AreaChoice(0)->count(), 9);
    QCOMPARE(AreaChoice(0)->itemText(8), QStringLiteral("Area8"));
    const std::vector<COSDArea> labels =
        SimControl::OsdAreasOf(Child<CVideoWidget>(m_pDlg.get(), "oLivePlayWidget")->winId());
    // The preview carries eight labels, one per offered area.
    QCOMPARE(static_cast<int>(labels.size()), 8);

    // Area 7 is the item "Area8". Its X of 7000 comes from EmptyContent's 1000·7 and must be kept.
    EditRow(0, 7, QStringLiteral("<Preset>"));
    const tagOsdContent stored = StoredContent(DomeChannel());
    // The record written back still has twelve areas.
    QCOMPARE(stored.m_nAreaCount, 12);
    QCOMPARE(stored.m_area[7].m_bUse, 1);
    QCOMPARE(stored.m_area[7].m_line[0].m_nType, 7);
    QCOMPARE(stored.m_area[7].m_nX, 7000);
    // Areas the page cannot show are the device's, unchanged.
    for (int a = 8; a < 12; ++a) {
        QCOMPARE(stored.m_area[a].m_bUse, 1);
        QCOMPARE(stored.m_area[a].m_nX, 9000);
        QCOMPARE(stored.m_area[a].m_nY, 100 * a);
        QCOMPARE(QByteArray(stored.m_area[a].m_line[0].m_szText), QByteArray("far"));
    }
}

void TestOsdPage::recorderFixedAreas()
{
    // The recorder's second channel offers people counting; its content area holds a free text.
    const CHN_ID lChn = RecorderChannel(1);
    tagOsdContent content;
    tagOsdContentStyle style;
    // Starts from the records the simulator holds for channel 1 and adds free text "Dock" in area
    // 3.
    QCOMPARE(SimControl::OsdRecordsOf(lChn, content, style), 0);
    QCOMPARE(content.m_nAreaCount, 4);
    content.m_area[3].m_bUse = 1;
    content.m_area[3].m_line[0].m_nType = 1;
    std::strcpy(content.m_area[3].m_line[0].m_szText, "Dock");
    tagOsdCapabilities cap;
    // The capability is read through the service, so the records stored back carry the channel's
    // own capability.
    QCOMPARE(Svc()->DecGetOsdCapability(lChn, cap), 0);
    QCOMPARE(SimControl::SetOsdRecords(lChn, cap, content, style), 0);
    OpenOsd("NVR-HQ");
    auto* pChannels = Child<QComboBox>(m_pDlg.get(), "oNvrChanlistcombo");
    // Selecting the second entry of the recorder's channel list moves the page to channel 1. The
    // OSD tab is made current again afterwards.
    pChannels->setCurrentIndex(1);
    ShowOsdTab();
    // Counts restart here so that only the clicks below are counted.
    SimControl::ResetCallCounts();

    QVERIFY(Visible("oNvrChanelgroup"));
    QVERIFY(Visible("oPeocountCbx"));
    auto* pShowName = Child<QCheckBox>(m_pDlg.get(), "oShowNameCbx");
    QVERIFY(pShowName->isChecked());
    QVERIFY(Child<QCheckBox>(m_pDlg.get(), "oTimeCbx")->isChecked());
    QVERIFY(!Child<QCheckBox>(m_pDlg.get(), "oPeocountCbx")->isChecked());
    // The name field shows the camera name the simulator holds for this channel.
    QCOMPARE(Child<QLineEdit>(m_pDlg.get(), "oNvrCamnameEdit")->text(), QStringLiteral("大厅入口"));
    // Rows of the name, time and people-counting areas are switched by the boxes, not edited.
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(AreaChoice(r)->currentData().toInt(), r);
        QVERIFY(!AreaChoice(r)->isEnabled());
        QVERIFY(!ContentChoice(r)->isEnabled());
    }
    QCOMPARE(AreaChoice(3)->currentData().toInt(), 3);
    QVERIFY(AreaChoice(3)->isEnabled());
    // Row 3 is editable and shows area 3's free text.
    QCOMPARE(ContentChoice(3)->currentText(), QStringLiteral("Dock"));

    // The camera name is sent only while it is shown.
    QTest::mouseClick(pShowName, Qt::LeftButton);
    // Unchecking the box sends one write. Area 0 becomes unused but keeps its type-12 line, and
    // area 1 stays in use.
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 1);
    tagOsdContent stored = StoredContent(lChn);
    QCOMPARE(stored.m_area[0].m_bUse, 0);
    QCOMPARE(stored.m_area[0].m_line[0].m_nType, 12);
    QCOMPARE(stored.m_area[1].m_bUse, 1);
    auto* pName = Child<QLineEdit>(m_pDlg.get(), "oNvrCamnameEdit");
    pName->setText(QStringLiteral("Hall"));
    emit pName->editingFinished();
    // While the name is hidden, changing it sends nothing.
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 1);
    // Checking the box again sends area 0 in use, with the new name as its text.
    QTest::mouseClick(pShowName, Qt::LeftButton);
    stored = StoredContent(lChn);
    QCOMPARE(stored.m_area[0].m_bUse, 1);
    QCOMPARE(QByteArray(stored.m_area[0].m_line[0].m_szText), QByteArray("Hall"));

    // A changed content row replaces its line instead of adding one.
    for (const char* pszText : {"Gate", "Yard"}) {
        EditRow(3, 3, QString::fromLatin1(pszText));
        stored = StoredContent(lChn);
        QCOMPARE(stored.m_area[3].m_bUse, 1);
        QCOMPARE(stored.m_area[3].m_line[0].m_nType, 1);
        QCOMPARE(QByteArray(stored.m_area[3].m_line[0].m_szText), QByteArray(pszText));
        QCOMPARE(stored.m_area[3].m_line[1].m_nType, 0);
    }
    // The fixed areas keep their lines and the time its flag.
    QCOMPARE(stored.m_area[1].m_line[0].m_nType, 2);
    QCOMPARE(stored.m_area[2].m_line[0].m_nType, 14);
    QCOMPARE(stored.m_area[2].m_bUse, 0);
}

void TestOsdPage::peopleCountingBelongsToItsChannel()
{
    OpenOsd("NVR-HQ");
    auto* pChannels = Child<QComboBox>(m_pDlg.get(), "oNvrChanlistcombo");
    pChannels->setCurrentIndex(1);
    ShowOsdTab();
    QVERIFY(Visible("oPeocountCbx"));
    // On channel 1, row 2 belongs to the people-counting area and cannot be edited.
    QVERIFY(!AreaChoice(2)->isEnabled());

    // The first channel has no people counting: its third area is an ordinary one.
    pChannels->setCurrentIndex(0);
    ShowOsdTab();
    QVERIFY(!Visible("oPeocountCbx"));
    // Channel 0 still shows four rows, one per area.
    QCOMPARE(Table()->rowCount(), 4);
    QVERIFY(AreaChoice(2)->isEnabled());
    // Row 2 now edits area 2 like any other row.
    EditRow(2, 2, QStringLiteral("Entry"));
    const tagOsdContent stored = StoredContent(RecorderChannel(0));
    QCOMPARE(stored.m_area[2].m_bUse, 1);
    QCOMPARE(QByteArray(stored.m_area[2].m_line[0].m_szText), QByteArray("Entry"));
}

void TestOsdPage::droppedLabelSendsOnce()
{
    tagOsdContent content = EmptyContent();
    content.m_area[0].m_bUse = 1;
    content.m_area[0].m_line[0].m_nType = 7;
    // Area 0 is in use at (9000, 9000). Area 1 is in use with type 12 at EmptyContent's (1000,
    // 500).
    content.m_area[0].m_nX = content.m_area[0].m_nY = 9000;
    content.m_area[1].m_bUse = 1;
    content.m_area[1].m_line[0].m_nType = 12;
    QCOMPARE(SimControl::SetOsdRecords(DomeChannel(), CameraCapability(), content, StyleWithOwnFields()), 0);
    OpenOsd("PTZ Dome");
    auto* pPreview = Child<CVideoWidget>(m_pDlg.get(), "oLivePlayWidget");
    // Every pixel position below assumes this 366 by 206 preview.
    QCOMPARE(pPreview->size(), QSize(366, 206));
    // Show area 2 in the area group: select its row.
    Table()->setCurrentCell(1, 0);
    QVERIFY(Visible("areaGroup"));
    // The title and X field show area index 1, named "Area2".
    QCOMPARE(Child<QGroupBox>(m_pDlg.get(), "areaGroup")->title(), QStringLiteral("Overlay Area2"));
    QCOMPARE(Child<QLineEdit>(m_pDlg.get(), "XAxisEdit")->text(), QStringLiteral("1000"));

    // Area 2's label sits at grid (1000, 500): pixel (37, 10).
    const QPoint ptLabel(40, 14);
    Mouse(pPreview, QEvent::MouseButtonPress, ptLabel, Qt::LeftButton, Qt::LeftButton);
    Mouse(pPreview, QEvent::MouseButtonRelease, ptLabel, Qt::LeftButton, Qt::NoButton);
    // A press and release without movement moves nothing, so nothing is sent.
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 0);

    // Dragging by (146, 93) puts the label's corner at (183, 103). Since 183·10000/366 = 5000 and
    // 103·10000/206 = 5000, exactly one write stores (5000, 5000).
    Drag(pPreview, ptLabel, QPoint(146, 93));
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 1);
    const tagOsdContent stored = StoredContent(DomeChannel());
    QCOMPARE(QPoint(stored.m_area[1].m_nX, stored.m_area[1].m_nY), QPoint(5000, 5000));
    QCOMPARE(stored.m_area[1].m_line[0].m_nType, 12);
    // Area 0 was not dragged and keeps its position.
    QCOMPARE(stored.m_area[0].m_nX, 9000);
    QCOMPARE(Child<QLineEdit>(m_pDlg.get(), "XAxisEdit")->text(), QStringLiteral("5000"));
    QCOMPARE(Child<QLineEdit>(m_pDlg.get(), "YAxisEdit")->text(), QStringLiteral("5000"));

    // Typing the same position again sends nothing; a new one moves the label and is sent.
    auto* pX = Child<QLineEdit>(m_pDlg.get(), "XAxisEdit");
    // X still reads 5000, so finishing the edit writes nothing.
    emit pX->editingFinished();
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 1);
    pX->setText(QStringLiteral("9999"));
    emit pX->editingFinished();
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 2);
    QCOMPARE(StoredContent(DomeChannel()).m_area[1].m_nX, 9999);
    const std::vector<COSDArea> labels = SimControl::OsdAreasOf(pPreview->winId());
    // X 9999 maps to 9999·366/10000 = 365.96, which rounds to pixel 366, the preview's right edge.
    QCOMPARE(labels.at(1).m_rcArea.left(), 366);
}

void TestOsdPage::styleAndAlignmentSendWholeRecord()
{
    tagOsdContent content = EmptyContent();
    // Area 2 is the only area in use, so it is the area on row 0.
    content.m_area[2].m_bUse = 1;
    content.m_area[2].m_line[0].m_nType = 7;
    QCOMPARE(SimControl::SetOsdRecords(DomeChannel(), CameraCapability(), content, StyleWithOwnFields()), 0);
    OpenOsd("PTZ Dome");
    auto* pAlign = Child<QComboBox>(m_pDlg.get(), "oAlignCombo");
    // No area is being edited yet: an alignment change has nowhere to go.
    pAlign->setCurrentIndex(1);
    QCOMPARE(SimControl::CallCount("DevSetOsdContentStyleInfo"), 0);

    // Selecting row 1 then row 0 forces a change of current cell onto row 0, whose area is 2.
    Table()->setCurrentCell(1, 0);
    Table()->setCurrentCell(0, 0);
    // Area 2's alignment in StyleWithOwnFields is 0.
    QCOMPARE(pAlign->currentData().toInt(), 0);
    pAlign->setCurrentIndex(pAlign->findData(1));
    // The new alignment goes into m_nAlign[2], and the whole style is sent.
    QCOMPARE(SimControl::CallCount("DevSetOsdContentStyleInfo"), 1);
    Child<QComboBox>(m_pDlg.get(), "oTimeFmtCombo")->setCurrentIndex(0);
    // A time-format change sends the style again, with the alignment kept.
    QCOMPARE(SimControl::CallCount("DevSetOsdContentStyleInfo"), 2);

    tagOsdContentStyle expected = StyleWithOwnFields();
    expected.m_nAlign[2] = 1;
    expected.m_nTimeFmt = 0;
    const tagOsdContentStyle stored = StoredStyle(DomeChannel());
    // The whole record is compared byte by byte. The reserved fields, font size, date format 100
    // and area 4's alignment must all be as the device had them.
    QCOMPARE(std::memcmp(&stored, &expected, sizeof(expected)), 0);
    // None of these steps writes the content record.
    QCOMPARE(SimControl::CallCount("DevSetOsdContentInfo"), 0);
}

void TestOsdPage::refusedWrite_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("content") << QStringLiteral("DevSetOsdContentInfo");
    QTest::newRow("style") << QStringLiteral("DevSetOsdContentStyleInfo");
}

void TestOsdPage::refusedWrite()
{
    QFETCH(QString, operation);
    QCOMPARE(SimControl::SetOsdRecords(DomeChannel(), CameraCapability(), EmptyContent(), StyleWithOwnFields()), 0);
    OpenOsd("PTZ Dome");
    // The simulator is told to fail the next call of the chosen operation.
    SimControl::FailNext(operation.toStdString(), 1, 2);
    // A content write comes from editing row 0, a style write from choosing a date format.
    if (operation == QLatin1String("DevSetOsdContentInfo"))
        EditRow(0, 0, QStringLiteral("<Preset>"));
    else
        Child<QComboBox>(m_pDlg.get(), "oDateFmtCombo")->setCurrentIndex(0);
    // The refused write is not repeated: one call only.
    QCOMPARE(SimControl::CallCount(operation.toStdString()), 1);
    // One message of kind 0 reports the refusal.
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Configuration Failed.")}));
    QCOMPARE(m_pMessages->Kinds(), QList<int>({0}));
    // The device kept what it had; the page keeps the edit.
    const tagOsdContent stored = StoredContent(DomeChannel());
    QCOMPARE(stored.m_area[0].m_bUse, 0);
    QCOMPARE(StoredStyle(DomeChannel()).m_nDateFmt, 100);
    if (operation == QLatin1String("DevSetOsdContentInfo")) {
        QCOMPARE(ContentChoice(0)->currentText(), QStringLiteral("<Preset>"));
        // The label is not shown until the device takes the area.
        const std::vector<COSDArea> labels =
            SimControl::OsdAreasOf(Child<CVideoWidget>(m_pDlg.get(), "oLivePlayWidget")->winId());
        QCOMPARE(labels.at(0).m_bShow, 0);
    }
}

void TestOsdPage::refusedReadTriesAgain()
{
    // The first content read is made to fail.
    SimControl::FailNext("DevGetOsdContentInfo", 1, 2);
    OpenOsd("PTZ Dome");
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Failed to obtain configurations.")}));
    // After the failed read, the table and style group stay hidden.
    QVERIFY(!Visible("tableWidget"));
    QVERIFY(!Visible("styleGroup"));
    auto* pTabs = Child<QTabWidget>(m_pDlg.get(), "tabWidget");
    // Switching to tab 0 and back shows the page again. It reads once more, and this second read
    // succeeds.
    pTabs->setCurrentIndex(0);
    ShowOsdTab();
    QCOMPARE(SimControl::CallCount("DevGetOsdContentInfo"), 2);
    QVERIFY(Visible("tableWidget"));
    // Loaded once: showing the tab again reads nothing.
    pTabs->setCurrentIndex(0);
    ShowOsdTab();
    QCOMPARE(SimControl::CallCount("DevGetOsdContentInfo"), 2);
}

void TestOsdPage::previewPlaysWithLabels()
{
    OpenOsd("PTZ Dome");
    auto* pPreview = Child<CVideoWidget>(m_pDlg.get(), "oLivePlayWidget");
    CPlayStatusBean status;
    // The service reports that the preview window is playing the dome channel.
    QCOMPARE(Svc()->AvPlayGetStatus(pPreview->winId(), status), 0);
    QCOMPARE(status.lChnId, DomeChannel());
    // The factory areas: date and time, name and a free text in use, the fourth unused.
    const std::vector<COSDArea> labels = SimControl::OsdAreasOf(pPreview->winId());
    // The label list has eight entries. The first is named "Area1" and is shown.
    QCOMPARE(static_cast<int>(labels.size()), 8);
    QCOMPARE(labels[0].m_strText, QStringLiteral("Area1"));
    QCOMPARE(labels[0].m_bShow, 1);
    QCOMPARE(labels[3].m_bShow, 0);
    // A label is at least 30 by 16 pixels.
    QVERIFY(labels[0].m_rcArea.width() >= 30 && labels[0].m_rcArea.height() >= 16);
    QCOMPARE(ContentChoice(0)->currentText(), QStringLiteral("<Date & Time>"));
    QCOMPARE(ContentChoice(2)->currentText(), QStringLiteral("Gate A"));

    // A long text in another script is cut whole characters at a time.
    const QString strLong = QStringLiteral("ab") + QString(26, QChar(0x4E2D));
    // "ab" takes 2 bytes and each of the 26 characters takes 3 in UTF-8, 80 bytes in all.
    QCOMPARE(strLong.toUtf8().size(), 80);
    EditRow(3, 3, strLong);
    const QByteArray stored(StoredContent(DomeChannel()).m_area[3].m_line[0].m_szText);
    // The stored text fits in 67 bytes. Keeping 22 characters would need 2 + 22·3 = 68, so 21 are
    // kept: 2 + 21·3 = 65 bytes, a prefix of the original that ends on a character boundary.
    QVERIFY(stored.size() <= 67);
    QVERIFY(IsValidUtf8(stored));
    QVERIFY(strLong.toUtf8().startsWith(stored));
    QCOMPARE(stored.size(), 65);
}

TORVEL_TEST_MAIN(TestOsdPage)
#include "tst_osd_page.moc"
