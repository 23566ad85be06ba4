// The video settings dialog: values read from the library, one send per slider release, no
// sends while building or closing, typed values kept within 0-255, reset in one send, and the
// latest value winning however the sends are scheduled.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "image_enhance.h"
#include "image_slider.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QThreadPool>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::LoggedInSite;

// Lets CImageEnhanceInfo be a QTest data column, as resetSendsOnce_data uses it.
Q_DECLARE_METATYPE(CImageEnhanceInfo)

// Found by QCOMPARE through the record's namespace.
static bool operator==(const CImageEnhanceInfo& a, const CImageEnhanceInfo& b)
{
    // Compares only the four settings, which is all that Applied and Record ever fill.
    return a.m_nBrightness == b.m_nBrightness && a.m_nContrast == b.m_nContrast && a.m_nSaturation == b.m_nSaturation &&
           a.m_nSharpness == b.m_nSharpness;
}

// QTest prints mismatches through toString and frees the text with delete[], which is why qstrdup
// is used.
static char* toString(const CImageEnhanceInfo& i)
{
    return qstrdup(qPrintable(QStringLiteral("(%1, %2, %3, %4)")
                                  .arg(i.m_nBrightness)
                                  .arg(i.m_nContrast)
                                  .arg(i.m_nSaturation)
                                  .arg(i.m_nSharpness)));
}

namespace {

// The library call name that SimControl fails or delays. Each dialog send is one call of it.
const char* const kSetOp = "SetImageEnhanceInfo";

CHN_ID Channel()
{
    // Every dialog, send and read in the suite uses this one channel.
    return MakeChnId(1, 0);
}

// The argument order is brightness, contrast, saturation, sharpness. That differs from the form's
// row order (brightness, saturation, contrast, sharpness).
CImageEnhanceInfo Record(int b, int c, int s, int sh)
{
    CImageEnhanceInfo info;
    info.m_nBrightness = b;
    info.m_nContrast = c;
    info.m_nSaturation = s;
    info.m_nSharpness = sh;
    return info;
}

CImageEnhanceInfo Applied()
{
    // Sends run on the global thread pool, so the test waits for them all before reading back what
    // the library holds.
    QThreadPool::globalInstance()->waitForDone();
    CImageEnhanceInfo info;
    CServiceManager::GetInstance()->GetImageEnhanceInfo(Channel(), info);
    return info;
}

// Counts the library calls that an action makes: every call in the budget fails (and so changes
// nothing); afterwards the calls still failing tell how much of the budget was used.
int CountSends(const std::function<void()>& action)
{
    // Worked example: an action that sends once uses 1 of the 40 forced failures. The loop then
    // meets 39 failing probes and stops on the first success, giving 40 - 39 = 1.
    const int kBudget = 40;
    // Waits for sends still running from earlier steps, so they cannot consume the failure budget.
    QThreadPool::globalInstance()->waitForDone();
    SimControl::FailNext(kSetOp, kBudget, SVC_ERR_FAILED);
    action();
    // The action's sends may still be queued; they must take their failures before the leftovers
    // are counted.
    QThreadPool::globalInstance()->waitForDone();
    int nLeft = 0;
    // The probe writes back the values the library already holds. The successful probe that ends
    // the loop therefore changes nothing.
    const CImageEnhanceInfo probe = Applied();
    while (nLeft <= kBudget && CServiceManager::GetInstance()->SetImageEnhanceInfo(Channel(), probe) != 0)
        ++nLeft;
    SimControl::ClearFaults();
    return kBudget - nLeft;
}

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pt), QPointF(w->mapToGlobal(pt)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Mirrors the slider's own style option so that the handle rectangle can be found. A press at its
// centre then grabs the handle and starts a drag.
QRect HandleRect(QSlider* pSlider)
{
    QStyleOptionSlider opt;
    opt.initFrom(pSlider);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = pSlider->orientation();
    opt.maximum = pSlider->maximum();
    opt.minimum = pSlider->minimum();
    opt.tickPosition = pSlider->tickPosition();
    opt.tickInterval = pSlider->tickInterval();
    opt.upsideDown = false;
    opt.direction = pSlider->layoutDirection();
    opt.sliderPosition = pSlider->sliderPosition();
    opt.sliderValue = pSlider->value();
    opt.singleStep = pSlider->singleStep();
    opt.pageStep = pSlider->pageStep();
    return pSlider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, pSlider);
}

