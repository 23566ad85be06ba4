/*
 * Builds a simulated face-recognition service in two parts: face libraries, members, custom
 * properties and tasks are kept in SQLite tables and mirrored in memory, and face captures are
 * synthesised and written as records. Every picture comes from a fixed set of eight drawn
 * variants, made once and cached, so a record stores only a variant number and its pictures are
 * redrawn by lookup when it is read. The helpers in namespace face write rows and seed libraries
 * and record history, while Faces loads the mirror under its mutex, persists edits through the
 * site's store and, on a timer, runs capture over online video channels. A capture writes its
 * pass-through record first, because that row's id seeds the similarity, the member and the
 * pictures. It then adds an alarm record when the channel's task matches, raises the alarm and
 * posts live events to subscribers.
 */
#include "Faces.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "Site.h"
#include "store/Store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace torvel {

namespace face {

namespace {

// Number of distinct drawn pictures; every variant value is reduced into 0..kVariants-1 before it
// indexes the picture arrays.
const int kVariants = 8;
// Scene pictures are drawn at this size, and FaceBox coordinates are ten-thousandths of these two
// dimensions.
const int kSceneWidth = 1280;
const int kSceneHeight = 720;

// Spreads the bits of x so that nearby inputs, such as consecutive ids or loop counters, give
// unrelated 64-bit values; every pseudo-random choice in this file is drawn from fields of one
// such value, so equal inputs always reproduce the same choices.
unsigned long long Mix(unsigned long long x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Maps any value, including negatives, into 0..kVariants-1; adding kVariants before the second
// modulo undoes C++'s sign-preserving remainder, e.g. -3 gives ((-3)+8)%8 = 5 and 13 gives 5 too.
int VariantOf(long long lVariant)
{
    return static_cast<int>(((lVariant % kVariants) + kVariants) % kVariants);
}

// A face drawn into r: hair, skin, eyes, nose and mouth, in the variant's colours.
void DrawFace(QPainter& p, const QRectF& r, int nVariant)
{
    // Skin comes from v%4 and hair from (v/2)%4, so variants 0..7 give eight different skin/hair
    // pairs; the mouth is also lowered by 0.02 of the height for v%3 of 1 or 2, and all sizes are
    // fractions of r so the same face fits both the portrait and the scene box.
    static const QColor kSkin[] = {QColor(241, 194, 160), QColor(224, 172, 130), QColor(198, 134, 96),
                                   QColor(141, 85, 54)};
    static const QColor kHair[] = {QColor(30, 24, 20), QColor(90, 56, 30), QColor(160, 120, 60), QColor(120, 120, 120)};
    const QColor skin = kSkin[nVariant % 4];
    const QColor hair = kHair[(nVariant / 2) % 4];
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    // Hair is drawn first as a larger ellipse and the skin ellipse is painted over it, leaving
    // hair visible only around the top and sides.
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), r.height() * 0.8));
    p.setBrush(skin);
    p.drawEllipse(QRectF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.15, r.width() * 0.8, r.height() * 0.8));
    p.setBrush(QColor(40, 40, 50));
    const double ey = r.top() + r.height() * 0.45;
    const double ew = r.width() * 0.1;
    p.drawEllipse(QRectF(r.left() + r.width() * 0.3, ey, ew, ew * 0.7));
    p.drawEllipse(QRectF(r.left() + r.width() * 0.6, ey, ew, ew * 0.7));
    p.setPen(QPen(skin.darker(130), r.width() * 0.02));
    p.drawLine(QPointF(r.center().x(), ey + ew), QPointF(r.center().x() - ew * 0.3, ey + ew * 2.2));
    p.setPen(QPen(QColor(150, 60, 60), r.width() * 0.03));
    const double my = r.top() + r.height() * (0.75 + 0.02 * (nVariant % 3));
    // Qt arc angles are in sixteenths of a degree: the arc starts at 200 degrees and spans 140, a
    // downward curve that reads as a smile.
    p.drawArc(QRectF(r.left() + r.width() * 0.35, my - ew, r.width() * 0.3, ew * 1.5), 200 * 16, 140 * 16);
}

// Encodes the image as JPEG at quality 85 into memory and returns whatever bytes the save wrote.
QByteArray Jpeg(const QImage& image)
{
    QByteArray ba;
    QBuffer buf(&ba);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "JPG", 85);
    return ba;
}

// The encoded pictures for every variant, indexed by variant number.
struct Pictures
{
    std::array<QByteArray, kVariants> faces;
    std::array<QByteArray, kVariants> scenes;
};

