/*
 * Helpers for the UI: they build the text of a filter clause from typed conditions, and turn
 * stored numeric kinds into display names, tree icon paths and widget enabled states. Each
 * Add...Condition call formats one fragment, escapes its text values with QuoteLiteral or
 * LikeLiteral, and appends it through AppendCondition to a clause the caller keeps across calls,
 * so the calls can come in any order and the clause can start empty. The name and icon lookups
 * return an empty string for a value they do not know.
 */
#include "txt_rc.h"

#include "AvBeans.h"
#include "CommonUtil.h"
#include "DeviceBeans.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <QWidget>

namespace {

// Puts "AND " only between conditions, so the first one enters the clause bare and the clause
// never starts with AND. The caller's string is changed in place.
void AppendCondition(QString& strClause, const QString& strFragment)
{
    if (!strClause.isEmpty())
        strClause += QLatin1String("AND ");
    strClause += strFragment;
}

// A local time as the text the stored records are compared with.
QString RecordTime(const QDateTime& time)
{
    // The UTF-8 bytes stay in a named local, so the pointer handed to
    // CCommonUtil::AscLocalTime2SysTime points into a buffer that lives through the call.
    const QByteArray local = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    return QString::fromUtf8(CCommonUtil::AscLocalTime2SysTime(local.constData()).c_str());
}

} // namespace

TxtRc::TxtRc(QObject* parent) : QObject(parent) {}