// The dialog shown for the test channel, with its parts by object name.
struct Dialog
{
    // The dialog is shown at once, and the unique_ptr owns it, so a test can destroy it early.
    Dialog() : dlg(new ImageEnhance(Channel()))
    {
        dlg->show();
        // All four sliders share this object name, so the name finds all of them together but none
        // individually.
        sliders = dlg->findChildren<ImageSlider*>(QStringLiteral("sliderPublic"));
    }
    // The sliders all carry the style sheet's name; each sits in its value's row of the form.
    ImageSlider* Slider(const char* pszName) const
    {
        // The entries must stay in the grid's row order, because a slider is found by its row in
        // column 1. An unknown name returns nullptr.
        static const char* const kRows[] = {"BrightnessSlider", "SaturationSlider", "ContrastSlider",
                                            "SharpnessSlider"};
        QGridLayout* pGrid = dlg->findChild<QGridLayout*>();
        for (int nRow = 0; nRow < 4; ++nRow) {
            if (qstrcmp(kRows[nRow], pszName) == 0)
                return qobject_cast<ImageSlider*>(pGrid->itemAtPosition(nRow, 1)->widget());
        }
        return nullptr;
    }
    QLineEdit* Field(const char* pszName) const { return dlg->findChild<QLineEdit*>(pszName); }
    std::unique_ptr<ImageEnhance> dlg;
    QList<ImageSlider*> sliders;
};

} // namespace

class TestImageEnhance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // One login serves the whole suite; init then restores the channel before each test.
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
    }
    void cleanupTestCase() { m_site.reset(); }
    void init()
    {
        // A delayed send from the previous test must finish first, or it could overwrite the 128
        // baseline set below.
        QThreadPool::globalInstance()->waitForDone();
        SimControl::ClearFaults();
        QCOMPARE(m_site->svc()->SetImageEnhanceInfo(Channel(), Record(128, 128, 128, 128)), 0);
    }

    void showsLibraryValuesWithoutSending();
    void formNamesAndTexts();
    void dragSendsOnceOnRelease();
    void releaseAppliesAllFour();
    void wheelChangesNothing();
    void typedValues_data();
    void typedValues();
    void resetSendsOnce_data();
    void resetSendsOnce();
    void closeSendsNothing();
    void latestValueWins();
    void burstEndsOnLastValue();
    void sendOutlivesDialog();

private:
    std::unique_ptr<LoggedInSite> m_site;
};

void TestImageEnhance::showsLibraryValuesWithoutSending()
{
    // Four distinct values, so a slider or field wired to the wrong setting would show up.
    QCOMPARE(m_site->svc()->SetImageEnhanceInfo(Channel(), Record(10, 20, 30, 40)), 0);
    std::unique_ptr<Dialog> d;
    // Building the dialog inside the counter proves that loading the values into the sliders sends
    // nothing.
    QCOMPARE(CountSends([&] { d.reset(new Dialog); }), 0);
    QCOMPARE(d->Slider("BrightnessSlider")->value(), 10);
    QCOMPARE(d->Slider("ContrastSlider")->value(), 20);
    QCOMPARE(d->Slider("SaturationSlider")->value(), 30);
    QCOMPARE(d->Slider("SharpnessSlider")->value(), 40);
    QCOMPARE(d->Field("Brightness_value")->text(), QStringLiteral("10"));
    QCOMPARE(d->Field("Contrast_value")->text(), QStringLiteral("20"));
    QCOMPARE(d->Field("Saturation_value")->text(), QStringLiteral("30"));
    QCOMPARE(d->Field("Sharpness_value")->text(), QStringLiteral("40"));
    QCOMPARE(d->Slider("SaturationSlider")->toolTip(), QStringLiteral("30"));
}

