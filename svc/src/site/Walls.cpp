/*
 * Keeps the site's TV walls in SQLite as compact JSON: one row per wall in table wall (record,
 * capability, current scene, restore areas) and one row per saved scene in wall_scene. The
 * anonymous-namespace helpers turn each bean into a QJsonObject and back, falling back to a
 * default for each missing key. ensureLoaded reads both tables into the walls map once per opening
 * and sets the next window, LED and scene ids one past the highest it saw. persistWall,
 * persistScene, eraseScenes and eraseWall write through the store, while persistWallLater and
 * flushLater batch wall rows that change often and drop a mark only after its write succeeds.
 * SeedDemoWalls writes three demo walls with a caller's sqlite3 handle.
 */
#include "Walls.h"

#include "CommonUtil.h"
#include "Serialize.h"
#include "Site.h"
#include "store/Store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

namespace torvel {

namespace {

QString Str(const std::string& s)
{
    return QString::fromStdString(s);
}

// A value that is not a string, including a missing key, gives an empty std::string.
std::string StdStr(const QJsonValue& v)
{
    return v.toString().toStdString();
}

// 64-bit values travel as decimal strings: a JSON number keeps only 53 bits.
QJsonValue Big(long long v)
{
    return QString::number(v);
}

// Reads the decimal string that Big(long long) writes, or a plain JSON number; any other value, a
// missing key among them, gives lDefault. A string that is not a number gives 0. Example:
// "9007199254740993" reads back exactly, where a double would land on ...992.
long long Big(const QJsonValue& v, long long lDefault = 0)
{
    if (v.isString())
        return v.toString().toLongLong();
    return v.isDouble() ? static_cast<long long>(v.toDouble()) : lDefault;
}

// A missing key gives nDefault, and toInt also returns nDefault for a present value that is not a
// number.
int Int(const QJsonObject& o, const char* k, int nDefault)
{
    return o.contains(QLatin1String(k)) ? o.value(QLatin1String(k)).toInt(nDefault) : nDefault;
}

QJsonArray IntList(const std::list<int>& l)
{
    QJsonArray a;
    for (int x : l)
        a.append(x);
    return a;
}

// A missing or non-array value gives an empty list, and an element that is not a number becomes 0.
std::list<int> IntList(const QJsonValue& v)
{
    std::list<int> l;
    for (const QJsonValue& x : v.toArray())
        l.push_back(x.toInt());
    return l;
}

// Each map becomes an array of objects that carry their screen key as a Big string. InfoFromJson
// rebuilds the map from that array, so when two entries share a screen the later one wins.
QJsonObject InfoToJson(const CVideoWallInfo& w)
{
    QJsonObject o;
    o[QLatin1String("id")] = Big(w.m_lWallId);
    o[QLatin1String("type")] = w.m_nWallType;
    o[QLatin1String("decoder")] = Big(w.m_lDecoderId);
    o[QLatin1String("reservedL")] = Big(w.m_lReserved);
    o[QLatin1String("reserved")] = w.m_nReserved;
    o[QLatin1String("name")] = Str(w.m_strName);
    o[QLatin1String("cols")] = w.m_nCols;
    o[QLatin1String("rows")] = w.m_nRows;
    o[QLatin1String("fmt")] = w.m_nOutFmt;
    QJsonArray bind;
    for (const auto& kv : w.m_mapBind) {
        QJsonObject b;
        b[QLatin1String("screen")] = Big(kv.first);
        b[QLatin1String("chn")] = Big(kv.second.m_lChnId);
        b[QLatin1String("reserved")] = Big(kv.second.m_lReserved);
        bind.append(b);
    }
    o[QLatin1String("bind")] = bind;
    QJsonArray fmts;
    for (const auto& kv : w.m_mapScreenFmt) {
        QJsonObject f;
        f[QLatin1String("screen")] = Big(kv.first);
        f[QLatin1String("fmt")] = kv.second;
        fmts.append(f);
    }
    o[QLatin1String("screenFmt")] = fmts;
    o[QLatin1String("led")] = w.m_bLedScreen;
    o[QLatin1String("ledW")] = w.m_nLedWidth;
    o[QLatin1String("ledH")] = w.m_nLedHeight;
    o[QLatin1String("lastW")] = w.m_nSpecialLedWidth;
    o[QLatin1String("lastH")] = w.m_nSpecialLedHeight;
    return o;
}

// Maps are added to rather than cleared, so the caller passes a fresh record. A missing id reads
// as -1, and ensureLoaded then replaces it with the row's id column.
void InfoFromJson(const QJsonObject& o, CVideoWallInfo& w)
{
    w.m_lWallId = Big(o[QLatin1String("id")], -1);
    w.m_nWallType = Int(o, "type", 0);
    w.m_lDecoderId = Big(o[QLatin1String("decoder")]);
    w.m_lReserved = Big(o[QLatin1String("reservedL")]);
    w.m_nReserved = Int(o, "reserved", 0);
    w.m_strName = StdStr(o[QLatin1String("name")]);
    w.m_nCols = Int(o, "cols", 0);
    w.m_nRows = Int(o, "rows", 0);
    w.m_nOutFmt = Int(o, "fmt", 27);
    for (const QJsonValue& v : o[QLatin1String("bind")].toArray()) {
        const QJsonObject b = v.toObject();
        CVideoWallBindInfo bi;
        bi.m_lChnId = Big(b[QLatin1String("chn")]);
        bi.m_lReserved = Big(b[QLatin1String("reserved")]);
        w.m_mapBind[Big(b[QLatin1String("screen")])] = bi;
    }
    for (const QJsonValue& v : o[QLatin1String("screenFmt")].toArray()) {
        const QJsonObject f = v.toObject();
        w.m_mapScreenFmt[Big(f[QLatin1String("screen")])] = Int(f, "fmt", 27);
    }
    w.m_bLedScreen = Int(o, "led", 0);
    w.m_nLedWidth = Int(o, "ledW", 0);
    w.m_nLedHeight = Int(o, "ledH", 0);
    w.m_nSpecialLedWidth = Int(o, "lastW", 0);
    w.m_nSpecialLedHeight = Int(o, "lastH", 0);
}

// Both format lists go out as plain number arrays. Every other field is a single number keyed by a
// short name that CapFromJson must match.
QJsonObject CapToJson(const CADUCapability& c)
{
    QJsonObject o;
    o[QLatin1String("maxWall")] = c.m_nMaxWall;
    o[QLatin1String("maxRow")] = c.m_nMaxRow;
    o[QLatin1String("maxCol")] = c.m_nMaxCol;
    o[QLatin1String("maxPane")] = c.m_nMaxDecodePane;
    o[QLatin1String("minW")] = c.m_nMinWndWidth;
    o[QLatin1String("minH")] = c.m_nMinWndHeight;
    o[QLatin1String("maxLed")] = c.m_nMaxLed;
    o[QLatin1String("maxLedLine")] = c.m_nMaxLedLine;
    o[QLatin1String("ledText")] = c.m_nLedTextLimit;
    o[QLatin1String("maxScene")] = c.m_nMaxScene;
    o[QLatin1String("smallPitch")] = c.m_bSmallPitchLed;
    o[QLatin1String("split")] = c.m_nWindowSplit;
    o[QLatin1String("layer")] = c.m_nWindowLayer;
    o[QLatin1String("manage")] = c.m_bWndManage;
    o[QLatin1String("open")] = c.m_nWndOpenMode;
    o[QLatin1String("reservedList")] = IntList(c.m_listReserved);
    o[QLatin1String("fmts")] = IntList(c.m_listOutFmt);
    o[QLatin1String("reserved")] = c.m_nReserved;
    return o;
}

// Missing keys read as 0, except maxRow and maxCol, which read as 36. An empty cap object
// therefore gives no walls, panes or scenes but a 36 x 36 grid.
void CapFromJson(const QJsonObject& o, CADUCapability& c)
{
    c.m_nMaxWall = Int(o, "maxWall", 0);
    c.m_nMaxRow = Int(o, "maxRow", 36);
    c.m_nMaxCol = Int(o, "maxCol", 36);
    c.m_nMaxDecodePane = Int(o, "maxPane", 0);
    c.m_nMinWndWidth = Int(o, "minW", 0);
    c.m_nMinWndHeight = Int(o, "minH", 0);
    c.m_nMaxLed = Int(o, "maxLed", 0);
    c.m_nMaxLedLine = Int(o, "maxLedLine", 0);
    c.m_nLedTextLimit = Int(o, "ledText", 0);
    c.m_nMaxScene = Int(o, "maxScene", 0);
    c.m_bSmallPitchLed = Int(o, "smallPitch", 0);
    c.m_nWindowSplit = Int(o, "split", 0);
    c.m_nWindowLayer = Int(o, "layer", 0);
    c.m_bWndManage = Int(o, "manage", 0);
    c.m_nWndOpenMode = Int(o, "open", 0);
    c.m_listReserved = IntList(o[QLatin1String("reservedList")]);
    c.m_listOutFmt = IntList(o[QLatin1String("fmts")]);
    c.m_nReserved = Int(o, "reserved", 0);
}

// Panes keep their channel and stream; what plays on them is not stored.
QJsonObject WndToJson(const CVideoWallSceneWndBean& w)
{
    // The rect is a four-number array in left, top, right, bottom order. Sequence fields are not
    // written, so a window's sequence does not survive a reload.
    QJsonObject o;
    o[QLatin1String("id")] = Big(w.m_lWndId);
    o[QLatin1String("kind")] = w.m_nWndKind;
    o[QLatin1String("no")] = w.m_nWndNo;
    o[QLatin1String("locked")] = w.m_bLocked;
    o[QLatin1String("name")] = Str(w.m_strName);
    o[QLatin1String("layout")] = w.m_nLayout;
    o[QLatin1String("layer")] = w.m_nLayer;
    o[QLatin1String("max")] = w.m_bMaximized;
    o[QLatin1String("rect")] = QJsonArray{w.m_nLeft, w.m_nTop, w.m_nRight, w.m_nBottom};
    o[QLatin1String("source")] = Big(w.m_lSource);
    o[QLatin1String("reserved")] = Big(w.m_lReserved);
    o[QLatin1String("state")] = w.m_nState;
    o[QLatin1String("reserved2")] = Big(w.m_lReserved2);
    QJsonArray panes;
    for (const auto& kv : w.m_mapSubWnd) {
        const CVideoWallSceneSubWndInfo& p = kv.second;
        QJsonObject po;
        po[QLatin1String("id")] = p.m_nSubWndId;
        po[QLatin1String("chn")] = Big(p.m_lChnId);
        po[QLatin1String("chnType")] = p.m_nChnType;
        po[QLatin1String("stream")] = p.m_nStream;
        po[QLatin1String("reserved")] = p.m_nReserved;
        po[QLatin1String("preset")] = p.m_nPreset;
        panes.append(po);
    }
    o[QLatin1String("panes")] = panes;
    return o;
}

// A missing window number reads as 1 and a missing layer as 1024. The rect is left as the bean set
// it unless the array has exactly four numbers. Panes are keyed by their own id, so duplicate ids
// keep the last pane.
void WndFromJson(const QJsonObject& o, CVideoWallSceneWndBean& w)
{
    w.m_lWndId = Big(o[QLatin1String("id")]);
    w.m_nWndKind = Int(o, "kind", 0);
    w.m_nWndNo = Int(o, "no", 1);
    w.m_bLocked = Int(o, "locked", 0);
    w.m_strName = StdStr(o[QLatin1String("name")]);
    w.m_nLayout = Int(o, "layout", 0);
    w.m_nLayer = Int(o, "layer", 1024);
    w.m_bMaximized = Int(o, "max", 0);
    const QJsonArray r = o[QLatin1String("rect")].toArray();
    if (r.size() == 4) {
        w.m_nLeft = r[0].toInt();
        w.m_nTop = r[1].toInt();
        w.m_nRight = r[2].toInt();
        w.m_nBottom = r[3].toInt();
    }
    w.m_lSource = Big(o[QLatin1String("source")]);
    w.m_lReserved = Big(o[QLatin1String("reserved")]);
    w.m_nState = Int(o, "state", 0);
    w.m_lReserved2 = Big(o[QLatin1String("reserved2")]);
    for (const QJsonValue& v : o[QLatin1String("panes")].toArray()) {
        const QJsonObject po = v.toObject();
        CVideoWallSceneSubWndInfo p;
        p.m_nSubWndId = Int(po, "id", 0);
        p.m_lChnId = Big(po[QLatin1String("chn")]);
        p.m_nChnType = Int(po, "chnType", 0);
        p.m_nStream = Int(po, "stream", 0);
        p.m_nReserved = Int(po, "reserved", 0);
        p.m_nPreset = Int(po, "preset", 0);
        w.m_mapSubWnd[p.m_nSubWndId] = p;
    }
}

// The font is packed into a nine-number array in a fixed order. LedFromJson reads it back only
// when there are exactly nine numbers, so adding a font field means changing both functions.
QJsonObject LedToJson(const CVideoWallLEDBean& l)
{
    QJsonObject o;
    o[QLatin1String("id")] = Big(l.m_lLedId);
    o[QLatin1String("enable")] = l.m_bEnable;
    o[QLatin1String("save")] = l.m_bSave;
    o[QLatin1String("rect")] = QJsonArray{l.m_nLeft, l.m_nTop, l.m_nRight, l.m_nBottom};
    o[QLatin1String("bg")] = l.m_nBgColor;
    o[QLatin1String("transparency")] = l.m_nTransparency;
    o[QLatin1String("font")] = QJsonArray{l.m_font.m_nFont,      l.m_font.m_nFontSize, l.m_font.m_nAutoFontSize,
                                          l.m_font.m_nFontColor, l.m_font.m_nSpacing,  l.m_font.m_nHAlign,
                                          l.m_font.m_nVAlign,    l.m_font.m_nMoveMode, l.m_font.m_nMoveSpeed};
    o[QLatin1String("reserved")] = Big(l.m_lReserved);
    o[QLatin1String("text")] = Str(l.m_strText);
    return o;
}

// A missing id reads as -1, and a missing enable flag reads as 1, so an LED without the key comes
// back on.
void LedFromJson(const QJsonObject& o, CVideoWallLEDBean& l)
{
    l.m_lLedId = Big(o[QLatin1String("id")], -1);
    l.m_bEnable = Int(o, "enable", 1);
    l.m_bSave = Int(o, "save", 0);
    const QJsonArray r = o[QLatin1String("rect")].toArray();
    if (r.size() == 4) {
        l.m_nLeft = r[0].toInt();
        l.m_nTop = r[1].toInt();
        l.m_nRight = r[2].toInt();
        l.m_nBottom = r[3].toInt();
    }
    l.m_nBgColor = Int(o, "bg", 0);
    l.m_nTransparency = Int(o, "transparency", 0);
    const QJsonArray f = o[QLatin1String("font")].toArray();
    if (f.size() == 9) {
        l.m_font.m_nFont = f[0].toInt();
        l.m_font.m_nFontSize = f[1].toInt();
        l.m_font.m_nAutoFontSize = f[2].toInt();
        l.m_font.m_nFontColor = f[3].toInt();
        l.m_font.m_nSpacing = f[4].toInt();
        l.m_font.m_nHAlign = f[5].toInt();
        l.m_font.m_nVAlign = f[6].toInt();
        l.m_font.m_nMoveMode = f[7].toInt();
        l.m_font.m_nMoveSpeed = f[8].toInt();
    }
    l.m_lReserved = Big(o[QLatin1String("reserved")]);
    l.m_strText = StdStr(o[QLatin1String("text")]);
}

// Windows and LEDs are written in list order, and SceneFromObj appends them back in that same
// order.
QJsonObject SceneObj(const CVideoWallScene& s)
{
    QJsonObject o;
    o[QLatin1String("id")] = Big(s.m_lSceneId);
    o[QLatin1String("wall")] = Big(s.m_lWallId);
    o[QLatin1String("name")] = Str(s.m_strName);
    o[QLatin1String("remark")] = Str(s.m_strRemark);
    o[QLatin1String("reserved")] = s.m_nReserved;
    o[QLatin1String("group")] = Big(s.m_lGroupId);
    QJsonArray res;
    for (long long v : s.m_lReserved)
        res.append(Big(v));
    o[QLatin1String("reservedL")] = res;
    QJsonArray wnds;
    for (const CVideoWallSceneWndBean& w : s.m_listWnd)
        wnds.append(WndToJson(w));
    o[QLatin1String("wnds")] = wnds;
    QJsonArray leds;
    for (const CVideoWallLEDBean& l : s.m_listLed)
        leds.append(LedToJson(l));
    o[QLatin1String("leds")] = leds;
    return o;
}

// At most the first six reserved values are read. A shorter array leaves the remaining slots as
// the bean set them. Windows and LEDs are appended, so s must start empty.
void SceneFromObj(const QJsonObject& o, CVideoWallScene& s)
{
    s.m_lSceneId = Big(o[QLatin1String("id")], -1);
    s.m_lWallId = Big(o[QLatin1String("wall")], -1);
    s.m_strName = StdStr(o[QLatin1String("name")]);
    s.m_strRemark = StdStr(o[QLatin1String("remark")]);
    s.m_nReserved = Int(o, "reserved", 0);
    s.m_lGroupId = Big(o[QLatin1String("group")]);
    const QJsonArray res = o[QLatin1String("reservedL")].toArray();
    for (int i = 0; i < 6 && i < res.size(); ++i)
        s.m_lReserved[i] = Big(res[i]);
    for (const QJsonValue& v : o[QLatin1String("wnds")].toArray()) {
        CVideoWallSceneWndBean w;
        WndFromJson(v.toObject(), w);
        s.m_listWnd.push_back(w);
    }
    for (const QJsonValue& v : o[QLatin1String("leds")].toArray()) {
        CVideoWallLEDBean l;
        LedFromJson(v.toObject(), l);
        s.m_listLed.push_back(l);
    }
}

} // namespace

Walls::Walls(Site* pSite) : m_pSite(pSite) {}

// Type 1 gets the free-window profile. Any other value gets the classic one, which leaves the LED,
// layer and window-management fields at the bean's defaults. Example:
// DefaultCapability(1).m_nMaxDecodePane is 32, while DefaultCapability(0) gives 64.
CADUCapability Walls::DefaultCapability(int nWallType)
{
    CADUCapability c;
    c.m_nMaxWall = 4;
    c.m_nMinWndWidth = 192;
    c.m_nMinWndHeight = 108;
    c.m_nMaxScene = 8;
    c.m_listOutFmt = {13, 14, 15, 18, 20, 25};
    if (nWallType == 1) {
        // a decoding device that places windows freely, in layers
        c.m_nMaxDecodePane = 32;
        c.m_nMaxLed = 4;
        c.m_nMaxLedLine = 4;
        c.m_nLedTextLimit = 300;
        c.m_bSmallPitchLed = 1;
        c.m_nWindowSplit = 2;
        c.m_nWindowLayer = 1;
        c.m_bWndManage = 1;
        c.m_nWndOpenMode = 3;
    } else {
        // a classic decoder: one window per screen, split in panes
        c.m_nMaxDecodePane = 64;
        c.m_nWindowSplit = 1;
        c.m_nWndOpenMode = 1;
    }
    return c;
}

// Starts from the VIDEOWALL_TYPE_DX profile, then lowers the wall count to 2 and replaces the
// output format list.
CADUCapability Walls::DefaultAduCapability()
{
    CADUCapability c = DefaultCapability(VIDEOWALL_TYPE_DX);
    c.m_nMaxWall = 2;
    c.m_listOutFmt = {13, 14, 18, 20, 26};
    return c;
}

// Saved scenes are left out because they have their own wall_scene rows. Each restore area is a
// five-element array: the window id as a Big string, then left, top, right, bottom. EntryFromJson
// rebuilds it from the two corner points, so QRect's inclusive right and bottom come back
// unchanged.
QByteArray Walls::EntryToJson(const WallEntry& e)
{
    QJsonObject o;
    o[QLatin1String("info")] = InfoToJson(e.info);
    o[QLatin1String("cap")] = CapToJson(e.cap);
    o[QLatin1String("cur")] = SceneObj(e.cur);
    QJsonArray restore;
    for (const auto& kv : e.restore) {
        const QRect& r = kv.second;
        restore.append(QJsonArray{Big(kv.first), r.left(), r.top(), r.right(), r.bottom()});
    }
    o[QLatin1String("restore")] = restore;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Returns false only when the data is not a JSON object. Missing sections read as empty objects
// and give the helpers' defaults, and restore entries that are not five long are skipped.
bool Walls::EntryFromJson(const QByteArray& data, WallEntry& e)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    InfoFromJson(o[QLatin1String("info")].toObject(), e.info);
    CapFromJson(o[QLatin1String("cap")].toObject(), e.cap);
    SceneFromObj(o[QLatin1String("cur")].toObject(), e.cur);
    for (const QJsonValue& v : o[QLatin1String("restore")].toArray()) {
        const QJsonArray a = v.toArray();
        if (a.size() == 5)
            e.restore[Big(a[0])] = QRect(QPoint(a[1].toInt(), a[2].toInt()), QPoint(a[3].toInt(), a[4].toInt()));
    }
    return true;
}

QByteArray Walls::SceneToJson(const CVideoWallScene& s)
{
    return QJsonDocument(SceneObj(s)).toJson(QJsonDocument::Compact);
}

// Unparsable data gives an empty object, so the scene comes back with id -1 and wall -1 instead of
// failing. ensureLoaded overwrites both from the row's columns.
void Walls::SceneFromJson(const QByteArray& data, CVideoWallScene& s)
{
    SceneFromObj(QJsonDocument::fromJson(data).object(), s);
}

// Builds into a local map and replaces walls and the next ids only after both queries have
// succeeded. A failed read leaves m_bLoaded false, so the next lock tries again.
bool Walls::ensureLoaded()
{
    if (m_bLoaded)
        return true;
    bool bOk = true;
    std::map<WALL_ID, WallEntry> loaded;
    long long nMaxWnd = 0;
    long long nMaxLed = 0;
    long long nMaxScene = 0;
    // Takes ids from current scenes and saved scenes alike, so new ids collide with neither.
    // Maxima start at 0, so ids of -1 from missing keys are ignored. Example: windows 1 to 9
    // across all walls give nNextWndId 10, and none at all give 1.
    auto noteScene = [&](const CVideoWallScene& s) {
        for (const CVideoWallSceneWndBean& w : s.m_listWnd)
            nMaxWnd = std::max(nMaxWnd, w.m_lWndId);
        for (const CVideoWallLEDBean& l : s.m_listLed)
            nMaxLed = std::max(nMaxLed, l.m_lLedId);
    };
    bool bRead = false;
    m_pSite->store().read([&](sqlite3* db) {
        bRead = true;
        // Walls come out sorted by ord and then id; persistWall and the seed set ord equal to id.
        Stmt st(db, "SELECT id, data FROM wall ORDER BY ord, id");
        while (st.next()) {
            WallEntry e;
            // A row whose data is not a JSON object is left out of walls but does not fail the
            // load.
            if (!EntryFromJson(st.bytes(1), e))
                continue;
            // The id column wins over the id stored inside the JSON.
            e.info.m_lWallId = st.i64(0);
            // what played on the panes, and the sequences, ended with the last run
            e.cur.m_bWallSeqRun = 0;
            e.cur.m_lWallSeqId = 0;
            for (CVideoWallSceneWndBean& w : e.cur.m_listWnd) {
                w.m_lSeqId = 0;
                w.m_bSeqPaused = 0;
            }
            noteScene(e.cur);
            loaded[e.info.m_lWallId] = e;
        }
        // Checked after the loop, so a step error fails the whole load even after some rows were
        // read.
        bOk = bOk && !st.failed();
        Stmt sc(db, "SELECT id, wall, data FROM wall_scene ORDER BY id");
        while (sc.next()) {
            CVideoWallScene s;
            SceneFromJson(sc.bytes(2), s);
            s.m_lSceneId = sc.i64(0);
            s.m_lWallId = sc.i64(1);
            nMaxScene = std::max(nMaxScene, s.m_lSceneId);
            noteScene(s);
            // Scenes whose wall was not loaded are dropped from memory but stay in the table.
            auto it = loaded.find(s.m_lWallId);
            if (it != loaded.end())
                it->second.scenes[s.m_lSceneId] = s;
        }
        bOk = bOk && !sc.failed();
    });
    // a closed store (a caller racing the end of the site) is no wall-less site: caching that
    // would hide the walls from the next site to open
    if (!bOk || !bRead)
        return false;
    walls = std::move(loaded);
    nNextWndId = nMaxWnd + 1;
    nNextLedId = nMaxLed + 1;
    nNextSceneId = nMaxScene + 1;
    m_bLoaded = true;
    return true;
}

// Takes the mutex itself, so it must not be called while the mutex is held. The next ids are left
// alone and are recomputed by the next ensureLoaded, and devCaps, nNextHandle and lastPlayback are
// kept as they are.
void Walls::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    walls.clear();
    m_setLater.clear();
    seqRun.clear();
    wallSeqPaused.clear();
    power.clear();
    m_bLoaded = false;
}

