// The remote configuration dialog's frame and image page: what a device opens with, loading each
// page once per channel, what the image controls send, failures, and stopping the picture.

#include "TestMain.h"
#include "dev_encode_cfg.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "widget_title.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Every helper reaches the service through the one shared instance, so data seeded through it is
// what the dialog later reads.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The return code is not checked, so a failed read gives back the list as created, empty.
std::list<CChannelBean> VideoChannels(DEV_ID lDev)
{
    std::list<CChannelBean> lst;
    Svc()->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0xFFFFFFFFu, lst);
    return lst;
}

// Reads what the service stores for the channel. Tests use it to see what the dialog wrote, not
// what its controls show. A failed read leaves a default bean.
CImageBean ImageOf(CHN_ID lChn)
{
    CImageBean img;
    Svc()->DevGetImageInfo(lChn, img);
    return img;
}

// Only brightness, saturation and rotation are set; every other field keeps its default. Tests use
// it to seed values the controls cannot show, such as brightness 300 or rotation 7.
CImageBean Image(int nBrightness, int nSaturation, int nRotate)
{
    CImageBean img;
    img.m_nBrightness = nBrightness;
    img.m_nSaturation = nSaturation;
    img.m_nRotate = nRotate;
    return img;
}

// Looks up a descendant by type and object name. Gives null when none matches.
template <class T> T* Child(QWidget* pParent, const char* pszName)
{
    return pParent->findChild<T*>(QString::fromLatin1(pszName));
}

// The native id of the picture frame is the handle that the live picture plays into and that play
// status is asked about.
N_HWND PictureHandle(CDevEncodeCfg* pDlg)
{
    return Child<QFrame>(pDlg, "frame_image")->winId();
}

// Gives -1 when the status cannot be read or the play type is 0. Otherwise it gives the channel
// playing in that window, which lets tests check for "nothing plays" and for the exact channel.
CHN_ID PlayingChannel(N_HWND hWnd)
{
    CPlayStatusBean status;
    if (Svc()->AvPlayGetStatus(hWnd, status) != 0 || status.enPlayType == 0)
        return -1;
    return status.lChnId;
}

// Presses the slider's handle, moves it by nDx pixels in steps and releases it, as a drag does.
void DragHandle(QSlider* pSlider, int nDx)
{
    // The option copies the slider's current range and position, so the style reports where the
    // handle is drawn right now.
    QStyleOptionSlider opt;
    opt.initFrom(pSlider);
    opt.orientation = pSlider->orientation();
    opt.minimum = pSlider->minimum();
    opt.maximum = pSlider->maximum();
    opt.sliderPosition = pSlider->sliderPosition();
    opt.sliderValue = pSlider->value();
    opt.subControls = QStyle::SC_All;
    // Pressing the handle's centre grabs the handle; a press on the groove would page-step
    // instead.
    const QRect rcHandle = pSlider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, pSlider);
    QPoint pt = rcHandle.center();
    QMouseEvent press(QEvent::MouseButtonPress, pt, pSlider->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pSlider, &press);
    // Four moves at quarter distances with integer division. For example, nDx 40 gives 10, 20, 30
    // and 40; nDx 0 gives four moves that stay on the press point. The left button is reported as
    // held throughout.
    for (int i = 1; i <= 4; ++i) {
        const QPoint ptStep = pt + QPoint(nDx * i / 4, 0);
        QMouseEvent move(QEvent::MouseMove, ptStep, pSlider->mapToGlobal(ptStep), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pSlider, &move);
    }
    // The release lands on the last move's point, so the drag ends without a further jump.
    pt += QPoint(nDx, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, pt, pSlider->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pSlider, &release);
}

} // namespace

// Each test gets a fresh logged-in site and message recorder, so simulator changes and failures
// set in one test never reach the next.
class TestDevEncodeCfg : public QObject
{
    Q_OBJECT

private slots:
    // Call counts are reset after login, so the counts in a test start from what the test itself
    // does.
    void init()
    {
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
        m_pMessages.reset(new Messages);
        SimControl::ResetCallCounts();
    }
    // The recorder goes before the site it watches, the reverse of the order in which init creates
    // them.
    void cleanup()
    {
        m_pMessages.reset();
        m_site.reset();
    }