// The pictures are drawn and encoded on the first call only; a function-local static is
// initialised once, even under concurrent first calls, and later calls return the same bytes,
// which VariantOfPhoto relies on when it compares photos.
const Pictures& Pics()
{
    static const Pictures s_pics = [] {
        Pictures pics;
        for (int v = 0; v < kVariants; ++v) {
            QImage face(200, 250, QImage::Format_RGB32);
            // The background tint shifts with the variant, so even the portrait's background
            // differs between variants.
            face.fill(QColor(200 + v * 6, 205, 215));
            {
                // Each QPainter lives in its own block so painting ends before the image is
                // encoded; encoding while a painter is still active on the image is not supported
                // by Qt.
                QPainter p(&face);
                p.setRenderHint(QPainter::Antialiasing);
                DrawFace(p, QRectF(25, 20, 150, 210), v);
            }
            pics.faces[v] = Jpeg(face);
            QImage scene(kSceneWidth, kSceneHeight, QImage::Format_RGB32);
            {
                QPainter p(&scene);
                p.setRenderHint(QPainter::Antialiasing);
                QLinearGradient wall(0, 0, 0, kSceneHeight);
                wall.setColorAt(0, QColor(180 - v * 8, 190, 200));
                wall.setColorAt(1, QColor(90, 95, 100 + v * 5));
                p.fillRect(scene.rect(), wall);
                // Floor band over the bottom quarter of the scene, with a dark rectangle above it
                // that moves 40 pixels right per variant.
                p.fillRect(QRect(0, kSceneHeight * 3 / 4, kSceneWidth, kSceneHeight / 4), QColor(110, 100, 90));
                p.fillRect(QRect(80 + v * 40, 120, 220, 420), QColor(70, 60, 50));
                int l = 0, t = 0, r = 0, b = 0;
                FaceBox(v, l, t, r, b);
                // Converts FaceBox's ten-thousandths to pixels; for variant 2 the box
                // (3300,3000)-(4400,6000) becomes left 422.4, top 216, width 140.8 and height 216.
                const QRectF box(l * kSceneWidth / 10000.0, t * kSceneHeight / 10000.0,
                                 (r - l) * kSceneWidth / 10000.0, (b - t) * kSceneHeight / 10000.0);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(40 + v * 20, 60, 120));
                // The body is a rounded block under the face, 2.2 face widths wide and starting
                // 0.6 widths to its left, running to the bottom edge so the face sits on it.
                p.drawRoundedRect(QRectF(box.left() - box.width() * 0.6, box.bottom(), box.width() * 2.2,
                                         kSceneHeight - box.bottom()),
                                  30, 30);
                DrawFace(p, box, v);
            }
            pics.scenes[v] = Jpeg(scene);
        }
        return pics;
    }();
    return s_pics;
}

// Joins ids as "1,2,3"; an empty list gives an empty string.
std::string JoinIds(const std::list<long long>& lst)
{
    std::string s;
    for (long long l : lst)
        s += (s.empty() ? "" : ",") + std::to_string(l);
    return s;
}

// Inverse of JoinIds; empty parts are skipped, so "" gives an empty list and "1,,2" gives 1 and 2,
// while a part that is not a number becomes 0 through toLongLong.
std::list<long long> SplitIds(const std::string& s)
{
    std::list<long long> lst;
    for (const QString& part : QString::fromStdString(s).split(QLatin1Char(','), Qt::SkipEmptyParts))
        lst.push_back(part.toLongLong());
    return lst;
}

// Stores the custom map as compact JSON with decimal keys, e.g. {1:"a"} becomes {"1":"a"}; an
// empty map gives "{}".
std::string CustomToJson(const std::map<long long, std::string>& map)
{
    QJsonObject o;
    for (const auto& kv : map)
        o.insert(QString::number(kv.first), QString::fromStdString(kv.second));
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

// Text that is not a JSON object yields an empty object and thus an empty map; a key that is not a
// number parses as 0, and a later such key overwrites an earlier one.
std::map<long long, std::string> CustomFromJson(const std::string& s)
{
    std::map<long long, std::string> map;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(s)).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        map[it.key().toLongLong()] = it.value().toString().toStdString();
    return map;
}

// An id the store gave a new row, if the interface can carry it.
long long NewRowId(sqlite3* db)
{
    // Callers treat 0 as failure, so a rowid outside 1..kMaxId makes the write report failure even
    // though the row was inserted.
    const long long lId = sqlite3_last_insert_rowid(db);
    return lId >= 1 && lId <= kMaxId ? lId : 0;
}

// Column order that RecordFromRow reads by index; any change here must be matched there, and
// column 2 (alarm_type) is selected but not read.
const char* const kRecordColumns =
    "id, rtype, alarm_type, lib_type, chn, src_name, time, similarity, variant, scene_name, face_name, box_l, box_t,"
    " box_r, box_b, lib, member, name, gender, birth, country, province, city, id_no, photo_name, custom";

} // namespace

void LogFaces(int nLevel, int nLine, const QString& strText)
{
    // Tags each line with the process, thread, source name and the caller's line number.
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "svc/faces", nLine,
                            strText);
}

QByteArray FacePicture(long long lVariant)
{
    // Any variant value is accepted and wrapped, so -1 and 7 both give a valid picture; callers
    // that mean "no picture" check for a negative variant first.
    return Pics().faces[VariantOf(lVariant)];
}

QByteArray ScenePicture(long long lVariant)
{
    return Pics().scenes[VariantOf(lVariant)];
}

void FaceBox(long long lVariant, int& nLeft, int& nTop, int& nRight, int& nBottom)
{
    // Coordinates are ten-thousandths of the scene: left moves 900 per variant and top cycles
    // through three heights, e.g. variant 7 gives (7800,1800)-(8900,4800), still inside the 10000
    // range.
    const int v = VariantOf(lVariant);
    nLeft = 1500 + v * 900;
    nTop = 1800 + (v % 3) * 600;
    nRight = nLeft + 1100;
    nBottom = nTop + 3000;
}

QByteArray MemberPhoto(long long lNumber)
{
    // Member n's photo is face variant n mod 8, byte for byte, which lets VariantOfPhoto find the
    // variant back from a stored photo.
    return FacePicture(lNumber);
}

long long VariantOfPhoto(const QByteArray& photo)
{
    // Compares whole encoded images against the cached pictures; only photos produced by
    // FacePicture or MemberPhoto match, anything else gives -1.
    const Pictures& pics = Pics();
    for (int v = 0; v < kVariants; ++v) {
        if (pics.faces[v] == photo)
            return v;
    }
    return -1;
}

