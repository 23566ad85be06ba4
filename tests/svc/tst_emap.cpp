// E-maps: maps, hot zones and hot points with their names, levels and change events; the
// alarms related to hot points; the stored map pictures; the demo site's maps; ids beyond 32
// bits; persistence; injected failures.

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

using testsupport::TestSite;

// Named, not anonymous: the test's lambdas capture these types.
namespace emapcases {

// Records every event of the e-map group as its type and first two parameters; take() hands over
// and empties what it holds, so each take sees only what came since the previous one.
class MapEvents : public IObserver<CEventBean>
{
public:
    struct Event
    {
        int nType;
        long long lParam1;
        long long lParam2;
    };
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back({e.m_nEventType, e.m_lParam1, e.m_lParam2});
    }
    // What arrived since the last take, once every event raised so far has been delivered.
    std::vector<Event> take()
    {
        // Waiting first lets a take right after a call include the events that call raised; the
        // return value is not checked here.
        SimControl::WaitEventsDelivered();
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Event> events;
        // The swap empties the store under the lock, so an event delivered meanwhile lands in the
        // next take instead of being lost.
        events.swap(m_events);
        return events;
    }
    // The maps named by the map-changed events since the last take, in order; every flag must be 0.
    QList<qlonglong> takeMaps(bool* pFlagsZero = nullptr)
    {
        QList<qlonglong> maps;
        // Starts true, so with no map event at all the flag reads as all zero.
        bool bZero = true;
        for (const Event& e : take()) {
            if (e.nType == EVENT_EMAP_CHANGED) {
                maps << e.lParam1;
                bZero = bZero && e.lParam2 == 0;
            }
        }
        if (pFlagsZero)
            *pFlagsZero = bZero;
        return maps;
    }

private:
    std::mutex m_mutex;
    std::vector<Event> m_events;
};

// A site of its own with an observer of the e-map events.
struct MapSite
{
    // Attached in the constructor body, once both site and events exist; the destructor detaches
    // before either member is destroyed.
    MapSite() { svc()->AttachServiceEvent(&events, EVENT_GROUP_EMAP); }
    ~MapSite() { svc()->DetachServiceEvent(&events, EVENT_GROUP_EMAP); }
    CServiceManager* svc() const { return site.svc(); }

    // The element of that name among those lying on a map (0: the root maps); -1 when none.
    long long named(long long lMap, const std::string& strName) const
    {
        // A fresh list each time, since EmapGetHotZone appends to what the list already holds.
        std::list<CEmapPointBean> lst;
        svc()->EmapGetHotZone(lMap, lst);
        for (const CEmapPointBean& e : lst) {
            // Only the direct children of lMap are searched, and the first of several equal names
            // wins.
            if (e.m_strName == strName)
                return e.m_lId;
        }
        return -1;
    }
    long long campus() const { return named(0, "Campus"); }
    // Each call looks the maps up anew by name, so a renamed or deleted map gives -1.
    long long ground() const { return named(campus(), "HQ Ground Floor"); }
    long long warehouse() const { return named(campus(), "仓库 Warehouse"); }
    // The first stored picture, or 0 when there is none; the demo site holds three.
    long long anyPic() const
    {
        std::list<CEmapPic> lst;
        svc()->PicQueryElement(lst);
        return lst.empty() ? 0 : lst.front().m_lId;
    }
    // Adds an element; returns its id, or 0 when the service refused it.
    long long add(long long lParent, int nKind, const std::string& strName, long long lLink, int nX = 0, int nY = 0)
    {
        CEmapPointBean e;
        e.m_lParentId = lParent;
        e.m_nKind = nKind;
        e.m_strName = strName;
        e.m_lLinkId = lLink;
        e.m_nX = nX;
        e.m_nY = nY;
        // On success e.m_lId holds the id the service assigned; on refusal this returns 0, while
        // the bean itself is left at -1, as addElement checks.
        return svc()->EmapAddElement(e) == 0 ? e.m_lId : 0;
    }
    bool exists(long long lId) const
    {
        CEmapPointBean e;
        // Works for maps and hot points alike, since a point bean can be read for either kind.
        return svc()->EmapGetElement(lId, e) == 0;
    }
    std::list<long long> relatedAlarms(long long lPoint) const
    {
        std::list<long long> lst;
        // The return code is dropped, so an unknown id reads as an empty list, the same as a point
        // with no alarms.
        svc()->EmapGetRelatedAlarm(lPoint, lst);
        return lst;
    }

    TestSite site;
    MapEvents events;
};

// A picture file of that size in a folder of its own; with nBytes, padded with zeros to exactly
// that length, which image readers pass over.
QString WritePicture(const QString& strPath, const char* pszFormat = "PNG", QSize size = QSize(64, 48),
                     qint64 nBytes = 0)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    // An empty result means failure; several callers check it with QVERIFY.
    if (!image.save(strPath, pszFormat))
        return QString();
    // QFile::resize extends the file with zero bytes, so 20971520 gives exactly 20 MiB of which
    // only the start is image data.
    if (nBytes > 0 && !QFile(strPath).resize(nBytes))
        return QString();
    return strPath;
}

CEmapPic PictureOf(const QString& strPath)
{
    CEmapPic pic;
    // The name is the file name without its last suffix, for example harbour.map for
    // harbour.map.png.
    pic.m_strName = QFileInfo(strPath).completeBaseName();
    CCommonUtil::ConvertFolderPath(strPath, pic.m_strPath);
    return pic;
}

std::list<CBatchTaskResult> Batch(std::initializer_list<long long> ids)
{
    // Entries start at -1 rather than 0, so an entry the service never wrote can be told apart
    // from a success.
    std::list<CBatchTaskResult> lst;
    for (long long id : ids)
        lst.emplace_back(id, -1);
    return lst;
}

QList<int> Codes(const std::list<CBatchTaskResult>& lst)
{
    QList<int> codes;
    for (const CBatchTaskResult& r : lst)
        codes << r.m_nErrCode;
    return codes;
}

} // namespace emapcases

using namespace emapcases;

