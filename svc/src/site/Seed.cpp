// The sites an empty store is seeded with: a small demo site that shows every kind of device
// the client handles, and a large one (thousands of devices, tens of thousands of channels)
// for measuring.

#include "AlarmConfig.h"
#include "AlarmPlans.h"
#include "AlarmTasks.h"
#include "CommonUtil.h"
#include "Emaps.h"
#include "AccessLogs.h"
#include "AccessPersons.h"
#include "Faces.h"
#include "Schedules.h"
#include "Serialize.h"
#include "ServiceManager.h"
#include "Site.h"
#include "Vehicles.h"
#include "Walls.h"
#include "media/Recordings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QThread>
#include <map>
#include <mutex>
#include <sqlite3.h>

namespace torvel {

namespace {

class SeedWriter
{
public:
    explicit SeedWriter(sqlite3* db)
        : m_db(db), m_org(db, "INSERT INTO org(id, parent, type, name, ord) VALUES(?,?,?,?,?)"),
          m_dev(db, "INSERT INTO device(id, org, ord, data) VALUES(?,?,?,?)"),
          m_chn(db, "INSERT OR REPLACE INTO channel(id, dev, data) VALUES(?,?,?)"),
          m_member(db, "INSERT OR IGNORE INTO org_channel(org, chn, ord) VALUES(?,?,?)"),
          m_preset(db, "INSERT INTO preset(chn, num, name) VALUES(?,?,?)"),
          m_route(db, "INSERT OR REPLACE INTO ptz_route(chn, num, data) VALUES(?,?,?)"),
          m_user(db, "INSERT INTO user(id, name, pwhash, level, data) VALUES(?,?,?,?,?)"),
          m_setting(db, "INSERT OR REPLACE INTO setting(key, value) VALUES(?,?)")
    {
    }

    bool ok = true;

    void org(ORG_ID id, ORG_ID parent, int type, const std::string& name)
    {
        ok = ok && m_org.bind(1, id).bind(2, parent).bind(3, type).bind(4, name).bind(5, m_nOrd++).run();
    }

    // Adds a device; channels are added with chn() right after it.
    DEV_ID device(ORG_ID org, int devClass, int devType, const std::string& name, const std::string& ip,
                  const std::string& model, int status = 0, long long parent = 0)
    {
        m_cur = CDeviceBean();
        m_cur.m_lDevId = m_nNextDev++;
        m_cur.m_lOrgId = org;
        m_cur.m_nDevClass = devClass;
        m_cur.m_nDevType = devType;
        m_cur.m_strName = name;
        m_cur.m_strIp = ip;
        m_cur.m_nPort = devClass == DEVICE_TYPE_DECODE ? 82 : 80;
        m_cur.m_strUser = "admin";
        std::string sealed;
        CCommonUtil::ClearTextEncrypt("device123", sealed);
        m_cur.m_strPassword = sealed;
        m_cur.m_strModel = model;
        m_cur.m_strVersion = "V2.4.1 build 260901";
        m_cur.m_strDevCode = "TV" + std::to_string(100000 + m_cur.m_lDevId);
        m_cur.m_nStatus = status;
        m_cur.m_llParentId = parent;
        m_nChnNo = 0;
        ok = ok && m_dev.bind(1, m_cur.m_lDevId).bind(2, org).bind(3, m_nOrd++).bind(4, DeviceToJson(m_cur)).run();
        return m_cur.m_lDevId;
    }

    // Gives the last device the configuration it reports, for a device whose own channels do not
    // tell it (a recorder whose cameras stand behind it as devices of their own).
    void deviceConfig(const std::string& strCfg)
    {
        m_cur.m_strDevCfg = strCfg;
        Stmt st(m_db, "UPDATE device SET data=? WHERE id=?");
        ok = ok && st.bind(1, DeviceToJson(m_cur)).bind(2, m_cur.m_lDevId).run();
    }

    // Adds a channel to the last device; returns its id. Status follows the device unless given.
    CHN_ID chn(int type, const std::string& name, unsigned int ability, int status = 1)
    {
        CChannelBean c;
        c.m_nChnType = type;
        c.m_lChnId = MakeChnId(m_cur.m_lDevId, m_nChnNo++);
        c.m_lDevId = m_cur.m_lDevId;
        c.m_strChnName = name;
        c.m_nAbility = ability;
        c.m_nStatus = status == 1 ? m_cur.m_nStatus : status;
        c.m_nOrder = m_nChnNo;
        m_last = c;
        if (type == CHN_TYPE_VIDEO)
            m_videos.emplace_back(c.m_lChnId, name);
        m_named.emplace(name, c.m_lChnId);
        return commit();
    }

    CChannelBean& last() { return m_last; }
    sqlite3* db() const { return m_db; }
    // Rewrites the last channel after its fields were changed through last().
    CHN_ID commit()
    {
        ok = ok && m_chn.bind(1, m_last.m_lChnId).bind(2, m_last.m_lDevId).bind(3, ChannelToJson(m_last)).run();
        return m_last.m_lChnId;
    }

    // A decoding output of the current device: its format now, the formats it offers and the
    // layouts its windows split into.
    CHN_ID output(const std::string& name, int nFmt, std::list<int> lstFmt, std::list<int> lstLayout)
    {
        chn(CHN_TYPE_DECODE, name, 0);
        m_last.m_nDecFmt = nFmt;
        m_last.m_listDecFmt = std::move(lstFmt);
        m_last.m_listLayout = std::move(lstLayout);
        return commit();
    }