    // Each slot ending in _data feeds the rows of the slot with the same stem.
    void formAfterConstruction();
    void opening_data();
    void opening();
    void eachPageLoadsOncePerChannel();
    void dragSendsOnceOnRelease();
    void keysAndRotationSendAtOnce();
    void thirdChannelOfRecorder();
    void rawDeviceValues();
    void imageReadRefused();
    void writeAndPictureRefused();
    void destructionStopsPictures_data();
    void destructionStopsPictures();
    void smartEncodingName_data();
    void smartEncodingName();
    void captionsWhole_data();
    void captionsWhole();

private:
    // Opens the dialog on a device, shown, as an opener does.
    std::unique_ptr<CDevEncodeCfg> Open(const std::string& strDevice)
    {
        // The dialog has no parent, so the returned pointer alone owns it. It is shown before the
        // device is set, so loading runs on a visible dialog.
        std::unique_ptr<CDevEncodeCfg> pDlg(new CDevEncodeCfg(nullptr));
        CDeviceBean dev = testsupport::EncodingDeviceNamed(strDevice);
        pDlg->show();
        pDlg->SetDevInfo(dev);
        return pDlg;
    }

    // Recreated in init for every test and dropped in cleanup.
    std::unique_ptr<LoggedInSite> m_site;
    // Collects the text and kind of each message the dialog shows, for comparison.
    std::unique_ptr<Messages> m_pMessages;
};

