// The alarm wall state file: which window an alarm linkage took over and what it showed before,
// kept in "AlarmLinkDx.ini" across restarts.

#include "TestMain.h"
#include "alarm_dxwall_ini.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// Every case drives the one store that CAlarmDXWallIni::GetInstance returns, so fields and panes
// left by an earlier case are still in memory; each case clears or sets what it checks before
// relying on it.
class TestAlarmDxWallIni : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every case: a new folder is pushed and TORVEL_DATA_DIR is pointed at it, so
    // FilePath and the store's own file both resolve into that folder.
    void init();

    void firstStartWritesDefaults();
    void panesInIdOrderAndNoStaleEntries();
    void paneCount_data();
    void paneCount();
    void duplicatePaneIdKeepsFirst();
    void missingValuesReadAsZero();
    void unknownSectionChangesNothing();

private:
    // The file of the data folder of the running case.
    QString FilePath() const { return m_dirs.back()->filePath(QStringLiteral("AlarmLinkDx.ini")); }

    // Every case gets a data folder of its own, kept until the end: the store is never destroyed
    // and would write its last file again when it moves to the next folder.
    std::vector<std::unique_ptr<QTemporaryDir>> m_dirs;
};

void TestAlarmDxWallIni::init()
{
    m_dirs.emplace_back(new QTemporaryDir);
    QVERIFY(m_dirs.back()->isValid());
    // The path goes into the environment as UTF-8 bytes, as qputenv takes a QByteArray.
    qputenv("TORVEL_DATA_DIR", m_dirs.back()->path().toUtf8());
}

// QtTest runs slots in declaration order, so this case is the first to call GetInstance, and that
// first call is what writes the defaults file.
void TestAlarmDxWallIni::firstStartWritesDefaults()
{
    QVERIFY(!QFile::exists(FilePath()));
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    QVERIFY(QFile::exists(FilePath()));
    QCOMPARE(pIni->m_nTaskNo, -1);
    QSettings file(FilePath(), QSettings::IniFormat);
    // IsAlarming is compared as the stored text "false" rather than through a bool conversion,
    // which would also accept other spellings.
    QCOMPARE(file.value(QStringLiteral("Alarm/IsAlarming")).toString(), QStringLiteral("false"));
    QCOMPARE(file.value(QStringLiteral("Alarm/TaskNo")).toInt(), -1);
    QCOMPARE(file.value(QStringLiteral("WallInfo/TVWallId")).toLongLong(), -1LL);
    QCOMPARE(file.value(QStringLiteral("WallInfo/WndId")).toLongLong(), -1LL);
    QCOMPARE(file.value(QStringLiteral("WallInfo/PaneLayout")).toInt(), 0);
    QCOMPARE(file.value(QStringLiteral("PatrolInfo/GroupId")).toInt(), -1);
    // With an empty pane map the group holds PaneNum alone: no per-pane keys are written.
    file.beginGroup(QStringLiteral("PaneParm"));
    QCOMPARE(file.childKeys(), QStringList{QStringLiteral("PaneNum")});
    QCOMPARE(file.value(QStringLiteral("PaneNum")).toInt(), 0);
}

// Panes are stored by index in ascending id order, whatever the insertion order: inserting 7, 2
// and 5 gives Pane0Id=2, Pane1Id=5 and Pane2Id=7, and Pane2ChnId is 1000+7=1007.
void TestAlarmDxWallIni::panesInIdOrderAndNoStaleEntries()
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    // The map still holds whatever an earlier case put there, so it is emptied first.
    pIni->m_mapPane.clear();
    for (int nId : {7, 2, 5}) {
        CVideoWallSceneSubWndInfo pane;
        pane.m_nSubWndId = nId;
        pane.m_lChnId = 1000 + nId;
        pane.m_nPlayKind = 2;
        pane.m_nStream = 1;
        pIni->m_mapPane[nId] = pane;
    }
    // SectionPanes limits the write to the PaneParm group.
    pIni->WriteCfg(CAlarmDXWallIni::SectionPanes);
    {
        // Scoped so this reader is gone before the store rewrites the file.
        QSettings file(FilePath(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("PaneParm"));
        QCOMPARE(file.value(QStringLiteral("PaneNum")).toInt(), 3);
        QCOMPARE(file.value(QStringLiteral("Pane0Id")).toInt(), 2);
        QCOMPARE(file.value(QStringLiteral("Pane1Id")).toInt(), 5);
        QCOMPARE(file.value(QStringLiteral("Pane2Id")).toInt(), 7);
        QCOMPARE(file.value(QStringLiteral("Pane2ChnId")).toLongLong(), 1007LL);
    }

    // a shorter map leaves no entry of the longer one
    pIni->m_mapPane.erase(2);
    // Only id 5 is left, so it moves to index 0, and the keys of indexes 1 and 2 from the
    // three-pane write must disappear.
    pIni->m_mapPane.erase(7);
    pIni->WriteCfg(CAlarmDXWallIni::SectionPanes);
    QSettings file(FilePath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("PaneParm"));
    QCOMPARE(file.value(QStringLiteral("PaneNum")).toInt(), 1);
    QCOMPARE(file.value(QStringLiteral("Pane0Id")).toInt(), 5);
    QVERIFY(!file.contains(QStringLiteral("Pane1Id")));
    QVERIFY(!file.contains(QStringLiteral("Pane2ChnId")));

    // and what was written reads back
    pIni->m_mapPane.clear();
    // Reading rebuilds the map keyed by each entry's PaneNId: Pane0Id=5 becomes key 5, with its
    // channel 1005, stream 1 and play kind 2.
    pIni->ReadCfg(CAlarmDXWallIni::SectionPanes);
    QCOMPARE(pIni->m_mapPane.size(), size_t(1));
    QCOMPARE(pIni->m_mapPane.at(5).m_lChnId, 1005LL);
    QCOMPARE(pIni->m_mapPane.at(5).m_nStream, 1);
    QCOMPARE(pIni->m_mapPane.at(5).m_nPlayKind, 2);
}

