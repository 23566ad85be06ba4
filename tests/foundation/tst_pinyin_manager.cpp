// Pinyin ordering with the readings file the build installs: the comparison of texts and of
// key lists, the key cache, and how a readings file is read.

#include "TestMain.h"
#include "pinyin_manager.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Compare only promises a sign, so each check reduces its result to -1, 0 or 1 before comparing.
int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Fetches the key list from the shared instance, so calls go through its cache;
// keyListsAreCachedByLowerCase relies on that.
PinyinCharList Keys(const QString& text)
{
    PinyinCharList lst;
    PinyinManager::GetInstance()->GetPinyinList(text, lst);
    return lst;
}

// Equal lengths, then each entry equal in both its flag and its text.
bool SameKeys(const PinyinCharList& a, const PinyinCharList& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).bHasPinyin != b.at(i).bHasPinyin || a.at(i).strText != b.at(i).strText)
            return false;
    }
    return true;
}

} // namespace

class TestPinyinManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void compare_data();
    void compare();
    void compareIsAntisymmetric();
    void compareCharTakesCharactersAsTheyAre();
    void keyListsOfMixedText();
    void keyListsAreCachedByLowerCase();
    void compareListAgreesWithCompare();
    void readingsWithUmlautAreStoredWithPlainU();

    void readReadings_data();
    void readReadings();
    void readReadingsOfMissingFile();
    void readingStopsBeyondTheBasicPlane();

private:
    // One temporary folder for the whole test case; each readReadings row overwrites readings.txt
    // inside it.
    QTemporaryDir m_dir;
};

void TestPinyinManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The shared instance reads its readings from res/Unihan_Readings.txt. The variable is joined
    // to the file name with no separator added, so it must end with one.
    QVERIFY2(QFile::exists(qEnvironmentVariable("TORVEL_MODULE_DIR") + QStringLiteral("res/Unihan_Readings.txt")),
             "the build installs res/Unihan_Readings.txt in the module folder");
}

void TestPinyinManager::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    // Case is ignored, so the texts differ first at 'c' and 'd': -1.
    QTest::newRow("lower before upper of the next letter") << "abc"
                                                           << "ABD" << -1;
    QTest::newRow("case is ignored") << "ABC"
                                     << "abc" << 0;
    // A text that is a prefix of the other sorts first.
    QTest::newRow("shorter on a common prefix first") << "a1"
                                                      << "a10" << -1;
    // '1' (0x31) comes before '9' (0x39), so "10" sorts before "9".
    QTest::newRow("digits by code unit, not by value") << "10"
                                                       << "9" << -1;
    // '9' (0x39) before 'a' (0x61); '-' (0x2D) before '0' (0x30).
    QTest::newRow("digit before letter") << "9"
                                         << "a" << -1;
    QTest::newRow("punctuation by code unit") << "-"
                                              << "0" << -1;
    QTest::newRow("Latin before CJK") << "z" << QStringLiteral("安") << -1;
    QTest::newRow("Latin before CJK, later position") << QStringLiteral("Cam z") << QStringLiteral("Cam 安") << -1;
    // Characters with readings sort by them: "an" before "bei".
    QTest::newRow("an before bei") << QStringLiteral("安") << QStringLiteral("北") << -1;
    QTest::newRow("bei after an") << QStringLiteral("北") << QStringLiteral("安") << 1;
    QTest::newRow("by pinyin, not by code point") << QStringLiteral("大厅") << QStringLiteral("走廊") << -1;
    // Different characters with the same reading compare equal.
    QTest::newRow("same reading ties") << QStringLiteral("安") << QStringLiteral("氨") << 0;
    // Both read "an", so the next characters decide: 'b' after 'a', giving 1.
    QTest::newRow("same reading, next character decides") << QStringLiteral("安b") << QStringLiteral("氨a") << 1;
    // 怒 reads "nu" and 女 reads "nü", and plain u sorts before ü.
    QTest::newRow("u before u umlaut") << QStringLiteral("怒") << QStringLiteral("女") << -1;
    QTest::newRow("equal texts") << QStringLiteral("停车场 2") << QStringLiteral("停车场 2") << 0;
    // An empty text equals another empty text and sorts before any non-empty one.
    QTest::newRow("both empty") << ""
                                << "" << 0;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
    QTest::newRow("empty last") << QStringLiteral("安") << "" << 1;
}

void TestPinyinManager::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(Sign(PinyinManager::GetInstance()->Compare(a, b)), expected);
}

void TestPinyinManager::compareIsAntisymmetric()
{
    // Checks every ordered pair of these names, the empty one and each name against itself
    // included: swapping the arguments must flip the sign.
    const QStringList lstNames = {
        QStringLiteral("Lobby Entrance"), QStringLiteral("大厅入口"),      QStringLiteral("lobby"),
        QStringLiteral("停车场"),         QStringLiteral("走廊 Corridor"), QStringLiteral("后门 Back Door"),
        QStringLiteral("Aisle 1"),        QStringLiteral("aisle 10"),      QStringLiteral("")};
    const PinyinManager* pPinyin = PinyinManager::GetInstance();
    for (const QString& a : lstNames) {
        for (const QString& b : lstNames)
            QCOMPARE(Sign(pPinyin->Compare(a, b)), -Sign(pPinyin->Compare(b, a)));
    }
}