// Without a device the form must already carry its fixed layout, texts and ranges.
void TestDevEncodeCfg::formAfterConstruction()
{
    CDevEncodeCfg dlg(nullptr);
    QCOMPARE(dlg.objectName(), QStringLiteral("DialogBK"));
    QVERIFY(dlg.windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* pTabs = Child<QTabWidget>(&dlg, "tabWidget");
    // The OSD page is built but never offered; its removal left "Encoding" current.
    QCOMPARE(pTabs->count(), 2);
    QCOMPARE(pTabs->tabText(0), QStringLiteral("Image"));
    QCOMPARE(pTabs->tabText(1), QStringLiteral("Encoding"));
    QCOMPARE(pTabs->currentIndex(), 1);
    QVERIFY(Child<QWidget>(&dlg, "oOsdTab") != nullptr);
    // isVisibleTo checks the button against the dialog, so the test holds even though the dialog
    // is never shown.
    QVERIFY(!Child<WidgetTitle>(&dlg, "widget")->GetMaxButton()->isVisibleTo(&dlg));
    QCOMPARE(Child<WidgetTitle>(&dlg, "widget")->GetTitle(), QStringLiteral("Configuration"));
    // No device is set yet, so the encoding button starts disabled.
    QVERIFY(!Child<QPushButton>(&dlg, "oEncodeCfgBtn")->isEnabled());

    auto* pMirror = Child<QComboBox>(&dlg, "oMirrorCombox");
    QStringList lstTexts;
    for (int i = 0; i < pMirror->count(); ++i) {
        lstTexts << pMirror->itemText(i);
        // Each mirror entry's data equals its index, so picking index 3 stores rotation 3; the
        // rotation tests rely on this.
        QCOMPARE(pMirror->itemData(i).toInt(), i);
    }
    QCOMPARE(lstTexts, QStringList({QStringLiteral("Normal"), QStringLiteral("Flip Vertical"),
                                    QStringLiteral("Flip Horizontal"), QStringLiteral("180°"),
                                    QStringLiteral("90° Clockwise"), QStringLiteral("90° Anti-clockwise")}));
    auto* pSlider = Child<QSlider>(&dlg, "oBrightnessSlider");
    QCOMPARE(pSlider->maximum(), 255);
    // A single step of 0 makes arrow keys move nothing, and a page step of 1 moves by exactly one;
    // the key tests below depend on both.
    QCOMPARE(pSlider->singleStep(), 0);
    QCOMPARE(pSlider->pageStep(), 1);
    QCOMPARE(Child<QLabel>(&dlg, "label_105")->text(), QStringLiteral("[128 ~ 16384]"));
    QCOMPARE(Child<QFrame>(&dlg, "frame_image")->size(), QSize(366, 206));
}

void TestDevEncodeCfg::opening_data()
{
    QTest::addColumn<QString>("device");
    // 0: as seeded; 1: one more channel reports 2014; 2: every channel offline; 3: the channel
    // list cannot be read
    QTest::addColumn<int>("situation");
    QTest::addColumn<bool>("choice");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("row3D");
    QTest::addColumn<QString>("subTitle");
    QTest::addColumn<bool>("usable");

    const QStringList lstHq = {QStringLiteral("Lobby Entrance"), QStringLiteral("大厅入口"),
                               QStringLiteral("Parking Lot"),    QStringLiteral("停车场"),
                               QStringLiteral("走廊 Corridor"),  QStringLiteral("后门 Back Door")};
    // A camera shows no channel choice but does show the 3D row. A recorder shows the choice,
    // hides the 3D row and titles its sub group differently.
    QTest::newRow("network camera") << "PTZ Dome" << 0 << false << QStringList() << true << "Enable Sub Stream" << true;
    QTest::newRow("recorder: only status 0") << "NVR-HQ" << 1 << true << lstHq << false << "Sub Stream" << true;
    QTest::newRow("recorder all offline") << "NVR-HQ" << 2 << true << QStringList() << false << "Sub Stream" << false;
    QTest::newRow("camera without channels")
        << "PTZ Dome" << 3 << false << QStringList() << true << "Enable Sub Stream" << false;
}

void TestDevEncodeCfg::opening()
{
    QFETCH(QString, device);
    QFETCH(int, situation);
    QFETCH(bool, choice);
    QFETCH(QStringList, offered);
    QFETCH(bool, row3D);
    QFETCH(QString, subTitle);
    QFETCH(bool, usable);

    const CDeviceBean dev = testsupport::EncodingDeviceNamed(device.toStdString());
    // Device ids from the seeded site are positive; 0 or less means the name was not found.
    QVERIFY(dev.m_lDevId > 0);
    // Channel index 4 of the device is made to report 2014, so it is left out of the offered
    // names.
    if (situation == 1)
        QCOMPARE(SimControl::SetChannelStatus(MakeChnId(dev.m_lDevId, 4), 2014), 0);
    // All video channels report 5023, so the recorder has nothing to offer and the dialog cannot
    // be used.
    if (situation == 2) {
        for (const CChannelBean& chn : VideoChannels(dev.m_lDevId))
            QCOMPARE(SimControl::SetChannelStatus(chn.m_lChnId, 5023), 0);
    }
    // Only the dialog's own channel read fails; the reads above have already run.
    if (situation == 3)
        SimControl::FailNext("DevGetChannelList", 1, 5023);
    // Counts reset after setup, so the channel read made by VideoChannels is not counted against
    // the dialog.
    SimControl::ResetCallCounts();

    auto pDlg = Open(device.toStdString());
    auto* pChoice = Child<QComboBox>(pDlg.get(), "oNvrChanlistcombo");
    QCOMPARE(pChoice->isVisible(), choice);
    QStringList lstOffered;
    for (int i = 0; i < pChoice->count(); ++i)
        lstOffered << pChoice->itemText(i);
    QCOMPARE(lstOffered, offered);
    // isHidden reads the widget's own hidden flag, so the check does not depend on which tab is
    // current.
    QCOMPARE(!Child<QSlider>(pDlg.get(), "oReduction3DSlider")->isHidden(), row3D);
    QCOMPARE(!Child<QLabel>(pDlg.get(), "oReduction3Dlabel")->isHidden(), row3D);
    QCOMPARE(Child<QGroupBox>(pDlg.get(), "oSubGroup")->title(), subTitle);

    auto* pTabs = Child<QTabWidget>(pDlg.get(), "tabWidget");
    QCOMPARE(pTabs->isEnabled(), usable);
    if (usable) {
        // When usable, the Image tab is current, one live picture plays in the frame and no
        // message appears.
        QCOMPARE(pTabs->currentIndex(), 0);
        QCOMPARE(SimControl::CallCount("AvPlayLive"), 1);
        QVERIFY(PlayingChannel(PictureHandle(pDlg.get())) > 0);
        QVERIFY(m_pMessages->All().isEmpty());
    } else {
        // When unusable, one message appears and neither the picture nor the image settings are
        // requested.
        QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Failed to obtain channel info.")}));
        QCOMPARE(SimControl::CallCount("AvPlayLive"), 0);
        QCOMPARE(SimControl::CallCount("DevGetImageInfo"), 0);
        // Closing still works.
        Child<WidgetTitle>(pDlg.get(), "widget")->closeWdtSig();
        QVERIFY(!pDlg->isVisible());
    }
}

void TestDevEncodeCfg::eachPageLoadsOncePerChannel()
{
    // Opening alone plays the picture once and reads the image settings once.
    auto pDlg = Open("NVR-HQ");
    QCOMPARE(SimControl::CallCount("AvPlayLive"), 1);
    QCOMPARE(SimControl::CallCount("DevGetImageInfo"), 1);

    auto* pTabs = Child<QTabWidget>(pDlg.get(), "tabWidget");
    // Leaving the Image tab and coming back for the same channel reloads nothing.
    pTabs->setCurrentIndex(1);
    pTabs->setCurrentIndex(0);
    QCOMPARE(SimControl::CallCount("AvPlayLive"), 1);
    QCOMPARE(SimControl::CallCount("DevGetImageInfo"), 1);

    // A channel change while the Encoding tab shows reloads the image page once and shows it.
    pTabs->setCurrentIndex(1);
    // Index 1 picks the second offered channel.
    Child<QComboBox>(pDlg.get(), "oNvrChanlistcombo")->setCurrentIndex(1);
    QCOMPARE(pTabs->currentIndex(), 0);
    QCOMPARE(SimControl::CallCount("AvPlayLive"), 2);
    QCOMPARE(SimControl::CallCount("DevGetImageInfo"), 2);

    // The reload connected each control once: one change, one send.
    QTest::keyClick(Child<QSlider>(pDlg.get(), "oSharpnessSlider"), Qt::Key_PageUp);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 1);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestDevEncodeCfg::dragSendsOnceOnRelease()
{
    auto pDlg = Open("NVR-HQ");
    const CHN_ID lChn = PlayingChannel(PictureHandle(pDlg.get()));
    auto* pSlider = Child<QSlider>(pDlg.get(), "oBrightnessSlider");
    // 128 is the seeded brightness, loaded when the dialog opened.
    QCOMPARE(pSlider->value(), 128);

    // The four moves change the value several times, yet the service gets one write, at the
    // release, carrying the final value.
    DragHandle(pSlider, 40);
    QVERIFY(pSlider->value() > 128);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 1);
    QCOMPARE(ImageOf(lChn).m_nBrightness, pSlider->value());

    // Pressing and releasing without a move still sends once.
    DragHandle(pSlider, 0);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 2);
}

