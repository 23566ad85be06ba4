// The Encoding page of the remote configuration dialog: how the channel's capability and stream
// settings fill it, how its choices depend on each other, the bit-rate proposal, the stream
// switches and saving.

#include "TestMain.h"
#include "dev_encode_cfg.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "custom_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Looks up a descendant by object name and type; findChild searches recursively, so widgets inside
// group boxes and tab pages are found, and it returns null when nothing matches.
template <class T> T* Child(QWidget* pParent, const QString& strName)
{
    return pParent->findChild<T*>(strName);
}

QComboBox* Combo(QWidget* pDlg, const char* pszName)
{
    return Child<QComboBox>(pDlg, QString::fromLatin1(pszName));
}

// Collects the item texts in list order, so a comparison checks both the content and the order of
// a choice.
QStringList Texts(const QComboBox* pCombo)
{
    QStringList lst;
    for (int i = 0; i < pCombo->count(); ++i)
        lst << pCombo->itemText(i);
    return lst;
}

// A capability record of one stream.
tagStreamCapability Record(int nType, std::initializer_list<std::pair<unsigned, unsigned>> lstRes,
                           unsigned nMaxFps = 30, unsigned nMjpegMaxFps = 5, int nSmart = 2)
{
    // The defaults are 30 fps, an MJPEG limit of 5 and a smart-encoding value of 2. Each
    // resolution pair is written at the current m_nResCount, which is then incremented, so the
    // pairs keep the order given.
    tagStreamCapability rec;
    rec.m_nStreamType = nType;
    rec.m_nMaxFps = nMaxFps;
    rec.m_nMjpegMaxFps = nMjpegMaxFps;
    rec.m_nSmartEncode = nSmart;
    for (const auto& r : lstRes) {
        rec.m_res[rec.m_nResCount].m_nWidth = r.first;
        rec.m_res[rec.m_nResCount].m_nHeight = r.second;
        ++rec.m_nResCount;
    }
    return rec;
}

// Bit rate 1000, rate type 1, I-frame interval 50, quality 3 and smoothing 4 are fixed.
// fillChoices expects the loaded 1000 to be shown, and saveRefusedAndUnloaded expects 1000 to
// remain stored after refused saves.
tagVideoStreamInfo Entry(int nType, unsigned nWidth, unsigned nHeight, unsigned nFormat = 1, unsigned nFps = 25,
                         unsigned nSmart = 0, unsigned nOn = 1)
{
    tagVideoStreamInfo e;
    e.m_nEnable = nOn;
    e.m_nStreamType = nType;
    e.m_nFormat = nFormat;
    e.m_nWidth = nWidth;
    e.m_nHeight = nHeight;
    e.m_nBitRate = 1000;
    e.m_nBitRateType = 1;
    e.m_nFps = nFps;
    e.m_nIFrameInterval = 50;
    e.m_nQuality = 3;
    e.m_nSmoothing = 4;
    e.m_nSmartEncode = nSmart;
    return e;
}

// The records of one channel, with every format and the IP and I structures unless changed.
struct Records
{
    // The capability offers formats 1, 2 and 0 in that order and GOP values 0 and 3.
    // oversizedRecordsAreClamped expects this order to show as H.264, H.265 and MJPEG, and
    // fillChoices shows that the page follows the order the device gives.
    Records()
    {
        cap.m_nFormatCount = 3;
        cap.m_nFormat[0] = 1;
        cap.m_nFormat[1] = 2;
        cap.m_nFormat[2] = 0;
        cap.m_nGopCount = 2;
        cap.m_nGop[0] = 0;
        cap.m_nGop[1] = 3;
    }
    // Appends the capability record and the stream entry at the same index of their arrays, so
    // stream n of the capability matches entry n of the list. It returns *this so that calls can
    // be chained.
    Records& add(const tagStreamCapability& rec, const tagVideoStreamInfo& entry)
    {
        cap.m_stream[cap.m_nStreamCount++] = rec;
        lst.m_stream[lst.m_nCount++] = entry;
        return *this;
    }
    tagVideoCapabilityInfo cap;
    tagVideoStreamInfoList lst;
};

// Builds a main stream only, offering 1080P, 720P and D1, with the entry at the given size.
Records MainOnly(unsigned nWidth = 1920, unsigned nHeight = 1080)
{
    return Records().add(Record(0, {{1920, 1080}, {1280, 720}, {720, 576}}), Entry(0, nWidth, nHeight));
}