class TestEmap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No generated alarm may reach a hot point while the tests count events.
        qputenv("TORVEL_ALARM_INTERVAL", "0");
    }

    // The demo site's shape: one root map named Campus, three stored plans of at least 800 by 600
    // each, and three maps in all.
    void demoSiteHasMapsOnItsPlans()
    {
        MapSite s;
        std::list<CEmapPointBean> roots;
        QCOMPARE(s.svc()->EmapGetHotZone(0, roots), 0);
        QCOMPARE(int(roots.size()), 1);
        QCOMPARE(roots.front().m_strName, std::string("Campus"));

        std::list<CEmapPic> pics;
        QCOMPARE(s.svc()->PicQueryElement(pics), 0);
        QCOMPARE(int(pics.size()), 3);
        std::map<long long, QSize> sizes;
        for (const CEmapPic& pic : pics) {
            // Each stored plan lives in the picture folder under a name of its own, never
            // temp.jpg, which the canvas uses for its thumbnail.
            QCOMPARE(pic.m_strPath, CCommonUtil::GetPicTempDir() + pic.m_strFileName);
            QVERIFY(pic.m_strFileName != QLatin1String("temp.jpg"));
            const QImage image(pic.m_strPath);
            QVERIFY2(!image.isNull(), qPrintable(pic.m_strPath));
            QVERIFY(image.width() >= 800 && image.height() >= 600);
            sizes[pic.m_lId] = image.size();
        }

        // Every map stands on a stored plan, every element lies inside its map's picture, and the
        // points are of the site's own devices, each of a kind the maps show.
        std::set<int> kinds;
        // A breadth-first walk: maps found on a map are appended and reached later by index, which
        // stays valid while the vector grows; parents come before children, so their level is
        // known when checked.
        std::vector<long long> maps = {roots.front().m_lId};
        std::map<long long, int> levels;
        for (size_t i = 0; i < maps.size(); ++i) {
            CEmapBean map;
            QCOMPARE(s.svc()->EmapGetElement(maps[i], map), 0);
            QVERIFY(sizes.count(map.m_lLinkId));
            const QSize size = sizes[map.m_lLinkId];
            levels[map.m_lId] = map.m_nLevel;
            // The root has level 0 and every other map one more than the map it lies on.
            QCOMPARE(map.m_nLevel, i == 0 ? 0 : levels[map.m_lParentId] + 1);
            for (const CEmapPointBean& e : map.m_listElement) {
                QCOMPARE(e.m_lParentId, map.m_lId);
                // Coordinates are checked against half the picture's width and height on either
                // side of zero.
                QVERIFY2(qAbs(e.m_nX) < size.width() / 2 && qAbs(e.m_nY) < size.height() / 2, e.m_strName.c_str());
                // Kind 0 is a hot point; any other kind is a map, queued for the walk.
                if (e.m_nKind != 0) {
                    maps.push_back(e.m_lId);
                    continue;
                }
                // Demo hot points carry no device code and link to a channel that GetChnInfo
                // knows.
                QCOMPARE(e.m_strDevCode, std::string());
                CChannelBean chn;
                QCOMPARE(s.svc()->GetChnInfo(e.m_lLinkId, chn), 0);
                kinds.insert(chn.m_nChnType);
            }
        }
        QCOMPARE(int(maps.size()), 3);
        QVERIFY(s.ground() > 0);
        QVERIFY(s.warehouse() > 0);
        QCOMPARE(kinds, (std::set<int>{CHN_TYPE_VIDEO, CHN_TYPE_ALARM_IN, CHN_TYPE_ALARM_POINT, CHN_TYPE_DOOR}));

        // Left free for the operator to place.
        for (const char* pszName : {"Parking Lot", "Aisle 1"}) {
            // Because these two cameras have no hot point, later tests can place them on any map.
            CEmapPointBean point;
            QVERIFY(s.svc()->EmapGetRelatedPoint(testsupport::VideoChannelNamed(QString::fromUtf8(pszName)), point) !=
                    0);
        }
        CEmapPointBean lobby;
        QCOMPARE(s.svc()->EmapGetRelatedPoint(testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance")), lobby),
                 0);
        QCOMPARE(lobby.m_lParentId, s.ground());
        // The alarm history a new site comes with belongs to no hot point.
        QVERIFY(s.relatedAlarms(lobby.m_lId).empty());
    }

    // EmapGetHotZone lists nothing under a hot point, nine elements on the ground floor and the
    // root maps for 0; it appends, so the third call brings the list from 9 to 10.
    void hotZoneListsByKindOfId()
    {
        MapSite s;
        CEmapPointBean point;
        QCOMPARE(s.svc()->EmapGetRelatedPoint(testsupport::VideoChannelNamed(QStringLiteral("Server Room")), point), 0);
        std::list<CEmapPointBean> lst;
        QCOMPARE(s.svc()->EmapGetHotZone(point.m_lId, lst), 0);
        QVERIFY(lst.empty());
        QCOMPARE(s.svc()->EmapGetHotZone(s.ground(), lst), 0);
        QCOMPARE(int(lst.size()), 9);
        // appended to what the caller holds
        QCOMPARE(s.svc()->EmapGetHotZone(0, lst), 0);
        QCOMPARE(int(lst.size()), 10);
        QCOMPARE(s.svc()->EmapGetHotZone(123456, lst), int(SVC_ERR_NOT_FOUND));

        CEmapBean map;
        // Reading a hot point as a map is a parameter error that sets the map bean's id to -1;
        // read into a point bean, the same id works.
        QCOMPARE(s.svc()->EmapGetElement(point.m_lId, map), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(map.m_lId, -1LL);
        QCOMPARE(s.svc()->EmapGetElement(123456, map), int(SVC_ERR_NOT_FOUND));
        CEmapPointBean elem;
        QCOMPARE(s.svc()->EmapGetElement(123456, elem), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(s.svc()->EmapGetElement(point.m_lId, elem), 0);
        QCOMPARE(elem.m_strName, std::string("Server Room"));
    }

    void addElement_data()
    {
        // parent: "none" (0), "campus", "ground", "point" (a hot point), "unknown", "level5",
        // "level6" (maps that deep). link: "pic", "chn" (a camera), "unknown".
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("code");
        const QByteArray k64 = QString(64, QChar(0x4ED3)).toUtf8(); // 64 characters, 192 bytes
        QTest::newRow("hot zone") << "campus" << 1 << QByteArray("Gate House") << "pic" << 0;
        // Any non-zero kind makes a map; kind 2 is accepted like 1.
        QTest::newRow("kind 2 is a hot zone too") << "campus" << 2 << QByteArray("Gate House") << "pic" << 0;
        QTest::newRow("hot point") << "ground" << 0 << QByteArray("Lobby 2") << "chn" << 0;
        // Adding a point with another point's name on the same map is accepted, though a rename to
        // one is refused in modifyElement.
        QTest::newRow("point named like another on its map")
            << "ground" << 0 << QByteArray("Lobby Entrance") << "chn" << 0;
        QTest::newRow("zone named like a point on its map") << "ground" << 1 << QByteArray("Server Room") << "pic" << 0;
        // Zone names clash only among zones on the same map: the Warehouse zone lies on campus,
        // and this one goes on the ground floor.
        QTest::newRow("zone named like one on another map")
            << "ground" << 1 << QByteArray("仓库 Warehouse") << "pic" << 0;
        // The limit counts characters: these 64 take 192 bytes and pass, while 65 one-byte
        // characters are refused below.
        QTest::newRow("64 characters") << "campus" << 1 << k64 << "pic" << 0;
        QTest::newRow("only spaces") << "campus" << 1 << QByteArray("   ") << "pic" << 0;
        QTest::newRow("zone name among its siblings")
            << "campus" << 1 << QByteArray("仓库 Warehouse") << "pic" << int(SVC_ERR_HOT_ZONE_NAME_EXISTS);
        // Adding Campus at the top both repeats a name and makes a second root; the name clash is
        // what is reported.
        QTest::newRow("root map name") << "none" << 1 << QByteArray("Campus") << "pic" << int(SVC_ERR_EMAP_NAME_EXISTS);
        QTest::newRow("second root map") << "none" << 1 << QByteArray("Campus 2") << "pic"
                                         << int(SVC_ERR_ROOT_MAP_EXISTS);
        // chain[k] has level k, so a zone on the level 5 map becomes level 6 and is accepted,
        // while one on level 6 would reach 7 and gets SVC_ERR_RANGE; a point on level 6 is still
        // accepted.
        QTest::newRow("zone on a map of level 5") << "level5" << 1 << QByteArray("Deepest") << "pic" << 0;
        QTest::newRow("zone on a map of level 6")
            << "level6" << 1 << QByteArray("Too deep") << "pic" << int(SVC_ERR_RANGE);
        QTest::newRow("point on a map of level 6") << "level6" << 0 << QByteArray("Deep point") << "chn" << 0;
        QTest::newRow("empty name") << "campus" << 1 << QByteArray() << "pic" << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("65 characters") << "campus" << 1 << QByteArray(65, 'a') << "pic" << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("not UTF-8") << "campus" << 1 << QByteArray("Gate \xff\xfe") << "pic"
                                   << int(SVC_ERR_INVALID_PARAM);
        // A hot point needs a map to lie on, and nothing may lie on a hot point.
        QTest::newRow("point on no map") << "none" << 0 << QByteArray("Loose") << "chn" << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("on a hot point") << "point" << 1 << QByteArray("Inside") << "pic" << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("unknown map") << "unknown" << 0 << QByteArray("Lost") << "chn" << int(SVC_ERR_NOT_FOUND);
        QTest::newRow("unknown picture") << "campus" << 1 << QByteArray("No plan") << "unknown"
                                         << int(SVC_ERR_NOT_FOUND);
        QTest::newRow("unknown channel") << "ground" << 0 << QByteArray("Nothing") << "unknown"
                                         << int(SVC_ERR_NOT_FOUND);
    }

    void addElement()
    {
        QFETCH(QString, parent);
        QFETCH(int, kind);
        QFETCH(QByteArray, name);
        QFETCH(QString, link);
        QFETCH(int, code);
        MapSite s;
        // a chain of maps down to level 6 below the root map
        std::vector<long long> chain = {s.campus()};
        // Built only for the level rows: the root plus six maps named Level 1 to Level 6, since
        // each name uses the size before its push.
        while (parent.startsWith(QLatin1String("level")) && chain.size() < 7)
            chain.push_back(s.add(chain.back(), 1, "Level " + std::to_string(chain.size()), s.anyPic()));
        CEmapPointBean point;
        s.svc()->EmapGetRelatedPoint(testsupport::VideoChannelNamed(QStringLiteral("Server Room")), point);
        // Every key is filled for every row; the level keys are -1 when no chain was built, and no
        // such row uses them.
        const std::map<QString, long long> parents = {{"none", 0},
                                                      {"campus", s.campus()},
                                                      {"ground", s.ground()},
                                                      {"point", point.m_lId},
                                                      {"unknown", 987654},
                                                      {"level5", chain.size() > 5 ? chain[5] : -1},
                                                      {"level6", chain.size() > 6 ? chain[6] : -1}};
        const std::map<QString, long long> links = {
            {"pic", s.anyPic()},
            {"chn", testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"))},
            {"unknown", 987654}};
        // Discards the events of building the chain, so takeMaps sees only the add under test.
        s.events.take();

        CEmapPointBean e;
        e.m_lParentId = parents.at(parent);
        e.m_nKind = kind;
        e.m_strName = name.toStdString();
        e.m_lLinkId = links.at(link);
        e.m_nX = -12;
        e.m_nY = 34;
        e.m_nColor = 9; // stored as given: the client names and draws it as green
        // The colour and m_nReserved are checked below to come back exactly as given.
        e.m_nReserved = 77;
        QCOMPARE(s.svc()->EmapAddElement(e), code);
        bool bFlagsZero = false;
        const QList<qlonglong> maps = s.events.takeMaps(&bFlagsZero);
        if (code != 0) {
            // A refused add leaves the id at -1 and raises no map event.
            QCOMPARE(e.m_lId, -1LL);
            QVERIFY(maps.isEmpty());
            return;
        }
        // Without SetEmapIdBase new ids are positive and below 2^31; idsBeyond32BitsComeBackWhole
        // covers larger ones.
        QVERIFY(e.m_lId > 0 && e.m_lId < (1LL << 31));
        // One event per add, naming the map the element was put on, with a zero flag.
        QCOMPARE(maps, QList<qlonglong>{e.m_lParentId});
        QVERIFY(bFlagsZero);
        CEmapBean stored;
        CEmapPointBean back;
        QCOMPARE(s.svc()->EmapGetElement(e.m_lId, back), 0);
        QCOMPARE(back.m_strName, e.m_strName);
        QCOMPARE(back.m_nKind, kind);
        QCOMPARE(back.m_lLinkId, e.m_lLinkId);
        QCOMPARE(back.m_lParentId, e.m_lParentId);
        QCOMPARE(back.m_nX, -12);
        QCOMPARE(back.m_nY, 34);
        QCOMPARE(back.m_nColor, 9);
        QCOMPARE(back.m_nReserved, 77);
        CEmapBean parentMap;
        QCOMPARE(s.svc()->EmapGetElement(e.m_lParentId, parentMap), 0);
        QCOMPARE(parentMap.m_listElement.back().m_lId, e.m_lId); // service order: the order of adding
        // A new map starts one level below its parent, at zoom 400, with nothing on it.
        if (kind != 0) {
            QCOMPARE(s.svc()->EmapGetElement(e.m_lId, stored), 0);
            QCOMPARE(stored.m_nLevel, parentMap.m_nLevel + 1);
            QCOMPARE(stored.m_nZoom, 400);
            QVERIFY(stored.m_listElement.empty());
        }
    }

    void rootMapComesAndGoes()
    {
        MapSite s;
        const long long lCampus = s.campus();
        const long long lGround = s.ground();
        auto lst = Batch({lCampus});
        // Deleting the root map reports map 0, the same id named() uses for the list of root maps.
        QCOMPARE(s.svc()->EmapDelHotZones(lst), 0);
        QCOMPARE(Codes(lst), QList<int>{0});
        QCOMPARE(s.events.takeMaps(), QList<qlonglong>{0});
        // the whole tree went with it
        QVERIFY(!s.exists(lGround));
        std::list<CEmapPointBean> roots;
        s.svc()->EmapGetHotZone(0, roots);
        QVERIFY(roots.empty());

        const long long lSite = s.add(0, 1, "Site", s.anyPic());
        // The new root's id is above the deleted ground floor's, and its creation also names map
        // 0.
        QVERIFY(lSite > lGround); // ids are not handed out twice
        QCOMPARE(s.events.takeMaps(), QList<qlonglong>{0});
        CEmapBean root;
        QCOMPARE(s.svc()->EmapGetElement(lSite, root), 0);
        QCOMPARE(root.m_nLevel, 0);
    }

    void modifyElement_data()
    {
        // target: "point" (Server Room on the ground floor), "twin" (the second of two points
        // named alike), "zone" (the ground floor), "root"; field: what changes.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("events"); // the maps named by event 53, in order
        // A point change names only the map it lies on.
        QTest::newRow("point renamed") << "point"
                                       << "name" << QByteArray("Servers") << 0 << "ground";
        QTest::newRow("point moved") << "point"
                                     << "x" << QByteArray("-40") << 0 << "ground";
        QTest::newRow("point of a shared name moved") << "twin"
                                                      << "x" << QByteArray("15") << 0 << "ground";
        QTest::newRow("point of a shared name recoloured") << "twin"
                                                           << "color" << QByteArray("4") << 0 << "ground";
        // Unlike an add, a rename to another point's name on the same map is refused, and no event
        // is raised.
        QTest::newRow("point renamed to another point's name")
            << "point"
            << "name" << QByteArray("Lobby Entrance") << int(SVC_ERR_HOT_POINT_NAME_EXISTS) << "";
        QTest::newRow("point to another channel") << "point"
                                                  << "link" << QByteArray("Parking Lot") << 0 << "ground";
        QTest::newRow("point to an unknown channel") << "point"
                                                     << "link" << QByteArray("unknown") << int(SVC_ERR_NOT_FOUND) << "";
        // A map change names the map itself and then the map it lies on, in that order.
        QTest::newRow("zone recoloured") << "zone"
                                         << "color" << QByteArray("2") << 0 << "zone campus";
        QTest::newRow("zone renamed to its sibling's name")
            << "zone"
            << "name" << QByteArray("仓库 Warehouse") << int(SVC_ERR_HOT_ZONE_NAME_EXISTS) << "";
        QTest::newRow("zone on another picture") << "zone"
                                                 << "link" << QByteArray("pic") << 0 << "zone campus";
        QTest::newRow("zone on an unknown picture") << "zone"
                                                    << "link" << QByteArray("unknown") << int(SVC_ERR_NOT_FOUND) << "";
        // The root map renamed names itself, though adding or deleting a root names 0.
        QTest::newRow("root map renamed") << "root"
                                          << "name" << QByteArray("Site") << 0 << "root";
        QTest::newRow("empty name") << "zone"
                                    << "name" << QByteArray() << int(SVC_ERR_INVALID_PARAM) << "";
        QTest::newRow("65 characters") << "point"
                                       << "name" << QByteArray(65, 'x') << int(SVC_ERR_INVALID_PARAM) << "";
        QTest::newRow("unknown element") << "unknown"
                                         << "name" << QByteArray("Who") << int(SVC_ERR_NOT_FOUND) << "";
    }

    void modifyElement()
    {
        QFETCH(QString, target);
        QFETCH(QString, field);
        QFETCH(QByteArray, value);
        QFETCH(int, code);
        QFETCH(QString, events);
        MapSite s;
        const long long lCampus = s.campus();
        const long long lGround = s.ground();
        const CHN_ID lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        // two cameras of one recorder dropped on one map are both named after the recorder
        const long long lFirst = s.add(lGround, 0, "NVR-HQ", testsupport::VideoChannelNamed(QStringLiteral("停车场")));
        const long long lTwin = s.add(lGround, 0, "NVR-HQ", lLobby);
        QVERIFY(lFirst > 0 && lTwin > 0);
        CEmapPointBean point;
        s.svc()->EmapGetRelatedPoint(testsupport::VideoChannelNamed(QStringLiteral("Server Room")), point);
        const std::map<QString, long long> targets = {
            {"point", point.m_lId}, {"twin", lTwin}, {"zone", lGround}, {"root", lCampus}, {"unknown", 55555}};
        // a second picture to move a map onto
        const QString strFile = WritePicture(s.site.folder() + QStringLiteral("second.png"));
        // Picture adds raise no map event, and the take below also clears the twins' add events.
        CEmapPic pic = PictureOf(strFile);
        QCOMPARE(s.svc()->PicAddElement(pic), 0);
        s.events.take();

        CEmapPointBean e;
        // For the unknown row only the id is set; the rest of the bean keeps its defaults.
        if (target != QLatin1String("unknown"))
            QCOMPARE(s.svc()->EmapGetElement(targets.at(target), e), 0);
        else
            e.m_lId = targets.at(target);
        // Kept to check a refused change against, and to compare parent and kind after any change.
        const CEmapPointBean before = e;
        if (field == QLatin1String("name"))
            e.m_strName = value.toStdString();
        else if (field == QLatin1String("x"))
            e.m_nX = value.toInt();
        else if (field == QLatin1String("color"))
            e.m_nColor = value.toInt();
        else if (value == "pic")
            e.m_lLinkId = pic.m_lId;
        else if (value == "unknown")
            e.m_lLinkId = 77777;
        else
            e.m_lLinkId = testsupport::VideoChannelNamed(QString::fromUtf8(value));
        // what an element lies on and what it is stay as they were added
        e.m_lParentId = 424242;
        // Kind 0 becomes 5 and any map kind becomes 0; together with the made-up parent, both must
        // be ignored, as the last two checks show.
        e.m_nKind = before.m_nKind == 0 ? 5 : 0;
        QCOMPARE(s.svc()->EmapModifyElement(e), code);

        QList<qlonglong> expected;
        const std::map<QString, long long> names = {
            {"ground", lGround}, {"zone", lGround}, {"campus", lCampus}, {"root", lCampus}};
        // The events column is split on spaces and mapped to ids, for example zone campus to
        // {lGround, lCampus}.
        for (const QString& strMap : events.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            expected << names.at(strMap);
        bool bFlagsZero = false;
        QCOMPARE(s.events.takeMaps(&bFlagsZero), expected);
        QVERIFY(bFlagsZero);
        if (target == QLatin1String("unknown"))
            return;
        CEmapPointBean back;
        QCOMPARE(s.svc()->EmapGetElement(e.m_lId, back), 0);
        // A refused change leaves every field as it was before.
        const CEmapPointBean& want = code == 0 ? e : before;
        QCOMPARE(back.m_strName, want.m_strName);
        QCOMPARE(back.m_nX, want.m_nX);
        QCOMPARE(back.m_nColor, want.m_nColor);
        QCOMPARE(back.m_lLinkId, want.m_lLinkId);
        QCOMPARE(back.m_lParentId, before.m_lParentId);
        QCOMPARE(back.m_nKind, before.m_nKind);
    }

    void zoneDeleteTakesItsContent()
    {
        MapSite s;
        const long long lCampus = s.campus();
        const long long lGround = s.ground();
        const long long lInner = s.add(lGround, 1, "Server Cage", s.anyPic());
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        const long long lDeep = s.add(lInner, 0, "Cage Camera", lChn);
        QVERIFY(lInner > 0 && lDeep > 0);
        // Parking Lot, now shown as Cage Camera, gets one alarm, related to that deep point.
        QVERIFY(SimControl::RaiseAlarm(501, lChn) > 0);
        QCOMPARE(int(s.relatedAlarms(lDeep).size()), 1);
        CEmapPointBean lobby;
        QCOMPARE(s.svc()->EmapGetRelatedPoint(testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance")), lobby),
                 0);
        s.events.take();

        // listed twice, and with a map lying on another listed map: each is done
        auto lst = Batch({lGround, lInner, lGround});
        QCOMPARE(s.svc()->EmapDelHotZones(lst), 0);
        QCOMPARE(Codes(lst), (QList<int>{0, 0, 0}));
        // However many entries and nested maps, a single event names campus, the map the deleted
        // tree hung from.
        QCOMPARE(s.events.takeMaps(), QList<qlonglong>{lCampus});
        // The Lobby point on the ground floor goes with the floor as well.
        for (long long lId : {lGround, lInner, lDeep, lobby.m_lId})
            QVERIFY(!s.exists(lId));
        CEmapPointBean point;
        QCOMPARE(s.svc()->EmapGetRelatedPoint(lChn, point), int(SVC_ERR_NOT_FOUND));
        QVERIFY(s.relatedAlarms(lDeep).empty());
        QVERIFY(s.exists(s.warehouse()));

        // what stays, stays after a restart, and the deleted ids do not come back
        QCOMPARE(s.site.restart(), 0);
        QVERIFY(!s.exists(lDeep));
        QVERIFY(s.exists(s.warehouse()));
        // The old name is free again, and the new id is above lDeep, so deleted ids do not return
        // after a restart.
        QVERIFY(s.add(lCampus, 1, "HQ Ground Floor", s.anyPic()) > lDeep);
    }

    void deletesFailPerObject_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("hot zones") << "EmapDelHotZones";
        QTest::newRow("hot points") << "EmapDelHotPoints";
        QTest::newRow("pictures") << "PicDelElements";
    }

    void deletesFailPerObject()
    {
        QFETCH(QString, operation);
        MapSite s;
        const std::string strOp = operation.toStdString();
        long long lA = 0;
        long long lB = 0;
        long long lOtherKind = 0;
        std::function<int(std::list<CBatchTaskResult>&)> del;
        // By default an id exists while EmapGetElement finds it; the picture branch swaps in
        // PicGetElement.
        std::function<bool(long long)> exists = [&](long long lId) { return s.exists(lId); };
        if (strOp == "EmapDelHotZones") {
            lA = s.add(s.campus(), 1, "Zone A", s.anyPic());
            lB = s.add(s.campus(), 1, "Zone B", s.anyPic());
            del = [&](std::list<CBatchTaskResult>& l) { return s.svc()->EmapDelHotZones(l); };
        } else if (strOp == "EmapDelHotPoints") {
            lA = s.add(s.ground(), 0, "Point A", testsupport::VideoChannelNamed(QStringLiteral("Parking Lot")));
            lB = s.add(s.ground(), 0, "Point B", testsupport::VideoChannelNamed(QStringLiteral("Aisle 1")));
            lOtherKind = s.warehouse();
            del = [&](std::list<CBatchTaskResult>& l) { return s.svc()->EmapDelHotPoints(l); };
        } else {
            CEmapPic a = PictureOf(WritePicture(s.site.folder() + QStringLiteral("a.png")));
            CEmapPic b = PictureOf(WritePicture(s.site.folder() + QStringLiteral("b.png")));
            QCOMPARE(s.svc()->PicAddElement(a), 0);
            QCOMPARE(s.svc()->PicAddElement(b), 0);
            lA = a.m_lId;
            lB = b.m_lId;
            del = [&](std::list<CBatchTaskResult>& l) { return s.svc()->PicDelElements(l); };
            exists = [&](long long lId) {
                CEmapPic pic;
                return s.svc()->PicGetElement(lId, pic) == 0;
            };
        }
        QVERIFY(lA > 0 && lB > 0);
        // Only lB's entry fails with this code; 31337 is unknown and gets SVC_ERR_NOT_FOUND, so
        // the list holds one success, one injected failure and one missing id.
        SimControl::FailBatchIds(strOp, {lB}, SVC_ERR_CAMERA_OFFLINE);
        auto lst = Batch({lA, lB, 31337});
        QList<int> expected = {0, int(SVC_ERR_CAMERA_OFFLINE), int(SVC_ERR_NOT_FOUND)};
        if (lOtherKind) {
            // a map is no hot point: deleting it here would take a whole floor by mistake
            lst.emplace_back(lOtherKind, -1);
            expected << int(SVC_ERR_INVALID_PARAM);
        }
        // The call as a whole still returns 0; each entry carries its own result.
        QCOMPARE(del(lst), 0);
        QCOMPARE(Codes(lst), expected);
        QVERIFY(!exists(lA));
        QVERIFY(exists(lB));
        if (lOtherKind)
            QVERIFY(s.exists(lOtherKind));

        // a failed request leaves every entry as it came
        SimControl::FailNext(strOp, 1, SVC_ERR_DB_OPERATION);
        auto again = Batch({lB});
        QCOMPARE(del(again), int(SVC_ERR_DB_OPERATION));
        QCOMPARE(Codes(again), QList<int>{-1});
        // ClearFaults also drops the FailBatchIds on lB, so the retry deletes it.
        SimControl::ClearFaults();
        QCOMPARE(del(again), 0);
        QCOMPARE(Codes(again), QList<int>{0});
        QVERIFY(!exists(lB));
    }

    void hotPointDeleteThroughTheMapTree()
    {
        // The map tree deletes whatever node is chosen through the zone deletion.
        MapSite s;
        CEmapPointBean point;
        QCOMPARE(s.svc()->EmapGetRelatedPoint(testsupport::VideoChannelNamed(QStringLiteral("Yard")), point), 0);
        auto lst = Batch({point.m_lId});
        // A hot point passed to the zone deletion is deleted too, and the event names the
        // warehouse, the map Yard lies on.
        QCOMPARE(s.svc()->EmapDelHotZones(lst), 0);
        QCOMPARE(Codes(lst), QList<int>{0});
        QVERIFY(!s.exists(point.m_lId));
        QCOMPARE(s.events.takeMaps(), QList<qlonglong>{s.warehouse()});
    }

    void alarmsOnHotPoints()
    {
        MapSite s;
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        CEmapPointBean point;
        QCOMPARE(s.svc()->EmapGetRelatedPoint(lChn, point), 0);
        // the same channel placed on a second map alarms there too
        const long long lSecond = s.add(s.warehouse(), 0, "Lobby on the warehouse map", lChn);
        QVERIFY(lSecond > 0);
        s.events.take();
        // The hot point ids of the alarm events since the last take, sorted so the order across
        // the two maps does not matter.
        auto alarmEvents = [&] {
            QList<qlonglong> points;
            for (const auto& e : s.events.take()) {
                if (e.nType == EVENT_EMAP_ALARM)
                    points << e.lParam1;
            }
            std::sort(points.begin(), points.end());
            return points;
        };
        const QList<qlonglong> both = {point.m_lId, lSecond};

        const long long lFirst = SimControl::RaiseAlarm(501, lChn);
        const long long lSecondAlarm = SimControl::RaiseAlarm(904, lChn);
        QVERIFY(lFirst > 0 && lSecondAlarm > lFirst);
        // Each alarm raises one event per hot point of its channel: two alarms on two points give
        // four.
        QCOMPARE(alarmEvents(), (QList<qlonglong>{point.m_lId, point.m_lId, lSecond, lSecond}));
        // Related alarms are listed in the order they were raised.
        QCOMPARE(s.relatedAlarms(point.m_lId), (std::list<long long>{lFirst, lSecondAlarm}));
        // an alarm of another channel, or of a channel on no map, is nobody's
        QVERIFY(SimControl::RaiseAlarm(501, testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"))) > 0);
        QVERIFY(alarmEvents().isEmpty());
        QCOMPARE(int(s.relatedAlarms(point.m_lId).size()), 2);

        // Clearing one point raises one alarm event for it and leaves the other point's two
        // alarms.
        QCOMPARE(s.svc()->EmapClearAlarm(point.m_lId), 0);
        QCOMPARE(alarmEvents(), QList<qlonglong>{point.m_lId});
        QVERIFY(s.relatedAlarms(point.m_lId).empty());
        QCOMPARE(int(s.relatedAlarms(lSecond).size()), 2);

        // what is related survives a restart, and so does a clearing
        QCOMPARE(s.site.restart(), 0);
        QVERIFY(s.relatedAlarms(point.m_lId).empty());
        QCOMPARE(s.relatedAlarms(lSecond), (std::list<long long>{lFirst, lSecondAlarm}));
        const long long lThird = SimControl::RaiseAlarm(501, lChn);
        QCOMPARE(alarmEvents(), both);
        // After a clearing, a point collects only newer alarms, while both points still get an
        // event.
        QCOMPARE(s.relatedAlarms(point.m_lId), std::list<long long>{lThird});

        // a map never alarms and is not cleared; an unknown id is refused
        std::list<long long> none;
        QCOMPARE(s.svc()->EmapGetRelatedAlarm(s.ground(), none), 0);
        QVERIFY(none.empty());
        // A map passes EmapGetRelatedAlarm with an empty list but is refused by EmapClearAlarm.
        QCOMPARE(s.svc()->EmapClearAlarm(s.ground()), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(s.svc()->EmapGetRelatedAlarm(99999, none), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(s.svc()->EmapClearAlarm(99999), int(SVC_ERR_NOT_FOUND));
        QVERIFY(alarmEvents().isEmpty());
    }

    void mapViewIsStoredWithoutEvents()
    {
        MapSite s;
        const long long lGround = s.ground();
        // The second call overwrites the first, and neither raises an event.
        QCOMPARE(s.svc()->EmapModifyMapPos(lGround, 120, 45, 421), 0);
        QCOMPARE(s.svc()->EmapModifyMapPos(lGround, 130, 46, 380), 0);
        QVERIFY(s.events.take().empty());
        CEmapPointBean point;
        s.svc()->EmapGetRelatedPoint(testsupport::VideoChannelNamed(QStringLiteral("Server Room")), point);
        // A hot point has no view of its own and is refused; an unknown id is not found.
        QCOMPARE(s.svc()->EmapModifyMapPos(point.m_lId, 1, 2, 400), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(s.svc()->EmapModifyMapPos(4242, 1, 2, 400), int(SVC_ERR_NOT_FOUND));
        // a change of the map's own fields keeps its view
        CEmapPointBean zone;
        QCOMPARE(s.svc()->EmapGetElement(lGround, zone), 0);
        zone.m_nColor = 6;
        // A colour change through a point bean read from the map keeps the stored scroll and zoom,
        // as read after the restart.
        QCOMPARE(s.svc()->EmapModifyElement(zone), 0);
        QCOMPARE(s.site.restart(), 0);
        CEmapBean map;
        QCOMPARE(s.svc()->EmapGetElement(lGround, map), 0);
        QCOMPARE(map.m_nHScroll, 130);
        QCOMPARE(map.m_nVScroll, 46);
        QCOMPARE(map.m_nZoom, 380);
        QCOMPARE(map.m_nColor, 6);
        QCOMPARE(map.m_nLevel, 1);
    }

    void pictureIsStoredAsACopy_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("png") << "harbour.map.png" << QByteArray("PNG") << ".png";
        QTest::newRow("jpeg") << "yard.jpg" << QByteArray("JPG") << ".jpg";
        QTest::newRow("bmp") << "plan.bmp" << QByteArray("BMP") << ".bmp";
        // the canvas writes its own thumbnail under this name into the picture folder
        QTest::newRow("named like the canvas's thumbnail") << "temp.jpg" << QByteArray("JPG") << ".jpg";
        // The stored suffix follows the content: PNG data named .jpg is kept as .png.
        QTest::newRow("suffix from the content") << "drawing.jpg" << QByteArray("PNG") << ".png";
    }

    void pictureIsStoredAsACopy()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        QFETCH(QString, suffix);
        MapSite s;
        // the chosen file may lie in the picture folder itself
        const QString strSource = WritePicture(CCommonUtil::GetPicTempDir() + fileName, format.constData());
        QVERIFY(!strSource.isEmpty());
        CEmapPic pic = PictureOf(strSource);
        QCOMPARE(s.svc()->PicAddElement(pic), 0);
        QVERIFY(pic.m_lId > 0 && pic.m_lId < (1LL << 31));
        // The copy gets a name of its own, never the source's and never temp.jpg, even when the
        // source lies in the picture folder itself.
        QVERIFY(pic.m_strFileName != fileName);
        QVERIFY(pic.m_strFileName != QLatin1String("temp.jpg"));
        QVERIFY(pic.m_strFileName.endsWith(suffix));
        QCOMPARE(pic.m_strPath, CCommonUtil::GetPicTempDir() + pic.m_strFileName);
        QCOMPARE(pic.m_strName, QFileInfo(fileName).completeBaseName());
        // no map changed
        QVERIFY(s.events.takeMaps().isEmpty());

        // With the source removed the stored copy still opens at 64 by 48, so the service keeps a
        // file of its own.
        QVERIFY(QFile::remove(strSource));
        CEmapPic back;
        QCOMPARE(s.svc()->PicGetElement(pic.m_lId, back), 0);
        QCOMPARE(back.m_strFileName, pic.m_strFileName);
        QCOMPARE(back.m_strPath, pic.m_strPath);
        QCOMPARE(back.m_strName, pic.m_strName);
        QCOMPARE(QImage(back.m_strPath).size(), QSize(64, 48));

        // the picture list names its pictures in the order they were added, and so after a restart
        QCOMPARE(s.site.restart(), 0);
        std::list<CEmapPic> lst;
        QCOMPARE(s.svc()->PicQueryElement(lst), 0);
        // After a restart the new picture is still last, keeping the order of adding.
        QCOMPARE(lst.back().m_lId, pic.m_lId);
        QCOMPARE(lst.back().m_strFileName, pic.m_strFileName);
        CEmapPic missing;
        QCOMPARE(s.svc()->PicGetElement(4711, missing), int(SVC_ERR_NOT_FOUND));
        // An unknown picture is SVC_ERR_NOT_FOUND and leaves m_lId at 0.
        QCOMPARE(missing.m_lId, 0LL);
    }

    void pictureSizeLimit_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("accepted");
        // 20 × 1048576 = 20971520 bytes is the largest file accepted; one byte more is refused.
        QTest::newRow("20 MiB exactly") << qint64(20971520) << true;
        QTest::newRow("one byte more") << qint64(20971521) << false;
    }

    void pictureSizeLimit()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, accepted);
        MapSite s;
        const QString strFile =
            WritePicture(s.site.folder() + QStringLiteral("large.png"), "PNG", QSize(64, 48), bytes);
        QVERIFY(!strFile.isEmpty());
        // The padded file has exactly the size asked for before it is offered.
        QCOMPARE(QFileInfo(strFile).size(), bytes);
        CEmapPic pic = PictureOf(strFile);
        const int nCode = s.svc()->PicAddElement(pic);
        std::list<CEmapPic> lst;
        s.svc()->PicQueryElement(lst);
        if (accepted) {
            QCOMPARE(nCode, 0);
            // The stored copy keeps every byte, padding included.
            QCOMPARE(QFileInfo(pic.m_strPath).size(), bytes);
            // Three demo pictures plus the accepted one; a refused add leaves three and m_lId at
            // 0.
            QCOMPARE(int(lst.size()), 4);
        } else {
            QVERIFY(nCode != 0);
            QCOMPARE(pic.m_lId, 0LL);
            QCOMPARE(int(lst.size()), 3);
        }
    }

    void pictureRefusals()
    {
        MapSite s;
        CEmapPic missing = PictureOf(s.site.folder() + QStringLiteral("none.png"));
        // A missing file and a file that is no image, even one with a .png suffix, are refused
        // with different codes.
        QCOMPARE(s.svc()->PicAddElement(missing), int(SVC_ERR_FILE_NOT_EXIST));
        QFile text(s.site.folder() + QStringLiteral("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("this is no picture");
        text.close();
        CEmapPic notPicture = PictureOf(text.fileName());
        QCOMPARE(s.svc()->PicAddElement(notPicture), int(SVC_ERR_INVALID_PARAM));

        // a hundred pictures at the most: the demo's three and 97 more
        const QString strFile = WritePicture(s.site.folder() + QStringLiteral("small.png"), "PNG", QSize(4, 4));
        // One source added 97 times still yields a distinct stored file name each time, as the set
        // below counts.
        for (int i = 0; i < 97; ++i) {
            CEmapPic pic = PictureOf(strFile);
            QCOMPARE(s.svc()->PicAddElement(pic), 0);
        }
        CEmapPic over = PictureOf(strFile);
        // The 101st add fails and leaves both the id and the file name empty.
        QCOMPARE(s.svc()->PicAddElement(over), int(SVC_ERR_PIC_LIMIT));
        QCOMPARE(over.m_lId, 0LL);
        QCOMPARE(over.m_strFileName, QString());
        std::list<CEmapPic> lst;
        s.svc()->PicQueryElement(lst);
        QCOMPARE(int(lst.size()), 100);
        std::set<QString> names;
        for (const CEmapPic& pic : lst)
            names.insert(pic.m_strFileName);
        QCOMPARE(int(names.size()), 100);
    }

    void pictureDeleteTakesItsMaps()
    {
        MapSite s;
        const long long lCampus = s.campus();
        CEmapPic pic = PictureOf(WritePicture(s.site.folder() + QStringLiteral("annex.png")));
        QCOMPARE(s.svc()->PicAddElement(pic), 0);
        const long long lAnnex = s.add(lCampus, 1, "Annex", pic.m_lId);
        const long long lAnnexCamera =
            s.add(lAnnex, 0, "Annex Camera", testsupport::VideoChannelNamed(QStringLiteral("Parking Lot")));
        // the same picture under a map elsewhere, lying inside the first
        const long long lAnnexInner = s.add(lAnnex, 1, "Annex Inner", pic.m_lId);
        const long long lOtherFloor = s.add(s.ground(), 1, "Annex Upstairs", pic.m_lId);
        QVERIFY(lAnnex > 0 && lAnnexCamera > 0 && lAnnexInner > 0 && lOtherFloor > 0);
        s.events.take();

        auto lst = Batch({pic.m_lId});
        // Deleting a picture deletes every map using it, with all it holds, and its stored file;
        // each affected parent gets one event, campus for Annex and the ground floor for Annex
        // Upstairs, while Annex Inner, inside a deleted map, names nothing.
        QCOMPARE(s.svc()->PicDelElements(lst), 0);
        QCOMPARE(Codes(lst), QList<int>{0});
        for (long long lId : {lAnnex, lAnnexCamera, lAnnexInner, lOtherFloor})
            QVERIFY(!s.exists(lId));
        QVERIFY(!QFile::exists(pic.m_strPath));
        QCOMPARE(s.events.takeMaps(), (QList<qlonglong>{lCampus, s.ground()}));

        // the root map's plan takes the root map and all below it
        CEmapBean campus;
        QCOMPARE(s.svc()->EmapGetElement(lCampus, campus), 0);
        auto root = Batch({campus.m_lLinkId});
        QCOMPARE(s.svc()->PicDelElements(root), 0);
        QCOMPARE(s.events.takeMaps(), QList<qlonglong>{0});
        std::list<CEmapPointBean> roots;
        s.svc()->EmapGetHotZone(0, roots);
        QVERIFY(roots.empty());
        QCOMPARE(s.site.restart(), 0);
        s.svc()->EmapGetHotZone(0, roots);
        QVERIFY(roots.empty());
        std::list<CEmapPic> pics;
        s.svc()->PicQueryElement(pics);
        // Three demo pictures plus annex.png, minus the two deleted, leave two.
        QCOMPARE(int(pics.size()), 2);
    }

    void idsBeyond32BitsComeBackWhole()
    {
        MapSite s;
        const long long lBase = 1LL << 33;
        // Ids from here on start at 2^33 = 8589934592, beyond 32 bits, so any narrowing on store
        // or load would show below.
        SimControl::SetEmapIdBase(lBase);
        CEmapPic pic = PictureOf(WritePicture(s.site.folder() + QStringLiteral("far.png")));
        QCOMPARE(s.svc()->PicAddElement(pic), 0);
        QVERIFY(pic.m_lId >= lBase);
        const long long lZone = s.add(s.campus(), 1, "Far Zone", pic.m_lId);
        QVERIFY(lZone >= lBase);
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        const long long lPoint = s.add(lZone, 0, "Far Point", lChn);
        const long long lSub = s.add(lZone, 1, "Far Sub", pic.m_lId);
        QVERIFY(lPoint > lZone && lSub > lPoint);
        // Campus once for the zone, then lZone for the point and again for the sub-map.
        QCOMPARE(s.events.takeMaps(), (QList<qlonglong>{s.campus(), lZone, lZone}));
        const long long lAlarm = SimControl::RaiseAlarm(501, lChn);
        QVERIFY(lAlarm > 0);

        QCOMPARE(s.site.restart(), 0);
        CEmapBean zone;
        QCOMPARE(s.svc()->EmapGetElement(lZone, zone), 0);
        QCOMPARE(zone.m_lId, lZone);
        QCOMPARE(zone.m_lLinkId, pic.m_lId);
        QCOMPARE(int(zone.m_listElement.size()), 2);
        QCOMPARE(zone.m_listElement.front().m_lId, lPoint);
        QCOMPARE(zone.m_listElement.front().m_lParentId, lZone);
        CEmapBean sub;
        QCOMPARE(s.svc()->EmapGetElement(lSub, sub), 0);
        QCOMPARE(sub.m_lParentId, lZone);
        // Campus is level 0, Far Zone 1 and Far Sub 2, still so after the restart.
        QCOMPARE(sub.m_nLevel, 2);
        CEmapPointBean found;
        QCOMPARE(s.svc()->EmapGetRelatedPoint(lChn, found), 0);
        // EmapGetRelatedPoint finds the point by its channel with the full id.
        QCOMPARE(found.m_lId, lPoint);
        QCOMPARE(s.relatedAlarms(lPoint), std::list<long long>{lAlarm});
        CEmapPic back;
        QCOMPARE(s.svc()->PicGetElement(pic.m_lId, back), 0);
        QCOMPARE(back.m_lId, pic.m_lId);
        // View changes and alarm clearing accept the large ids as well.
        QCOMPARE(s.svc()->EmapModifyMapPos(lSub, 1, 2, 410), 0);
        QCOMPARE(s.svc()->EmapClearAlarm(lPoint), 0);
        QVERIFY(s.relatedAlarms(lPoint).empty());
        s.events.take();

        auto lst = Batch({lPoint});
        QCOMPARE(s.svc()->EmapDelHotPoints(lst), 0);
        QCOMPARE(Codes(lst), QList<int>{0});
        // Deleting a point names the map it lay on, here lZone.
        QCOMPARE(s.events.takeMaps(), QList<qlonglong>{lZone});
        auto zones = Batch({lZone});
        QCOMPARE(s.svc()->EmapDelHotZones(zones), 0);
        QVERIFY(!s.exists(lSub));
        // After the deletions a new id is still above every one handed out before.
        QVERIFY(s.add(s.campus(), 1, "Far Again", pic.m_lId) > lSub);
        auto pics = Batch({pic.m_lId});
        QCOMPARE(s.svc()->PicDelElements(pics), 0);
        QCOMPARE(Codes(pics), QList<int>{0});
    }

    void everyOperationFailsOnRequest_data()
    {
        QTest::addColumn<QString>("operation");
        // One row per operation, fourteen in all, each run through the same lambda below.
        for (const char* pszOp :
             {"EmapGetElement", "EmapGetHotZone", "EmapAddElement", "EmapModifyElement", "EmapDelHotZones",
              "EmapDelHotPoints", "EmapModifyMapPos", "EmapGetRelatedAlarm", "EmapGetRelatedPoint", "EmapClearAlarm",
              "PicGetElement", "PicAddElement", "PicQueryElement", "PicDelElements"})
            QTest::newRow(pszOp) << QString::fromLatin1(pszOp);
    }

    void everyOperationFailsOnRequest()
    {
        QFETCH(QString, operation);
        MapSite s;
        const long long lGround = s.ground();
        CEmapPointBean point;
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Server Room"));
        QCOMPARE(s.svc()->EmapGetRelatedPoint(lChn, point), 0);
        // An alarm on Server Room gives EmapClearAlarm something to clear.
        QVERIFY(SimControl::RaiseAlarm(501, lChn) > 0);
        const QString strFile = WritePicture(s.site.folder() + QStringLiteral("op.png"));
        const long long lPic = s.anyPic();
        int nAdded = 0;
        // each call in a form that succeeds, and what it leaves behind when it does
        auto call = [&](const QString& strOp, bool& bChanged) {
            bChanged = false;
            if (strOp == QLatin1String("EmapGetElement")) {
                CEmapBean map;
                return s.svc()->EmapGetElement(lGround, map);
            }
            if (strOp == QLatin1String("EmapGetHotZone")) {
                std::list<CEmapPointBean> lst;
                return s.svc()->EmapGetHotZone(lGround, lst);
            }
            if (strOp == QLatin1String("EmapAddElement")) {
                CEmapPointBean e;
                e.m_lParentId = lGround;
                e.m_strName = "Added " + std::to_string(++nAdded);
                e.m_lLinkId = lChn;
                const int rc = s.svc()->EmapAddElement(e);
                bChanged = rc == 0 && e.m_lId > 0;
                return rc;
            }
            if (strOp == QLatin1String("EmapModifyElement")) {
                CEmapPointBean e = point;
                e.m_nX += 1;
                const int rc = s.svc()->EmapModifyElement(e);
                // point takes the changed bean whatever the outcome, so each call moves x by one
                // from the last.
                point = e;
                return rc;
            }
            if (strOp == QLatin1String("EmapDelHotZones") || strOp == QLatin1String("EmapDelHotPoints")) {
                // The element to delete is first added through EmapAddElement, which is not the
                // failing operation, so only the delete meets the fault.
                const long long lId = strOp == QLatin1String("EmapDelHotZones")
                                          ? s.add(lGround, 1, "Doomed " + std::to_string(++nAdded), lPic)
                                          : s.add(lGround, 0, "Doomed " + std::to_string(++nAdded), lChn);
                auto lst = Batch({lId});
                const int rc = strOp == QLatin1String("EmapDelHotZones") ? s.svc()->EmapDelHotZones(lst)
                                                                         : s.svc()->EmapDelHotPoints(lst);
                bChanged = !s.exists(lId);
                return rc;
            }
            if (strOp == QLatin1String("EmapModifyMapPos"))
                return s.svc()->EmapModifyMapPos(lGround, 5, 6, 410);
            if (strOp == QLatin1String("EmapGetRelatedAlarm")) {
                std::list<long long> lst;
                return s.svc()->EmapGetRelatedAlarm(point.m_lId, lst);
            }
            if (strOp == QLatin1String("EmapGetRelatedPoint")) {
                CEmapPointBean p;
                return s.svc()->EmapGetRelatedPoint(lChn, p);
            }
            if (strOp == QLatin1String("EmapClearAlarm")) {
                const bool bHad = !s.relatedAlarms(point.m_lId).empty();
                const int rc = s.svc()->EmapClearAlarm(point.m_lId);
                bChanged = bHad && s.relatedAlarms(point.m_lId).empty();
                return rc;
            }
            if (strOp == QLatin1String("PicGetElement")) {
                CEmapPic pic;
                return s.svc()->PicGetElement(lPic, pic);
            }
            if (strOp == QLatin1String("PicAddElement")) {
                CEmapPic pic = PictureOf(strFile);
                const int rc = s.svc()->PicAddElement(pic);
                bChanged = pic.m_lId > 0;
                return rc;
            }
            if (strOp == QLatin1String("PicQueryElement")) {
                std::list<CEmapPic> lst;
                return s.svc()->PicQueryElement(lst);
            }
            // Reached only for PicDelElements: adds a fresh picture and deletes it.
            CEmapPic pic = PictureOf(strFile);
            s.svc()->PicAddElement(pic);
            auto lst = Batch({pic.m_lId});
            const int rc = s.svc()->PicDelElements(lst);
            CEmapPic gone;
            bChanged = s.svc()->PicGetElement(pic.m_lId, gone) != 0;
            return rc;
        };

        // Counts are reset after the setup, so CallCount sees only the calls made by the lambda.
        SimControl::ResetCallCounts();
        SimControl::FailNext(operation.toStdString(), 1, SVC_ERR_SERVER_BUSY);
        bool bChanged = true;
        // The injected code comes back unchanged, nothing changes and the service is reached
        // exactly once.
        QCOMPARE(call(operation, bChanged), int(SVC_ERR_SERVER_BUSY));
        QVERIFY(!bChanged);
        QCOMPARE(SimControl::CallCount(operation.toStdString()), 1);
        QCOMPARE(call(operation, bChanged), 0);
        // Only adds, deletes and alarm clearing report a change; the others are checked for their
        // return code alone.
        if (operation.contains(QLatin1String("Add")) || operation.contains(QLatin1String("Del")) ||
            operation == QLatin1String("EmapClearAlarm"))
            QVERIFY(bChanged);
    }

    void delayedCallHoldsNoLock()
    {
        // A slow call does not hold the family: another thread's reads go on meanwhile.
        MapSite s;
        const long long lGround = s.ground();
        SimControl::ResetCallCounts();
        SimControl::DelayNext("EmapModifyMapPos", 1, 2000);
        std::atomic<bool> bSlowDone{false};
        // The slow call runs on a thread of its own, so the test thread can read while it is held
        // up.
        std::thread slow([&] {
            s.svc()->EmapModifyMapPos(lGround, 1, 1, 400);
            bSlowDone = true;
        });
        // Waits until the slow call has been counted, so the read below overlaps it.
        QVERIFY(testsupport::WaitFor([] { return SimControl::CallCount("EmapModifyMapPos") == 1; }));
        CEmapBean map;
        QCOMPARE(s.svc()->EmapGetElement(lGround, map), 0);
        const bool bReadFirst = !bSlowDone;
        // Joined before any check: a failing QVERIFY returns early, and a std::thread still
        // joinable when destroyed terminates the program.
        slow.join();
        QVERIFY(bReadFirst);
        QCOMPARE(s.svc()->EmapGetElement(lGround, map), 0);
        // The delayed call still took effect once it finished.
        QCOMPARE(map.m_nHScroll, 1);
    }
};

// The moc include below is needed because TestEmap is declared in this .cpp file.
TORVEL_TEST_MAIN(TestEmap)
#include "tst_emap.moc"
