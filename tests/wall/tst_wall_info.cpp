// The wall size and LED cabinet dialog, and the decoder output format names with the dialog that
// picks a decoding channel's format.

#include "TestMain.h"
#include "decoder_chnconfig.h"
#include "wall_info.h"

#include "CommonUtil.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "custom_check.h"
#include "custom_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Builds a wall record with only type, rows, columns and output format set. The default format 14
// is the one ledBox checks is 1920 pixels wide. The default type DX is the only type that
// boxOnlyForLedDx expects to enable the LED box.
CVideoWallInfo Wall(int nRows, int nCols, int nType = VIDEOWALL_TYPE_DX, int nFmt = 14)
{
    CVideoWallInfo wall;
    wall.m_nWallType = nType;
    wall.m_nRows = nRows;
    wall.m_nCols = nCols;
    wall.m_nOutFmt = nFmt;
    return wall;
}

// Capability with small-pitch LED support switched on. Together with a DX wall, this is the only
// combination that boxOnlyForLedDx expects to enable the LED box.
CADUCapability LedCap()
{
    CADUCapability cap;
    cap.m_bSmallPitchLed = 1;
    return cap;
}

// Finds an edit by object name and returns it unchecked, so each caller relies on the dialog
// having a child with that name.
CustomEdit* Edit(QWidget* pDlg, const char* pszName)
{
    return pDlg->findChild<CustomEdit*>(QLatin1String(pszName));
}

// Sets the text and then emits editingFinished by hand, because setText alone does not emit it.
// This runs the dialog's handlers for leaving a field, which clamp the value and clear the special
// sizes, as a user's edit would.
void Type(QWidget* pDlg, const char* pszName, const QString& strText)
{
    CustomEdit* pEdit = Edit(pDlg, pszName);
    pEdit->setText(strText);
    emit pEdit->editingFinished();
}

} // namespace

class TestWallInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void ledBox();
    void oneRowOrColumn_data();
    void oneRowOrColumn();
    void sizeChangesClearSpecial();
    void okRules_data();
    void okRules();
    void boxOnlyForLedDx_data();
    void boxOnlyForLedDx();

    void formatNames_data();
    void formatNames();
    void channelFormats();