// Doubles every single quote so the text can sit between quotes in the clause: "it's" becomes
// "it''s". Every other character passes unchanged.
QString TxtRc::QuoteLiteral(const QString& strText)
{
    QString str = strText;
    return str.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Backslash, % and _ get a backslash in front so they match themselves instead of acting as LIKE
// wildcards, and single quotes are doubled as in QuoteLiteral: "5%_a'b" becomes "5\%\_a''b". The
// reserve is only a size hint.
QString TxtRc::LikeLiteral(const QString& strText)
{
    QString str;
    str.reserve(strText.size() + 8);
    for (const QChar c : strText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            str += QLatin1Char('\\');
        str += c;
        if (c == QLatin1Char('\''))
            str += QLatin1Char('\'');
    }
    return str;
}

void TxtRc::AddIntCondition(const QString& strField, int nValue, QString& strClause)
{
    // Produces "field= value " with a trailing blank: field "type" and 3 give "type= 3 ". The
    // field name goes in as given, without quoting.
    AppendCondition(strClause, QStringLiteral("%1= %2 ").arg(strField, QString::number(nValue)));
}

void TxtRc::AddIntCompareCondition(bool bEqual, const QString& strField, int nValue, QString& strClause)
{
    // bEqual chooses between = and !=: false, "type" and 3 give "type!= 3 ".
    const QString strFormat = bEqual ? QStringLiteral("%1= %2 ") : QStringLiteral("%1!= %2 ");
    AppendCondition(strClause, strFormat.arg(strField, QString::number(nValue)));
}

// Puts % on both sides of the escaped text, so the condition matches the text anywhere in the
// field: "name" and "a_b" give "name LIKE '%a\_b%'".
void TxtRc::AddLikeCondition(const QString& strField, const QString& strText, QString& strClause)
{
    // Both placeholders are filled in one pass, so nothing in the text is taken for a placeholder.
    AppendCondition(strClause, QStringLiteral("%1 LIKE '%%2%'").arg(strField, LikeLiteral(strText)));
}

void TxtRc::AddStringCompareCondition(bool bEqual, const QString& strField, const QString& strText, QString& strClause)
{
    // Same form as the integer compare but with the value quoted: false, "user" and "it's" give
    // "user != 'it''s' ".
    const QString strFormat = bEqual ? QStringLiteral("%1 = '%2' ") : QStringLiteral("%1 != '%2' ");
    AppendCondition(strClause, strFormat.arg(strField, QuoteLiteral(strText)));
}

void TxtRc::AddStringInCondition(const QString& strField, const QStringList& lstText, QString& strClause)
{
    // An empty list adds nothing, so the clause gets neither an empty IN () nor any filter on this
    // field.
    if (lstText.isEmpty())
        return;
    QStringList lstQuoted;
    lstQuoted.reserve(lstText.size());
    // Each item is quoted on its own and the items are joined with commas: {"a", "b'c"} gives "f
    // IN ('a','b''c')".
    for (const QString& strText : lstText)
        lstQuoted << QLatin1Char('\'') + QuoteLiteral(strText) + QLatin1Char('\'');
    AppendCondition(strClause, QStringLiteral("%1 IN (%2)").arg(strField, lstQuoted.join(QLatin1Char(','))));
}

void TxtRc::AddTimeRangeCondition(const QString& strField, const QDateTime& start, const QDateTime& end,
                                  QString& strClause)
{
    // Both ends go through RecordTime and then QuoteLiteral; BETWEEN includes both end values.
    AppendCondition(strClause, QStringLiteral("%1 BETWEEN '%2' AND '%3' ")
                                   .arg(strField, QuoteLiteral(RecordTime(start)), QuoteLiteral(RecordTime(end))));
}

// Fails the build if the analysis range grows or shrinks, since the switch below names exactly the
// six values from RECORD_TYPE_VCA_FIRST to RECORD_TYPE_VCA_LAST.
static_assert(RECORD_TYPE_VCA_LAST == RECORD_TYPE_VCA_FIRST + 5, "six analysis kinds, each named below");

QString TxtRc::GetRecordTypeName(int nType)
{
    // Every kind a recording can be stored as has its own name; the event kinds and the six
    // analysis kinds are named as the playback page's record-type filter names them.
    switch (nType) {
    case RECORD_TYPE_NORMAL:
        return tr("Normal");
    case RECORD_TYPE_EVENT:
        return tr("Event");
    case RECORD_TYPE_MOTION:
        return tr("Motion Detection");
    case RECORD_TYPE_ALARM_IN:
        return tr("Alarm Input");
    case RECORD_TYPE_VIDEO_LOSS:
        return tr("Video Loss");
    case RECORD_TYPE_SMART:
        return tr("Smart");
    case RECORD_TYPE_VCA:
        return tr("VCA");
    case RECORD_TYPE_AUDIO:
        return tr("Audio Detection");
    case RECORD_TYPE_VCA_FIRST:
        return tr("Face Detection");
    case RECORD_TYPE_VCA_FIRST + 1:
        return tr("Cross Line Detection");
    case RECORD_TYPE_VCA_FIRST + 2:
        return tr("Intrusion Detection");
    case RECORD_TYPE_VCA_FIRST + 3:
        return tr("Defocus Detection");
    case RECORD_TYPE_VCA_FIRST + 4:
        return tr("Scene Change");
    case RECORD_TYPE_VCA_LAST:
        return tr("Auto Tracking");
    case RECORD_TYPE_ALL:
        return tr("All");
    // Any other value gives an empty name. Duplicate case values do not compile, so the analysis
    // range cannot overlap another record-type constant without a build error.
    default:
        return QString();
    }
}

QString TxtRc::GetStorageSourceName(int nSource)
{
    // These names belong to the general context, shared with other pages that show them.
    switch (nSource) {
    // Only 1, 2 and 4 have names; 0, 3 and every other value give an empty string.
    case 1:
        return QCoreApplication::translate("QObject", "Center");
    case 2:
        return QCoreApplication::translate("QObject", "Device");
    case 4:
        return QCoreApplication::translate("QObject", "Backup");
    default:
        return QString();
    }
}

QString TxtRc::GetChannelIcon(const CChannelBean& chn, bool bCloud)
{
    // Every path is made once: a tree of tens of thousands of channels asks for one per node, and
    // a shared constant costs that tree neither an allocation nor memory of its own.
    enum { Video, VideoPtz, VideoCloud, VideoCloudPtz, Dc, Switch, AudioCam, AudioNvr, DaPoint, DaDoor, Ring, Count };
    // The rows follow the enum order and Count sizes the array, so a new icon needs its enumerator
    // and its row added at the same place. A function-local static is built once, on the first
    // call.
    static const QString s_strIcons[Count][2] = {
        {QStringLiteral(":/pic/tree_node/chn_video.png"), QStringLiteral(":/pic/tree_node/chn_video_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_video_ptz.png"),
         QStringLiteral(":/pic/tree_node/chn_video_ptz_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_video_cloud.png"),
         QStringLiteral(":/pic/tree_node/chn_video_cloud_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_video_cloudptz.png"),
         QStringLiteral(":/pic/tree_node/chn_video_cloudptz_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_dc.png"), QStringLiteral(":/pic/tree_node/chn_dc_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_switch.png"), QStringLiteral(":/pic/tree_node/chn_switch_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_audio_cam.png"),
         QStringLiteral(":/pic/tree_node/chn_audio_cam_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_audio_nvr.png"),
         QStringLiteral(":/pic/tree_node/chn_audio_nvr_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_da_point.png"),
         QStringLiteral(":/pic/tree_node/chn_da_point_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_da_door.png"), QStringLiteral(":/pic/tree_node/chn_da_door_offline.png")},
        {QStringLiteral(":/pic/tree_node/chn_ring.png"), QStringLiteral(":/pic/tree_node/chn_ring_offline.png")},
    };
    // Status 0 and the two other listed codes count as online and pick column 0; every other
    // status picks the offline path in column 1.
    const bool bOnline = chn.m_nStatus == 0 || chn.m_nStatus == 2014 || chn.m_nStatus == 5095;
    int nIcon;
    // Only type 0 looks at bCloud and m_bPtz, and only type 4 at m_bAudioCam; types 2 and 3 share
    // one icon. For example type 0 with m_bPtz set, bCloud true and status 0 gives
    // chn_video_cloudptz.png.
    switch (chn.m_nChnType) {
    case 0:
        if (chn.m_bPtz != 0)
            nIcon = bCloud ? VideoCloudPtz : VideoPtz;
        else
            nIcon = bCloud ? VideoCloud : Video;
        break;
    case 1:
        nIcon = Dc;
        break;
    case 2:
    case 3:
        nIcon = Switch;
        break;
    case 4:
        nIcon = chn.m_bAudioCam != 0 ? AudioCam : AudioNvr;
        break;
    case 6:
        nIcon = DaPoint;
        break;
    case 7:
        nIcon = DaDoor;
        break;
    case 9:
        nIcon = Ring;
        break;
    // Types 5, 8 and every other unlisted value return an empty path before the table is read.
    default:
        return QString();
    }
    return s_strIcons[nIcon][bOnline ? 0 : 1];
}

void TxtRc::SetRight(QWidget* pWidget, bool bAllowed)
{
    if (!pWidget)
        return;
    // A null widget was already skipped above. For an allowed widget, setToolTip(QString())
    // removes any tooltip it had, not only the "No Rights" one.
    pWidget->setEnabled(bAllowed);
    pWidget->setToolTip(bAllowed ? QString() : tr("No Rights"));
}
