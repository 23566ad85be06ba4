// The operation-log templates: every code's text, codes without one, and filling the
// placeholders the way the operation-log page does.

#include "TestMain.h"
#include "txt_log_str.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

namespace {

// Stands for a translation of one template, loaded and removed as a language change would.
class LogTranslator : public QTranslator
{
public:
    // Only "pause play" in the TxtLogStr context is translated; an empty result for everything
    // else leaves the source text in place.
    QString translate(const char* pszContext, const char* pszSource, const char*, int) const override
    {
        if (QLatin1String(pszContext) == QLatin1String("TxtLogStr") &&
            QLatin1String(pszSource) == QLatin1String("pause play"))
            return QStringLiteral("Wiedergabe angehalten");
        return QString();
    }
    // Reports itself as not empty, so installTranslator accepts it as a loaded translation.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestTxtLogStr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void templates_data();
    void templates();
    void everyCodeHasOneTemplate();
    void placeholderShapes();
    void codesWithoutTemplate_data();
    void codesWithoutTemplate();
    void filledLikeThePage_data();
    void filledLikeThePage();
    void followsTheLanguageLoadedNow();

private:
    LogTranslator m_translator;
};

// The table is built while the translator is loaded and is used after it is removed, which
// followsTheLanguageLoadedNow depends on. Every later call returns that same instance.
void TestTxtLogStr::initTestCase()
{
    QCoreApplication::installTranslator(&m_translator);
    QVERIFY(TxtLogStr::GetInstance() != nullptr);
    QCoreApplication::removeTranslator(&m_translator);
    QCOMPARE(TxtLogStr::GetInstance(), TxtLogStr::GetInstance());
}

// Templates are compared character for character, including blanks before brackets and the
// trailing blanks of 64, 71 and 76.
void TestTxtLogStr::templates_data()
{
    QTest::addColumn<int>("nCode");
    QTest::addColumn<QString>("strTemplate");

    QTest::newRow("0") << 0 << "User %1 login, result: succeeded";
    QTest::newRow("1") << 1 << "User %1 login, result: failed, cause: incorrect password (%2)";
    QTest::newRow("21") << 21 << "add %1 alarm-triggered %2 live view configuration";
    QTest::newRow("39") << 39 << "modify the system configuration items(%1)(%2)";
    QTest::newRow("42") << 42 << "start live view(%1)";
    QTest::newRow("45") << 45 << "start playback(%1)(start time:%2 %3, end time:%4 %5)";
    QTest::newRow("61") << 61 << "set preset(%2) for device[%1]";
    QTest::newRow("63 with its blanks") << 63 << "activate preset (%2) for device [%1]";
    QTest::newRow("64 keeps its final blank") << 64 << "set home position(%2) for device[%1] ";
    QTest::newRow("71 keeps its final blank") << 71 << "stop patrol route(%2) for device[%1] ";
    QTest::newRow("76 keeps its final blank") << 76 << "set NTP Server(%2) for device[%1] ";
    QTest::newRow("77") << 77 << "configure storage resource(%1) for camera(%2)";
    QTest::newRow("90 shares 42's text") << 90 << "start live view(%1)";
    QTest::newRow("95") << 95 << "add hot spot (%1)";
    QTest::newRow("112") << 112 << "modify the system configuration (File Management)";
    QTest::newRow("114") << 114 << "add %1 alarm-triggered %2 playing on video wall configuration";
    QTest::newRow("118 repeats 114") << 118 << "add %1 alarm-triggered %2 playing on video wall configuration";
    QTest::newRow("121") << 121 << "alarm triggered playing on video wall(%1)";
}

void TestTxtLogStr::templates()
{
    QFETCH(int, nCode);
    QFETCH(QString, strTemplate);
    QCOMPARE(TxtLogStr::GetInstance()->GetLogText(nCode), strTemplate);
}

// Codes 0 to 121 all have a text. Of the 122 texts, 90 repeats 42 and 118 to 121 repeat 114 to
// 117, which leaves 117 distinct ones; the loop after the count checks which codes repeat which.
void TestTxtLogStr::everyCodeHasOneTemplate()
{
    TxtLogStr* pTexts = TxtLogStr::GetInstance();
    QSet<QString> setDistinct;
    for (int nCode = 0; nCode <= 121; ++nCode) {
        const QString strText = pTexts->GetLogText(nCode);
        QVERIFY2(!strText.isEmpty(), qPrintable(QStringLiteral("code %1").arg(nCode)));
        setDistinct.insert(strText);
    }
    // 42 and 90 share a text, and 114 to 117 come again as 118 to 121.
    QCOMPARE(setDistinct.size(), 122 - 1 - 4);
    for (int nCode = 114; nCode <= 117; ++nCode)
        QCOMPARE(pTexts->GetLogText(nCode + 4), pTexts->GetLogText(nCode));
}

void TestTxtLogStr::placeholderShapes()
{
    // How many templates use how many placeholders, and which put %2 before %1.
    QMap<int, int> mapByCount;
    QList<int> lstSwapped;
    // Matches a percent sign followed by one digit. lstOrder records the marker numbers in the
    // order they stand in the text.
    const QRegularExpression rePlaceholder(QStringLiteral("%(\\d)"));
    for (int nCode = 0; nCode <= 121; ++nCode) {
        const QString strText = TxtLogStr::GetInstance()->GetLogText(nCode);
        QList<int> lstOrder;
        auto it = rePlaceholder.globalMatch(strText);
        while (it.hasNext())
            lstOrder.append(it.next().captured(1).toInt());
        // Templates are bucketed by marker count. 26 + 53 + 42 + 1 covers all 122 codes, so no
        // template has three or four markers.
        ++mapByCount[lstOrder.size()];
        // A template counts as swapped when its first two markers read %2 then %1, as in 61, "set
        // preset(%2) for device[%1]".
        if (lstOrder.size() >= 2 && lstOrder.at(0) == 2 && lstOrder.at(1) == 1)
            lstSwapped.append(nCode);
    }
    QCOMPARE(mapByCount.value(0), 26);
    QCOMPARE(mapByCount.value(1), 53);
    QCOMPARE(mapByCount.value(2), 42);
    QCOMPARE(mapByCount.value(5), 1);
    QCOMPARE(lstSwapped, (QList<int>{61, 62, 63, 64, 66, 67, 68, 69, 70, 71, 75, 76}));
}

void TestTxtLogStr::codesWithoutTemplate_data()
{
    QTest::addColumn<int>("nCode");
    QTest::newRow("122") << 122;
    QTest::newRow("-1") << -1;
    QTest::newRow("1000") << 1000;
    // The extremes of int must also come back empty rather than reach any entry.
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
    QTest::newRow("INT_MAX") << std::numeric_limits<int>::max();
}

void TestTxtLogStr::codesWithoutTemplate()
{
    QFETCH(int, nCode);
    QCOMPARE(TxtLogStr::GetInstance()->GetLogText(nCode), QString());
    // A miss adds nothing to the table.
    QCOMPARE(TxtLogStr::GetInstance()->GetLogText(122), QString());
}

void TestTxtLogStr::filledLikeThePage_data()
{
    QTest::addColumn<int>("nCode");
    QTest::addColumn<QStringList>("lstArgs");
    QTest::addColumn<QString>("strFilled");

    // The first argument always lands in %1, wherever %1 stands.
    QTest::newRow("61: device first, preset second")
        << 61 << QStringList{"Dome-3", "12"} << "set preset(12) for device[Dome-3]";
    QTest::newRow("0") << 0 << QStringList{"admin"} << "User admin login, result: succeeded";
    QTest::newRow("45: five arguments")
        << 45 << QStringList{"Gate", "2024-01-02", "08:00:00", "2024-01-02", "09:00:00"}
        << "start playback(Gate)(start time:2024-01-02 08:00:00, end time:2024-01-02 09:00:00)";
}

void TestTxtLogStr::filledLikeThePage()
{
    QFETCH(int, nCode);
    QFETCH(QStringList, lstArgs);
    QFETCH(QString, strFilled);
    QString strText = TxtLogStr::GetInstance()->GetLogText(nCode);
    // QString::arg replaces the lowest-numbered marker that is left. For 61 the first call fills
    // %1 with Dome-3, giving "set preset(%2) for device[Dome-3]", and the second call fills %2
    // with 12.
    for (const QString& strArg : lstArgs)
        strText = strText.arg(strArg);
    QCOMPARE(strText, strFilled);
}

void TestTxtLogStr::followsTheLanguageLoadedNow()
{
    // The table was filled while the translation was loaded (initTestCase); every lookup gives
    // the language loaded at that moment, in both directions.
    TxtLogStr* pTexts = TxtLogStr::GetInstance();
    QCOMPARE(pTexts->GetLogText(49), QStringLiteral("pause play"));

    // The translator is installed after the table was built, yet the next lookup of 49 comes back
    // translated, so texts are translated at lookup and not stored translated.
    QCoreApplication::installTranslator(&m_translator);
    const QString strLoaded = pTexts->GetLogText(49);
    // LogTranslator has no text for 48, so it stays in English while the translator is installed.
    const QString strUntranslated = pTexts->GetLogText(48);
    QCoreApplication::removeTranslator(&m_translator);
    QCOMPARE(strLoaded, QStringLiteral("Wiedergabe angehalten"));
    QCOMPARE(strUntranslated, QStringLiteral("stop playing file"));

    // With the translator removed, the same instance answers in English again, without any
    // release.
    QCOMPARE(pTexts->GetLogText(49), QStringLiteral("pause play"));
    QCOMPARE(TxtLogStr::GetInstance(), pTexts);
}

TORVEL_TEST_MAIN(TestTxtLogStr)
#include "tst_txt_log_str.moc"