private:
    // One logged-in site shared by every test function of this class. It is created in
    // initTestCase and released in cleanupTestCase.
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestWallInfo::initTestCase()
{
    m_pSite.reset(new LoggedInSite);
    // A failing check in initTestCase makes QtTest skip every test function, so no test runs
    // without a logged-in site.
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallInfo::cleanupTestCase()
{
    m_pSite.reset();
}

void TestWallInfo::cleanup()
{
    // Runs after each test function, so any watching a test started ends before the next test
    // begins.
    StopWatching();
}

void TestWallInfo::ledBox()
{
    int nWidth = 0;
    int nHeight = 0;
    // Confirms that format 14 is 1920 pixels wide, because every LED size expected below is
    // derived from the output's pixels.
    CCommonUtil::GetRealPixel(14, nWidth, nHeight);
    QCOMPARE(nWidth, 1920);
    // The 2x3 wall opens with the LED box off, so the LED size edits start disabled even though
    // the capability allows LED walls.
    WallInfo dlg(Wall(2, 3), LedCap());
    auto* pBox = dlg.findChild<CustomCheck*>(QStringLiteral("cbLed"));
    QVERIFY(!pBox->isChecked());
    QVERIFY(!Edit(&dlg, "oLedWidth")->isEnabled());
    QCOMPARE(dlg.findChildren<QPushButton*>(QStringLiteral("Star")).size(), 4);

    // switched on: every size takes the output's pixels
    pBox->setChecked(true);
    QCOMPARE(Edit(&dlg, "oLedWidth")->text(), QStringLiteral("1920"));
    QCOMPARE(Edit(&dlg, "oLedHeight")->text(), QStringLiteral("1080"));
    QCOMPARE(Edit(&dlg, "oSpecWidth")->text(), QStringLiteral("1920"));
    QCOMPARE(Edit(&dlg, "oSpecHeight")->text(), QStringLiteral("1080"));
    QVERIFY(Edit(&dlg, "oSpecHeight")->isEnabled());
    // switched off: the numbers stay, the edits are disabled
    pBox->setChecked(false);
    QCOMPARE(Edit(&dlg, "oLedWidth")->text(), QStringLiteral("1920"));
    QVERIFY(!Edit(&dlg, "oLedWidth")->isEnabled());
    QVERIFY(!Edit(&dlg, "oSpecHeight")->isEnabled());
    CVideoWallInfo out;
    // With the box off, the record still carries the sizes the edits hold, 1920 here, with the LED
    // flag at 0 and rows and columns unchanged.
    dlg.GetWallInfo(out);
    QCOMPARE(out.m_bLedScreen, 0);
    QCOMPARE(out.m_nLedWidth, 1920);
    QCOMPARE(out.m_nRows, 2);
    QCOMPARE(out.m_nCols, 3);

    // a stored LED wall shows its own sizes, not the output's
    CVideoWallInfo led = Wall(2, 2);
    led.m_bLedScreen = 1;
    led.m_nLedWidth = 640;
    led.m_nLedHeight = 480;
    led.m_nSpecialLedWidth = 320;
    led.m_nSpecialLedHeight = 400;
    // A record with its LED flag set fills the edits from its own sizes, not from the output.
    WallInfo stored(led, LedCap());
    QCOMPARE(Edit(&stored, "oLedWidth")->text(), QStringLiteral("640"));
    QCOMPARE(Edit(&stored, "oSpecHeight")->text(), QStringLiteral("400"));
    // the ranges: 352 (288) up to the output's pixels
    Type(&stored, "oLedWidth", QStringLiteral("4000"));
    QCOMPARE(Edit(&stored, "oLedWidth")->text(), QStringLiteral("1920"));
    // 4000 is above the 1920 output width and is lowered to it. 100 is below the 288 minimum
    // height and is raised to it.
    Type(&stored, "oLedHeight", QStringLiteral("100"));
    QCOMPARE(Edit(&stored, "oLedHeight")->text(), QStringLiteral("288"));
}

void TestWallInfo::oneRowOrColumn_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("one row") << 1 << 3;
    QTest::newRow("one column") << 3 << 1;
}

void TestWallInfo::oneRowOrColumn()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    WallInfo dlg(Wall(rows, cols), LedCap());
    dlg.findChild<CustomCheck*>(QStringLiteral("cbLed"))->setChecked(true);
    // With one row the special height is the disabled size showing 0; with one column it is the
    // special width. The other special size stays editable.
    const char* pszSpecial = rows == 1 ? "oSpecHeight" : "oSpecWidth";
    const char* pszOther = rows == 1 ? "oSpecWidth" : "oSpecHeight";
    QVERIFY(!Edit(&dlg, pszSpecial)->isEnabled());
    QCOMPARE(Edit(&dlg, pszSpecial)->text(), QStringLiteral("0"));
    QVERIFY(Edit(&dlg, pszOther)->isEnabled());
    // a special size left at 0 or empty is stored as the ordinary size
    for (const QString& strText : {QStringLiteral("0"), QString()}) {
        // Only setText is called here, with no editingFinished, so GetWallInfo reads the raw "0"
        // or empty text and must substitute the ordinary LED size itself.
        Edit(&dlg, pszSpecial)->setText(strText);
        CVideoWallInfo out;
        dlg.GetWallInfo(out);
        QCOMPARE(out.m_bLedScreen, 1);
        QCOMPARE(rows == 1 ? out.m_nSpecialLedHeight : out.m_nSpecialLedWidth,
                 rows == 1 ? out.m_nLedHeight : out.m_nLedWidth);
    }
}

