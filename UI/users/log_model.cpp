/*
 * Presents the page's log records as a three-column table, read straight from the list the page
 * owns. Each description is composed from the record's text code, parameters, user and result.
 * Describe and ResultText are static, so the page's CSV export uses the same wording as the table.
 * Row swaps requested through ModelEx's changePos are applied to the page's list itself.
 */
#include "log_model.h"

#include "txt_err_code.h"
#include "txt_log_str.h"
#include "user_info.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTableView>

namespace {

// Module 4 gives its second parameter as a user level. Text code 45 is a playback whose first
// parameter holds a name and a time span.
const int kModuleUsers = 4;
const int kCodePlayback = 45;

QString Utf8(const std::string& str)
{
    return QString::fromUtf8(str.c_str());
}

// A playback's parameter is "name/Xseconds/Xseconds": the first character of each time part is
// the service's marker and is skipped. False when a part is missing or a time is no number, so
// that nothing past the parts is read.
bool SplitPlayback(const QString& strParam, QString& strName, QDateTime& start, QDateTime& end)
{
    const QStringList lstPart = strParam.split(QLatin1Char('/'));
    strName = lstPart.value(0);
    // With fewer than three parts only the name is kept, and Describe then shows the name alone.
    if (lstPart.size() < 3)
        return false;
    bool bStart = false;
    bool bEnd = false;
    // Example: "Gate/x100/x160" gives the name Gate and a span from second 100 to second 160.
    const qint64 tStart = lstPart.at(1).mid(1).toLongLong(&bStart);
    const qint64 tEnd = lstPart.at(2).mid(1).toLongLong(&bEnd);
    if (!bStart || !bEnd)
        return false;
    // The seconds count from the epoch and are shown in local time.
    start = QDateTime::fromSecsSinceEpoch(tStart).toLocalTime();
    end = QDateTime::fromSecsSinceEpoch(tEnd).toLocalTime();
    return true;
}

} // namespace

LogModel::LogModel(QTableView* view, QList<CLogBean>* list, QObject* parent)
    : ModelEx(view, parent), m_pList(list), m_pTableView(view)
{
    SetCheckable(false);
    // Three labels, one for each column below ColCount.
    m_lstHeader << tr("Log Time") << tr("Username") << tr("Log Description");
    connect(this, &ModelEx::changePos, this, &LogModel::OnChangePos);
}

int LogModel::rowCount(const QModelIndex& parent) const
{
    // With no list there are no rows, and a child index has none either, since the table is flat.
    return parent.isValid() || m_pList == nullptr ? 0 : m_pList->size();
}

int LogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant LogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_pList == nullptr || index.row() < 0 || index.column() < 0 ||
        index.row() >= m_pList->size())
        return QVariant();
    // Every role other than display, such as colours, comes from ModelEx.
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const CLogBean& log = m_pList->at(index.row());
    switch (index.column()) {
    case ColTime:
        return Utf8(log.m_strTime);
    case ColUser:
        return Utf8(log.m_strUser);
    case ColDescription:
        return Describe(log, true);
    default:
        return QVariant();
    }
}

bool LogModel::setData(const QModelIndex& index, const QVariant& /*value*/, int /*role*/)
{
    // Changes nothing; an edit is only acknowledged for a valid index.
    return index.isValid();
}

QString LogModel::Describe(const CLogBean& log, bool bWithResult)
{
    const QString strText = TxtLogStr::GetInstance()->GetLogText(log.m_nTextCode);
    const QString strParam1 = Utf8(log.m_strParam1);
    const QString strParam2 = Utf8(log.m_strParam2);
    QString strBody;
    // The cases are tried in order: the user-management module, then two parameters, then a
    // playback with one parameter, then any other single parameter, then none. The first that
    // matches builds the body.
    if (log.m_nModule == kModuleUsers) {
        // The second parameter is the user's level; anything unreadable counts as level 0.
        strBody = strText.arg(strParam1, UserInfo::GetUserLevelName(strParam2.toInt()));
    } else if (!strParam2.isEmpty()) {
        strBody = strText.arg(strParam1, strParam2);
    } else if (!strParam1.isEmpty() && log.m_nTextCode == kCodePlayback) {
        QString strName;
        QDateTime start;
        QDateTime end;
        if (SplitPlayback(strParam1, strName, start, end)) {
            // The client's locale, which follows its language (a Chinese client writes Chinese
            // dates on an English system).
            const QLocale locale;
            strBody = strText.arg(strName, locale.toString(start.date(), QLocale::ShortFormat),
                                  locale.toString(start.time(), QLocale::LongFormat),
                                  locale.toString(end.date(), QLocale::ShortFormat),
                                  locale.toString(end.time(), QLocale::LongFormat));
        } else {
            strBody = strName;
        }
    } else if (!strParam1.isEmpty()) {
        strBody = strText.arg(strParam1);
    } else {
        strBody = strText;
    }
    // Records of type 0, and any call with bWithResult false, get the body alone.
    if (!bWithResult || (log.m_nLogType != 1 && log.m_nLogType != 2))
        return strBody;
    // A result of 0 is success. Any other value is an error code shown with its text and its
    // number, so a result of 5 ends in "(5)".
    if (log.m_nResult == 0)
        return tr("User %1 %2, operation result: succeeded").arg(Utf8(log.m_strUser), strBody);
    return tr("User %1 %2, operation result: failed, reason:%3(%4)")
        .arg(Utf8(log.m_strUser), strBody, TxtErrCode::GetInstance()->GetErrorTextInline(log.m_nResult),
             QString::number(log.m_nResult));
}

QString LogModel::ResultText(const CLogBean& log)
{
    if (log.m_nResult == 0)
        return tr("Succeeded");
    return tr("Failed: %1(%2)")
        .arg(TxtErrCode::GetInstance()->GetErrorTextInline(log.m_nResult), QString::number(log.m_nResult));
}

void LogModel::OnChangePos(int a, int b)
{
    if (m_pList == nullptr || a < 0 || b < 0 || a >= m_pList->size() || b >= m_pList->size())
        return;
    // The swap happens in the page's own list, so the order survives a Refresh. Indexes out of
    // range are ignored.
    m_pList->swapItemsAt(a, b);
}