    void member(ORG_ID org, CHN_ID chn) { ok = ok && m_member.bind(1, org).bind(2, chn).bind(3, m_nOrd++).run(); }
    void preset(CHN_ID chn, int num, const std::string& name)
    {
        ok = ok && m_preset.bind(1, chn).bind(2, num).bind(3, name).run();
    }
    // A patrol route in the stand-in's stored form: the name and, per step, index, pause,
    // reserved, preset and reserved.
    void route(CHN_ID chn, int num, const std::string& name, std::initializer_list<int> presets, int nStay)
    {
        std::string steps;
        int nIndex = 0;
        for (int p : presets) {
            steps += (steps.empty() ? "" : ",") + std::string("[") + std::to_string(nIndex++) + "," +
                     std::to_string(nStay) + ",0," + std::to_string(p) + ",0]";
        }
        const std::string data = "{\"name\":\"" + name + "\",\"steps\":[" + steps + "]}";
        ok = ok && m_route.bind(1, chn).bind(2, num).bind(3, data).run();
    }
    void user(long long id, const std::string& name, const std::string& password, int level, const CUserBean& rights)
    {
        std::string stored;
        CCommonUtil::Encrypt(password, stored);
        // The slow hash of a demo password is made once per process and reused by every site
        // seeded afterwards: the demo passwords are documented anyway, and tests seed many sites.
        static std::mutex s_mutex;
        static std::map<std::string, std::string> s_hashes;
        std::string hash;
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            auto it = s_hashes.find(stored);
            hash = it != s_hashes.end() ? it->second : (s_hashes[stored] = Site::HashPassword(stored));
        }
        ok = ok && !hash.empty();
        ok = ok && m_user.bind(1, id).bind(2, name).bind(3, hash).bind(4, level).bind(5, UserToJson(rights)).run();
    }
    void view(const CViewBean& v)
    {
        Stmt st(m_db, "INSERT OR REPLACE INTO view(id, data) VALUES(?,?)");
        ok = ok && st.bind(1, v.m_lId).bind(2, ViewToJson(v)).run();
    }
    void patrol(const CPatrolBean& p)
    {
        Stmt st(m_db, "INSERT OR REPLACE INTO patrol(id, data) VALUES(?,?)");
        ok = ok && st.bind(1, p.m_lId).bind(2, PatrolToJson(p)).run();
    }
    void groupMember(long long grp, DEV_ID dev)
    {
        Stmt st(m_db, "INSERT OR IGNORE INTO grp_member(grp, dev, ord) VALUES(?,?,?)");
        ok = ok && st.bind(1, grp).bind(2, dev).bind(3, m_nOrd++).run();
    }
    void group(long long id, const std::string& name)
    {
        Stmt st(m_db, "INSERT OR REPLACE INTO grp(id, name, ord) VALUES(?,?,?)");
        ok = ok && st.bind(1, id).bind(2, name).bind(3, m_nOrd++).run();
    }
    // Gives the last device its smart ability bits (4 face tasks, 8 live face).
    void smartAbility(int nBits)
    {
        m_cur.m_nSmartAbility = nBits;
        Stmt st(m_db, "UPDATE device SET data=? WHERE id=?");
        ok = ok && st.bind(1, DeviceToJson(m_cur)).bind(2, m_cur.m_lDevId).run();
    }
    DEV_ID lastDevice() const { return m_cur.m_lDevId; }
    // The first channel added under that name; 0 when there is none.
    CHN_ID named(const std::string& name) const
    {
        auto it = m_named.find(name);
        return it == m_named.end() ? 0 : it->second;
    }
    // Pictures, local recordings, tags and a lock of the cameras added so far.
    void media()
    {
        ok = ok && recordings::SeedDemoMedia(m_db, m_videos, static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()));
    }
    void alarmLink(long long lTarget, int nAlarmType, const CAlarmLinkActCfg& cfg)
    {
        Stmt st(m_db, "INSERT OR REPLACE INTO alarm_link(key, data) VALUES(?,?)");
        ok = ok && st.bind(1, AlarmLinkKey(lTarget, std::string(), nAlarmType, std::string()))
                       .bind(2, AlarmLinkToJson(cfg))
                       .run();
    }
    void setting(const std::string& key, const std::string& value)
    {
        ok = ok && m_setting.bind(1, key).bind(2, value).run();
    }

private:
    sqlite3* m_db;
    Stmt m_org, m_dev, m_chn, m_member, m_preset, m_route, m_user, m_setting;
    int m_nOrd = 1;
    long long m_nNextDev = 1;
    int m_nChnNo = 0;
    CDeviceBean m_cur;
    CChannelBean m_last;
    std::vector<std::pair<CHN_ID, std::string>> m_videos;
    std::map<std::string, CHN_ID> m_named; // the first channel of each name
};

const unsigned int kCamAbility = CHN_ABILITY_LIVE | CHN_ABILITY_PLAYBACK | CHN_ABILITY_DOWNLOAD |
                                 CHN_ABILITY_LOCAL_RECORD | CHN_ABILITY_REC_PLAN | CHN_ABILITY_CAM_ALARM_CFG |
                                 CHN_ABILITY_IMAGE_CFG | CHN_ABILITY_TIME_SYNC;
const unsigned int kDevAbility = kCamAbility | CHN_ABILITY_DEV_ALARM_CFG;

void SeedUsers(SeedWriter& w)
{
    CUserBean admin;
    w.user(1, "admin", "admin123", 0, admin);
    // An operator with live view and playback of every channel the demo site has.
    CUserBean op;
    op.m_listMenuPerm = {4};
    w.user(2, "operator", "operator123", 2, op);
    // An administrator below the super administrator, and a second operator: whose alarms one
    // may see acknowledged depends on the rank.
    CUserBean manager;
    manager.m_listMenuPerm = {4, 31};
    w.user(3, "manager", "manager123", 1, manager);
    w.user(4, "operator2", "operator123", 2, op);
}

// --- the demo site's e-maps

// The plans the demo maps are drawn on, as PNG files: made once per process and per kind (with
// or without labels), since tests seed many sites. Labels need fonts, which only a GUI
// application offers; a plain QCoreApplication (the benchmarks') gets the plans unlabelled.
struct DemoPlans
{
    QByteArray site, ground, warehouse;
};

void PlanLabel(QPainter& p, bool bLabels, const QRect& r, const QString& strText, int nPixels,
               const QColor& color = QColor(40, 48, 60))
{
    if (!bLabels)
        return;
    QFont font = p.font();
    font.setPixelSize(nPixels);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, strText);
}