// Reads the stream list straight from the service rather than from the dialog, so the checks see
// what a save really sent to the device.
tagVideoStreamInfoList Stored(CHN_ID lChn)
{
    tagVideoStreamInfoList lst;
    Svc()->DevGetEncodeInfo(lChn, lst);
    return lst;
}

} // namespace

// QtTest runs initTestCase once, then each private slot between init and cleanup, and
// cleanupTestCase last.
class TestEncodePage : public QObject
{
    Q_OBJECT

private slots:
    // The login and the two seeded devices, found by name, are shared by every test. A missing
    // device gives a non-positive id and fails the whole run.
    void initTestCase()
    {
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
        m_camera = testsupport::EncodingDeviceNamed("PTZ Dome");
        m_recorder = testsupport::EncodingDeviceNamed("NVR-HQ");
        QVERIFY(m_camera.m_lDevId > 0 && m_recorder.m_lDevId > 0);
    }
    void cleanupTestCase() { m_site.reset(); }
    // A fresh message recorder per test means All() and Kinds() show only that test's messages.
    // Clearing faults and call counts keeps FailNext and CallCount from leaking between tests.
    void init()
    {
        m_pMessages.reset(new Messages);
        SimControl::ClearFaults();
        SimControl::ResetCallCounts();
    }
    // Stops any answer armed by AnswerQuestion, then destroys the dialog and the message recorder,
    // so the next test starts with none of them.
    void cleanup()
    {
        testsupport::StopWatching();
        m_pDlg.reset();
        m_pMessages.reset();
    }

    // Each _data slot declares columns and rows, and the slot of the same name without the suffix
    // QFETCHes them. QtTest runs that slot once per row.
    void seededChannelsFill();
    void resolutionNames_data();
    void resolutionNames();
    void proposal_data();
    void proposal();
    void frameRateLists_data();
    void frameRateLists();
    void mjpegLocksAndSmartEncodingHides();
    void fillChoices();
    void streamGroups();
    void subStreamSwitch_data();
    void subStreamSwitch();
    void saveSendsThePage();
    void saveRefusedAndUnloaded();
    void choiceWithoutItemKeepsLoadedValue();
    void hiddenEntryKeptOnSave();
    void oversizedRecordsAreClamped();

private:
    // Channel 0 of the camera, where OpenEncoding stores the records in the camera tests.
    CHN_ID CameraChannel() const { return MakeChnId(m_camera.m_lDevId, 0); }

    // Stores the records on a channel and opens the dialog on its Encoding page.
    CDevEncodeCfg* OpenEncoding(const CDeviceBean& dev, const Records* pRecords = nullptr, int nChannel = 0)
    {
        // Without records, the dialog loads whatever the simulator holds: the seeded data or what
        // an earlier save in the same test left.
        if (pRecords)
            SimControl::SetEncodeRecords(MakeChnId(dev.m_lDevId, nChannel), pRecords->cap, pRecords->lst);
        // Replacing m_pDlg destroys any dialog opened earlier in the same test. A pointer into the
        // old dialog must not be used afterwards, which is why saveSendsThePage and streamGroups
        // take new pointers after reopening.
        m_pDlg.reset(new CDevEncodeCfg(nullptr));
        CDeviceBean copy = dev;
        m_pDlg->show();
        m_pDlg->SetDevInfo(copy);
        // For another channel the channel choice is switched after SetDevInfo, with index n taken
        // as channel n. hiddenEntryKeptOnSave relies on this to edit channel 1.
        if (nChannel != 0)
            Combo(m_pDlg.get(), "oNvrChanlistcombo")->setCurrentIndex(nChannel);
        // Index 1 is the Encoding tab. saveRefusedAndUnloaded shows that showing this tab is what
        // reads the capability and the stream list.
        Child<QTabWidget>(m_pDlg.get(), QStringLiteral("tabWidget"))->setCurrentIndex(1);
        return m_pDlg.get();
    }

    // The login is held for the whole run. The dialog and message recorder are replaced per test.
    std::unique_ptr<LoggedInSite> m_site;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<CDevEncodeCfg> m_pDlg;
    CDeviceBean m_camera;
    CDeviceBean m_recorder;
};