long long WriteRecord(sqlite3* db, const Record& rec)
{
    const CFaceAlarmLogInfo& i = rec.info;
    // Parameter numbers must follow the column list here; an empty custom map is stored as an
    // empty string, which RecordFromRow reads back as no custom fields.
    Stmt st(db, "INSERT INTO face_record(rtype, alarm_type, lib_type, chn, src_name, time, similarity, variant,"
                " scene_name, face_name, box_l, box_t, box_r, box_b, lib, member, name, gender, birth, country,"
                " province, city, id_no, photo_name, custom) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const bool bOk = st.bind(1, rec.nRecordType)
                         .bind(2, rec.nAlarmType)
                         .bind(3, i.m_nLibType)
                         .bind(4, i.m_lChnId)
                         .bind(5, i.m_strSrcName)
                         .bind(6, i.m_tTime)
                         .bind(7, static_cast<long long>(i.m_nSimilarity))
                         .bind(8, rec.lVariant)
                         .bind(9, i.m_strScenePicName)
                         .bind(10, i.m_strFacePicName)
                         .bind(11, i.m_nFaceLeft)
                         .bind(12, i.m_nFaceTop)
                         .bind(13, i.m_nFaceRight)
                         .bind(14, i.m_nFaceBottom)
                         .bind(15, rec.lLibId)
                         .bind(16, rec.lMemberId)
                         .bind(17, i.m_strName)
                         .bind(18, i.m_nGender)
                         .bind(19, i.m_strBirth)
                         .bind(20, i.m_strCountry)
                         .bind(21, i.m_strProvince)
                         .bind(22, i.m_strCity)
                         .bind(23, i.m_strIdNo)
                         .bind(24, i.m_strLibPhotoName)
                         .bind(25, i.m_mapCustom.empty() ? std::string() : CustomToJson(i.m_mapCustom))
                         .run();
    // Returns the new row's id, or 0 when the insert fails or the id is out of range.
    return bOk ? NewRowId(db) : 0;
}

// Builds a record in memory only, with no member and no similarity; the picture names embed
// channel, local time and variant, e.g. channel 3 with variant 5 gives
// "3_<yyyyMMddhhmmss>_face_5.jpg" and a matching "_scene_" name.
Record Capture(CHN_ID lChn, const std::string& strCamera, N_TIME_T tTime, long long lVariant)
{
    Record rec;
    rec.lVariant = lVariant;
    CFaceAlarmLogInfo& i = rec.info;
    i.m_lChnId = lChn;
    i.m_strSrcName = strCamera;
    i.m_tTime = tTime;
    const std::string strStamp =
        QDateTime::fromSecsSinceEpoch(tTime, Qt::LocalTime).toString(QStringLiteral("yyyyMMddhhmmss")).toStdString();
    const std::string strStem = std::to_string(lChn) + "_" + strStamp;
    i.m_strFacePicName = strStem + "_face_" + std::to_string(lVariant) + ".jpg";
    i.m_strScenePicName = strStem + "_scene_" + std::to_string(lVariant) + ".jpg";
    FaceBox(lVariant, i.m_nFaceLeft, i.m_nFaceTop, i.m_nFaceRight, i.m_nFaceBottom);
    return rec;
}

void SetMember(Record& rec, long long lLibId, const CFaceInfo& m)
{
    // Copies the member's identity into the record so that the record keeps the member's details
    // even if the member is later edited or erased.
    rec.lLibId = lLibId;
    rec.lMemberId = m.m_lId;
    CFaceAlarmLogInfo& i = rec.info;
    i.m_strName = m.m_strName;
    i.m_nGender = m.m_nGender;
    i.m_strBirth = m.m_strBirth;
    i.m_strCountry = m.m_strCountry;
    i.m_strProvince = m.m_strProvince;
    i.m_strCity = m.m_strCity;
    i.m_strIdNo = m.m_strIdNo;
    i.m_strLibPhotoName = m.m_strPhotoName;
    i.m_mapCustom = m.m_mapCustom;
}

// Derives a whole member deterministically from n: each field takes its own bit range of Mix(n),
// so the same n always yields the same person and nearby n differ. Birth years run 1960..2004 and
// days 1..28, so every date exists in every month.
CFaceInfo GeneratedMember(int n)
{
    static const char* const kFamily[] = {"Zhang", "Wang", "Li", "Chen", "Smith", "Garcia", "Müller", "Rossi",
                                          "刘", "杨", "Novak", "Kim"};
    static const char* const kGiven[] = {"Wei", "Anna", "Jun", "Maria", "Tom", "芳", "Lukas", "Sofia", "Hao", "Emma"};
    static const char* const kCity[] = {"Beijing", "Shanghai", "Berlin", "Madrid", "Rome", "Seoul"};
    CFaceInfo m;
    const unsigned long long h = Mix(static_cast<unsigned long long>(n));
    m.m_strName = std::string(kFamily[h % 12]) + " " + kGiven[(h >> 8) % 10];
    m.m_nGender = static_cast<int>((h >> 16) % 2);
    m.m_strBirth = std::to_string(1960 + (h >> 20) % 45) + "/" + std::to_string(1 + (h >> 28) % 12) + "/" +
                   std::to_string(1 + (h >> 32) % 28);
    m.m_strCountry = "China";
    m.m_strProvince = "Province " + std::to_string(1 + (h >> 36) % 9);
    m.m_strCity = kCity[(h >> 40) % 6];
    m.m_nIdType = static_cast<int>((h >> 44) % 4);
    // The id number and photo name come from n directly rather than the hash, so distinct n never
    // share them.
    m.m_strIdNo = "ID" + std::to_string(100000 + n);
    m.m_strPhotoName = "member_" + std::to_string(n) + ".jpg";
    m.m_baPhoto = MemberPhoto(n);
    m.m_mapCustom[1] = "Note " + std::to_string(n);
    // Every member gets custom field 1; only every third n also gets field 2.
    if (n % 3 == 0)
        m.m_mapCustom[2] = "Group " + std::to_string(n % 5);
    return m;
}

// Creates a library and nMembers generated members numbered from nFirst; a lib id of 0 in the
// result means a write failed, and the members list then holds only those written before the
// failure.
SeededLib WriteLibrary(sqlite3* db, int nType, const std::string& strName, int nMembers, int nFirst)
{
    SeededLib seeded;
    seeded.lib.m_nLibType = nType;
    seeded.lib.m_strName = strName;
    if (!Faces::WriteLibRow(db, seeded.lib, 0)) {
        seeded.lib.m_lLibId = 0;
        return seeded;
    }
    for (int i = 0; i < nMembers; ++i) {
        CFaceInfo m = GeneratedMember(nFirst + i);
        if (!Faces::WriteMemberRow(db, seeded.lib.m_lLibId, m)) {
            seeded.lib.m_lLibId = 0;
            return seeded;
        }
        seeded.members.push_back(m);
    }
    return seeded;
}

bool WriteRecords(sqlite3* db, const std::vector<std::pair<CHN_ID, std::string>>& chns, int nType, int nCount,
                  N_TIME_T tFrom, N_TIME_T tTo, const SeededLib& lib)
{
    // Nothing to write counts as success.
    if (chns.empty() || nCount <= 0)
        return true;
    // Times are spread evenly over the range: with tFrom 0, tTo 100 and four records they are 0,
    // 25, 50 and 75. The span is at least 1, so an empty or reversed range puts every record at
    // tFrom.
    const long long nSpan = std::max<long long>(1, static_cast<long long>(tTo) - tFrom);
    for (int i = 0; i < nCount; ++i) {
        // The hash depends on the index and the record type, so alarm and pass-through seeding
        // over the same range pick different channels and variants.
        const unsigned long long h = Mix(static_cast<unsigned long long>(i) * 7919u + static_cast<unsigned>(nType));
        const auto& chn = chns[h % chns.size()];
        const N_TIME_T t = static_cast<N_TIME_T>(tFrom + nSpan * i / nCount);
        Record rec = Capture(chn.first, chn.second, t, static_cast<long long>(h % 1000));
        rec.nRecordType = nType;
        rec.info.m_nSimilarity = static_cast<unsigned int>(60 + (h >> 12) % 40);
        if (nType == FACE_RECORD_ALARM) {
            // About three alarms in four are blacklist alarms; the rest are whitelist alarms with
            // no member attached.
            const bool bBlack = (h >> 20) % 4 != 0;
            rec.nAlarmType = bBlack ? 909 : 911;
            rec.info.m_nLibType = bBlack ? FACE_LIB_BLACK : FACE_LIB_WHITE;
            if (bBlack) {
                // Without seeded members a member is generated on the fly from one of 5000
                // numbers, and the record is then linked to library 0.
                const CFaceInfo member = !lib.members.empty() ? lib.members[(h >> 24) % lib.members.size()]
                                                              : GeneratedMember(static_cast<int>((h >> 24) % 5000));
                // the camera saw the member it names
                const long long lFace = VariantOfPhoto(member.m_baPhoto);
                if (lFace >= 0)
                    rec = Capture(chn.first, chn.second, t, lFace);
                rec.nRecordType = nType;
                rec.info.m_nSimilarity = static_cast<unsigned int>(60 + (h >> 12) % 40);
                rec.nAlarmType = 909;
                rec.info.m_nLibType = FACE_LIB_BLACK;
                SetMember(rec, !lib.members.empty() ? lib.lib.m_lLibId : 0, member);
            }
        }
        // Every tenth record gets variant -1 so that reading it returns no pictures, and every
        // seventh loses its picture names.
        if (i % 10 == 9)
            rec.lVariant = -1;
        if (i % 7 == 6) {
            rec.info.m_strFacePicName.clear();
            rec.info.m_strScenePicName.clear();
        }
        // The first failed insert ends the run and reports failure.
        if (WriteRecord(db, rec) == 0)
            return false;
    }
    return true;
}

} // namespace face