void Walls::persistWallLater(WALL_ID lWall)
{
    // The time is taken only when the set goes from empty to non-empty, so later marks do not push
    // the write back. Example: marks at 0 ms and 150 ms are both written at the first flush at or
    // after 200 ms.
    if (m_setLater.empty())
        m_tLater = std::chrono::steady_clock::now();
    m_setLater.insert(lWall);
}

// With bAll true the wait is skipped. With bAll false nothing is written until kLaterMs have
// passed since the oldest mark.
void Walls::flushLater(bool bAll)
{
    if (m_setLater.empty())
        return;
    if (!bAll && std::chrono::steady_clock::now() - m_tLater < std::chrono::milliseconds(kLaterMs))
        return;
    // Iterates over a copy because persistWall erases from m_setLater as it succeeds.
    const std::set<WALL_ID> later = m_setLater;
    for (WALL_ID lWall : later) {
        auto it = walls.find(lWall);
        if (it == walls.end())
            m_setLater.erase(lWall);
        else
            persistWall(it->second);
    }
    // Rows whose write failed stay marked and restart the wait, so the retry comes kLaterMs later
    // rather than at every lock.
    if (!m_setLater.empty())
        m_tLater = std::chrono::steady_clock::now();
}

// INSERT OR REPLACE rewrites the whole row, current scene included, with ord reset to the id. That
// is why any pending later-mark for this wall can be dropped, but only once the write succeeds.
bool Walls::persistWall(const WallEntry& e)
{
    const QByteArray json = EntryToJson(e);
    const bool bDone = m_pSite->store().write([&](sqlite3* db) {
        Stmt st(db, "INSERT OR REPLACE INTO wall(id, ord, data) VALUES(?,?,?)");
        return st.bind(1, e.info.m_lWallId).bind(2, e.info.m_lWallId).bind(3, json).run();
    });
    if (bDone)
        m_setLater.erase(e.info.m_lWallId);
    return bDone;
}