void TestEncodePage::seededChannelsFill()
{
    // The recorder's first channel as seeded: three streams, saved unchanged and read back.
    CDevEncodeCfg* pDlg = OpenEncoding(m_recorder);
    // An empty message list means loading reported no failure.
    QCOMPARE(m_pMessages->All(), QStringList());
    QCOMPARE(Combo(pDlg, "oResolutionCombo_1")->currentText(), QStringLiteral("1080P"));
    QCOMPARE(Combo(pDlg, "oResolutionCombo_2")->currentText(), QStringLiteral("D1"));
    QCOMPARE(Combo(pDlg, "oResolutionCombo_3")->currentText(), QStringLiteral("CIF"));
    QVERIFY(!Child<QGroupBox>(pDlg, QStringLiteral("oSubGroup"))->isHidden());
    QVERIFY(!Child<QGroupBox>(pDlg, QStringLiteral("oThirdGroup"))->isHidden());
    const tagVideoStreamInfoList before = Stored(MakeChnId(m_recorder.m_lDevId, 0));
    auto* pSave = Child<QPushButton>(pDlg, QStringLiteral("oEncodeCfgBtn"));
    QVERIFY(pSave->isEnabled());
    pSave->click();
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Configuration succeeded")}));
    QCOMPARE(m_pMessages->Kinds(), QList<int>({1}));
    const tagVideoStreamInfoList after = Stored(MakeChnId(m_recorder.m_lDevId, 0));
    QCOMPARE(after.m_nCount, before.m_nCount);
    // Comparing the whole structure byte for byte, including unused slots, requires a save of an
    // unchanged page to send back exactly what was read. The count is compared first for a clearer
    // failure.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&after), sizeof(after)),
             QByteArray(reinterpret_cast<const char*>(&before), sizeof(before)));
}

// The capability offers 1920*1080, 1440*1440, 2048*1536 and 2048*1560. Since 1440×1440 = 2,073,600
// = 1920×1080, the second item is expected to show as 1080P with the data 1920*1080. That is why
// 1080P appears twice.
void TestEncodePage::resolutionNames_data()
{
    QTest::addColumn<unsigned>("width");
    QTest::addColumn<unsigned>("height");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<int>("current");
    // When the current size is 1440*1440, no item carries that data, so the page is expected to
    // append an item of its own at index 4 and select it.
    QTest::newRow("same pixel count, own item for the current one")
        << 1440u << 1440u << QStringList({"1080P", "1080P", "2048*1536", "3MP", "1440*1440"})
        << QStringList({"1920*1080", "1920*1080", "2048*1536", "2048*1560", "1440*1440"}) << 4;
    // 2048*1536 has its own item at index 2 with its raw size as text, so nothing is appended.
    QTest::newRow("not in the table") << 2048u << 1536u << QStringList({"1080P", "1080P", "2048*1536", "3MP"})
                                      << QStringList({"1920*1080", "1920*1080", "2048*1536", "2048*1560"}) << 2;
    QTest::newRow("3MP") << 2048u << 1560u << QStringList({"1080P", "1080P", "2048*1536", "3MP"})
                         << QStringList({"1920*1080", "1920*1080", "2048*1536", "2048*1560"}) << 3;
}

// The item data is the width*height string, and the current index must be the item matching the
// entry's own size.
void TestEncodePage::resolutionNames()
{
    QFETCH(unsigned, width);
    QFETCH(unsigned, height);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, data);
    QFETCH(int, current);
    Records rec;
    rec.add(Record(0, {{1920, 1080}, {1440, 1440}, {2048, 1536}, {2048, 1560}}), Entry(0, width, height));
    QComboBox* pCombo = Combo(OpenEncoding(m_camera, &rec), "oResolutionCombo_1");
    QCOMPARE(Texts(pCombo), texts);
    QStringList lstData;
    for (int i = 0; i < pCombo->count(); ++i)
        lstData << pCombo->itemData(i).toString();
    QCOMPARE(lstData, data);
    QCOMPARE(pCombo->currentIndex(), current);
}

