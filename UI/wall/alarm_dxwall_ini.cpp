/*
 * Keeps one process-wide settings object on an ini file in the data folder and moves the alarm
 * window's state between the public members and that file. GetInstance reopens the store whenever
 * the data folder changes; opening resets every member, reads the file if it exists and writes
 * every section straight back. WriteCfg and ReadCfg each handle one section or all of them under
 * one file-wide mutex, and ClearCfg resets the members before rewriting the file.
 */
#include "alarm_dxwall_ini.h"

#include "CommonUtil.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {

// One lock for the file, whoever reads or writes it.
QMutex g_fileMutex;

// A pane map that no client ever writes: a window has at most 64 panes.
const int kMaxPanes = 64;

} // namespace

CAlarmDXWallIni* CAlarmDXWallIni::GetInstance()
{
    // The instance is created once and never freed; only its settings object is replaced when the
    // folder changes.
    static CAlarmDXWallIni* s_pInstance = new CAlarmDXWallIni;
    const QString strFolder = CCommonUtil::GetDefaultDataPath();
    if (s_pInstance->m_pSettings == nullptr || strFolder != s_pInstance->m_strFolder)
        s_pInstance->Open(strFolder);
    return s_pInstance;
}

void CAlarmDXWallIni::Open(const QString& strFolder)
{
    // Members go back to their defaults before reading, so a missing file leaves the no-alarm
    // state rather than values from the previous folder.
    m_bIsAlarming = false;
    m_nTaskNo = -1;
    m_oWallInfo = CXWWndIniInfo();
    m_nGroupId = -1;
    m_mapPane.clear();
    delete m_pSettings;
    // m_strFolder is set here so that the next GetInstance sees the folder as current and does not
    // reopen it.
    m_strFolder = strFolder;
    m_strPath = QDir(strFolder).filePath(QStringLiteral("AlarmLinkDx.ini"));
    m_pSettings = new QSettings(m_strPath, QSettings::IniFormat);
    if (QFile::exists(m_strPath))
        ReadCfg(SectionAll);
    // Writing after reading puts every key into the file, so a new or partly filled file ends up
    // complete.
    WriteCfg(SectionAll);
}

void CAlarmDXWallIni::WriteCfg(int nSection)
{
    QMutexLocker lock(&g_fileMutex);
    const bool bAll = nSection == SectionAll;
    if (nSection == SectionAlarm || bAll) {
        m_pSettings->beginGroup(QStringLiteral("Alarm"));
        m_pSettings->setValue(QStringLiteral("IsAlarming"), m_bIsAlarming);
        m_pSettings->setValue(QStringLiteral("TaskNo"), m_nTaskNo);
        m_pSettings->endGroup();
    }
    if (nSection == SectionWallInfo || bAll) {
        m_pSettings->beginGroup(QStringLiteral("WallInfo"));
        m_pSettings->setValue(QStringLiteral("TVWallId"), static_cast<qint64>(m_oWallInfo.m_lWallId));
        m_pSettings->setValue(QStringLiteral("WndId"), static_cast<qint64>(m_oWallInfo.m_lWndId));
        m_pSettings->setValue(QStringLiteral("PaneLayout"), m_oWallInfo.m_nPaneLayout);
        m_pSettings->endGroup();
    }
    if (nSection == SectionPatrol || bAll) {
        m_pSettings->beginGroup(QStringLiteral("PatrolInfo"));
        m_pSettings->setValue(QStringLiteral("GroupId"), m_nGroupId);
        m_pSettings->endGroup();
    }
    if (nSection == SectionPanes || bAll) {
        // a shorter map must leave no entry of a longer one behind
        m_pSettings->remove(QStringLiteral("PaneParm"));
        m_pSettings->beginGroup(QStringLiteral("PaneParm"));
        // Keys are numbered by position, not by pane index: a map of panes 2 and 5 is written as
        // Pane0Id=2 and Pane1Id=5 with PaneNum=2.
        int i = 0;
        for (const auto& entry : m_mapPane) {
            const CVideoWallSceneSubWndInfo& pane = entry.second;
            m_pSettings->setValue(QStringLiteral("Pane%1Id").arg(i), pane.m_nSubWndId);
            m_pSettings->setValue(QStringLiteral("Pane%1PlayType").arg(i), pane.m_nPlayKind);
            m_pSettings->setValue(QStringLiteral("Pane%1ChnId").arg(i), static_cast<qint64>(pane.m_lChnId));
            m_pSettings->setValue(QStringLiteral("Pane%1ChnType").arg(i), pane.m_nChnType);
            m_pSettings->setValue(QStringLiteral("Pane%1Stream").arg(i), pane.m_nStream);
            ++i;
        }
        m_pSettings->setValue(QStringLiteral("PaneNum"), i);
        m_pSettings->endGroup();
    }
    // sync flushes the file to disk now rather than whenever QSettings chooses.
    m_pSettings->sync();
}