QByteArray PlanPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The whole site, 1280 x 800: the headquarters and the warehouse, roads, the car park and the
// two gates inside the fence.
QImage DrawSitePlan(bool bLabels)
{
    QImage image(1280, 800, QImage::Format_RGB32);
    image.fill(QColor(214, 226, 196));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(168, 168, 164));
    p.drawRect(600, 560, 80, 200);
    p.drawRect(80, 540, 1120, 60);
    p.drawRect(1120, 40, 60, 500);
    p.setBrush(QColor(190, 190, 186));
    p.drawRect(80, 620, 480, 120);
    p.setPen(QPen(Qt::white, 3));
    for (int x = 100; x < 560; x += 40)
        p.drawLine(x, 630, x, 690);
    p.setPen(QPen(QColor(40, 70, 110), 3));
    p.setBrush(QColor(170, 196, 226));
    p.drawRect(160, 200, 400, 320);
    p.setPen(QPen(QColor(120, 80, 30), 3));
    p.setBrush(QColor(226, 200, 160));
    p.drawRect(760, 180, 320, 320);
    p.setPen(QPen(QColor(90, 90, 90), 4, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(40, 40, 1200, 720);
    p.setPen(QPen(QColor(200, 40, 40), 8));
    p.drawLine(600, 760, 680, 760);
    p.drawLine(1120, 40, 1180, 40);
    PlanLabel(p, bLabels, QRect(40, 4, 1200, 32), QStringLiteral("Campus Site Plan 园区总图"), 24);
    PlanLabel(p, bLabels, QRect(160, 200, 400, 80), QStringLiteral("HQ Building 总部大楼"), 22);
    PlanLabel(p, bLabels, QRect(760, 180, 320, 80), QStringLiteral("仓库 Warehouse"), 22);
    PlanLabel(p, bLabels, QRect(80, 690, 480, 50), QStringLiteral("Parking 停车场"), 18);
    PlanLabel(p, bLabels, QRect(520, 766, 240, 32), QStringLiteral("Main Gate 大门"), 18);
    PlanLabel(p, bLabels, QRect(1000, 44, 120, 50), QStringLiteral("Back Gate 后门"), 16);
    return image;
}

// The headquarters' ground floor, 1024 x 640: offices, the server room, the corridor, the lobby
// and the security room.
QImage DrawGroundFloor(bool bLabels)
{
    QImage image(1024, 640, QImage::Format_RGB32);
    image.fill(QColor(236, 238, 241));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    struct Room
    {
        QRect r;
        QColor fill;
        const char* pszName;
    } rooms[] = {
        {QRect(60, 60, 620, 240), QColor(222, 232, 244), "Offices 办公室"},
        {QRect(700, 60, 260, 240), QColor(214, 226, 214), "Server Room 机房"},
        {QRect(60, 300, 900, 60), QColor(246, 240, 220), "走廊 Corridor"},
        {QRect(60, 360, 360, 220), QColor(240, 226, 214), "Lobby 大厅"},
        {QRect(440, 380, 520, 200), QColor(226, 222, 240), "Security 保安室"},
    };
    p.setPen(QPen(QColor(110, 118, 130), 3));
    for (const Room& room : rooms) {
        p.setBrush(room.fill);
        p.drawRect(room.r);
    }
    p.setPen(QPen(QColor(60, 66, 76), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(40, 40, 944, 560);
    p.setPen(QPen(QColor(236, 238, 241), 8));
    p.drawLine(200, 600, 300, 600);
    p.drawLine(984, 440, 984, 500);
    for (const Room& room : rooms)
        PlanLabel(p, bLabels, QRect(room.r.left(), room.r.top() + 6, room.r.width(), 32),
                  QString::fromUtf8(room.pszName), 18);
    PlanLabel(p, bLabels, QRect(40, 604, 944, 32), QStringLiteral("HQ Ground Floor 总部一层"), 20);
    return image;
}

// The warehouse, 1024 x 640: rows of racks with their aisles, the loading bay and the yard.
QImage DrawWarehouse(bool bLabels)
{
    QImage image(1024, 640, QImage::Format_RGB32);
    image.fill(QColor(214, 226, 196));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 66, 76), 6));
    p.setBrush(QColor(238, 234, 226));
    p.drawRect(40, 40, 760, 560);
    p.setPen(QPen(QColor(150, 110, 60), 2));
    p.setBrush(QColor(206, 168, 112));
    for (int x = 120; x < 720; x += 140)
        p.drawRect(x, 100, 60, 380);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 214, 90));
    p.drawRect(60, 540, 720, 40);
    p.setBrush(QColor(176, 176, 170));
    p.drawRect(820, 40, 170, 560);
    PlanLabel(p, bLabels, QRect(40, 4, 760, 32), QStringLiteral("仓库 Warehouse"), 22);
    PlanLabel(p, bLabels, QRect(60, 540, 720, 40), QStringLiteral("Loading Bay 装卸区"), 18);
    PlanLabel(p, bLabels, QRect(820, 280, 170, 60), QStringLiteral("Yard 堆场"), 18);
    for (int n = 0; n < 4; ++n)
        PlanLabel(p, bLabels, QRect(180 + n * 140, 270, 80, 40), QStringLiteral("Aisle %1").arg(n + 1), 14);
    return image;
}

const DemoPlans& Plans(bool bLabels)
{
    static std::mutex s_mutex;
    static std::map<bool, DemoPlans> s_plans;
    std::lock_guard<std::mutex> lock(s_mutex);
    auto it = s_plans.find(bLabels);
    if (it == s_plans.end()) {
        DemoPlans plans;
        plans.site = PlanPng(DrawSitePlan(bLabels));
        plans.ground = PlanPng(DrawGroundFloor(bLabels));
        plans.warehouse = PlanPng(DrawWarehouse(bLabels));
        it = s_plans.emplace(bLabels, plans).first;
    }
    return it->second;
}

// The demo maps: "Campus" on the site plan with the zones "HQ Ground Floor" and
// "仓库 Warehouse", each on a plan of its own, and hot points of cameras, an alarm input, an
// alarm-host zone and doors. "Parking Lot" and "Aisle 1" stay off the maps, free to be placed.
// Only the rows: the plans' files are written once the seed is committed (WriteSeedFiles), so
// that a seed that never commits leaves no picture the store does not name.
const char* const kPlanNames[] = {"Campus Site Plan", "HQ Ground Floor", "Warehouse"};

void SeedEmaps(SeedWriter& w)
{
    for (int i = 0; i < 3; ++i) {
        EmapPicEntry pic;
        pic.strName = kPlanNames[i];
        pic.strFile = Emaps::NewPicFileName(i + 1, QStringLiteral(".png"));
        w.ok = w.ok && Emaps::WritePicRow(w.db(), static_cast<long long>(i + 1), pic);
    }

    long long lNext = 1;
    auto add = [&](long long lParent, int nKind, const std::string& strName, long long lLink, int nX, int nY,
                   int nColor) {
        CEmapBean e;
        e.m_lId = lNext++;
        e.m_lParentId = lParent;
        e.m_nKind = nKind;
        e.m_strName = strName;
        e.m_lLinkId = lLink;
        e.m_nX = nX;
        e.m_nY = nY;
        e.m_nColor = nColor;
        w.ok = w.ok && Emaps::WriteElementRow(w.db(), e);
        return e.m_lId;
    };
    // Points of the site's own devices carry no device code: the code stands for a cloud device.
    auto point = [&](long long lMap, const std::string& strChannel, int nX, int nY, int nColor) {
        const CHN_ID lChn = w.named(strChannel);
        if (lChn != 0)
            add(lMap, 0, strChannel, lChn, nX, nY, nColor);
    };
    const long long lCampus = add(0, 1, "Campus", 1, 0, 0, 0);
    const long long lGround = add(lCampus, 1, "HQ Ground Floor", 2, -280, -40, 4);
    const long long lWarehouse = add(lCampus, 1, "仓库 Warehouse", 3, 280, -60, 3);
    point(lCampus, "车牌 Plate Gate", 0, 320, 0);
    point(lCampus, "Back Gate Cam", 510, -330, 5);
    point(lCampus, "Main Door", -280, 120, 2);
    point(lCampus, "Zone 1", -600, -100, 2);
    point(lGround, "Lobby Entrance", -272, 240, 0);
    point(lGround, "大厅入口", -152, 220, 0);
    point(lGround, "PTZ Dome", -272, 120, 4);
    point(lGround, "鱼眼 Fisheye Hall", -362, 100, 4);
    point(lGround, "人脸 Face Gate", -412, 240, 1);
    point(lGround, "走廊 Corridor", -212, 10, 0);
    point(lGround, "Server Room", 318, -140, 3);
    point(lGround, "Alarm Input 1", 208, -30, 2);
    point(lGround, "Side Door", 458, 150, 6);
    point(lWarehouse, "Aisle 2", -152, 0, 0);
    point(lWarehouse, "货架区 Racks", -82, -120, 3);
    point(lWarehouse, "Loading Dock", -362, 240, 5);
    point(lWarehouse, "Yard", 393, -120, 0);
    w.ok = w.ok && Emaps::WriteNextRow(w.db(), "element", lNext) && Emaps::WriteNextRow(w.db(), "pic", 4);
}