// Each row gives the size, format, smart mode and prefilled text of the bit-rate field, the frame
// rate to pick, and the field text expected after the pick. For 1080P H.264 without smart
// encoding, 15 fps proposes 2048, 25 or 30 propose 4096, and 50 or 60 propose 6144.
void TestEncodePage::proposal_data()
{
    QTest::addColumn<unsigned>("width");
    QTest::addColumn<unsigned>("height");
    QTest::addColumn<unsigned>("format");
    QTest::addColumn<unsigned>("smart");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fps");
    QTest::addColumn<QString>("proposal");

    for (const auto& row : {std::make_pair(15, "2048"), std::make_pair(25, "4096"), std::make_pair(30, "4096"),
                            std::make_pair(50, "6144"), std::make_pair(60, "6144")})
        QTest::addRow("1080P H.264 at %d", row.first) << 1920u << 1080u << 1u << 0u << "" << row.first << row.second;
    QTest::newRow("8MP at 60") << 3840u << 2160u << 1u << 0u << "" << 60 << "12288";
    QTest::newRow("CIF at 15 rounds up") << 352u << 288u << 1u << 0u << "" << 15 << "128";
    QTest::newRow("1080P 50 H.265 basic") << 1920u << 1080u << 2u << 1u << "" << 50 << "2304";
    QTest::newRow("720P 60 H.265 advanced") << 1280u << 720u << 2u << 2u << "" << 60 << "768";
    QTest::newRow("D1 20 basic") << 720u << 576u << 1u << 1u << "" << 20 << "768";
    QTest::newRow("8MP 25 basic unchanged") << 3840u << 2160u << 1u << 1u << "" << 25 << "8192";
    // For sizes without a row of their own the proposal works from the field's text. 3000 is
    // expected to become 3072 at 25 fps and 1536 at 15, and an empty field at 640*480 gives 0.
    QTest::newRow("3MP from the field at 25") << 2048u << 1560u << 1u << 0u << "3000" << 25 << "3072";
    QTest::newRow("3MP from the field at 15") << 2048u << 1560u << 1u << 0u << "3000" << 15 << "1536";
    QTest::newRow("4000*3000 basic from the field") << 4000u << 3000u << 1u << 1u << "5000" << 25 << "5120";
    QTest::newRow("no row, empty field") << 640u << 480u << 1u << 0u << "" << 25 << "0";
}

void TestEncodePage::proposal()
{
    QFETCH(unsigned, width);
    QFETCH(unsigned, height);
    QFETCH(unsigned, format);
    QFETCH(unsigned, smart);
    QFETCH(QString, field);
    QFETCH(int, fps);
    QFETCH(QString, proposal);
    Records rec;
    // The capability allows 60 fps so that 50 and 60 are listed. The entry starts at 1 fps, or at
    // 3 when the target is 1, so the pick is always a real change.
    rec.add(Record(0, {{width, height}}, 60), Entry(0, width, height, format, fps == 1 ? 3 : 1, smart));
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    auto* pField = Child<CustomEdit>(pDlg, QStringLiteral("oBitRatioEdit_1"));
    // The field is filled after loading and before the frame-rate change, so the proposal sees
    // this text.
    pField->setText(field);
    QComboBox* pFps = Combo(pDlg, "oFrameRateCombo_1");
    // The frame-rate items carry the rate as data. Changing the current index is what triggers the
    // proposal.
    pFps->setCurrentIndex(pFps->findData(fps));
    QCOMPARE(pField->text(), proposal);
}

// Rates above the maximum are dropped: a maximum of 24 stops the list at 20. A maximum of 0 gives
// the same list as 30.
void TestEncodePage::frameRateLists_data()
{
    QTest::addColumn<unsigned>("maxFps");
    QTest::addColumn<QStringList>("rates");
    const QStringList lstTo30 = {"1", "3", "5", "6", "8", "10", "12", "15", "20", "25", "30"};
    QTest::newRow("5") << 5u << QStringList({"1", "3", "5"});
    QTest::newRow("24") << 24u << QStringList({"1", "3", "5", "6", "8", "10", "12", "15", "20"});
    QTest::newRow("30") << 30u << lstTo30;
    QTest::newRow("not given") << 0u << lstTo30;
}

void TestEncodePage::frameRateLists()
{
    QFETCH(unsigned, maxFps);
    QFETCH(QStringList, rates);
    Records rec;
    // The entry's 3 fps is in every expected list, so the loaded value can be selected in each
    // row.
    rec.add(Record(0, {{1920, 1080}}, maxFps), Entry(0, 1920, 1080, 1, 3));
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    QComboBox* pFps = Combo(pDlg, "oFrameRateCombo_1");
    QCOMPARE(Texts(pFps), rates);
    QCOMPARE(pFps->currentText(), QStringLiteral("3"));
    // A format change rebuilds the list up to the remembered maximum and takes the highest rate.
    QComboBox* pFormat = Combo(pDlg, "oEncodeFormCombo_1");
    // Format 2 is expected to rebuild the same list and select its last, highest rate.
    pFormat->setCurrentIndex(pFormat->findData(2));
    QCOMPARE(Texts(pFps), rates);
    QCOMPARE(pFps->currentText(), rates.last());
}