void TestDevEncodeCfg::keysAndRotationSendAtOnce()
{
    auto pDlg = Open("PTZ Dome");
    const CHN_ID lChn = PlayingChannel(PictureHandle(pDlg.get()));
    auto* pSlider = Child<QSlider>(pDlg.get(), "oContrastSlider");

    // The single step is 0: arrows move nothing; a page step moves by one and sends once.
    QTest::keyClick(pSlider, Qt::Key_Right);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 0);
    QTest::keyClick(pSlider, Qt::Key_PageUp);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 1);
    // 128 from the seed plus one page step gives 129.
    QCOMPARE(ImageOf(lChn).m_nContrast, 129);

    // Index 3 stores rotation 3. The same write still carries contrast 129, so each write sends
    // the whole image bean with earlier changes kept.
    Child<QComboBox>(pDlg.get(), "oMirrorCombox")->setCurrentIndex(3);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 2);
    const CImageBean img = ImageOf(lChn);
    QCOMPARE(img.m_nRotate, 3);
    QCOMPARE(img.m_nContrast, 129);
}

void TestDevEncodeCfg::thirdChannelOfRecorder()
{
    const CDeviceBean dev = testsupport::EncodingDeviceNamed("NVR-HQ");
    auto pDlg = Open("NVR-HQ");
    auto* pChoice = Child<QComboBox>(pDlg.get(), "oNvrChanlistcombo");
    // Index 2 is the third offered name, whose channel number is also 2.
    pChoice->setCurrentIndex(2);
    QCOMPARE(pChoice->currentText(), QStringLiteral("Parking Lot"));
    // The whole channel id, not only its device half.
    QCOMPARE(PlayingChannel(PictureHandle(pDlg.get())), MakeChnId(dev.m_lDevId, 2));

    // The write reaches only the chosen channel; channels 0 and 1 keep 128.
    QTest::keyClick(Child<QSlider>(pDlg.get(), "oBrightnessSlider"), Qt::Key_PageUp);
    QCOMPARE(ImageOf(MakeChnId(dev.m_lDevId, 2)).m_nBrightness, 129);
    QCOMPARE(ImageOf(MakeChnId(dev.m_lDevId, 0)).m_nBrightness, 128);
    QCOMPARE(ImageOf(MakeChnId(dev.m_lDevId, 1)).m_nBrightness, 128);

    // Back on the first channel the page shows that channel's own values.
    pChoice->setCurrentIndex(0);
    QCOMPARE(Child<QSlider>(pDlg.get(), "oBrightnessSlider")->value(), 128);
    pChoice->setCurrentIndex(2);
    QCOMPARE(Child<QSlider>(pDlg.get(), "oBrightnessSlider")->value(), 129);
}

