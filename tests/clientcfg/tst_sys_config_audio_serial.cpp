// The audio and serial-port pages: the compression list follows the language, the rate is a
// choice only for AAC-LC, "None" disables the line settings yet keeps them, and values the lists
// do not offer survive a save.

#include "TestMain.h"
#include "clientcfg_test_kit.h"
#include "sys_config_audio.h"
#include "sys_config_serial.h"

#include "SimControl.h"
#include "SvcTypes.h"
#include "TestSite.h"

#include <QComboBox>
#include <QtTest>

using cfgtest::Store;
using cfgtest::Stored;

namespace {

QComboBox* Combo(QWidget* pPage, const char* pszName)
{
    return pPage->findChild<QComboBox*>(QLatin1String(pszName));
}

QStringList Items(const QComboBox* pCombo)
{
    QStringList lst;
    for (int i = 0; i < pCombo->count(); ++i)
        lst << pCombo->itemText(i);
    return lst;
}

// Chooses the item with that text as the operator does, so that activated() fires.
void Choose(QComboBox* pCombo, const QString& strText)
{
    const int nIndex = pCombo->findText(strText);
    QVERIFY(nIndex >= 0);
    pCombo->setCurrentIndex(nIndex);
    emit pCombo->activated(nIndex);
}

} // namespace

class TestSysConfigAudioSerial : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SimControl::ClearFaults(); }

    void aacOnlyInChinese_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Chs") << "Chs" << QStringList{"G.711U", "G.711A", "AAC-LC"};
        QTest::newRow("English") << "Eng" << QStringList{"G.711U", "G.711A"};
    }

    void aacOnlyInChinese()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, items);
        testsupport::TestSite site;
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, language.toStdString()), 0);
        SysConfigAudio page(nullptr);
        QCOMPARE(Items(Combo(&page, "oEncode")), items);
    }

    void g711ForcesTheLowRate()
    {
        testsupport::TestSite site;
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Chs")), 0);
        CAudioParam stored;
        stored.m_nAudioCodec = 6;
        stored.m_nSampleRate = 1;
        QCOMPARE(Store(SYS_CFG_AUDIO, stored), 0);
        SysConfigAudio page(nullptr);
        QComboBox* pRate = Combo(&page, "oSample");
        QVERIFY(pRate->isEnabled());
        QCOMPARE(pRate->currentText(), QStringLiteral("16"));
        Choose(Combo(&page, "oEncode"), QStringLiteral("G.711A"));
        QCOMPARE(pRate->currentText(), QStringLiteral("8"));
        QVERIFY(!pRate->isEnabled());
        QCOMPARE(page.SaveConfig(), 0);
        CAudioParam expected;
        expected.m_nAudioCodec = 1;
        expected.m_nSampleRate = 0;
        QCOMPARE(Stored<CAudioParam>(SYS_CFG_AUDIO), expected);
        Choose(Combo(&page, "oEncode"), QStringLiteral("AAC-LC"));
        QVERIFY(pRate->isEnabled());
        QCOMPARE(pRate->currentText(), QStringLiteral("8"));
    }

    // A compression the list does not offer (AAC-LC outside Chinese) is neither shown nor rewritten,
    // and its rate is not a choice.
    void unofferedAudioValuesSurvive()
    {
        testsupport::TestSite site;
        CAudioParam stored;
        stored.m_nAudioCodec = 6;
        stored.m_nSampleRate = 1;
        QCOMPARE(Store(SYS_CFG_AUDIO, stored), 0);
        SysConfigAudio page(nullptr);
        QCOMPARE(Combo(&page, "oEncode")->currentIndex(), -1);
        // no AAC-LC is shown, so there is no rate to choose; the stored one stays on show
        QComboBox* pRate = Combo(&page, "oSample");
        QVERIFY(!pRate->isEnabled());
        QCOMPARE(pRate->currentText(), QStringLiteral("16"));
        SimControl::ResetCallCounts();
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 0);
        QCOMPARE(Stored<CAudioParam>(SYS_CFG_AUDIO), stored);
    }

    void noPortDisablesButStores()
    {
        testsupport::TestSite site;
        CCommParam stored;
        stored.m_nComPort = 1;
        stored.m_nBaudRate = 2400;
        stored.m_nDataBits = 7;
        stored.m_nKbProtocol = 1;
        QCOMPARE(Store(SYS_CFG_COMM, stored), 0);
        SysConfigSerial page(nullptr);
        const QList<QComboBox*> lstLine{Combo(&page, "oBaud"), Combo(&page, "oDatabit"), Combo(&page, "oProtocol")};
        for (QComboBox* pCombo : lstLine)
            QVERIFY(pCombo->isEnabled());
        Choose(Combo(&page, "oPort"), QStringLiteral("None"));
        for (QComboBox* pCombo : lstLine)
            QVERIFY(!pCombo->isEnabled());
        QCOMPARE(page.SaveConfig(), 0);
        CCommParam expected = stored;
        expected.m_nComPort = -1;
        QCOMPARE(Stored<CCommParam>(SYS_CFG_COMM), expected);
    }

    void unmatchedSerialValuesSurvive()
    {
        testsupport::TestSite site;
        CCommParam stored;
        stored.m_nComPort = 7;
        stored.m_nBaudRate = 115200;
        stored.m_nDataBits = 8;
        QCOMPARE(Store(SYS_CFG_COMM, stored), 0);
        SysConfigSerial page(nullptr);
        QCOMPARE(Combo(&page, "oPort")->currentIndex(), -1);
        QCOMPARE(Combo(&page, "oBaud")->currentIndex(), -1);
        // A port the list does not name is still a port: the line settings stay open.
        QVERIFY(Combo(&page, "oBaud")->isEnabled());
        Choose(Combo(&page, "oDatabit"), QStringLiteral("6"));
        QCOMPARE(page.SaveConfig(), 0);
        CCommParam expected = stored;
        expected.m_nDataBits = 6;
        QCOMPARE(Stored<CCommParam>(SYS_CFG_COMM), expected);
    }
};

TORVEL_TEST_MAIN(TestSysConfigAudioSerial)
#include "tst_sys_config_audio_serial.moc"
