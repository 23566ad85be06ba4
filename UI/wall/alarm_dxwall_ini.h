#pragma once
// Which window of which wall is the alarm window, and what it showed before an alarm took it
// over, kept in "AlarmLinkDx.ini" in the data folder so that the previous video can still be
// resumed after a restart. One instance for the process; its members are read and assigned
// directly by the wall windows and panes, and moved to and from the file section by section.

#include "VideoWallBeans.h"

#include <QString>

#include <map>

class QSettings;

// The alarm window of a wall as the store keeps it. No service operation takes or returns it, so
// it lives with the store rather than among the library's records.
class CXWWndIniInfo
{
public:
    WALL_ID m_lWallId = -1;
    long long m_lWndId = -1; // holds a 32-bit window id
    int m_nPaneLayout = 0;
};

// Base of the client's ini-file stores.
class CIniFlieCfgBase
{
public:
    virtual void WriteCfg(int nSection) = 0;
    virtual void ReadCfg(int nSection) = 0;

protected:
    // the file and the settings object opened on it (owned)
    QString m_strPath;
    QSettings* m_pSettings = nullptr;
};

class CAlarmDXWallIni : public CIniFlieCfgBase
{
public:
    // Sections by number; 4 is all of them.
    enum { SectionAlarm = 0, SectionWallInfo = 1, SectionPatrol = 2, SectionPanes = 3, SectionAll = 4 };

    // The store of the current data folder; opened (and the file rewritten whole) on first use and
    // again whenever the data folder has changed since.
    static CAlarmDXWallIni* GetInstance();

    void WriteCfg(int nSection) override;
    void ReadCfg(int nSection) override;
    // Back to no alarm window, then every section written.
    void ClearCfg();

    // the alarm live that runs in the alarm window
    bool m_bIsAlarming = false;
    int m_nTaskNo = -1;
    // the alarm window and the layout it had before the alarm
    CXWWndIniInfo m_oWallInfo;
    // the sequence that ran on it before the alarm; below 1 none
    int m_nGroupId = -1;
    // what each pane showed before the alarm, by pane index
    std::map<int, CVideoWallSceneSubWndInfo> m_mapPane;

private:
    CAlarmDXWallIni() = default;
    void Open(const QString& strFolder);

    QString m_strFolder;
};