bool Walls::persistScene(WALL_ID lWall, const CVideoWallScene& scene)
{
    const QByteArray json = SceneToJson(scene);
    // The wall column takes lWall, not scene.m_lWallId.
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt st(db, "INSERT OR REPLACE INTO wall_scene(id, wall, data) VALUES(?,?,?)");
        return st.bind(1, scene.m_lSceneId).bind(2, lWall).bind(3, json).run();
    });
}

// An empty list returns true without touching the table. The loop stops at the first failed delete
// and returns false.
bool Walls::eraseScenes(const std::vector<long long>& ids)
{
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt st(db, "DELETE FROM wall_scene WHERE id=?");
        for (long long id : ids) {
            if (!st.bind(1, id).run())
                return false;
        }
        return true;
    });
}

// Deletes the saved scenes first and the wall row second, in one write call. A failure in either
// returns false.
bool Walls::eraseWall(WALL_ID lWall)
{
    const bool bDone = m_pSite->store().write([&](sqlite3* db) {
        Stmt scenes(db, "DELETE FROM wall_scene WHERE wall=?");
        if (!scenes.bind(1, lWall).run())
            return false;
        Stmt wall(db, "DELETE FROM wall WHERE id=?");
        return wall.bind(1, lWall).run();
    });
    // Clearing the mark stops a later flushLater from writing the row back while the entry is
    // still in walls.
    if (bDone)
        m_setLater.erase(lWall);
    return bDone;
}