void SeedDemo(SeedWriter& w)
{
    w.org(1, -1, 1, "root");
    w.org(2, 1, 0, "Headquarters");
    w.org(3, 2, 0, "Lobby");
    w.org(4, 1, 0, "仓库 Warehouse");
    w.org(5, 1, 0, "Perimeter");
    // Logical groups and the favourites.
    w.org(10, -1, 2, "Monitoring Center");
    w.org(11, 10, 2, "Entrances");
    w.org(20, -1, 3, "Favorites");

    std::vector<CHN_ID> entrances, center, favourites, aisles;

    // A recorder with Latin and Chinese channel names, alarm inputs and outputs and its audio.
    const DEV_ID hqRecorder = w.device(2, 0, 1, "NVR-HQ", "192.168.1.10", "TN-8016", 0);
    std::vector<CHN_ID> hqCameras;
    const char* hqNames[] = {"Lobby Entrance", "大厅入口",      "Parking Lot",  "停车场",
                             "Server Room",    "走廊 Corridor", "Loading Dock", "后门 Back Door"};
    for (int i = 0; i < 8; ++i) {
        CHN_ID id = w.chn(CHN_TYPE_VIDEO, hqNames[i], i == 0 ? kDevAbility : kCamAbility, i == 6 ? 2020 : 1);
        w.last().m_nStreamNum = 3;
        w.last().m_bFrameStep = 1;
        w.last().m_nSmartSupport = 1;
        w.commit();
        center.push_back(id);
        hqCameras.push_back(id);
        if (i < 2)
            entrances.push_back(id);
        if (i == 0 || i == 2)
            favourites.push_back(id);
    }
    w.chn(CHN_TYPE_ALARM_IN, "Alarm Input 1", CHN_ABILITY_CAM_ALARM_CFG);
    w.chn(CHN_TYPE_ALARM_IN, "Alarm Input 2", CHN_ABILITY_CAM_ALARM_CFG);
    w.chn(CHN_TYPE_ALARM_OUT, "Siren", 0);
    w.last().m_nAlarmOutStatus = 1;
    w.commit();
    w.chn(CHN_TYPE_AUDIO, "NVR-HQ Audio", CHN_ABILITY_TALK_DEV | CHN_ABILITY_BROADCAST);
    // Further outputs in every state an output reports: triggered, never reported, and one
    // whose relay does not answer. They are listed beside the siren, before the audio, and
    // come last in numbering so that every earlier channel keeps its id.
    const int nSirenOrder = 11;
    struct
    {
        const char* pszName;
        int nOutState;
        int nStatus;
    } extraOutputs[] = {{"Strobe Light", 0, 1}, {"Door Buzzer", -1, 1}, {"Gate Relay", 1, 5023}};
    for (const auto& out : extraOutputs) {
        w.chn(CHN_TYPE_ALARM_OUT, out.pszName, 0, out.nStatus);
        w.last().m_nAlarmOutStatus = out.nOutState;
        w.last().m_nOrder = nSirenOrder;
        w.commit();
    }

    // A PTZ dome with presets and camera audio.
    w.device(3, 0, 2, "PTZ Dome", "192.168.1.21", "TC-PD9", 0);
    CHN_ID dome = w.chn(CHN_TYPE_VIDEO, "PTZ Dome", kDevAbility | CHN_ABILITY_PTZ | CHN_ABILITY_TALK_CAM);
    w.last().m_bPtz = 1;
    w.last().m_bTrackAbility = 1;
    w.last().m_nStreamNum = 2;
    w.last().m_lTalkChnId = MakeChnId(w.last().m_lDevId, 2);
    w.commit();
    w.chn(CHN_TYPE_ALARM_IN, "Dome Alarm Input", CHN_ABILITY_CAM_ALARM_CFG);
    w.chn(CHN_TYPE_AUDIO, "PTZ Dome Audio", CHN_ABILITY_TALK_CAM | CHN_ABILITY_BROADCAST);
    w.last().m_bAudioCam = 1;
    w.last().m_lCameraChnId = dome;
    w.commit();
    const char* presetNames[] = {"Main Gate", "Reception", "Stairs", "Elevator", "Car Park"};
    for (int i = 0; i < 5; ++i)
        w.preset(dome, i + 1, presetNames[i]);
    w.route(dome, 1, "Lobby Round", {1, 2, 3}, 10);
    entrances.push_back(dome);
    center.push_back(dome);
    favourites.push_back(dome);

    // A fisheye camera, a people counter and a face camera.
    w.device(3, 0, 2, "Fisheye Hall", "192.168.1.22", "TC-FE360", 0);
    const CHN_ID fisheye = w.chn(CHN_TYPE_VIDEO, "鱼眼 Fisheye Hall", kDevAbility);
    w.last().m_nStreamNum = 2;
    w.commit();
    w.device(3, 0, 2, "Door Counter", "192.168.1.23", "TC-PC2", 0);
    w.chn(CHN_TYPE_VIDEO, "Door Counter", kDevAbility);
    w.last().m_bPeopleCount = 1;
    w.commit();
    w.device(2, 0, 2, "Face Camera", "192.168.1.24", "TC-FR5", 0);
    w.smartAbility(4 | 8);
    CHN_ID faceChn = w.chn(CHN_TYPE_VIDEO, "人脸 Face Gate", kDevAbility);
    center.push_back(faceChn);

    // A second recorder in the warehouse, one camera unreachable.
    w.device(4, 0, 1, "NVR-Warehouse", "192.168.2.10", "TN-4008", 0);
    const char* whNames[] = {"Aisle 1", "Aisle 2", "货架区 Racks", "Yard"};
    for (int i = 0; i < 4; ++i) {
        const CHN_ID id = w.chn(CHN_TYPE_VIDEO, whNames[i], i == 0 ? kDevAbility : kCamAbility, i == 3 ? 5023 : 1);
        if (i < 2)
            aisles.push_back(id);
        // A PTZ camera behind the recorder: its channel id differs from the recorder's only above the low word.
        if (i == 1) {
            w.last().m_bPtz = 1;
            w.last().m_nAbility |= CHN_ABILITY_PTZ;
            w.commit();
            w.preset(id, 1, "Gate A");
            w.preset(id, 2, "Gate B");
            w.preset(id, 3, "装卸区 Loading");
        }
    }
    w.chn(CHN_TYPE_AUDIO, "NVR-Warehouse Audio", CHN_ABILITY_TALK_DEV);

    // A plate camera, an offline camera, an alarm host and a door controller at the perimeter.
    w.device(5, 5, 2, "Plate Camera", "192.168.3.11", "TC-LPR2", 0);
    CHN_ID plate = w.chn(CHN_TYPE_VIDEO, "车牌 Plate Gate", kDevAbility);
    entrances.push_back(plate);
    w.device(5, 0, 2, "Back Gate Cam", "192.168.3.12", "TC-B2", 5023);
    w.chn(CHN_TYPE_VIDEO, "Back Gate Cam", kDevAbility);
    w.device(5, 6, 4096, "Alarm Host", "192.168.3.20", "TA-H8", 0);
    w.chn(CHN_TYPE_ALARM_POINT, "Partition 1", CHN_ABILITY_ALARM_POINT);
    w.last().m_alarmPt.nIsGroup = 1;
    w.last().m_alarmPt.nAlarmStatus = 0;
    w.commit();
    for (int i = 1; i <= 3; ++i) {
        w.chn(CHN_TYPE_ALARM_POINT, "Zone " + std::to_string(i), CHN_ABILITY_ALARM_POINT);
        w.last().m_alarmPt.nAlarmStatus = 3;
        w.commit();
    }
    w.device(5, 7, 64, "Door Controller", "192.168.3.30", "TD-A2", 0);
    w.chn(CHN_TYPE_DOOR, "Main Door", CHN_ABILITY_DOOR);
    w.last().m_nDoorStatus = 1;
    w.commit();
    w.chn(CHN_TYPE_DOOR, "Side Door", CHN_ABILITY_DOOR);
    w.last().m_nDoorStatus = 1;
    w.commit();
    w.chn(CHN_TYPE_RING, "Door Bell", 0);

    // A decoder with four outputs and two local inputs, for the TV wall.
    const DEV_ID lDecoder = w.device(1, 1, 4, "Decoder-01", "192.168.1.50", "TX-D4", 0);
    std::vector<CHN_ID> decoderOutputs;
    for (int i = 1; i <= 4; ++i) {
        decoderOutputs.push_back(w.output("Output " + std::to_string(i), 14, {13, 14, 15}, {0, 3, 11, 15}));
    }
    w.chn(CHN_TYPE_DEC_INPUT, "HDMI In", 0);
    w.last().m_nInputType = 2;
    w.commit();
    w.chn(CHN_TYPE_DEC_INPUT, "VGA In", 0);
    w.last().m_nInputType = 1;
    w.commit();
    // A decoding device (ADU) with eight outputs that drives the DX walls.
    const DEV_ID lAdu = w.device(1, 1, 128, "ADU-01", "192.168.1.60", "TX-A8", 0);
    std::vector<CHN_ID> aduOutputs;
    for (int i = 1; i <= 8; ++i) {
        aduOutputs.push_back(w.output("HDMI " + std::to_string(i), 14, {13, 14, 15, 18, 20, 25}, {0, 1, 3, 6, 11, 15}));
    }
    w.chn(CHN_TYPE_DEC_INPUT, "HDMI In", 0);
    w.last().m_nInputType = 2;
    w.commit();
    w.chn(CHN_TYPE_DEC_INPUT, "SDI In", 0);
    w.last().m_nInputType = 6;
    w.commit();
    // A decoding card with two outputs, free for a decoding-card wall.
    w.device(1, 1, 512, "Decoder Card-01", "192.168.1.70", "TX-C2", 0);
    for (int i = 1; i <= 2; ++i) {
        w.output("Card Output " + std::to_string(i), 14, {13, 14, 20}, {0, 3});
    }
    // A second classic decoder that does not answer.
    w.device(1, 1, 4, "Decoder-02", "192.168.1.51", "TX-D4", 5023);
    for (int i = 1; i <= 2; ++i) {
        w.output("Output " + std::to_string(i), 14, {13, 14, 15}, {0, 3, 11, 15});
    }
    w.ok = w.ok && SeedDemoWalls(w.db(), lAdu, aduOutputs, lDecoder, decoderOutputs);

    for (CHN_ID id : center)
        w.member(10, id);
    for (CHN_ID id : entrances)
        w.member(11, id);
    for (CHN_ID id : favourites)
        w.member(20, id);
    // A custom view of the entrances and a sequence touring the headquarters.
    CViewBean view;
    view.m_lId = 6;
    view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(3);
    view.m_strName = "Entrances";
    int nWnd = 0;
    for (CHN_ID id : entrances) {
        CViewRes r;
        r.m_lChnId = id;
        view.m_mapRes[nWnd++] = r;
    }
    w.view(view);
    CPatrolBean tour;
    tour.m_lId = 1;
    tour.m_strName = "HQ Tour";
    tour.m_nInterval = 10;
    for (CHN_ID id : center) {
        CPatrolRes r;
        r.m_lChnId = id;
        tour.m_vecRes.push_back(r);
    }
    w.patrol(tour);
    // A disabled sequence of the warehouse; its second entry names its recorder by code, as
    // sequences written by other clients do.
    CPatrolBean warehouse;
    warehouse.m_lId = 2;
    warehouse.m_strName = "Warehouse Night";
    warehouse.m_strRemark = "Aisles after closing";
    warehouse.m_nEnable = 0;
    warehouse.m_nInterval = 20;
    for (CHN_ID id : aisles) {
        CPatrolRes r;
        r.m_lChnId = id;
        r.m_nStream = 1;
        warehouse.m_vecRes.push_back(r);
    }
    warehouse.m_vecRes[1].m_strDevCode = "TV" + std::to_string(100000 + DevIdOfChn(aisles[1]));
    w.patrol(warehouse);
    // The cameras sit in the default group; the recorders in a group of their own.
    for (DEV_ID id : {2, 3, 4, 5, 7, 8})
        w.groupMember(1, id);
    w.group(2, "Recorders");
    w.groupMember(2, 1);
    w.groupMember(2, 6);
    // Keyboard numbers: the headquarters recorder (of "Recorders") on its third stream, the dome
    // and the fisheye (of the default group), and the free-window wall of the ADU; its grid wall
    // and the decoder's wall are left for the operator to number.
    {
        Stmt cam(w.db(), "INSERT INTO netkb_camera(num, camera, stream) VALUES(?,?,?)");
        w.ok = w.ok && cam.bind(1, 1).bind(2, (2LL << 32) | hqRecorder).bind(3, 2).run();
        w.ok = w.ok && cam.bind(1, 2).bind(2, (1LL << 32) | DevIdOfChn(dome)).bind(3, 0).run();
        w.ok = w.ok && cam.bind(1, 3).bind(2, (1LL << 32) | DevIdOfChn(fisheye)).bind(3, 0).run();
        Stmt wall(w.db(), "INSERT INTO netkb_wall(num, wall) VALUES(?,?)");
        w.ok = w.ok && wall.bind(1, 1).bind(2, 1LL).run();
    }
    // Motion and intrusion on every headquarters camera bring up the dome (at its first preset)
    // and the fisheye, and send mail. The headquarters recorder counts its inputs from 1.
    CAlarmLinkActCfg link;
    link.m_bSendMail = 1;
    CAlarmLinkActBean domeAct;
    domeAct.m_lTargetId = dome;
    domeAct.m_nLiveTime = 30;
    domeAct.m_nPresetNo = 1;
    domeAct.m_strPresetName = presetNames[0];
    link.m_mapLinkAct[dome] = domeAct;
    CAlarmLinkActBean fisheyeAct;
    fisheyeAct.m_lTargetId = fisheye;
    fisheyeAct.m_nLiveTime = 60;
    link.m_mapLinkAct[fisheye] = fisheyeAct;
    for (CHN_ID id : hqCameras) {
        w.alarmLink(id, 501, link);
        w.alarmLink(id, 904, link);
    }
    w.setting("alarm.input.from1", std::to_string(hqRecorder));
    w.setting("alarm.subtype.panel", "100100,100101,100102");
    w.setting("alarm.subtype.door", "100400,100401");
    SeedEmaps(w);

    // People counting at the entrances, added after every other device so that no id moves: a
    // second counter in the lobby, and a shopping mall whose recorder stands in front of its
    // counting cameras (one of them watches the escalators both ways).
    w.device(3, 0, 2, "Lobby Counter", "192.168.1.25", "TC-PC2", 0);
    w.chn(CHN_TYPE_VIDEO, "Lobby Counter", kDevAbility);
    w.last().m_bPeopleCount = 1;
    w.commit();
    const DEV_ID mall = w.device(1, 0, 1, "NVR-Mall", "192.168.4.10", "TN-8016", 0);
    w.deviceConfig("4CH 1080P");
    // One camera wired to the recorder itself, so that the recorder has a node of its own in the
    // channel lists, from which its counting cameras can be placed on a map together.
    w.chn(CHN_TYPE_VIDEO, "Mall Concourse", kCamAbility);
    struct
    {
        const char* pszDevice;
        const char* pszIp;
        std::vector<const char*> channels;
    } mallCameras[] = {{"Mall North Gate", "192.168.4.21", {"商场北门 North Gate"}},
                       {"Mall South Gate", "192.168.4.22", {"South Gate"}},
                       {"Mall Escalators", "192.168.4.23", {"Escalator Up", "Escalator Down"}}};
    for (const auto& cam : mallCameras) {
        w.device(1, 0, 2, cam.pszDevice, cam.pszIp, "TC-PC2", 0, mall);
        for (const char* pszChannel : cam.channels) {
            w.chn(CHN_TYPE_VIDEO, pszChannel, kDevAbility);
            w.last().m_bPeopleCount = 1;
            w.commit();
        }
    }
}