void TestImageEnhance::formNamesAndTexts()
{
    Dialog d;
    QCOMPARE(d.dlg->windowTitle(), QStringLiteral("Video Settings"));
    QCOMPARE(d.sliders.size(), 4);
    for (ImageSlider* pSlider : d.sliders) {
        QCOMPARE(pSlider->minimum(), 0);
        QCOMPARE(pSlider->maximum(), 255);
        // With tracking off the value changes only when the handle is released, which is why a
        // drag sends only once.
        QVERIFY(!pSlider->hasTracking());
        QCOMPARE(pSlider->focusPolicy(), Qt::NoFocus);
    }
    // Rows top to bottom: label, slider, value field.
    QGridLayout* pGrid = d.dlg->findChild<QGridLayout*>();
    const char* const texts[] = {"Brightness", "Saturation", "Contrast", "Sharpness"};
    const char* const fields[] = {"Brightness_value", "Saturation_value", "Contrast_value", "Sharpness_value"};
    for (int nRow = 0; nRow < 4; ++nRow) {
        QCOMPARE(qobject_cast<QLabel*>(pGrid->itemAtPosition(nRow, 0)->widget())->text(),
                 QString::fromLatin1(texts[nRow]));
        QVERIFY(qobject_cast<ImageSlider*>(pGrid->itemAtPosition(nRow, 1)->widget()));
        QCOMPARE(pGrid->itemAtPosition(nRow, 2)->widget()->objectName(), QString::fromLatin1(fields[nRow]));
    }
    QVERIFY(d.dlg->findChild<QFrame*>(QStringLiteral("PanelBackgroud2_4")));
    QCOMPARE(d.dlg->findChild<QPushButton*>(QStringLiteral("btnFirst"))->text(), QStringLiteral("Reset"));
    QCOMPARE(d.dlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("Close"));
}