void TestEncodePage::mjpegLocksAndSmartEncodingHides()
{
    Records rec;
    // The capability offers smart value 2 and the entry is in mode 1, which the page shows as
    // basic mode.
    rec.add(Record(0, {{1920, 1080}}, 30, 5, 2), Entry(0, 1920, 1080, 1, 25, 1));
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    QComboBox* pMode = Combo(pDlg, "oEncodeModeCombo_1");
    auto* pGop = Combo(pDlg, "oGopCombo_1");
    // Basic mode: VBR forced and locked, the detail rows hidden.
    QCOMPARE(pMode->currentText(), QStringLiteral("VBR"));
    QVERIFY(!pMode->isEnabled());
    QVERIFY(pGop->isHidden());
    QVERIFY(Child<QSlider>(pDlg, QStringLiteral("oSmoothingSlider_1"))->isHidden());

    QComboBox* pFormat = Combo(pDlg, "oEncodeFormCombo_1");
    // Format 0 is expected to cap the rates at the MJPEG limit of 5, switch smart encoding off,
    // keep VBR, set the field to 2048, and disable the rate, mode, I-frame, smart and smoothing
    // controls. The GOP choice becomes visible and enabled.
    pFormat->setCurrentIndex(pFormat->findData(0));
    QCOMPARE(Texts(Combo(pDlg, "oFrameRateCombo_1")), QStringList({"1", "3", "5"}));
    QCOMPARE(Combo(pDlg, "oUcodeCombo")->currentText(), QStringLiteral("off"));
    QCOMPARE(pMode->currentText(), QStringLiteral("VBR"));
    QCOMPARE(Child<CustomEdit>(pDlg, QStringLiteral("oBitRatioEdit_1"))->text(), QStringLiteral("2048"));
    for (const char* pszName :
         {"oBitRatioEdit_1", "oEncodeModeCombo_1", "oIFrameGapEdit_1", "oUcodeCombo", "oSmoothingSlider_1"})
        QVERIFY2(!Child<QWidget>(pDlg, QString::fromLatin1(pszName))->isEnabled(), pszName);
    QVERIFY(!pGop->isHidden());
    QVERIFY(pGop->isEnabled());

    // Back to format 1 the controls are enabled again. The rate goes to the highest, 30, and the
    // field gets 4096, the same proposal as the 1080P row at 30 fps in proposal_data.
    pFormat->setCurrentIndex(pFormat->findData(1));
    for (const char* pszName :
         {"oBitRatioEdit_1", "oEncodeModeCombo_1", "oIFrameGapEdit_1", "oUcodeCombo", "oSmoothingSlider_1"})
        QVERIFY2(Child<QWidget>(pDlg, QString::fromLatin1(pszName))->isEnabled(), pszName);
    QCOMPARE(Combo(pDlg, "oFrameRateCombo_1")->currentText(), QStringLiteral("30"));
    QCOMPARE(Child<CustomEdit>(pDlg, QStringLiteral("oBitRatioEdit_1"))->text(), QStringLiteral("4096"));

    // CBR locks the quality slider and leaves the bit rate alone.
    Child<CustomEdit>(pDlg, QStringLiteral("oBitRatioEdit_1"))->setText(QStringLiteral("3000"));
    pMode->setCurrentIndex(0);
    QVERIFY(!Child<QSlider>(pDlg, QStringLiteral("oPicQualitySlider_1"))->isEnabled());
    QCOMPARE(Child<CustomEdit>(pDlg, QStringLiteral("oBitRatioEdit_1"))->text(), QStringLiteral("3000"));
}