// Twenty organisations of fifty recorders, each with 64 cameras: 1,000 devices and 64,000
// video channels.
void SeedLarge(SeedWriter& w, quint32 nSeed)
{
    w.org(1, -1, 1, "root");
    w.org(10, -1, 2, "All Sites");
    // Fifty cameras of the first recorder watched together: a logical group of a size that is
    // placed on a map in one go.
    w.org(11, 10, 2, "Region 1 Lobby");
    w.org(20, -1, 3, "Favorites");
    for (int o = 0; o < 20; ++o)
        w.org(100 + o, 1, 0, "Region " + std::to_string(o + 1));
    quint32 state = nSeed ? nSeed : 1;
    auto rnd = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int o = 0; o < 20; ++o) {
        for (int d = 0; d < 50; ++d) {
            const int n = o * 50 + d;
            const int status = rnd() % 20 == 0 ? 5023 : 0;
            w.device(100 + o, 0, 1, "NVR-" + std::to_string(n + 1),
                     "10." + std::to_string(o) + "." + std::to_string(d / 250) + "." + std::to_string(d % 250 + 1),
                     "TN-6464", status);
            for (int c = 0; c < 64; ++c) {
                CHN_ID id = w.chn(CHN_TYPE_VIDEO, (c % 2 ? "通道 " : "Camera ") + std::to_string(n * 64 + c + 1),
                                  c == 0 ? kDevAbility : kCamAbility, status == 0 && rnd() % 50 == 0 ? 2020 : 1);
                // Every 64th camera counts people: a thousand counting channels.
                if (c == 63) {
                    w.last().m_bPeopleCount = 1;
                    w.commit();
                }
                if (c == 0)
                    w.member(10, id);
                if (n == 0 && c < 50)
                    w.member(11, id);
            }
        }
    }
}