void TestImageEnhance::dragSendsOnceOnRelease()
{
    Dialog d;
    ImageSlider* pSlider = d.Slider("ContrastSlider");
    QVERIFY(QTest::qWaitForWindowExposed(d.dlg.get()));
    const QPoint from = HandleRect(pSlider).center();
    // A quarter of the slider's width to the right of the handle centre, reached in five equal
    // moves.
    const QPoint to = from + QPoint(pSlider->width() / 4, 0);
    QCOMPARE(CountSends([&] {
                 SendMouse(pSlider, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
                 for (int i = 1; i <= 5; ++i)
                     SendMouse(pSlider, QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::LeftButton);
             }),
             0);
    // The handle has moved but the value is still 128, because the value has not yet changed.
    QVERIFY(pSlider->sliderPosition() > 128);
    QCOMPARE(pSlider->value(), 128);
    QCOMPARE(CountSends([&] { SendMouse(pSlider, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton); }), 1);
    QVERIFY(pSlider->value() > 128);
}

void TestImageEnhance::releaseAppliesAllFour()
{
    // Distinct starting values, so the single release must send all four current values and not
    // only sharpness.
    QCOMPARE(m_site->svc()->SetImageEnhanceInfo(Channel(), Record(1, 2, 3, 4)), 0);
    Dialog d;
    ImageSlider* pSlider = d.Slider("SharpnessSlider");
    QVERIFY(QTest::qWaitForWindowExposed(d.dlg.get()));
    const QPoint from = HandleRect(pSlider).center();
    const QPoint to = from + QPoint(pSlider->width() / 2, 0);
    SendMouse(pSlider, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pSlider, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(pSlider, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const int nSharpness = pSlider->value();
    QVERIFY(nSharpness > 4);
    QCOMPARE(Applied(), Record(1, 2, 3, nSharpness));
    QCOMPARE(d.Field("Sharpness_value")->text(), QString::number(nSharpness));
    QCOMPARE(pSlider->toolTip(), QString::number(nSharpness));
}

void TestImageEnhance::wheelChangesNothing()
{
    Dialog d;
    ImageSlider* pSlider = d.Slider("BrightnessSlider");
    QCOMPARE(CountSends([&] {
                 // Two single notches and a four-notch turn. Each event is accepted yet leaves the
                 // value at 128.
                 for (int nDelta : {120, -120, 480}) {
                     const QPoint pt = pSlider->rect().center();
                     QWheelEvent e(QPointF(pt), QPointF(pSlider->mapToGlobal(pt)), QPoint(), QPoint(0, nDelta),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                     QApplication::sendEvent(pSlider, &e);
                     QVERIFY(e.isAccepted());
                 }
             }),
             0);
    QCOMPARE(pSlider->value(), 128);
}

void TestImageEnhance::typedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("applied");
    QTest::newRow("in range") << "Brightness_value"
                              << "77"
                              << "77" << 77;
    QTest::newRow("upper limit") << "Contrast_value"
                                 << "255"
                                 << "255" << 255;
    QTest::newRow("lower limit") << "Saturation_value"
                                 << "0"
                                 << "0" << 0;
    // Keystrokes are refused once the text would leave 0-255. "300" keeps "30", "256" keeps "25",
    // "012" stops at "0", and "-5" keeps only "5".
    QTest::newRow("300 refused") << "Brightness_value"
                                 << "300"
                                 << "30" << 30;
    QTest::newRow("256 refused") << "Sharpness_value"
                                 << "256"
                                 << "25" << 25;
    QTest::newRow("999 refused") << "Contrast_value"
                                 << "999"
                                 << "99" << 99;
    QTest::newRow("leading zero refused") << "Brightness_value"
                                          << "012"
                                          << "0" << 0;
    QTest::newRow("negative refused") << "Contrast_value"
                                      << "-5"
                                      << "5" << 5;
    QTest::newRow("letters refused") << "Saturation_value"
                                     << "abc"
                                     << "" << 0;
    // Return on an empty field applies 0 and writes "0" back into the field.
    QTest::newRow("empty is 0") << "Sharpness_value"
                                << ""
                                << "" << 0;
}

void TestImageEnhance::typedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, applied);
    Dialog d;
    QLineEdit* pField = d.Field(qPrintable(field));
    // The field starts at "128", so it is emptied first and the typed characters stand alone.
    pField->clear();
    QTest::keyClicks(pField, typed);
    QCOMPARE(pField->text(), shown);
    // Return commits the value to the slider, the field and the library.
    QTest::keyClick(pField, Qt::Key_Return);
    // The value reaches the slider, the field and the library; the other three stay.
    QCOMPARE(pField->text(), QString::number(applied));
    CImageEnhanceInfo expected = Record(128, 128, 128, 128);
    if (field == QLatin1String("Brightness_value"))
        expected.m_nBrightness = applied;
    else if (field == QLatin1String("Contrast_value"))
        expected.m_nContrast = applied;
    else if (field == QLatin1String("Saturation_value"))
        expected.m_nSaturation = applied;
    else
        expected.m_nSharpness = applied;
    QCOMPARE(Applied(), expected);
    // The slider's name comes from the field's: "Brightness_value" becomes "Brightness" plus
    // "Slider".
    QCOMPARE(d.Slider(qPrintable(field.left(field.indexOf(QLatin1Char('_'))) + QStringLiteral("Slider")))->value(),
             applied);
    // Committing with Return also takes focus away from the field.
    QVERIFY(!pField->hasFocus());
}

void TestImageEnhance::resetSendsOnce_data()
{
    QTest::addColumn<CImageEnhanceInfo>("before");
    // The first row checks that reset sends once even when every value is already 128.
    QTest::newRow("all at 128 already") << Record(128, 128, 128, 128);
    QTest::newRow("all changed") << Record(0, 255, 7, 99);
    QTest::newRow("one changed") << Record(128, 128, 128, 3);
}

void TestImageEnhance::resetSendsOnce()
{
    QFETCH(CImageEnhanceInfo, before);
    QCOMPARE(m_site->svc()->SetImageEnhanceInfo(Channel(), before), 0);
    Dialog d;
    QPushButton* pReset = d.dlg->findChild<QPushButton*>(QStringLiteral("btnFirst"));
    // Reset sets all four sliders but makes only one send, not one per slider.
    QCOMPARE(CountSends([&] { QTest::mouseClick(pReset, Qt::LeftButton); }), 1);
    for (ImageSlider* pSlider : d.sliders) {
        QCOMPARE(pSlider->value(), 128);
        QCOMPARE(pSlider->toolTip(), QStringLiteral("128"));
    }
    for (QLineEdit* pField : d.dlg->findChildren<QLineEdit*>())
        QCOMPARE(pField->text(), QStringLiteral("128"));
    // Once more for real: the library holds the reset values.
    QCOMPARE(m_site->svc()->SetImageEnhanceInfo(Channel(), before), 0);
    QTest::mouseClick(pReset, Qt::LeftButton);
    QCOMPARE(Applied(), Record(128, 128, 128, 128));
    // The sliders still send afterwards.
    QCOMPARE(CountSends([&] { d.Slider("ContrastSlider")->setValue(5); }), 1);
}

void TestImageEnhance::closeSendsNothing()
{
    Dialog d;
    // A programmatic setValue sends at once, as the check after it shows. The close that follows
    // must not send again.
    d.Slider("BrightnessSlider")->setValue(60);
    QCOMPARE(Applied(), Record(60, 128, 128, 128));
    QPushButton* pClose = d.dlg->findChild<QPushButton*>(QStringLiteral("btnCancel"));
    QCOMPARE(CountSends([&] { QTest::mouseClick(pClose, Qt::LeftButton); }), 0);
    QVERIFY(!d.dlg->isVisible());
    // Close rejects the dialog, and the value already sent stays applied.
    QCOMPARE(d.dlg->result(), int(QDialog::Rejected));
    QCOMPARE(Applied(), Record(60, 128, 128, 128));
}

// The first send is held up in the library; the second, made later, must still be the one that
// stays.
void TestImageEnhance::latestValueWins()
{
    Dialog d;
    ImageSlider* pSlider = d.Slider("BrightnessSlider");
    // Holds the first send for 500 ms. The second setValue is made only once the first is running
    // on a pool thread.
    SimControl::DelayNext(kSetOp, 1, 500);
    pSlider->setValue(10);
    QTRY_VERIFY(QThreadPool::globalInstance()->activeThreadCount() > 0);
    pSlider->setValue(200);
    // If sends landed in the order they finished, the held-up value 10 would end up applied
    // instead of 200.
    QCOMPARE(Applied(), Record(200, 128, 128, 128));
}

void TestImageEnhance::burstEndsOnLastValue()
{
    Dialog d;
    ImageSlider* pBrightness = d.Slider("BrightnessSlider");
    ImageSlider* pSaturation = d.Slider("SaturationSlider");
    // Only the first five of the 80 sends are delayed, by 50 ms each. The last loop pass (i = 39)
    // sets brightness 39 * 5 = 195 and saturation 255 - 39 = 216.
    SimControl::DelayNext(kSetOp, 5, 50);
    for (int i = 0; i < 40; ++i) {
        pBrightness->setValue(i * 5);
        pSaturation->setValue(255 - i);
    }
    QCOMPARE(Applied(), Record(195, 128, 216, 128));
}

void TestImageEnhance::sendOutlivesDialog()
{
    // The send is delayed past the end of the block, so the dialog is destroyed while its send is
    // still pending.
    SimControl::DelayNext(kSetOp, 1, 300);
    {
        Dialog d;
        d.Slider("ContrastSlider")->setValue(77);
    }
    // Applied waits for the pool, so the send from the destroyed dialog must still complete with
    // 77.
    QCOMPARE(Applied(), Record(128, 77, 128, 128));
}

TORVEL_TEST_MAIN(TestImageEnhance)
#include "tst_image_enhance.moc"