void TestAlarmDxWallIni::paneCount_data()
{
    // paneNum is the PaneNum written to the file; read is the expected map size after ReadCfg.
    QTest::addColumn<int>("paneNum");
    QTest::addColumn<int>("read");

    QTest::newRow("none") << 0 << 0;
    QTest::newRow("the most a window has") << 64 << 64;
    QTest::newRow("one more") << 65 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestAlarmDxWallIni::paneCount()
{
    QFETCH(int, paneNum);
    QFETCH(int, read);

    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    {
        QSettings file(FilePath(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("PaneParm"));
        // The file always holds 65 full entries, ids 0 to 64, so a count of 65 has the data to
        // back it; an empty map can then only come from the count being refused.
        for (int i = 0; i < 65; ++i) {
            file.setValue(QStringLiteral("Pane%1Id").arg(i), i);
            file.setValue(QStringLiteral("Pane%1ChnId").arg(i), 500 + i);
        }
        file.setValue(QStringLiteral("PaneNum"), paneNum);
        file.endGroup();
        file.sync();
    }
    // A count of 64 reads entries 0 to 63, giving 64 panes; 65 and -1 give none at all.
    pIni->ReadCfg(CAlarmDXWallIni::SectionPanes);
    QCOMPARE(static_cast<int>(pIni->m_mapPane.size()), read);
}

void TestAlarmDxWallIni::duplicatePaneIdKeepsFirst()
{
    // Two entries share id 3: the first, with channel 10, is kept and the second, with channel 20,
    // is dropped, leaving one pane.
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    {
        QSettings file(FilePath(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("PaneParm"));
        file.setValue(QStringLiteral("Pane0Id"), 3);
        file.setValue(QStringLiteral("Pane0ChnId"), 10);
        file.setValue(QStringLiteral("Pane1Id"), 3);
        file.setValue(QStringLiteral("Pane1ChnId"), 20);
        file.setValue(QStringLiteral("PaneNum"), 2);
        file.endGroup();
        file.sync();
    }
    pIni->ReadCfg(CAlarmDXWallIni::SectionPanes);
    QCOMPARE(pIni->m_mapPane.size(), size_t(1));
    QCOMPARE(pIni->m_mapPane.at(3).m_lChnId, 10LL);
}

// Removed keys read as 0, not as the -1 written on first start: with TaskNo and the whole
// PatrolInfo group gone, both TaskNo and GroupId come back as 0.
void TestAlarmDxWallIni::missingValuesReadAsZero()
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    {
        QSettings file(FilePath(), QSettings::IniFormat);
        file.remove(QStringLiteral("Alarm/TaskNo"));
        file.remove(QStringLiteral("PatrolInfo"));
        file.remove(QStringLiteral("PaneParm"));
        file.sync();
    }
    // A pane is seeded so that the empty map afterwards shows ReadCfg clears the map when PaneParm
    // is missing, rather than only adding to it.
    pIni->m_mapPane[1] = CVideoWallSceneSubWndInfo();
    pIni->ReadCfg(CAlarmDXWallIni::SectionAll);
    QCOMPARE(pIni->m_nTaskNo, 0);
    QCOMPARE(pIni->m_nGroupId, 0);
    QVERIFY(pIni->m_mapPane.empty());
}

// Section 7 selects nothing: WriteCfg leaves the file byte for byte as it was and ReadCfg leaves
// the fields as set, while ClearCfg still resets them to the first-start values.
void TestAlarmDxWallIni::unknownSectionChangesNothing()
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    QFile before(FilePath());
    QVERIFY(before.open(QIODevice::ReadOnly));
    // The raw bytes are kept so that even a rewrite with equal values would show as a difference.
    const QByteArray content = before.readAll();
    before.close();

    // These values differ from the file, so any write of the Alarm section would change its bytes.
    pIni->m_bIsAlarming = true;
    pIni->m_nTaskNo = 42;
    pIni->WriteCfg(7);
    QFile after(FilePath());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), content);

    pIni->ReadCfg(7);
    QVERIFY(pIni->m_bIsAlarming);
    QCOMPARE(pIni->m_nTaskNo, 42);
    pIni->ClearCfg();
    QVERIFY(!pIni->m_bIsAlarming);
    QCOMPARE(pIni->m_nTaskNo, -1);
}

TORVEL_TEST_GUILESS_MAIN(TestAlarmDxWallIni)
#include "tst_alarm_dxwall_ini.moc"