// The fetch statement selects kRecordColumns by id, so RecordFromRow can read its rows by column
// position.
Faces::Faces(Site* pSite)
    : m_pSite(pSite), m_fetch(std::string("SELECT ") + face::kRecordColumns + " FROM face_record WHERE id=?")
{
}

Faces::~Faces()
{
    // Stops the capture timer first, since its callback calls capture on this object.
    stopCaptures();
}

// Callers shown here hold mutex while calling this. All four tables are read into local maps
// inside one store read, and the members map is keyed by library then member id.
bool Faces::ensureLoaded()
{
    if (m_bLoaded)
        return true;
    bool bOk = false;
    decltype(libs) loadedLibs;
    decltype(members) loadedMembers;
    decltype(props) loadedProps;
    decltype(tasks) loadedTasks;
    m_pSite->store().read([&](sqlite3* db) {
        Stmt sl(db, "SELECT id, type, name FROM face_lib ORDER BY id");
        while (sl.next()) {
            CFaceLibInfo lib;
            lib.m_lLibId = sl.i64(0);
            lib.m_nLibType = sl.i32(1);
            lib.m_strName = sl.text(2);
            loadedLibs[lib.m_lLibId] = lib;
        }
        Stmt sm(db, "SELECT id, lib, name, gender, birth, country, province, city, id_type, id_no, photo_name, photo,"
                    " reserved, custom FROM face_member ORDER BY id");
        while (sm.next()) {
            CFaceInfo m;
            m.m_lId = sm.i64(0);
            m.m_strName = sm.text(2);
            m.m_nGender = sm.i32(3);
            m.m_strBirth = sm.text(4);
            m.m_strCountry = sm.text(5);
            m.m_strProvince = sm.text(6);
            m.m_strCity = sm.text(7);
            m.m_nIdType = sm.i32(8);
            m.m_strIdNo = sm.text(9);
            m.m_strPhotoName = sm.text(10);
            m.m_baPhoto = sm.bytes(11);
            m.m_strReserved = sm.text(12);
            m.m_mapCustom = face::CustomFromJson(sm.text(13));
            loadedMembers[sm.i64(1)][m.m_lId] = m;
        }
        Stmt sp(db, "SELECT id, enable, name FROM face_prop ORDER BY id");
        while (sp.next()) {
            CCustomProperty prop;
            prop.m_lId = sp.i64(0);
            prop.m_bEnable = sp.i32(1);
            prop.m_strName = sp.text(2);
            loadedProps[prop.m_lId] = prop;
        }
        Stmt st(db, "SELECT id, status, lib, lib_type, name, remark, threshold, chns, begin, end FROM face_task"
                    " ORDER BY id");
        while (st.next()) {
            CFaceTaskInfo t;
            t.m_lTaskId = st.i64(0);
            t.m_nStatus = st.i32(1);
            t.m_lLibId = st.i64(2);
            t.m_nLibType = st.i32(3);
            t.m_strName = st.text(4);
            t.m_strRemark = st.text(5);
            t.m_nThreshold = st.i32(6);
            t.m_listChnId = face::SplitIds(st.text(7));
            t.m_tBegin = st.i32(8);
            t.m_tEnd = st.i32(9);
            loadedTasks[t.m_lTaskId] = t;
        }
        bOk = !sl.failed() && !sm.failed() && !sp.failed() && !st.failed();
    });
    // On any failed statement the previous maps stay as they were and m_bLoaded stays false, so
    // the next call tries again.
    if (!bOk)
        return false;
    // Swapping in the loaded maps makes the new state replace the old one as a whole, never half
    // loaded.
    libs.swap(loadedLibs);
    members.swap(loadedMembers);
    props.swap(loadedProps);
    tasks.swap(loadedTasks);
    m_bLoaded = true;
    return true;
}