void TestDevEncodeCfg::rawDeviceValues()
{
    const CDeviceBean dev = testsupport::EncodingDeviceNamed("PTZ Dome");
    const CHN_ID lChn = VideoChannels(dev.m_lDevId).front().m_lChnId;
    QCOMPARE(SimControl::SetImageInfo(lChn, Image(300, 40, 7)), 0);

    // Brightness 300 is clamped by the slider to 255. Rotation 7 matches no mirror entry, so the
    // combo has no selection. Loading these values sends nothing.
    auto pDlg = Open("PTZ Dome");
    QCOMPARE(Child<QSlider>(pDlg.get(), "oBrightnessSlider")->value(), 255);
    QCOMPARE(Child<QComboBox>(pDlg.get(), "oMirrorCombox")->currentIndex(), -1);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 0);

    // A write sends the slider's clamped brightness, 255 instead of the stored 300, and keeps the
    // unmatched rotation 7, while saturation goes from 40 to 41.
    QTest::keyClick(Child<QSlider>(pDlg.get(), "oSaturationSlider"), Qt::Key_PageUp);
    const CImageBean img = ImageOf(lChn);
    QCOMPARE(img.m_nSaturation, 41);
    QCOMPARE(img.m_nBrightness, 255);
    QCOMPARE(img.m_nRotate, 7);
    QVERIFY(m_pMessages->All().isEmpty());

    // Once the operator picks a mode, that mode goes.
    Child<QComboBox>(pDlg.get(), "oMirrorCombox")->setCurrentIndex(1);
    QCOMPARE(ImageOf(lChn).m_nRotate, 1);
}

