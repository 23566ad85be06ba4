#pragma once
// Small helpers that many pages share, so that a text, a condition format or an icon choice is
// made in one place: the clauses of the operation-log search condition, the names of recording
// types and storage sources, the tree icon of a channel and the enabling of a control by the
// operator's rights; and ToString, the decimal text that record searches take as values.
//
// Condition clauses join their parts with "AND ". Text typed by the operator is quoted as a
// literal: a single quote is doubled, and inside a LIKE pattern a backslash, percent sign or
// underscore is preceded by a backslash, so that it matches itself.

#include <QObject>
#include <QString>

#include <sstream>
#include <string>

class CChannelBean;
class QDateTime;
class QStringList;
class QWidget;

class TxtRc : public QObject
{
    Q_OBJECT

public:
    explicit TxtRc(QObject* parent = nullptr);

    // "field= value "
    static void AddIntCondition(const QString& strField, int nValue, QString& strClause);
    // "field= value " or "field!= value "
    static void AddIntCompareCondition(bool bEqual, const QString& strField, int nValue, QString& strClause);
    // "field LIKE '%text%'"
    static void AddLikeCondition(const QString& strField, const QString& strText, QString& strClause);
    // "field = 'text' " or "field != 'text' "
    static void AddStringCompareCondition(bool bEqual, const QString& strField, const QString& strText,
                                          QString& strClause);
    // "field IN ('a','b')", every name quoted as a literal; nothing is appended for an empty list,
    // since "IN ()" matches no record and the service refuses it.
    static void AddStringInCondition(const QString& strField, const QStringList& lstText, QString& strClause);
    // "field BETWEEN 'start' AND 'end' ", both local times converted for the stored records
    static void AddTimeRangeCondition(const QString& strField, const QDateTime& start, const QDateTime& end,
                                      QString& strClause);

    // The name of a recording type (RECORD_TYPE_E): every type a recording is stored as, and 18
    // "All"; empty for a value that is no type.
    static QString GetRecordTypeName(int nType);
    // The resource path of a channel's tree icon; empty for channel types without one.
    static QString GetChannelIcon(const CChannelBean& chn, bool bCloud);
    // Enables the control, or disables it with the tool tip "No Rights".
    static void SetRight(QWidget* pWidget, bool bAllowed);
    // 1 "Center", 2 "Device", 4 "Backup"; empty for any other source.
    static QString GetStorageSourceName(int nSource);

private:
    // A typed text as the literal of a quoted value, and as the literal inside a LIKE pattern.
    static QString QuoteLiteral(const QString& strText);
    static QString LikeLiteral(const QString& strText);
};

// The decimal text of a number as record searches take it: no grouping, no padding.
template <typename T> std::string ToString(const T& value)
{
    std::ostringstream os;
    os << value;
    return os.str();
}