bool Faces::reload()
{
    // Clearing the flag makes ensureLoaded read the tables again even though data is already
    // cached.
    m_bLoaded = false;
    return ensureLoaded();
}

void Faces::clear()
{
    m_fetch.drop();
    std::lock_guard<std::mutex> lock(mutex);
    libs.clear();
    members.clear();
    props.clear();
    tasks.clear();
    subscriptions.clear();
    results.clear();
    m_bLoaded = false;
}

std::vector<CHN_ID> Faces::subscribedChannels(int nKind) const
{
    // Channels subscribed for this kind, each listed once in first-seen order; several
    // subscriptions to one channel give a single entry.
    std::vector<CHN_ID> lst;
    auto it = subscriptions.find(nKind);
    if (it == subscriptions.end())
        return lst;
    for (const auto& sub : it->second) {
        if (std::find(lst.begin(), lst.end(), sub.second) == lst.end())
            lst.push_back(sub.second);
    }
    return lst;
}

long long Faces::taskOfChannel(CHN_ID lChn, long long lExceptTask) const
{
    // Returns the lowest-id task whose channel list contains lChn, skipping the task lExceptTask;
    // 0 means no task.
    for (const auto& kv : tasks) {
        const std::list<long long>& chns = kv.second.m_listChnId;
        if (kv.first != lExceptTask && std::find(chns.begin(), chns.end(), lChn) != chns.end())
            return kv.first;
    }
    return 0;
}

bool Faces::WriteLibRow(sqlite3* db, CFaceLibInfo& lib, int nOrd)
{
    // A positive id updates the row in place and leaves its ord unchanged; otherwise a new row is
    // inserted with ord nOrd and lib receives its new id.
    if (lib.m_lLibId > 0) {
        Stmt st(db, "UPDATE face_lib SET type=?, name=? WHERE id=?");
        return st.bind(1, lib.m_nLibType).bind(2, lib.m_strName).bind(3, lib.m_lLibId).run();
    }
    Stmt st(db, "INSERT INTO face_lib(type, name, ord) VALUES(?,?,?)");
    if (!st.bind(1, lib.m_nLibType).bind(2, lib.m_strName).bind(3, nOrd).run())
        return false;
    lib.m_lLibId = face::NewRowId(db);
    return lib.m_lLibId != 0;
}

bool Faces::WriteMemberRow(sqlite3* db, long long lLibId, CFaceInfo& m)
{
    // A member with id 0 or below is inserted and gets its id from the new row; otherwise the row
    // with that id is rewritten, including a move to lLibId.
    const bool bNew = m.m_lId <= 0;
    Stmt st(db, bNew ? "INSERT INTO face_member(lib, name, gender, birth, country, province, city, id_type, id_no,"
                       " photo_name, photo, reserved, custom) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)"
                     : "UPDATE face_member SET lib=?, name=?, gender=?, birth=?, country=?, province=?, city=?,"
                       " id_type=?, id_no=?, photo_name=?, photo=?, reserved=?, custom=? WHERE id=?");
    st.bind(1, lLibId)
        .bind(2, m.m_strName)
        .bind(3, m.m_nGender)
        .bind(4, m.m_strBirth)
        .bind(5, m.m_strCountry)
        .bind(6, m.m_strProvince)
        .bind(7, m.m_strCity)
        .bind(8, m.m_nIdType)
        .bind(9, m.m_strIdNo)
        .bind(10, m.m_strPhotoName)
        .bind(11, m.m_baPhoto)
        .bind(12, m.m_strReserved)
        .bind(13, face::CustomToJson(m.m_mapCustom));
    // Parameter 14 exists only in the UPDATE text, for its WHERE clause.
    if (!bNew)
        st.bind(14, m.m_lId);
    if (!st.run())
        return false;
    if (bNew)
        m.m_lId = face::NewRowId(db);
    // After an update the existing positive id is kept, so success there depends only on run().
    return m.m_lId > 0;
}

bool Faces::WritePropRow(sqlite3* db, const CCustomProperty& prop)
{
    // Properties are keyed by their own id, so writing one replaces any stored property with that
    // id.
    Stmt st(db, "INSERT OR REPLACE INTO face_prop(id, enable, name) VALUES(?,?,?)");
    return st.bind(1, prop.m_lId).bind(2, prop.m_bEnable).bind(3, prop.m_strName).run();
}