void TestWallInfo::sizeChangesClearSpecial()
{
    WallInfo dlg(Wall(2, 2), LedCap());
    // The row change runs its handler while the box is off, so the special height keeps its loaded
    // "0".
    Type(&dlg, "oRow", QStringLiteral("3"));
    // with the box off nothing is cleared
    QCOMPARE(Edit(&dlg, "oSpecHeight")->text(), QStringLiteral("0"));
    dlg.findChild<CustomCheck*>(QStringLiteral("cbLed"))->setChecked(true);
    // With the box on, dropping to one row empties the special height and disables it, the same
    // state oneRowOrColumn expects for a one-row wall.
    Type(&dlg, "oRow", QStringLiteral("1"));
    QVERIFY(Edit(&dlg, "oSpecHeight")->text().isEmpty());
    QVERIFY(!Edit(&dlg, "oSpecHeight")->isEnabled());
    // 99 columns is clamped to 36. The column change also empties the special width, which stays
    // enabled because the wall still has more than one column.
    Type(&dlg, "oCol", QStringLiteral("99"));
    QCOMPARE(Edit(&dlg, "oCol")->text(), QStringLiteral("36"));
    QVERIFY(Edit(&dlg, "oSpecWidth")->text().isEmpty());
    QVERIFY(Edit(&dlg, "oSpecWidth")->isEnabled());
}

void TestWallInfo::okRules_data()
{
    QTest::addColumn<bool>("led");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("ledWidth");
    QTest::addColumn<QString>("specHeight");
    QTest::addColumn<QString>("message"); // empty: accepted
    // With the box off, an empty LED width and an odd special height are not checked; only the row
    // is.
    QTest::newRow("box off, sizes ignored") << false << "2"
                                            << ""
                                            << "7"
                                            << "";
    QTest::newRow("empty row, box off") << false << ""
                                        << "1920"
                                        << ""
                                        << "The row or column cannot be empty.";
    QTest::newRow("empty LED width") << true << "2"
                                     << ""
                                     << ""
                                     << "Special LED width and height cannot be empty.";
    QTest::newRow("odd LED width") << true << "2"
                                   << "1919"
                                   << ""
                                   << "Please enter an even number.";
    QTest::newRow("odd special height") << true << "2"
                                        << "1920"
                                        << "1079"
                                        << "Please enter an even number.";
    QTest::newRow("empty special passes") << true << "2"
                                          << "1920"
                                          << ""
                                          << "";
}

// Each row sets the box, the row, the LED width and the special height, then presses OK. At most
// the one expected message may appear, and none when the row accepts.
void TestWallInfo::okRules()
{
    QFETCH(bool, led);
    QFETCH(QString, row);
    QFETCH(QString, ledWidth);
    QFETCH(QString, specHeight);
    QFETCH(QString, message);
    Messages msgs;
    WallInfo dlg(Wall(2, 2), LedCap());
    // The dialog is shown so that visibility after OK tells the outcome: an accepted dialog hides,
    // while a failed check leaves it open.
    dlg.show();
    dlg.findChild<CustomCheck*>(QStringLiteral("cbLed"))->setChecked(led);
    Edit(&dlg, "oRow")->setText(row);
    Edit(&dlg, "oLedWidth")->setText(ledWidth);
    Edit(&dlg, "oSpecHeight")->setText(specHeight);
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(msgs.All(), message.isEmpty() ? QStringList() : QStringList{message});
    // Acceptance and the message are checked together, so a row cannot both warn and close the
    // dialog.
    QCOMPARE(dlg.result() == QDialog::Accepted, message.isEmpty());
    QCOMPARE(dlg.isVisible(), !message.isEmpty());
}

void TestWallInfo::boxOnlyForLedDx_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("ledCap");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("DX with LED support") << int(VIDEOWALL_TYPE_DX) << true << true;
    QTest::newRow("DX without") << int(VIDEOWALL_TYPE_DX) << false << false;
    QTest::newRow("DC") << int(VIDEOWALL_TYPE_DC) << true << false;
    QTest::newRow("decoding card") << int(VIDEOWALL_TYPE_CARD) << true << false;
}

void TestWallInfo::boxOnlyForLedDx()
{
    QFETCH(int, type);
    QFETCH(bool, ledCap);
    QFETCH(bool, enabled);
    CVideoWallInfo wall = Wall(2, 2, type);
    // The LED flag is set in every row so the final check shows the box mirrors the stored flag
    // even when it is disabled.
    wall.m_bLedScreen = 1;
    CADUCapability cap = LedCap();
    cap.m_bSmallPitchLed = ledCap ? 1 : 0;
    WallInfo dlg(wall, cap);
    auto* pBox = dlg.findChild<CustomCheck*>(QStringLiteral("cbLed"));
    QCOMPARE(pBox->isEnabled(), enabled);
    // the box shows the record's flag either way
    QVERIFY(pBox->isChecked());
}