// Fifty classic decoders, each with 64 decoding outputs and two local inputs, and nothing else:
// the decoder trees at their largest.
void SeedDecoders(SeedWriter& w)
{
    w.org(1, -1, 1, "root");
    w.org(10, -1, 2, "All Sites");
    w.org(20, -1, 3, "Favorites");
    for (int d = 0; d < 50; ++d) {
        w.device(1, 1, 4, "Decoder-" + std::to_string(d + 1),
                 "10.9." + std::to_string(d / 250) + "." + std::to_string(d % 250 + 1), "TX-D64", 0);
        for (int c = 0; c < 64; ++c) {
            w.output("Output " + std::to_string(c + 1), 14, {13, 14, 20}, {0, 3, 11, 15});
        }
        w.chn(CHN_TYPE_DEC_INPUT, "HDMI In", 0);
        w.last().m_nInputType = 2;
        w.commit();
        w.chn(CHN_TYPE_DEC_INPUT, "VGA In", 0);
        w.last().m_nInputType = 1;
        w.commit();
    }
}

// The demo schedule templates of every seeded site; on the demo site the headquarters recorder's cameras
// record in working hours with a lunch break and on one dated holiday, and the door counter
// reports a plan of its own that it takes no change to.
void SeedSchedules(SeedWriter& w)
{
    w.ok = w.ok && schedules::WriteSeedTemplates(w.db());
    const CHN_ID lLobby = w.named("Lobby Entrance");
    if (lLobby == 0)
        return;
    CLocalRecordPlanBean office;
    office.m_bEnable = 1;
    office.m_bSupportHoliday = 1;
    for (int i = 1; i <= 5; ++i) {
        tagPlanPeriod* pPeriods = office.m_plan.m_day[i].m_period;
        pPeriods[0].m_strBegin = "08:00:00";
        pPeriods[0].m_strEnd = "12:00:00";
        pPeriods[1].m_strBegin = "13:00:00";
        pPeriods[1].m_strEnd = "18:00:00";
    }
    CExPlanBean newYear;
    newYear.m_nIndex = 1;
    newYear.m_strDate = "2027-01-01";
    newYear.m_period[0].m_strBegin = "10:00:00";
    newYear.m_period[0].m_strEnd = "16:00:00";
    office.m_plan.m_listHoliday.push_back(newYear);
    // The recorder's eight cameras are its channels 0 to 7.
    for (int i = 0; i < 8; ++i)
        w.ok = w.ok && schedules::WriteLocalPlanRow(w.db(), MakeChnId(DevIdOfChn(lLobby), i), office, false);
    const CHN_ID lCounter = w.named("Door Counter");
    if (lCounter != 0) {
        CLocalRecordPlanBean counter;
        counter.m_bEnable = 1;
        counter.m_bSupportStorage = 1;
        counter.m_plan = schedules::WorkDayPlan();
        w.ok = w.ok && schedules::WriteLocalPlanRow(w.db(), lCounter, counter, true);
    }
}

} // namespace

