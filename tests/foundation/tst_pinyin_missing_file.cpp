// Pinyin ordering when the readings file is missing: one log line, nothing else, and texts
// still order case-insensitively by their code units. A program of its own, because the
// manager reads the file once per process.

#include "CommonUtil.h"
#include "TestMain.h"
#include "pinyin_manager.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sign reduces Compare's result to -1, 0 or 1, so a data row only has to state the direction; a
// Compare result of -7 becomes -1.
int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// LogLines reads the whole client log under the data path and splits it at newlines. A log that
// cannot be opened yields an empty list, so before anything is written the count is 0. The empty
// piece after the final newline is dropped so the size equals the number of written lines:
// "a\nb\n" splits into three pieces and gives two.
QList<QByteArray> LogLines()
{
    QFile file(CCommonUtil::GetDefaultDataPath() + QStringLiteral("logs/client.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lst = file.readAll().split('\n');
    if (!lst.isEmpty() && lst.last().isEmpty())
        lst.removeLast();
    return lst;
}

} // namespace

class TestPinyinMissingFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingFileIsLoggedOnce();
    void textsOrderByCodeUnits_data();
    void textsOrderByCodeUnits();
    void keyListsHaveNoReadings();

private:
    QTemporaryDir m_dataDir;
    QTemporaryDir m_moduleDir;
    int m_nLinesBefore = 0;
    QString m_strExpectedPath;
};

void TestPinyinMissingFile::initTestCase()
{
    QVERIFY(m_dataDir.isValid());
    QVERIFY(m_moduleDir.isValid());
    // A data folder of this program's own, and a module folder without "res/".
    qputenv("TORVEL_DATA_DIR", m_dataDir.path().toUtf8());
    qputenv("TORVEL_MODULE_DIR", m_moduleDir.path().toUtf8());
    // Read after the variables are set, so the expected path lies inside the new module folder,
    // which has no "res/".
    m_strExpectedPath = CCommonUtil::GetModulePath() + QStringLiteral("res/Unihan_Readings.txt");
    // Baseline for every later check, so only lines written after this point are looked at.
    m_nLinesBefore = LogLines().size();
}

void TestPinyinMissingFile::missingFileIsLoggedOnce()
{
    // The first GetInstance builds the manager and tries the file. The two further calls must
    // return the same object and must not add log lines.
    QVERIFY(PinyinManager::GetInstance() != nullptr);
    QVERIFY(PinyinManager::GetInstance() == PinyinManager::GetInstance());
    // mid drops the baseline lines, so the failed open must be the only new line.
    const QList<QByteArray> lstLines = LogLines().mid(m_nLinesBefore);
    QCOMPARE(lstLines.size(), 1);
    const QByteArray line = lstLines.first();
    QVERIFY2(line.endsWith(QStringLiteral("Open file [%1] failed").arg(m_strExpectedPath).toUtf8()), line);
    // time, then the level
    QCOMPARE(line.split(' ').value(2), QByteArray("4"));
    QVERIFY2(line.contains("pinyin_manager.cpp:"), line);
}

void TestPinyinMissingFile::textsOrderByCodeUnits_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("case is ignored") << "ABC"
                                     << "abc" << 0;
    QTest::newRow("letters") << "abc"
                             << "ABD" << -1;
    // With an equal prefix, the shorter text sorts first.
    QTest::newRow("shorter first") << "a1"
                                   << "a10" << -1;
    // 北 U+5317 lies before 安 U+5B89, although bei follows an.
    QTest::newRow("CJK by code point") << QStringLiteral("北") << QStringLiteral("安") << -1;
    // 'z' is U+007A, below every CJK code point.
    QTest::newRow("Latin before CJK by code") << "z" << QStringLiteral("北") << -1;
    // Without readings the two characters no longer compare equal and fall back to code-point
    // order.
    QTest::newRow("same reading no longer ties") << QStringLiteral("安") << QStringLiteral("氨") << -1;
}

void TestPinyinMissingFile::textsOrderByCodeUnits()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(Sign(PinyinManager::GetInstance()->Compare(a, b)), expected);
    // Comparing writes nothing: the log still holds just the baseline plus the one open failure.
    QCOMPARE(LogLines().size(), m_nLinesBefore + 1);
}

void TestPinyinMissingFile::keyListsHaveNoReadings()
{
    PinyinCharList lst;
    // One entry per character, none with a reading. The Latin letter comes back lowercased ("A" to
    // "a") and the CJK character is unchanged.
    PinyinManager::GetInstance()->GetPinyinList(QStringLiteral("安A"), lst);
    QCOMPARE(lst.size(), 2);
    QVERIFY(!lst.at(0).bHasPinyin);
    QCOMPARE(lst.at(0).strText, QStringLiteral("安"));
    QVERIFY(!lst.at(1).bHasPinyin);
    QCOMPARE(lst.at(1).strText, QStringLiteral("a"));
}

TORVEL_TEST_GUILESS_MAIN(TestPinyinMissingFile)
#include "tst_pinyin_missing_file.moc"