bool Faces::WriteTaskRow(sqlite3* db, CFaceTaskInfo& t)
{
    // Same insert-or-update rule as WriteMemberRow; the channel list is stored as one comma-joined
    // string, which ensureLoaded splits back.
    const bool bNew = t.m_lTaskId <= 0;
    Stmt st(db, bNew ? "INSERT INTO face_task(status, lib, lib_type, name, remark, threshold, chns, begin, end)"
                       " VALUES(?,?,?,?,?,?,?,?,?)"
                     : "UPDATE face_task SET status=?, lib=?, lib_type=?, name=?, remark=?, threshold=?, chns=?,"
                       " begin=?, end=? WHERE id=?");
    st.bind(1, t.m_nStatus)
        .bind(2, t.m_lLibId)
        .bind(3, t.m_nLibType)
        .bind(4, t.m_strName)
        .bind(5, t.m_strRemark)
        .bind(6, t.m_nThreshold)
        .bind(7, face::JoinIds(t.m_listChnId))
        .bind(8, t.m_tBegin)
        .bind(9, t.m_tEnd);
    if (!bNew)
        st.bind(10, t.m_lTaskId);
    if (!st.run())
        return false;
    if (bNew)
        t.m_lTaskId = face::NewRowId(db);
    return t.m_lTaskId > 0;
}

bool Faces::persistLib(CFaceLibInfo& lib)
{
    // A new library's ord puts it after the libraries now in memory, e.g. with three loaded it
    // gets 4.
    const int nOrd = static_cast<int>(libs.size()) + 1;
    // The write works on a copy, so lib is left unchanged when the store write fails.
    CFaceLibInfo row = lib;
    if (!m_pSite->store().write([&](sqlite3* db) { return WriteLibRow(db, row, nOrd); }))
        return false;
    lib = row;
    return true;
}

bool Faces::eraseLib(long long lLibId)
{
    // The library's members are deleted before the library itself, both inside the same write
    // callback.
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt sm(db, "DELETE FROM face_member WHERE lib=?");
        Stmt sl(db, "DELETE FROM face_lib WHERE id=?");
        return sm.bind(1, lLibId).run() && sl.bind(1, lLibId).run();
    });
}

bool Faces::persistMember(long long lLibId, CFaceInfo& member)
{
    // Only the id is copied back; the other fields of member are already what was written.
    CFaceInfo row = member;
    if (!m_pSite->store().write([&](sqlite3* db) { return WriteMemberRow(db, lLibId, row); }))
        return false;
    member.m_lId = row.m_lId;
    return true;
}

bool Faces::eraseMember(long long lMemberId)
{
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt st(db, "DELETE FROM face_member WHERE id=?");
        return st.bind(1, lMemberId).run();
    });
}

// Stops at the first property that fails and reports failure for the whole list.
bool Faces::persistProps(const std::vector<CCustomProperty>& lst)
{
    return m_pSite->store().write([&](sqlite3* db) {
        for (const CCustomProperty& prop : lst) {
            if (!WritePropRow(db, prop))
                return false;
        }
        return true;
    });
}

bool Faces::persistTask(CFaceTaskInfo& task)
{
    CFaceTaskInfo row = task;
    if (!m_pSite->store().write([&](sqlite3* db) { return WriteTaskRow(db, row); }))
        return false;
    task.m_lTaskId = row.m_lTaskId;
    return true;
}

bool Faces::eraseTask(long long lTaskId)
{
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt st(db, "DELETE FROM face_task WHERE id=?");
        return st.bind(1, lTaskId).run();
    });
}

namespace {

// A record row (kRecordColumns) without its pictures; the variant and the member's library and id.
CFaceAlarmLogInfo RecordFromRow(Stmt& st, int& nRecordType, long long& lVariant, long long& lLib, long long& lMember)
{
    // Column 2 (alarm_type) is skipped; custom fields are parsed only when the stored text is
    // non-empty.
    CFaceAlarmLogInfo i;
    i.m_lId = st.i64(0);
    nRecordType = st.i32(1);
    i.m_nLibType = st.i32(3);
    i.m_lChnId = st.i64(4);
    i.m_strSrcName = st.text(5);
    i.m_tTime = st.i32(6);
    i.m_nSimilarity = static_cast<unsigned int>(st.i64(7));
    lVariant = st.i64(8);
    i.m_strScenePicName = st.text(9);
    i.m_strFacePicName = st.text(10);
    i.m_nFaceLeft = st.i32(11);
    i.m_nFaceTop = st.i32(12);
    i.m_nFaceRight = st.i32(13);
    i.m_nFaceBottom = st.i32(14);
    lLib = st.i64(15);
    lMember = st.i64(16);
    i.m_strName = st.text(17);
    i.m_nGender = st.i32(18);
    i.m_strBirth = st.text(19);
    i.m_strCountry = st.text(20);
    i.m_strProvince = st.text(21);
    i.m_strCity = st.text(22);
    i.m_strIdNo = st.text(23);
    i.m_strLibPhotoName = st.text(24);
    const std::string strCustom = st.text(25);
    if (!strCustom.empty())
        i.m_mapCustom = face::CustomFromJson(strCustom);
    return i;
}

} // namespace