void TestDevEncodeCfg::imageReadRefused()
{
    // Only the read made while opening fails.
    SimControl::FailNext("DevGetImageInfo", 1, 5023);
    auto pDlg = Open("NVR-HQ");
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Failed to obtain configurations.")}));
    // The picture plays anyway; the controls stay where they were and send nothing.
    QVERIFY(PlayingChannel(PictureHandle(pDlg.get())) > 0);
    auto* pSlider = Child<QSlider>(pDlg.get(), "oBrightnessSlider");
    // After a failed read the slider keeps its initial 0, and changes are not sent.
    QCOMPARE(pSlider->value(), 0);
    QTest::keyClick(pSlider, Qt::Key_PageUp);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 0);

    // Showing the Image tab again retries.
    auto* pTabs = Child<QTabWidget>(pDlg.get(), "tabWidget");
    pTabs->setCurrentIndex(1);
    pTabs->setCurrentIndex(0);
    QCOMPARE(SimControl::CallCount("DevGetImageInfo"), 2);
    // The retried read loads the stored 128, and from then on changes are sent.
    QCOMPARE(pSlider->value(), 128);
    QTest::keyClick(pSlider, Qt::Key_PageUp);
    QCOMPARE(SimControl::CallCount("DevSetImageInfo"), 1);
}

void TestDevEncodeCfg::writeAndPictureRefused()
{
    const CDeviceBean dev = testsupport::EncodingDeviceNamed("PTZ Dome");
    const CHN_ID lChn = VideoChannels(dev.m_lDevId).front().m_lChnId;
    QCOMPARE(SimControl::SetImageInfo(lChn, Image(77, 128, 0)), 0);
    // The live picture fails but the image settings still load, as the slider's 77 shows.
    SimControl::FailNext("AvPlayLive", 1, 5023);
    auto pDlg = Open("PTZ Dome");
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Media stream not ready.")}));
    auto* pSlider = Child<QSlider>(pDlg.get(), "oBrightnessSlider");
    QCOMPARE(pSlider->value(), 77);

    m_pMessages->Clear();
    // On a refused write one message of kind 0 appears. The device keeps 77 while the slider stays
    // on 78.
    SimControl::FailNext("DevSetImageInfo", 1, 5023);
    QTest::keyClick(pSlider, Qt::Key_PageUp);
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Configuration Failed.")}));
    QCOMPARE(m_pMessages->Kinds(), QList<int>({0}));
    QCOMPARE(ImageOf(lChn).m_nBrightness, 77);
    QCOMPARE(pSlider->value(), 78);
}

void TestDevEncodeCfg::destructionStopsPictures_data()
{
    QTest::addColumn<int>("gpuMode");
    QTest::addColumn<int>("gpuCalls");
    // Whether a GPU draw call comes when the dialog is destroyed follows the video setting that is
    // in force when it opens.
    QTest::newRow("drawn by CPU") << 0 << 0;
    QTest::newRow("drawn by GPU") << 1 << 1;
}

void TestDevEncodeCfg::destructionStopsPictures()
{
    QFETCH(int, gpuMode);
    QFETCH(int, gpuCalls);
    CVideoParam video;
    // The GPU mode is written to the system video setting before the dialog opens.
    QCOMPARE(Svc()->GetSysConfig(SYS_CFG_VIDEO, video), 0);
    video.m_nGpuMode = gpuMode;
    QCOMPARE(Svc()->SetSysConfig(SYS_CFG_VIDEO, video), 0);

    auto pDlg = Open("NVR-HQ");
    const N_HWND hWnd = PictureHandle(pDlg.get());
    QVERIFY(PlayingChannel(hWnd) > 0);
    // The counts now cover only what destruction does.
    SimControl::ResetCallCounts();
    pDlg.reset();
    // The handle was taken before destruction; once the dialog is destroyed it reports nothing
    // playing.
    QCOMPARE(PlayingChannel(hWnd), CHN_ID(-1));
    QCOMPARE(SimControl::CallCount("AvStopPlay"), 2);
    QCOMPARE(SimControl::CallCount("AvSetGpuDraw"), gpuCalls);
}

void TestDevEncodeCfg::smartEncodingName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<QString>("label");
    QTest::newRow("smart encoding") << "Smart Encoding" << false << "Smart Encoding";
    // Any name other than "Smart Encoding", or a record that cannot be read, gives the fallback
    // caption.
    QTest::newRow("another name") << "Other" << false << "D-Evud";
    QTest::newRow("record unreadable") << "Smart Encoding" << true << "D-Evud";
}