void TestPinyinManager::compareCharTakesCharactersAsTheyAre()
{
    const PinyinManager* pPinyin = PinyinManager::GetInstance();
    // Unlike Compare, CompareChar does not ignore case: 'A' (0x41) sorts before 'a' (0x61).
    QCOMPARE(Sign(pPinyin->CompareChar(QLatin1Char('A'), QLatin1Char('a'))), -1);
    QCOMPARE(Sign(pPinyin->CompareChar(QLatin1Char('a'), QLatin1Char('a'))), 0);
    QCOMPARE(Sign(pPinyin->CompareChar(QChar(0x5B89), QLatin1Char('z'))), 1); // 安 after z
    QCOMPARE(Sign(pPinyin->CompareChar(QChar(0x5B89), QChar(0x5317))), -1);   // 安 before 北
}

void TestPinyinManager::keyListsOfMixedText()
{
    // The character gets its reading, flagged as pinyin. Latin letters come back lowercased and
    // digits as they are, both without the flag.
    const PinyinCharList lst = Keys(QStringLiteral("安A1"));
    QCOMPARE(lst.size(), 3);
    QVERIFY(lst.at(0).bHasPinyin);
    QCOMPARE(lst.at(0).strText, QStringLiteral("an"));
    QVERIFY(!lst.at(1).bHasPinyin);
    QCOMPARE(lst.at(1).strText, QStringLiteral("a"));
    QVERIFY(!lst.at(2).bHasPinyin);
    QCOMPARE(lst.at(2).strText, QStringLiteral("1"));
    // An empty text gives an empty list.
    QVERIFY(Keys(QString()).isEmpty());
}

void TestPinyinManager::keyListsAreCachedByLowerCase()
{
    PinyinManager* pPinyin = PinyinManager::GetInstance();
    const PinyinCharList lstUpper = Keys(QStringLiteral("Cam 1"));
    const PinyinCharList lstLower = Keys(QStringLiteral("cam 1"));
    QVERIFY(SameKeys(lstUpper, lstLower));
    // The second call was answered from the cache: it shares the first call's storage.
    QVERIFY(lstUpper.constData() == lstLower.constData());
    pPinyin->ClearCache();
    const PinyinCharList lstAgain = Keys(QStringLiteral("cam 1"));
    QVERIFY(SameKeys(lstAgain, lstUpper));
    // After ClearCache the same text builds a new list: equal contents, separate storage.
    QVERIFY(lstAgain.constData() != lstUpper.constData());
}

void TestPinyinManager::compareListAgreesWithCompare()
{
    const QStringList lstNames = {QStringLiteral("Lobby Entrance"),
                                  QStringLiteral("大厅入口"),
                                  QStringLiteral("Parking Lot"),
                                  QStringLiteral("停车场"),
                                  QStringLiteral("Server Room"),
                                  QStringLiteral("走廊 Corridor"),
                                  QStringLiteral("Loading Dock"),
                                  QStringLiteral("后门 Back Door"),
                                  QStringLiteral("鱼眼 Fisheye Hall"),
                                  QStringLiteral("人脸 Face Gate"),
                                  QStringLiteral("车牌 Plate Gate"),
                                  QStringLiteral("货架区 Racks"),
                                  QStringLiteral("Aisle 1"),
                                  QStringLiteral("aisle 10"),
                                  QStringLiteral("AISLE 2"),
                                  QStringLiteral("安"),
                                  QStringLiteral("氨"),
                                  QStringLiteral("女"),
                                  QStringLiteral("怒"),
                                  QStringLiteral("nu"),
                                  QStringLiteral("")};
    PinyinManager* pPinyin = PinyinManager::GetInstance();
    for (const QString& a : lstNames) {
        for (const QString& b : lstNames) {
            // For all 441 ordered pairs of these 21 names, comparing the cached key lists must
            // give the same sign as comparing the texts.
            QCOMPARE(Sign(pPinyin->CompareList(Keys(a), Keys(b))), Sign(pPinyin->Compare(a, b)));
        }
    }
}

void TestPinyinManager::readingsWithUmlautAreStoredWithPlainU()
{
    // 女 reads nǚ and 绿 reads lǜ in the Unihan data.
    QCOMPARE(Keys(QStringLiteral("女")).at(0).strText, QStringLiteral("n\u00FC"));
    QCOMPARE(Keys(QStringLiteral("绿")).at(0).strText, QStringLiteral("l\u00FC"));
}