namespace {

// The layer is 1023 + nNo, so window 1 sits on layer 1024. The pane count comes from the layout,
// and only the first chns.size() panes get a channel. Example: two channels over four panes fill
// panes 0 and 1 and leave panes 2 and 3 at the bean's default.
CVideoWallSceneWndBean SeedWindow(long long lId, int nNo, int nLayout, const QRect& rc, long long lSource,
                                  const std::vector<CHN_ID>& chns)
{
    CVideoWallSceneWndBean w;
    w.m_lWndId = lId;
    w.m_nWndNo = nNo;
    w.m_nLayout = nLayout;
    w.m_nLayer = 1023 + nNo;
    w.m_nLeft = rc.left();
    w.m_nTop = rc.top();
    w.m_nRight = rc.right();
    w.m_nBottom = rc.bottom();
    w.m_lSource = lSource;
    const int nPanes = CCommonUtil::GetWndCountByViewLayout(nLayout);
    for (int i = 0; i < nPanes; ++i) {
        CVideoWallSceneSubWndInfo p;
        p.m_nSubWndId = i;
        if (i < static_cast<int>(chns.size()))
            p.m_lChnId = chns[i];
        w.m_mapSubWnd[i] = p;
    }
    return w;
}

// Screen c, r (from 0) spanning s columns and t rows, inclusive as the decoder keeps it.
QRect Screens(int c, int r, int s, int t)
{
    // With u units per screen, Screens(0, 1, 1, 1) is (0, u)-(u - 1, 2u - 1), and Screens(0, 0, 2,
    // 1) covers the whole top row, (0, 0)-(2u - 1, u - 1).
    const int u = VIDEOWALL_SCREEN_UNITS;
    return QRect(QPoint(c * u, r * u), QPoint((c + s) * u - 1, (r + t) * u - 1));
}

bool WriteWall(sqlite3* db, const WallEntry& e)
{
    // A plain INSERT rather than OR REPLACE, so seeding over existing wall ids 1 to 3 fails and
    // the seed returns false.
    Stmt st(db, "INSERT INTO wall(id, ord, data) VALUES(?,?,?)");
    return st.bind(1, e.info.m_lWallId).bind(2, e.info.m_lWallId).bind(3, Walls::EntryToJson(e)).run();
}

bool WriteScene(sqlite3* db, const CVideoWallScene& s)
{
    Stmt st(db, "INSERT INTO wall_scene(id, wall, data) VALUES(?,?,?)");
    return st.bind(1, s.m_lSceneId).bind(2, s.m_lWallId).bind(3, Walls::SceneToJson(s)).run();
}

} // namespace