void TestDevEncodeCfg::smartEncodingName()
{
    QFETCH(QString, name);
    QFETCH(bool, readFails);
    QFETCH(QString, label);
    CCustomizedInfo info;
    info.m_strSmartEncodeName = name.toStdString();
    SimControl::SetCustomizedInfo(info);
    // The failure hits the next GetSysConfig, which here is the one read during construction.
    if (readFails)
        SimControl::FailNext("GetSysConfig", 1, 1001);
    CDevEncodeCfg dlg(nullptr);
    // Construction has already read the record, so resetting it here affects only later tests.
    SimControl::ResetCustomizedInfo();
    // All three encoding captions carry the same text.
    for (const char* pszLabel : {"labelUcode", "labelUcode2", "labelUcode3"})
        QCOMPARE(Child<QLabel>(&dlg, pszLabel)->text(), label);
}

void TestDevEncodeCfg::captionsWhole_data()
{
    QTest::addColumn<QString>("smartName");
    // An empty name leaves the customised record unset, so the generic caption is measured.
    QTest::newRow("generic name") << QString();
    QTest::newRow("customised name") << QStringLiteral("Smart Encoding");
}

// Every caption of the image and encoding pages shows its whole text in the fonts at hand; the
// captions of one column keep one width, and the streams' groups sit side by side inside the
// dialog without covering one another.
void TestDevEncodeCfg::captionsWhole()
{
    QFETCH(QString, smartName);
    if (!smartName.isEmpty()) {
        CCustomizedInfo info;
        info.m_strSmartEncodeName = smartName.toStdString();
        SimControl::SetCustomizedInfo(info);
    }
    std::unique_ptr<CDevEncodeCfg> pDlg = Open("NVR-HQ");
    SimControl::ResetCustomizedInfo();
    auto* pTabs = Child<QTabWidget>(pDlg.get(), "tabWidget");
    for (int nTab = 0; nTab < pTabs->count(); ++nTab) {
        // Each tab is made current and events are processed so that its layout has run before
        // labels are measured.
        pTabs->setCurrentIndex(nTab);
        QApplication::processEvents();
        for (QLabel* pLabel : pTabs->widget(nTab)->findChildren<QLabel*>()) {
            // Empty labels and labels hidden inside the dialog are skipped; they show no text to
            // cut.
            if (pLabel->text().isEmpty() || !pLabel->isVisibleTo(pDlg.get()))
                continue;
            // A label narrower than its size hint would cut its text. The text names the failing
            // label.
            QVERIFY2(pLabel->width() >= pLabel->sizeHint().width(), qPrintable(pLabel->text()));
            // The label's rectangle is mapped into dialog coordinates so it can be checked against
            // the dialog's own bounds.
            const QRect rcInDialog(pLabel->mapTo(pDlg.get(), QPoint(0, 0)), pLabel->size());
            QVERIFY2(pDlg->rect().contains(rcInDialog), qPrintable(pLabel->text()));
        }
    }
    // one column of captions over the three streams
    QCOMPARE(Child<QLabel>(pDlg.get(), "label_111")->width(), Child<QLabel>(pDlg.get(), "label_100")->width());
    QCOMPARE(Child<QLabel>(pDlg.get(), "label_122")->width(), Child<QLabel>(pDlg.get(), "label_100")->width());
    // A null rectangle lets the first group pass. Each later group must start right of the
    // previous one's right edge, in the order main, sub, third.
    QRect rcLast;
    for (const char* pszGroup : {"oMainGroup", "oSubGroup", "oThirdGroup"}) {
        QGroupBox* pGroup = Child<QGroupBox>(pDlg.get(), pszGroup);
        const QRect rc(pGroup->mapTo(pDlg.get(), QPoint(0, 0)), pGroup->size());
        QVERIFY2(pDlg->rect().contains(rc), pszGroup);
        QVERIFY2(rcLast.isNull() || rc.left() > rcLast.right(), pszGroup);
        rcLast = rc;
    }
}

TORVEL_TEST_MAIN(TestDevEncodeCfg)
#include "tst_dev_encode_cfg.moc"