void TestEncodePage::fillChoices()
{
    Records rec;
    // Only formats 2 and 1 are offered, while the main entry uses format 0. The GOP values 3, 0
    // and 7 are expected to yield just "I" and "IP", so a value the page does not know gets no
    // item.
    rec.cap.m_nFormatCount = 2;
    rec.cap.m_nFormat[0] = 2;
    rec.cap.m_nFormat[1] = 1;
    rec.cap.m_nGopCount = 3;
    rec.cap.m_nGop[0] = 3;
    rec.cap.m_nGop[1] = 0;
    rec.cap.m_nGop[2] = 7;
    tagVideoStreamInfo main = Entry(0, 1920, 1080, 0);
    main.m_nQuality = 3;
    // The sub stream's capability value 1 is expected to offer only "off", so the entry's mode 2
    // has no item and the choice stays at -1. The main capability's value 2 offers three modes.
    tagVideoStreamInfo sub = Entry(1, 720, 576, 1, 25, 2);
    sub.m_nQuality = 0;
    rec.add(Record(0, {{1920, 1080}}, 30, 5, 2), main).add(Record(1, {{720, 576}}, 30, 5, 1), sub);
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);

    QCOMPARE(Texts(Combo(pDlg, "oGopCombo_1")), QStringList({"I", "IP"}));
    QCOMPARE(Texts(Combo(pDlg, "oEncodeFormCombo_2")), QStringList({"H.265", "H.264"}));
    // A format the device does not offer leaves the choice without a current item.
    QCOMPARE(Combo(pDlg, "oEncodeFormCombo_1")->currentIndex(), -1);
    QCOMPARE(Texts(Combo(pDlg, "oUcodeCombo2")), QStringList({"off"}));
    QCOMPARE(Combo(pDlg, "oUcodeCombo2")->currentIndex(), -1);
    QCOMPARE(Texts(Combo(pDlg, "oUcodeCombo")), QStringList({"off", "Basic Mode", "Advanced Mode"}));
    // Stored quality 3 is expected on the slider as 7, and stored 0 as 9.
    QCOMPARE(Child<QSlider>(pDlg, QStringLiteral("oPicQualitySlider_1"))->value(), 7);
    QCOMPARE(Child<QSlider>(pDlg, QStringLiteral("oPicQualitySlider_2"))->value(), 9);
    // The device's bit rate wins over the proposal of the fill.
    QCOMPARE(Child<CustomEdit>(pDlg, QStringLiteral("oBitRatioEdit_1"))->text(), QStringLiteral("1000"));
}

void TestEncodePage::streamGroups()
{
    // A camera with the third stream listed before a sub stream that is off.
    Records rec;
    // The third stream comes before the sub stream in the list, and the sub stream is off (last
    // argument 0). The groups must therefore be matched by stream type, not by list position.
    rec.add(Record(0, {{1920, 1080}}), Entry(0, 1920, 1080))
        .add(Record(2, {{352, 288}}), Entry(2, 352, 288, 1, 15))
        .add(Record(1, {{720, 576}}), Entry(1, 720, 576, 1, 25, 0, 0));
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    auto* pSub = Child<QGroupBox>(pDlg, QStringLiteral("oSubGroup"));
    auto* pThird = Child<QGroupBox>(pDlg, QStringLiteral("oThirdGroup"));
    QVERIFY(pSub->isCheckable());
    QVERIFY(!pSub->isChecked());
    // An unchecked sub group collapses to a height of 15. The third group keeps its checked state
    // but is disabled while the sub stream is off.
    QCOMPARE(pSub->maximumHeight(), 15);
    QVERIFY(pThird->isChecked());
    QCOMPARE(pThird->maximumHeight(), QWIDGETSIZE_MAX);
    QVERIFY(!pThird->isEnabled());

    // A recorder's channel: the sub group has no check box and counts as on.
    CDevEncodeCfg* pRecorderDlg = OpenEncoding(m_recorder);
    pSub = Child<QGroupBox>(pRecorderDlg, QStringLiteral("oSubGroup"));
    QVERIFY(!pSub->isCheckable());
    QVERIFY(Child<QGroupBox>(pRecorderDlg, QStringLiteral("oThirdGroup"))->isEnabled());
}

void TestEncodePage::subStreamSwitch_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void TestEncodePage::subStreamSwitch()
{
    QFETCH(bool, answer);
    Records rec;
    rec.add(Record(0, {{1920, 1080}}), Entry(0, 1920, 1080))
        .add(Record(1, {{720, 576}}), Entry(1, 720, 576))
        .add(Record(2, {{352, 288}}), Entry(2, 352, 288, 1, 15));
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    auto* pSub = Child<QGroupBox>(pDlg, QStringLiteral("oSubGroup"));
    auto* pThird = Child<QGroupBox>(pDlg, QStringLiteral("oThirdGroup"));

    QString strQuestion;
    // Arms the answer to the next question and captures the question's text.
    testsupport::AnswerQuestion(answer, &strQuestion);
    // QGroupBox emits clicked only on a user click, not on setChecked, so both are done to act
    // like a click.
    pSub->setChecked(false);
    emit pSub->clicked(false);
    QCOMPARE(strQuestion, QStringLiteral("This operation will also disable the third stream. Continue?"));
    // When the answer is no, the page re-checks the sub group and leaves both groups expanded and
    // enabled.
    if (!answer) {
        QVERIFY(pSub->isChecked());
        QVERIFY(pThird->isChecked());
        QCOMPARE(pSub->maximumHeight(), QWIDGETSIZE_MAX);
        QVERIFY(pThird->isEnabled());
        return;
    }
    QCOMPARE(pSub->maximumHeight(), 15);
    QCOMPARE(pThird->maximumHeight(), 15);
    QVERIFY(!pThird->isChecked());
    QVERIFY(!pThird->isEnabled());

    // Saving now sends both streams off, each with its values.
    Child<QPushButton>(pDlg, QStringLiteral("oEncodeCfgBtn"))->click();
    const tagVideoStreamInfoList lst = Stored(CameraChannel());
    QCOMPARE(lst.m_stream[1].m_nEnable, 0u);
    QCOMPARE(lst.m_stream[1].m_nWidth, 720u);
    QCOMPARE(lst.m_stream[2].m_nEnable, 0u);

    // On again: expanded, and the third may be switched on again, still off.
    pSub->setChecked(true);
    emit pSub->clicked(true);
    QCOMPARE(pSub->maximumHeight(), QWIDGETSIZE_MAX);
    QVERIFY(pThird->isEnabled());
    QVERIFY(!pThird->isChecked());
}