bool SeedDemoWalls(sqlite3* db, DEV_ID lAdu, const std::vector<CHN_ID>& aduOutputs, DEV_ID lDecoder,
                   const std::vector<CHN_ID>& decoderOutputs)
{
    // Needs eight ADU outputs (four for each DX wall) and four decoder outputs. It returns false
    // before writing anything.
    if (aduOutputs.size() < 8 || decoderOutputs.size() < 4)
        return false;
    // Cameras shown on the seeded windows: the first video channels of the site.
    std::vector<CHN_ID> cams;
    {
        Stmt st(db, "SELECT id, data FROM channel ORDER BY dev, id");
        // Collects at most eight video channel ids in device and id order. Fewer is fine, and the
        // later windows then get fewer cameras or none.
        while (st.next() && cams.size() < 8) {
            CChannelBean c;
            ChannelFromJson(st.bytes(1), c);
            if (c.m_nChnType == CHN_TYPE_VIDEO)
                cams.push_back(st.i64(0));
        }
    }
    const int u = VIDEOWALL_SCREEN_UNITS;
    // Each step is chained with &&, so once one write fails the later ones are not attempted.
    bool ok = true;

    // 1: the free-window wall, two windows over a 2 x 2 wall and a saved scene of them.
    WallEntry dx;
    dx.info.m_lWallId = 1;
    dx.info.m_nWallType = 1;
    dx.info.m_lDecoderId = lAdu;
    dx.info.m_strName = "TV Wall 1";
    dx.info.m_nCols = 2;
    dx.info.m_nRows = 2;
    dx.info.m_nOutFmt = 14;
    for (int i = 0; i < 4; ++i)
        dx.info.m_mapBind[i + 1].m_lChnId = aduOutputs[i];
    dx.cap = Walls::DefaultCapability(1);
    dx.cur.m_lWallId = 1;
    dx.cur.m_lSceneId = 1;
    dx.cur.m_strName = "Overview";
    dx.cur.m_lGroupId = 1;
    // With six cameras, first takes cameras 0-3 and second takes 4-5. With three cameras, first
    // takes all three and second is empty.
    std::vector<CHN_ID> first(cams.begin(), cams.begin() + std::min<size_t>(4, cams.size()));
    std::vector<CHN_ID> second(cams.size() > 4 ? cams.begin() + 4 : cams.end(), cams.end());
    // Window 1 fills the top-left screen. Window 2 runs from the middle of column 0 on row 1 to
    // the far edge of column 1, so it straddles screens.
    dx.cur.m_listWnd.push_back(SeedWindow(1, 1, 3, QRect(QPoint(0, 0), QPoint(u - 1, u - 1)), lAdu, first));
    dx.cur.m_listWnd.push_back(
        SeedWindow(2, 2, 0, QRect(QPoint(u / 2, u), QPoint(2 * u - 1, 2 * u - 1)), lAdu, second));
    // Saved under the same scene id as cur, so cur.m_lSceneId names a scene that exists in
    // wall_scene.
    CVideoWallScene saved = dx.cur;
    saved.m_lSceneId = 1;
    ok = ok && WriteWall(db, dx) && WriteScene(db, saved);

    // 2: the classic decoder's wall, one window per screen.
    WallEntry dc;
    dc.info.m_lWallId = 2;
    dc.info.m_nWallType = 0;
    dc.info.m_lDecoderId = lDecoder;
    dc.info.m_strName = "Control Room";
    dc.info.m_nCols = 2;
    dc.info.m_nRows = 2;
    dc.info.m_nOutFmt = 14;
    for (int i = 0; i < 4; ++i)
        dc.info.m_mapBind[i + 1].m_lChnId = decoderOutputs[i];
    dc.cap = Walls::DefaultCapability(0);
    dc.cur.m_lWallId = 2;
    dc.cur.m_lGroupId = 2;
    // Window ids 3 to 6 fill one screen each, in column i % 2 and row i / 2, and each shows its
    // own decoder output. Pane 0 gets camera i when there are more than i cameras. Example: with
    // two cameras, windows 3 and 4 get cameras 0 and 1, and windows 5 and 6 get none.
    for (int i = 0; i < 4; ++i) {
        dc.cur.m_listWnd.push_back(
            SeedWindow(3 + i, i + 1, 0, Screens(i % 2, i / 2, 1, 1), decoderOutputs[i],
                       std::vector<CHN_ID>(cams.begin() + std::min<size_t>(i, cams.size()),
                                           cams.begin() + std::min<size_t>(i + 1, cams.size()))));
    }
    ok = ok && WriteWall(db, dc);

    // 3: a wall whose windows are the screens and their splices (the binding grid makes them).
    WallEntry grid;
    grid.info.m_lWallId = 3;
    grid.info.m_nWallType = 1;
    grid.info.m_lDecoderId = lAdu;
    grid.info.m_strName = "Lobby Wall";
    grid.info.m_nCols = 2;
    grid.info.m_nRows = 2;
    grid.info.m_nOutFmt = 14;
    for (int i = 0; i < 4; ++i)
        grid.info.m_mapBind[i + 1].m_lChnId = aduOutputs[4 + i];
    // Starts from the free-window profile, then turns off window management and layers, sets open
    // mode 2 and allows no LEDs.
    grid.cap = Walls::DefaultCapability(1);
    grid.cap.m_bWndManage = 0;
    grid.cap.m_nWindowLayer = 0;
    grid.cap.m_nWndOpenMode = 2;
    grid.cap.m_nMaxLed = 0;
    grid.cur.m_lWallId = 3;
    grid.cur.m_lGroupId = 3;
    // Window 7 spans both top screens, and windows 8 and 9 hold one bottom screen each, with no
    // cameras. Window ids run 1 to 9 across the three walls, so the first load after seeding sets
    // nNextWndId to 10 and nNextSceneId to 2.
    grid.cur.m_listWnd.push_back(SeedWindow(7, 1, 0, Screens(0, 0, 2, 1), lAdu, {}));
    grid.cur.m_listWnd.push_back(SeedWindow(8, 2, 0, Screens(0, 1, 1, 1), lAdu, {}));
    grid.cur.m_listWnd.push_back(SeedWindow(9, 3, 0, Screens(1, 1, 1, 1), lAdu, {}));
    ok = ok && WriteWall(db, grid);
    return ok;
}

} // namespace torvel
