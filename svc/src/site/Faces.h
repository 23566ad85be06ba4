#pragma once
// Face recognition on the simulated site: blacklists and whitelists with their members, the
// five custom attributes, the monitoring tasks, the smart subscriptions of live windows, and the
// stored face records (faces captured at the face cameras, and the alarms where a task matched).
// Libraries, members, attributes and tasks are kept in memory and in the store; records live in
// the store only. A capture thread stands for the cameras' face analysis.

#include "RecognitionBeans.h"
#include "RowFetch.h"
#include "Ticker.h"

#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

namespace torvel {

class Site;
class Stmt;

namespace face {

// The pictures of the records: a few faces and scenes, drawn and encoded once per process and
// shared by every record, so that no record costs an encoding. A record's variant follows from
// the id of its capture.
QByteArray FacePicture(long long lVariant);
QByteArray ScenePicture(long long lVariant);
// Where the face of a variant lies in its scene (1/10000 of the scene, both corners included).
void FaceBox(long long lVariant, int& nLeft, int& nTop, int& nRight, int& nBottom);
// Photos of seeded library members: face drawings, one per member number.
QByteArray MemberPhoto(long long lNumber);
// The variant whose face the photo is (a seeded member's), or -1 for any other picture.
long long VariantOfPhoto(const QByteArray& photo);

// One stored face record as the store keeps it.
struct Record
{
    int nRecordType = FACE_RECORD_PASSING;
    int nAlarmType = 0; // 909 blacklist, 911 whitelist, 0 pass-through
    long long lVariant = -1; // picture variant; below 0 the record has no pictures
    long long lLibId = 0;    // the matched member, 0 for none
    long long lMemberId = 0;
    CFaceAlarmLogInfo info; // pictures and the library photo are not stored with the record
};

// Inserts a record in a transaction the caller runs; its id, or 0 when the store failed or the
// id space is used up.
long long WriteRecord(sqlite3* db, const Record& rec);
// A record as a capture at a channel stores it: time, source, pictures and their file names.
Record Capture(CHN_ID lChn, const std::string& strCamera, N_TIME_T tTime, long long lVariant);
// Fills the member fields of an alarm record from the matched member.
void SetMember(Record& rec, long long lLibId, const CFaceInfo& member);

// Writes a line of the family's log.
void LogFaces(int nLevel, int nLine, const QString& strText);
// A generated library member (number n gives the same person every time), with a photo.
CFaceInfo GeneratedMember(int n);
// Stores a library of that type with nMembers generated members, numbered from nFirst, in a
// transaction the caller runs; the library with its id, members included, or an id of 0.
struct SeededLib
{
    CFaceLibInfo lib;
    std::vector<CFaceInfo> members;
};
SeededLib WriteLibrary(sqlite3* db, int nType, const std::string& strName, int nMembers, int nFirst);
// Stores nCount records of a type spread over [tFrom, tTo) on the channels (oldest first, so ids
// grow with time), in a transaction the caller runs. Blacklist alarms name members of lib when it
// has some; every tenth record has no pictures and every seventh no file names. False on failure.
bool WriteRecords(sqlite3* db, const std::vector<std::pair<CHN_ID, std::string>>& chns, int nType, int nCount,
                  N_TIME_T tFrom, N_TIME_T tTo, const SeededLib& lib);

} // namespace face

class Faces
{
public:
    static const int kMaxLibs = 32;
    static const int kMaxMembers = 10000; // per library
    static const int kMaxTasks = 64;
    static const int kPhotoLimit = 524288;

    explicit Faces(Site* pSite);
    ~Faces();

    // Guards everything below; never held while events are raised or a fault delays a call.
    std::mutex mutex;
    std::map<long long, CFaceLibInfo> libs;                      // id order is display order
    std::map<long long, std::map<long long, CFaceInfo>> members; // by library, member id order
    std::map<long long, CCustomProperty> props;
    std::map<long long, CFaceTaskInfo> tasks;
    // the windows subscribed per kind and the channel each shows, in subscription order
    std::map<int, std::vector<std::pair<N_HWND, CHN_ID>>> subscriptions;
    // the matches of the last count query of each record type, newest first
    std::map<int, std::vector<long long>> results;

    // Under mutex: reads the family from the store once per opening of the site; reload reads it
    // again (rows were written around the family).
    bool ensureLoaded();
    bool reload();
    // Forgets everything (the site closed).
    void clear();
    // Under mutex: the channels subscribed for a kind, each once, in order.
    std::vector<CHN_ID> subscribedChannels(int nKind) const;
    // Under mutex: the task that watches a channel, other than lExceptTask; 0 for none.
    long long taskOfChannel(CHN_ID lChn, long long lExceptTask) const;

    // Each call one transaction; a new row's id is written back (0 when none could be given).
    bool persistLib(CFaceLibInfo& lib);
    bool eraseLib(long long lLibId);
    bool persistMember(long long lLibId, CFaceInfo& member);
    bool eraseMember(long long lMemberId);
    bool persistProps(const std::vector<CCustomProperty>& lst);
    bool persistTask(CFaceTaskInfo& task);
    bool eraseTask(long long lTaskId);

    // Rows of the store, inside a transaction the caller runs (the seed's among them).
    static bool WriteLibRow(sqlite3* db, CFaceLibInfo& lib, int nOrd);
    static bool WriteMemberRow(sqlite3* db, long long lLibId, CFaceInfo& member);
    static bool WritePropRow(sqlite3* db, const CCustomProperty& prop);
    static bool WriteTaskRow(sqlite3* db, CFaceTaskInfo& task);

    // A stored record with its pictures (the scene only when asked) and the library photo of
    // its member; false when there is no such record.
    bool readRecord(long long lId, bool bScene, CFaceAlarmLogInfo& info, int* pRecordType = nullptr);
    // The records of these ids that exist, in this order, as readRecord gives them (replacing
    // the list's content), and their record types.
    bool readRecords(const std::vector<long long>& ids, bool bSceneOfPassing, std::list<CFaceAlarmLogInfo>& lst,
                     std::vector<int>* pTypes = nullptr);
    // The picture variant of a stored record; below 0 when it has none or does not exist.
    long long recordVariant(long long lId);

    // A face seen at a channel: stores its pass-through record and, where the channel's task
    // matches, its alarm record and the site alarm, and tells subscribed windows. The
    // similarity is the capture's own unless nSimilarity is 0-100. Returns the pass-through
    // record's id, 0 for an unknown channel or a store failure.
    long long capture(CHN_ID lChn, int nSimilarity);
    // The capture thread: every TORVEL_FACE_INTERVAL seconds (5 unless set, 0 none) each
    // channel of a face-capable device captures a face.
    void startCaptures();
    void stopCaptures();

private:
    Site* m_pSite;
    bool m_bLoaded = false;
    // The record fetch; dropped when the site closes.
    RowFetch m_fetch;
    Ticker m_captures;
};

} // namespace torvel