void TestPinyinManager::readReadings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("code");
    // A null expected reading means the row's code point must be absent from the map.
    QTest::addColumn<QString>("reading"); // a null text: no entry

    QTest::newRow("plain line") << QByteArray("U+4E00\tkMandarin\tyī\n") << 0x4E00 << QStringLiteral("yi");
    // Each of the four toned forms of a, o, e, i and u becomes the plain letter, and those of ü
    // become U+00FC.
    QTest::newRow("every tone mark") << QByteArray("U+4E01\tkMandarin\tāáǎàōóǒòēéěèīíǐìūúǔùǖǘǚǜ\n") << 0x4E01
                                     << QStringLiteral("aaaaooooeeeeiiiiuuuu\u00FC\u00FC\u00FC\u00FC");
    // ń and ň are not among the toned vowels, so they stay.
    QTest::newRow("other letters unchanged")
        << QByteArray("U+55EF\tkMandarin\tńg ňg\n") << 0x55EF << QStringLiteral("\u0144g \u0148g");
    // The whole field is stored, the space between readings included.
    QTest::newRow("two readings kept whole")
        << QByteArray("U+3A85\tkMandarin\tgèng gēng\n") << 0x3A85 << QStringLiteral("geng geng");
    // The same code point on a later line replaces the earlier reading.
    QTest::newRow("later line replaces earlier")
        << QByteArray("U+4E02\tkMandarin\tā\nU+4E02\tkMandarin\tbō\n") << 0x4E02 << QStringLiteral("bo");
    // The field starting with "U+" is taken as the code point wherever it stands on the line.
    QTest::newRow("fields in any order") << QByteArray("kMandarin\tzhōng\tU+4E2D\n") << 0x4E2D
                                         << QStringLiteral("zhong");
    // With two fields after kMandarin, the last is stored.
    QTest::newRow("last reading field wins")
        << QByteArray("U+4E03\tkMandarin\tqī\tqí\n") << 0x4E03 << QStringLiteral("qi");
    // The carriage return of a Windows line end does not end up in the reading.
    QTest::newRow("Windows line end") << QByteArray("U+4E04\tkMandarin\tshàng\r\n") << 0x4E04
                                      << QStringLiteral("shang");
    QTest::newRow("last line without newline")
        << QByteArray("U+4E05\tkMandarin\txià") << 0x4E05 << QStringLiteral("xia");
    // A line starting with '#' gives no entry; the next row shows that fields other than kMandarin
    // are skipped too.
    QTest::newRow("comment line skipped") << QByteArray("#U+4E06\tkMandarin\tbù\n") << 0x4E06 << QString();
    QTest::newRow("other fields skipped") << QByteArray("U+4E07\tkCantonese\tmaan6\n") << 0x4E07 << QString();
    // Without a readable code point the reading is stored under QChar 0, as this row and the next
    // show.
    QTest::newRow("no code point gives 0") << QByteArray("kMandarin\tlíng\n") << 0 << QStringLiteral("ling");
    QTest::newRow("bad code point gives 0") << QByteArray("U+XYZ\tkMandarin\tlíng\n") << 0 << QStringLiteral("ling");
}

void TestPinyinManager::readReadings()
{
    QFETCH(QByteArray, file);
    QFETCH(int, code);
    QFETCH(QString, reading);

    const QString strPath = m_dir.filePath(QStringLiteral("readings.txt"));
    QFile out(strPath);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    out.close();

    QMap<QChar, QString> mapPinyin;
    // Any readable file gives true, even one whose lines all get skipped.
    QVERIFY(PinyinManager::ReadReadings(strPath, mapPinyin));
    // Every row's code point fits in one UTF-16 unit.
    const QChar c(static_cast<ushort>(code));
    if (reading.isNull()) {
        QVERIFY(!mapPinyin.contains(c));
    } else {
        QVERIFY(mapPinyin.contains(c));
        QCOMPARE(mapPinyin.value(c), reading);
    }
}

void TestPinyinManager::readReadingsOfMissingFile()
{
    QMap<QChar, QString> mapPinyin;
    mapPinyin.insert(QLatin1Char('x'), QStringLiteral("stale"));
    QVERIFY(!PinyinManager::ReadReadings(m_dir.filePath(QStringLiteral("absent.txt")), mapPinyin));
    // The missing file gives false, and the stale entry inserted above is gone, so the map is
    // cleared even though nothing was read.
    QVERIFY(mapPinyin.isEmpty());
}

void TestPinyinManager::readingStopsBeyondTheBasicPlane()
{
    const QString strPath = m_dir.filePath(QStringLiteral("planes.txt"));
    QFile out(strPath);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("U+9FA5\tkMandarin\tyù\n"
              "U+20000\tkMandarin\thē\n"
              "U+4E00\tkMandarin\tyī\n");
    out.close();

    QMap<QChar, QString> mapPinyin;
    QVERIFY(PinyinManager::ReadReadings(strPath, mapPinyin));
    // Only the line before U+20000 was stored.
    QCOMPARE(mapPinyin.size(), 1);
    QCOMPARE(mapPinyin.value(QChar(0x9FA5)), QStringLiteral("yu"));
}

// The GUI-less variant of the entry macro; these tests create no widgets.
TORVEL_TEST_GUILESS_MAIN(TestPinyinManager)
#include "tst_pinyin_manager.moc"