void CAlarmDXWallIni::ReadCfg(int nSection)
{
    QMutexLocker lock(&g_fileMutex);
    const bool bAll = nSection == SectionAll;
    if (nSection == SectionAlarm || bAll) {
        m_pSettings->beginGroup(QStringLiteral("Alarm"));
        // A key absent from the file reads as false or 0, not as the member defaults of -1.
        m_bIsAlarming = m_pSettings->value(QStringLiteral("IsAlarming")).toBool();
        m_nTaskNo = m_pSettings->value(QStringLiteral("TaskNo")).toInt();
        m_pSettings->endGroup();
    }
    if (nSection == SectionWallInfo || bAll) {
        m_pSettings->beginGroup(QStringLiteral("WallInfo"));
        m_oWallInfo.m_lWallId = static_cast<WALL_ID>(m_pSettings->value(QStringLiteral("TVWallId")).toULongLong());
        m_oWallInfo.m_lWndId = m_pSettings->value(QStringLiteral("WndId")).toInt();
        m_oWallInfo.m_nPaneLayout = m_pSettings->value(QStringLiteral("PaneLayout")).toInt();
        m_pSettings->endGroup();
    }
    if (nSection == SectionPatrol || bAll) {
        m_pSettings->beginGroup(QStringLiteral("PatrolInfo"));
        m_nGroupId = m_pSettings->value(QStringLiteral("GroupId")).toInt();
        m_pSettings->endGroup();
    }
    if (nSection == SectionPanes || bAll) {
        m_mapPane.clear();
        m_pSettings->beginGroup(QStringLiteral("PaneParm"));
        // A missing or zero PaneNum, or one above kMaxPanes, leaves the pane map empty.
        const int nCount = m_pSettings->value(QStringLiteral("PaneNum")).toInt();
        if (nCount >= 1 && nCount <= kMaxPanes) {
            for (int i = 0; i < nCount; ++i) {
                CVideoWallSceneSubWndInfo pane;
                pane.m_nSubWndId = m_pSettings->value(QStringLiteral("Pane%1Id").arg(i)).toInt();
                pane.m_nPlayKind = m_pSettings->value(QStringLiteral("Pane%1PlayType").arg(i)).toInt();
                pane.m_lChnId =
                    static_cast<CHN_ID>(m_pSettings->value(QStringLiteral("Pane%1ChnId").arg(i)).toULongLong());
                pane.m_nChnType = m_pSettings->value(QStringLiteral("Pane%1ChnType").arg(i)).toInt();
                pane.m_nStream = m_pSettings->value(QStringLiteral("Pane%1Stream").arg(i)).toInt();
                m_mapPane.emplace(pane.m_nSubWndId, pane); // the first entry of an index stays
            }
        }
        m_pSettings->endGroup();
    }
}

void CAlarmDXWallIni::ClearCfg()
{
    {
        // The lock is released in its own scope before WriteCfg, which takes the same
        // non-recursive mutex and would otherwise block this thread forever.
        QMutexLocker lock(&g_fileMutex);
        m_bIsAlarming = false;
        m_nTaskNo = -1;
        m_oWallInfo = CXWWndIniInfo();
        m_nGroupId = -1;
        m_mapPane.clear();
    }
    WriteCfg(SectionAll);
}