namespace {

// Face recognition at the face gate (the five custom attributes are the library's own and come
// with the store's schema): a watched blacklist, an empty one and a staff whitelist, a
// blacklist task on the gate valid from a week ago, and a week of records.
void SeedFaces(SeedWriter& w)
{
    const CHN_ID lGate = w.named("人脸 Face Gate");
    if (lGate == 0)
        return;
    const face::SeededLib watch = face::WriteLibrary(w.db(), FACE_LIB_BLACK, "Watch List", 40, 1);
    const face::SeededLib banned = face::WriteLibrary(w.db(), FACE_LIB_BLACK, "Banned Visitors", 0, 0);
    const face::SeededLib staff = face::WriteLibrary(w.db(), FACE_LIB_WHITE, "Staff", 12, 101);
    w.ok = w.ok && watch.lib.m_lLibId != 0 && banned.lib.m_lLibId != 0 && staff.lib.m_lLibId != 0;
    const N_TIME_T tNow = Site::now();
    CFaceTaskInfo task;
    task.m_lLibId = watch.lib.m_lLibId;
    task.m_nLibType = FACE_LIB_BLACK;
    task.m_strName = "Gate Watch";
    task.m_strRemark = "Faces at the gate against the watch list";
    task.m_nThreshold = 80;
    task.m_listChnId = {lGate};
    task.m_tBegin = tNow - 7 * 86400;
    // the last day a 32-bit time reaches comfortably
    task.m_tEnd = static_cast<N_TIME_T>(QDateTime(QDate(2037, 12, 31), QTime(23, 59, 59), Qt::UTC).toSecsSinceEpoch());
    w.ok = w.ok && Faces::WriteTaskRow(w.db(), task);
    const std::vector<std::pair<CHN_ID, std::string>> chns = {{lGate, "人脸 Face Gate"}};
    w.ok = w.ok && face::WriteRecords(w.db(), chns, FACE_RECORD_PASSING, 1400, tNow - 7 * 86400, tNow, watch) &&
           face::WriteRecords(w.db(), chns, FACE_RECORD_ALARM, 240, tNow - 7 * 86400, tNow, watch);
}

// Plate recognition, added after every other device and channel so that no id moves: a second
// plate camera watching three lanes of the north gate, three monitoring tasks (one with a
// photo, one disabled), and thirty days of passing records on every plate channel, the plates
// of the enabled tasks among them as plate alarms.
void SeedVehicles(SeedWriter& w)
{
    const int kDevClassVehicle = 5;
    w.device(5, kDevClassVehicle, 2, "Plate Camera North", "192.168.3.13", "TC-LPR4", 0);
    w.chn(CHN_TYPE_VIDEO, "North Gate, Lane 1", kDevAbility);
    w.chn(CHN_TYPE_VIDEO, "North Gate, Lane 2", kDevAbility);
    w.chn(CHN_TYPE_VIDEO, "北门 North Gate Exit", kDevAbility);
    const N_TIME_T tNow = Site::now();
    const N_TIME_T tFrom = tNow - 30 * 86400;
    const N_TIME_T tLast =
        static_cast<N_TIME_T>(QDateTime(QDate(2036, 12, 31), QTime(23, 59, 59), Qt::UTC).toSecsSinceEpoch());
    struct
    {
        const char* pszName;
        const char* pszPlate;
        int nCause;
        int nStatus;
        bool bPhoto;
        const char* pszDescription;
    } seeded[] = {{"Stolen Sedan", "京A12345", 1, 1, true, "Sedan reported stolen"},
                  {"Suspect Van", "沪B7K2Q9", 2, 1, false, "Van seen at several break-ins"},
                  {"Closed Case", "粤C55555", 0, 0, false, "Recovered; kept for the record"}};
    std::vector<vehicle::Watched> watched;
    for (const auto& s : seeded) {
        CVehicleTaskInfo task;
        task.taskName = s.pszName;
        task.plateNumber = s.pszPlate;
        task.cause = s.nCause;
        task.status = s.nStatus;
        task.description = s.pszDescription;
        task.startTime = tFrom - 86400;
        task.endTime = tLast;
        if (s.bPhoto)
            task.photo = vehicle::VehiclePhoto(task.plateNumber);
        w.ok = w.ok && vehicle::WriteTaskRow(w.db(), task);
        if (task.status == 1)
            watched.push_back({task.plateNumber, task.cause});
    }
    vehicle::Channels chns;
    {
        Stmt st(w.db(), "SELECT data FROM device");
        while (st.next()) {
            CDeviceBean dev;
            DeviceFromJson(st.bytes(0), dev);
            if (dev.m_nDevClass != kDevClassVehicle)
                continue;
            Stmt sc(w.db(), "SELECT data FROM channel WHERE dev=? ORDER BY id");
            sc.bind(1, dev.m_lDevId);
            while (sc.next()) {
                CChannelBean c;
                ChannelFromJson(sc.bytes(0), c);
                if (c.m_nChnType == CHN_TYPE_VIDEO)
                    chns.emplace_back(c.m_lChnId, c.m_strChnName);
            }
        }
    }
    w.ok = w.ok && vehicle::WriteHourlyRecords(w.db(), chns, tFrom, tNow, watched);
}

} // namespace