void TestEncodePage::saveSendsThePage()
{
    Records rec;
    rec.add(Record(0, {{1920, 1080}, {1280, 720}}), Entry(0, 1920, 1080));
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    QComboBox* pResolution = Combo(pDlg, "oResolutionCombo_1");
    // Choosing 720P is expected to propose 2048 in the bit-rate field.
    pResolution->setCurrentIndex(pResolution->findData(QStringLiteral("1280*720")));
    QCOMPARE(Child<CustomEdit>(pDlg, QStringLiteral("oBitRatioEdit_1"))->text(), QStringLiteral("2048"));
    // A slider value of 3 is expected to be stored as quality 7 and shown as 3 again after
    // reopening.
    Child<QSlider>(pDlg, QStringLiteral("oPicQualitySlider_1"))->setValue(3);
    Child<CustomEdit>(pDlg, QStringLiteral("oIFrameGapEdit_1"))->setText(QStringLiteral("80"));
    Child<QPushButton>(pDlg, QStringLiteral("oEncodeCfgBtn"))->click();
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Configuration succeeded")}));

    const tagVideoStreamInfo main = Stored(CameraChannel()).m_stream[0];
    QCOMPARE(main.m_nWidth, 1280u);
    QCOMPARE(main.m_nHeight, 720u);
    QCOMPARE(main.m_nBitRate, 2048u);
    QCOMPARE(main.m_nQuality, 7u);
    QCOMPARE(main.m_nIFrameInterval, 80u);
    QCOMPARE(main.m_nEnable, 1u);

    // Reopened, the page shows what was saved.
    pDlg = OpenEncoding(m_camera);
    QCOMPARE(Combo(pDlg, "oResolutionCombo_1")->currentText(), QStringLiteral("720P"));
    QCOMPARE(Child<QSlider>(pDlg, QStringLiteral("oPicQualitySlider_1"))->value(), 3);
}

void TestEncodePage::saveRefusedAndUnloaded()
{
    Records rec = MainOnly();
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    auto* pSave = Child<QPushButton>(pDlg, QStringLiteral("oEncodeCfgBtn"));
    // The next DevSetEncodeInfo call fails once with the given code. Kinds distinguishes a failure
    // (0) from the success (1) seen in other tests.
    SimControl::FailNext("DevSetEncodeInfo", 1, 5023);
    pSave->click();
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Configuration Failed.")}));
    QCOMPARE(m_pMessages->Kinds(), QList<int>({0}));
    // A value out of the device's range is refused too.
    Child<CustomEdit>(pDlg, QStringLiteral("oBitRatioEdit_1"))->setText(QStringLiteral("20000"));
    pSave->click();
    QCOMPARE(m_pMessages->All().size(), 2);
    QCOMPARE(Stored(CameraChannel()).m_stream[0].m_nBitRate, 1000u);

    // A capability that cannot be read: the stream list is not asked, nothing can be saved,
    // and the next showing of the tab tries again.
    m_pMessages->Clear();
    SimControl::ResetCallCounts();
    // When the capability read fails on opening, the stream list is never asked for and saving is
    // disabled.
    SimControl::FailNext("DecGetEncodeCapability", 1, 5023);
    pDlg = OpenEncoding(m_camera);
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Failed to obtain configurations.")}));
    QCOMPARE(SimControl::CallCount("DevGetEncodeInfo"), 0);
    pSave = Child<QPushButton>(pDlg, QStringLiteral("oEncodeCfgBtn"));
    QVERIFY(!pSave->isEnabled());
    auto* pTabs = Child<QTabWidget>(pDlg, QStringLiteral("tabWidget"));
    // Leaving the tab and showing it again retries: the capability is read a second time, the
    // stream list a first time, and saving is enabled again.
    pTabs->setCurrentIndex(0);
    pTabs->setCurrentIndex(1);
    QCOMPARE(SimControl::CallCount("DecGetEncodeCapability"), 2);
    QCOMPARE(SimControl::CallCount("DevGetEncodeInfo"), 1);
    QVERIFY(pSave->isEnabled());
}