// Returns records in the order the fetch delivers them, with pTypes, when given, holding each
// record's type at the same position. Pictures are not stored and are attached from the variant;
// the library photo comes from the in-memory member.
bool Faces::readRecords(const std::vector<long long>& ids, bool bSceneOfPassing, std::list<CFaceAlarmLogInfo>& lst,
                        std::vector<int>* pTypes)
{
    struct Row
    {
        CFaceAlarmLogInfo info;
        int nType = 0;
        long long lVariant = -1;
        long long lLib = 0;
        long long lMember = 0;
    };
    std::vector<Row> rows;
    rows.reserve(ids.size());
    // The rows are fetched before mutex is taken, so the store read does not run while the
    // in-memory maps are locked.
    if (!m_fetch.read(m_pSite->store(), ids, [&](Stmt& st) {
            Row r;
            r.info = RecordFromRow(st, r.nType, r.lVariant, r.lLib, r.lMember);
            rows.push_back(std::move(r));
        }))
        return false;
    std::list<CFaceAlarmLogInfo> out;
    if (pTypes)
        pTypes->clear();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!ensureLoaded())
            return false;
        for (Row& r : rows) {
            // A member that has since been erased, or a record with library 0, simply gets no
            // library photo.
            auto lib = members.find(r.lLib);
            if (lib != members.end()) {
                auto m = lib->second.find(r.lMember);
                if (m != lib->second.end())
                    r.info.m_baLibPhoto = m->second.m_baPhoto;
            }
        }
    }
    for (Row& r : rows) {
        // A negative variant means the record has no pictures; pass-through records carry a scene
        // picture only when bSceneOfPassing is set.
        if (r.lVariant >= 0) {
            r.info.m_baFacePic = face::FacePicture(r.lVariant);
            if (r.nType != FACE_RECORD_PASSING || bSceneOfPassing)
                r.info.m_baScenePic = face::ScenePicture(r.lVariant);
        }
        if (pTypes)
            pTypes->push_back(r.nType);
        out.push_back(std::move(r.info));
    }
    // lst is replaced only after success, so on failure the caller's list is left unchanged.
    lst.swap(out);
    return true;
}

bool Faces::readRecord(long long lId, bool bScene, CFaceAlarmLogInfo& info, int* pRecordType)
{
    std::list<CFaceAlarmLogInfo> lst;
    std::vector<int> types;
    // An id with no row gives an empty list, which is reported as not found.
    if (!readRecords({lId}, bScene, lst, &types) || lst.empty())
        return false;
    if (pRecordType)
        *pRecordType = types.front();
    info = lst.front();
    return true;
}

long long Faces::recordVariant(long long lId)
{
    // Stays -1 when no row has this id or the read fails.
    long long lVariant = -1;
    m_pSite->store().read([&](sqlite3* db) {
        Stmt st(db, "SELECT variant FROM face_record WHERE id=?");
        if (st.bind(1, lId).next())
            lVariant = st.i64(0);
    });
    return lVariant;
}