namespace {

// A dozen access-control persons, Latin and Chinese names, with their cards.
void SeedPersons(SeedWriter& w)
{
    w.ok = w.ok && acs::WriteGeneratedPersons(w.db(), 12);
}

// Two alarm plans under "All Day": motion at the lobby and the car park shows each camera live,
// a door-access alarm at the main door sounds the headquarters siren.
void SeedAlarmPlans(SeedWriter& w)
{
    const CHN_ID lLobby = w.named("Lobby Entrance");
    const CHN_ID lParking = w.named("Parking Lot");
    const CHN_ID lDoor = w.named("Main Door");
    const CHN_ID lSiren = w.named("Siren");
    if (lLobby == 0 || lParking == 0 || lDoor == 0 || lSiren == 0)
        return;
    const long long lAllDay = 1;
    CAlarmPlanBean motion;
    motion.m_strName = "Lobby Motion";
    motion.m_lTemplateId = lAllDay;
    motion.m_bAlarmSound = 1;
    motion.m_strContent = "Motion at ${2}, ${3}";
    for (CHN_ID lChn : {lLobby, lParking}) {
        CAlarmLinkRule rule;
        rule.m_src.m_nAlarmType = 501;
        rule.m_src.m_lSrcId = lChn;
        CLinkLiveBean live;
        live.lChnId = lChn;
        rule.m_act.lstLive.push_back(live);
        motion.m_listRule.push_back(rule);
    }
    CAlarmPlanBean door;
    door.m_strName = "Door Alarms";
    door.m_lTemplateId = lAllDay;
    CAlarmLinkRule rule;
    rule.m_src.m_nAlarmType = 801;
    rule.m_src.m_nSubType = 100400;
    rule.m_src.m_lSrcId = lDoor;
    CLinkSwitchBean siren;
    siren.lChnId = lSiren;
    rule.m_act.lstSwitch.push_back(siren);
    door.m_listRule.push_back(rule);
    int nCode = 0;
    w.ok = w.ok && plans::InsertPlan(w.db(), motion, nCode) && plans::InsertPlan(w.db(), door, nCode);
}

// "Lobby Alarm" on "TV Wall 1": the lobby and the car park, one window each over the upper
// screens, live on the main stream.
void SeedAlarmTasks(SeedWriter& w)
{
    const CHN_ID lLobby = w.named("Lobby Entrance");
    const CHN_ID lParking = w.named("Parking Lot");
    if (lLobby == 0 || lParking == 0)
        return;
    WallEntry wall;
    {
        Stmt st(w.db(), "SELECT data FROM wall WHERE id=1");
        if (!st.next() || !Walls::EntryFromJson(st.bytes(0), wall) || wall.info.m_strName != "TV Wall 1")
            return;
    }
    CVideoWallScene task;
    task.m_lWallId = 1;
    task.m_strName = "Lobby Alarm";
    task.m_lGroupId = wall.cur.m_lGroupId;
    const int u = VIDEOWALL_SCREEN_UNITS;
    int nNo = 1;
    for (CHN_ID lChn : {lLobby, lParking}) {
        CVideoWallSceneWndBean wnd;
        wnd.m_lWndId = nNo;
        wnd.m_nWndNo = nNo;
        wnd.m_nLayer = 1023 + nNo;
        wnd.m_nLeft = (nNo - 1) * u;
        wnd.m_nRight = nNo * u - 1;
        wnd.m_nBottom = u - 1;
        wnd.m_lSource = wall.info.m_lDecoderId;
        CVideoWallSceneSubWndInfo pane;
        pane.m_lChnId = lChn;
        pane.m_nPlayKind = 2;
        wnd.m_mapSubWnd[0] = pane;
        task.m_listWnd.push_back(wnd);
        ++nNo;
    }
    int nCode = 0;
    w.ok = w.ok && tasks::InsertTask(w.db(), task, nCode);
}

// A month of passages at the two doors of the door controller by those persons and cards.
void SeedAccessLogs(SeedWriter& w, quint32 nSeed)
{
    const std::vector<acs::LogDoor> doors = {{"Main Door", "1"}, {"Side Door", "2"}};
    w.ok = w.ok && acs::WriteGeneratedLogs(w.db(), doors, 420, 30, Site::now(), nSeed);
}

} // namespace

namespace {

// Set by the seed's transaction, cleared by the last one of the first start.
const char* const kSeedMark = "site.seeding";
// the history of a new site: a week of alarms, a month of operation log
const int kSeedAlarmCount = 500;
const int kSeedOpLogCount = 300;

// Writes the demo plans to the files the seeded picture rows name (ids 1 to 3), over whatever a
// start that ended early left there.
bool WriteSeedPlans(sqlite3* db)
{
    const bool bLabels = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const DemoPlans& plans = Plans(bLabels);
    const QByteArray* const kFiles[] = {&plans.site, &plans.ground, &plans.warehouse};
    Stmt st(db, "SELECT id, file FROM emap_pic WHERE id BETWEEN 1 AND 3 ORDER BY id");
    while (st.next()) {
        const QByteArray& bytes = *kFiles[st.i64(0) - 1];
        QFile file(CCommonUtil::GetPicTempDir() + QString::fromStdString(st.text(1)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            CServiceManager::SysLog(
                QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, "svc/seed", __LINE__,
                QStringLiteral("the demo map plans could not be written: %1").arg(file.errorString()));
            return false;
        }
    }
    return !st.failed();
}

} // namespace

bool Site::seed(const QString& strKind, quint32 nSeed, bool bAbort)
{
    const bool bOk = m_store.write([&](sqlite3* db) {
        SeedWriter w(db);
        if (strKind == QLatin1String("large"))
            SeedLarge(w, nSeed);
        else if (strKind == QLatin1String("decoders"))
            SeedDecoders(w);
        else {
            SeedDemo(w);
            SeedFaces(w);
            SeedPersons(w);
            SeedVehicles(w);
            // after the last camera, so that every camera has its pictures and recording
            w.media();
            SeedAccessLogs(w, nSeed);
        }
        SeedUsers(w);
        SeedSchedules(w);
        SeedAlarmPlans(w);
        SeedAlarmTasks(w);
        w.setting(kSeedMark, strKind.toStdString());
        return w.ok && !bAbort;
    });
    CServiceManager::SysLog(
        QCoreApplication::applicationPid(), QThread::currentThreadId(), bOk ? 2 : 5, "svc/seed", __LINE__,
        QStringLiteral("seeding the %1 site %2").arg(strKind, bOk ? QStringLiteral("done") : QStringLiteral("failed")));
    return bOk;
}

QString Site::unfinishedSeed()
{
    QString strKind;
    m_store.read([&](sqlite3* db) {
        Stmt st(db, "SELECT value FROM setting WHERE key=?");
        st.bind(1, std::string(kSeedMark));
        if (st.next())
            strKind = QString::fromStdString(st.text(0));
    });
    return strKind;
}

bool Site::writeSeedFiles()
{
    // Until the first start has finished, every map picture and every local picture or
    // recording the store names is the seed's.
    bool bOk = false;
    m_store.read([&](sqlite3* db) { bOk = WriteSeedPlans(db) && recordings::WriteDemoMediaFiles(db); });
    return bOk;
}

bool Site::finishSeed(const QString& strKind, quint32 nSeed)
{
    // A new demo site comes with a week of alarm history and a month of operation log.
    const bool bHistory = strKind != QLatin1String("large");
    auto alarms = alarmSeedWriter(bHistory ? kSeedAlarmCount : 0, 7, nSeed);
    auto opLog = opLogSeedWriter(bHistory ? kSeedOpLogCount : 0, 30, nSeed);
    return m_store.write([&](sqlite3* db) {
        Stmt st(db, "DELETE FROM setting WHERE key=?");
        return alarms(db) && opLog(db) && st.bind(1, std::string(kSeedMark)).run();
    });
}

} // namespace torvel