void TestEncodePage::choiceWithoutItemKeepsLoadedValue()
{
    // A frame rate the list does not hold and a smart-encoding mode the channel does not offer.
    Records rec;
    // A rate of 7 is not in the 1-to-30 list, and smart mode 2 is not offered by capability value
    // 1.
    rec.add(Record(0, {{1920, 1080}}, 30, 5, 1), Entry(0, 1920, 1080, 1, 7, 2));
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    QCOMPARE(Combo(pDlg, "oFrameRateCombo_1")->currentIndex(), -1);
    QCOMPARE(Combo(pDlg, "oUcodeCombo")->currentIndex(), -1);
    // With neither choice selected, the save still sends the loaded 7 fps and mode 2.
    Child<QPushButton>(pDlg, QStringLiteral("oEncodeCfgBtn"))->click();
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Configuration succeeded")}));
    const tagVideoStreamInfo main = Stored(CameraChannel()).m_stream[0];
    QCOMPARE(main.m_nFps, 7u);
    QCOMPARE(main.m_nSmartEncode, 2u);
}

void TestEncodePage::hiddenEntryKeptOnSave()
{
    // The recorder's second channel reports a second kind of main stream, which the page hides.
    const CHN_ID lChn = MakeChnId(m_recorder.m_lDevId, 1);
    // As seeded, channel 1 holds four entries, the fourth of sub kind 1, which the page does not
    // show.
    const tagVideoStreamInfoList before = Stored(lChn);
    QCOMPARE(before.m_nCount, 4u);
    QCOMPARE(before.m_stream[3].m_nSubKind, 1);
    CDevEncodeCfg* pDlg = OpenEncoding(m_recorder, nullptr, 1);
    QComboBox* pResolution = Combo(pDlg, "oResolutionCombo_1");
    // Only the visible main stream is changed before saving.
    pResolution->setCurrentIndex(pResolution->findData(QStringLiteral("1280*960")));
    Child<QPushButton>(pDlg, QStringLiteral("oEncodeCfgBtn"))->click();
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Configuration succeeded")}));
    const tagVideoStreamInfoList after = Stored(lChn);
    QCOMPARE(after.m_stream[0].m_nHeight, 960u);
    // The hidden fourth entry must come back byte for byte unchanged after the save.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&after.m_stream[3]), sizeof(tagVideoStreamInfo)),
             QByteArray(reinterpret_cast<const char*>(&before.m_stream[3]), sizeof(tagVideoStreamInfo)));
}

void TestEncodePage::oversizedRecordsAreClamped()
{
    Records rec = MainOnly();
    // The counts claim far more formats, GOP values, resolutions and streams than the arrays hold.
    // Loading is still expected to report no failure.
    rec.cap.m_nFormatCount = 40;
    rec.cap.m_nGopCount = 40;
    rec.cap.m_stream[0].m_nResCount = 100;
    // Beyond the room of the records: entries of a kind the page ignores fill them.
    for (int i = 1; i < 16; ++i)
        rec.cap.m_stream[i].m_nStreamType = rec.lst.m_stream[i].m_nStreamType = 5;
    rec.cap.m_nStreamCount = 300;
    rec.lst.m_nCount = 300;
    CDevEncodeCfg* pDlg = OpenEncoding(m_camera, &rec);
    QCOMPARE(m_pMessages->All(), QStringList());
    // The resolution list is expected to stop at 32 items although the record claims 100, and the
    // entry's 1080P is still selected.
    QCOMPARE(Combo(pDlg, "oResolutionCombo_1")->count(), 32);
    QCOMPARE(Combo(pDlg, "oResolutionCombo_1")->currentText(), QStringLiteral("1080P"));
    QCOMPARE(Texts(Combo(pDlg, "oEncodeFormCombo_1")).mid(0, 3), QStringList({"H.264", "H.265", "MJPEG"}));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file,
// so its meta-object code is generated from it.
TORVEL_TEST_MAIN(TestEncodePage)
#include "tst_encode_page.moc"