void TestWallInfo::formatNames_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "720*486/30Hz";
    QTest::newRow("14") << 14 << "1920*1080/25Hz(1080P)";
    QTest::newRow("24 after 23") << 24 << "2560*1440/60Hz";
    QTest::newRow("26") << 26 << "3840*2160/60Hz";
    // Formats 27 and -1 have no name. formatNames expects an empty string and a log line for them.
    QTest::newRow("27 is none") << 27 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestWallInfo::formatNames()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    const QString strText = DecoderChnConfig::GetVideoFmtText(format);
    QCOMPARE(strText, name);
    // An empty name must come with an "Invalid video fmt" line naming the format in the client
    // log.
    if (name.isEmpty())
        QVERIFY(ClientLog().contains(QStringLiteral("Invalid video fmt [%1]").arg(format)));
    // one name does not change another taken before it
    const QString strFirst = DecoderChnConfig::GetVideoFmtText(1);
    // strFirst is read before a second lookup and must still hold format 1's name, so a later call
    // never changes a string returned earlier.
    DecoderChnConfig::GetVideoFmtText(2);
    QCOMPARE(strFirst, QStringLiteral("720*576/25Hz"));
}

void TestWallInfo::channelFormats()
{
    // a decoding channel of the demo ADU, given formats 20, 7 and 25
    CVideoWallInfo wall;
    // The demo site's wall 1 supplies a real channel through the first entry of its bindings. That
    // channel's device and channel names are what the two read-only fields must show.
    CServiceManager::GetInstance()->VideoWallGetWall(1, wall);
    const CHN_ID lChn = wall.m_mapBind.begin()->second.m_lChnId;
    CChannelBean chn;
    QCOMPARE(CServiceManager::GetInstance()->GetChnInfo(lChn, chn), 0);
    CDeviceBean dev;
    CServiceManager::GetInstance()->DevGetElement(chn.m_lDevId, dev);

    DecoderChnConfig dlg;
    dlg.SetChannel(lChn, 18);
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("decoder"))->text(), QString::fromStdString(dev.m_strName));
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("channel"))->text(), QString::fromStdString(chn.m_strChnName));
    auto* pBox = dlg.findChild<QComboBox*>(QStringLiteral("cbxReso"));
    QStringList names;
    for (int i = 0; i < pBox->count(); ++i)
        names << pBox->itemText(i);
    QStringList expected;
    // The combo must list the channel's decode formats in ascending order, whatever order the
    // channel stores them in, each under its GetVideoFmtText name. Item data holds the format
    // number, so format 18 is the current item.
    std::vector<int> fmts(chn.m_listDecFmt.begin(), chn.m_listDecFmt.end());
    std::sort(fmts.begin(), fmts.end());
    for (int n : fmts)
        expected << DecoderChnConfig::GetVideoFmtText(n);
    QCOMPARE(names, expected);
    QCOMPARE(pBox->currentData().toInt(), 18);
    // Cancel keeps the format given
    dlg.show();
    // Cancel after choosing the first item leaves GetVideoFmt at the 18 given to SetChannel.
    pBox->setCurrentIndex(0);
    dlg.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QCOMPARE(dlg.GetVideoFmt(), 18);
    // OK takes the selection
    dlg.show();
    // The selection is still index 0, so OK yields the smallest format in the channel's list.
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dlg.GetVideoFmt(), fmts.front());
    // a format the channel lacks selects nothing, and OK then chooses none
    dlg.SetChannel(lChn, 26);
    QCOMPARE(pBox->currentIndex(), -1);
    dlg.show();
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    // With nothing selected, OK yields 27, the format formatNames expects to have no name.
    QCOMPARE(dlg.GetVideoFmt(), 27);
    // an unknown channel leaves the dialog as it was
    dlg.SetChannel(987654321, 14);
    QCOMPARE(dlg.GetVideoFmt(), 27);
    // The combo keeps the same count, so the unknown channel did not refill it.
    QCOMPARE(pBox->count(), int(fmts.size()));
}

TORVEL_TEST_MAIN(TestWallInfo)
#include "tst_wall_info.moc"