// Simulates one capture on a video channel and returns its pass-through record id, or 0 when
// nothing was stored; nSimilarity in 0..100 forces the similarity, any other value lets the record
// id choose it.
long long Faces::capture(CHN_ID lChn, int nSimilarity)
{
    if (m_pSite->ensureLoaded())
        return 0;
    std::string strCamera;
    {
        // The site tree is locked only to read the channel's type and name, and is released before
        // the store write.
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        const CChannelBean* pChn = m_pSite->findChannel(lChn);
        if (!pChn || pChn->m_nChnType != CHN_TYPE_VIDEO)
            return 0;
        strCamera = pChn->m_strChnName;
    }
    const N_TIME_T tNow = Site::now();
    // The task of the channel, if it is enabled and valid now, with the member it compares.
    bool bTask = false;
    // The task and its library's members are copied under mutex so the write callback below works
    // on copies and does not touch the shared maps.
    CFaceTaskInfo task;
    std::vector<CFaceInfo> candidates;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!ensureLoaded())
            return 0;
        const long long lTask = taskOfChannel(lChn, 0);
        if (lTask != 0) {
            task = tasks[lTask];
            // A task counts only when its status is 1 and now lies within begin..end, both ends
            // included.
            bTask = task.m_nStatus == 1 && task.m_tBegin <= tNow && tNow <= task.m_tEnd;
            auto lib = members.find(task.m_lLibId);
            if (bTask && lib != members.end()) {
                for (const auto& kv : lib->second)
                    candidates.push_back(kv.second);
            }
        }
    }
    face::Record passing;
    face::Record alarm;
    bool bAlarm = false;
    long long lPassing = 0;
    long long lAlarm = 0;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        // The capture's id is its pass-through record's: it picks the pictures, the member and
        // the similarity, so that a capture is the same whenever it is read.
        passing = face::Capture(lChn, strCamera, tNow, 0);
        // The row is first inserted with variant 0 only to obtain its id, which then seeds every
        // choice below; the row is corrected afterwards.
        lPassing = face::WriteRecord(db, passing);
        if (lPassing == 0)
            return false;
        const unsigned long long h = face::Mix(static_cast<unsigned long long>(lPassing));
        unsigned int nSim = 0;
        const CFaceInfo* pMember = nullptr;
        if (bTask) {
            // Without a forced value the similarity is 40..99, from the low bits of the hash.
            nSim = nSimilarity >= 0 && nSimilarity <= 100 ? static_cast<unsigned int>(nSimilarity) : 40 + h % 60;
            const bool bBlack = task.m_nLibType == FACE_LIB_BLACK;
            // A blacklist task alarms on a face like one of its members; a whitelist task on a
            // face like none of them.
            bAlarm = bBlack ? nSim >= static_cast<unsigned int>(task.m_nThreshold)
                            : nSim < static_cast<unsigned int>(task.m_nThreshold);
            // A blacklist task with no members has nobody to match, so it never alarms.
            if (bBlack && candidates.empty())
                bAlarm = false;
            if (bAlarm && bBlack)
                pMember = &candidates[(h >> 8) % candidates.size()];
        }
        // The person a blacklist alarm names is the person the camera saw: a member whose photo
        // is one of the drawn faces passes with that face.
        const long long lMemberFace = pMember ? face::VariantOfPhoto(pMember->m_baPhoto) : -1;
        // Without a matched member the record id itself becomes the variant, so consecutive
        // captures show different faces.
        passing = face::Capture(lChn, strCamera, tNow, lMemberFace >= 0 ? lMemberFace : lPassing);
        // Rewrites only the picture fields of the row inserted above; the similarity stored there
        // stays as inserted, and nSim is set below only on the in-memory copy the alarm is built
        // from.
        Stmt fix(db, "UPDATE face_record SET variant=?, scene_name=?, face_name=?, box_l=?, box_t=?, box_r=?,"
                     " box_b=? WHERE id=?");
        const CFaceAlarmLogInfo& i = passing.info;
        if (!fix.bind(1, passing.lVariant)
                 .bind(2, i.m_strScenePicName)
                 .bind(3, i.m_strFacePicName)
                 .bind(4, i.m_nFaceLeft)
                 .bind(5, i.m_nFaceTop)
                 .bind(6, i.m_nFaceRight)
                 .bind(7, i.m_nFaceBottom)
                 .bind(8, lPassing)
                 .run())
            return false;
        passing.info.m_lId = lPassing;
        if (!bTask)
            return true;
        passing.info.m_nSimilarity = nSim;
        if (!bAlarm)
            return true;
        // The alarm copies the pass-through record, so both share the same pictures, names and
        // face box; a whitelist alarm carries no member.
        alarm = passing;
        alarm.nRecordType = FACE_RECORD_ALARM;
        alarm.nAlarmType = task.m_nLibType == FACE_LIB_BLACK ? 909 : 911;
        alarm.info.m_nLibType = task.m_nLibType;
        if (pMember)
            face::SetMember(alarm, task.m_lLibId, *pMember);
        lAlarm = face::WriteRecord(db, alarm);
        alarm.info.m_lId = lAlarm;
        return lAlarm != 0;
    });
    // On failure the store write returns false and nothing is raised or posted.
    if (!bOk) {
        face::LogFaces(4, __LINE__, QStringLiteral("a face capture at %1 was not stored").arg(lChn));
        return 0;
    }
    bool bSubscribed = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const std::vector<CHN_ID> subs = subscribedChannels(SMART_SUBSCRIBE_FACE);
        bSubscribed = std::find(subs.begin(), subs.end(), lChn) != subs.end();
        // The library photo is looked up only when the alarm will be posted to subscribers, since
        // only the event carries it.
        if (bAlarm && bSubscribed) {
            auto lib = members.find(alarm.lLibId);
            if (lib != members.end()) {
                auto m = lib->second.find(alarm.lMemberId);
                if (m != lib->second.end())
                    alarm.info.m_baLibPhoto = m->second.m_baPhoto;
            }
        }
    }
    // The alarm is raised whether or not anyone subscribes; the third argument is 3 for alarm type
    // 909 and 2 otherwise.
    if (bAlarm)
        m_pSite->raiseAlarm(alarm.nAlarmType, lChn, alarm.nAlarmType == 909 ? 3 : 2, 0, tNow);
    // Live events go out only for channels subscribed for faces; the snapshot and the alarm event
    // both take their pictures from the pass-through record's variant.
    if (bSubscribed) {
        auto snap = std::make_shared<CFaceSnapLogInfo>();
        const CFaceAlarmLogInfo& i = passing.info;
        snap->m_lId = lPassing;
        snap->m_tTime = i.m_tTime;
        snap->m_strCameraName = i.m_strSrcName;
        snap->m_strScenePicName = i.m_strScenePicName;
        snap->m_baScenePic = face::ScenePicture(passing.lVariant);
        snap->m_strFacePicName = i.m_strFacePicName;
        snap->m_baFacePic = face::FacePicture(passing.lVariant);
        snap->m_nFaceLeft = i.m_nFaceLeft;
        snap->m_nFaceTop = i.m_nFaceTop;
        snap->m_nFaceRight = i.m_nFaceRight;
        snap->m_nFaceBottom = i.m_nFaceBottom;
        CEventBean e(EVENT_FACE_SNAP, lChn);
        e.m_pFaceSnap = snap;
        m_pSite->events().post(EVENT_GROUP_FACE_LIVE, e);
        if (bAlarm) {
            auto info = std::make_shared<CFaceAlarmLogInfo>(alarm.info);
            info->m_baFacePic = face::FacePicture(passing.lVariant);
            info->m_baScenePic = face::ScenePicture(passing.lVariant);
            CEventBean a(EVENT_FACE_ALARM, lChn);
            a.m_pFaceAlarm = info;
            m_pSite->events().post(EVENT_GROUP_FACE_LIVE, a);
        }
    }
    // The pass-through id is returned even when an alarm record was also written.
    return lPassing;
}

void Faces::startCaptures()
{
    // Each run picks online video channels on devices whose smart ability has bit 4 or 8 set, and
    // captures on each with a similarity chosen from the record id.
    m_captures.start("TORVEL_FACE_INTERVAL", 5, [this] {
        std::vector<CHN_ID> chns;
        {
            std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
            for (const auto& kv : m_pSite->devices) {
                if ((kv.second.dev.m_nSmartAbility & (4 | 8)) == 0)
                    continue;
                for (const CChannelBean& c : kv.second.chns) {
                    if (c.m_nChnType == CHN_TYPE_VIDEO && IsOnlineStatus(c.m_nStatus))
                        chns.push_back(c.m_lChnId);
                }
            }
        }
        // capture is called after treeMutex is released because capture locks treeMutex itself,
        // and std::mutex cannot be locked twice by one thread.
        for (CHN_ID lChn : chns)
            capture(lChn, -1);
    });
}

void Faces::stopCaptures()
{
    // Called by the destructor as well.
    m_captures.stop();
}

} // namespace torvel
