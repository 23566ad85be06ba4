#pragma once
// The alarm-records page (the latest alarms and the alarm history as two tabs) and the alarm
// vocabulary every module shows.

#include "page_form.h"

#include <QColor>

class AlarmRecordHistory;
class AlarmRecordLatest;
class QPainter;
class QTabWidget;

class AlarmRecordForm : public PageForm
{
    Q_OBJECT

public:
    explicit AlarmRecordForm(QWidget* parent = nullptr);

    // After a login the page opens on the latest alarms.
    void InitPage() override;

    // 0 the latest alarms, 1 the history; any other value changes nothing.
    void SetCurrentTab(int nIndex);

    // The alarm vocabulary, named alike in every module. Texts come by value, so that two names
    // in one expression stay two names. GUI thread only.
    // The translated name of an alarm type; 701 and 801 are named by their sub-type as the
    // library knows it, else "Alarm Control Panel" or "Door Access Control". A code without a
    // name is logged and gives an empty text.
    static QString GetAlarmTypeName(int nType, long long lSubType);
    // "Level 1" to "Level 5" for 0 to 4; any other value is logged and gives an empty text.
    static QString GetAlarmLevelName(int nLevel);
    // "Acknowledged" or "Not Acknowledged".
    static QString GetAlarmStatusName(bool bAcknowledged);
    // The name of an alarm group, 5000 to 5008; "" for any other value.
    static QString GetAlarmGroupName(int nGroup);
    // The two kinds of external alarm, 0 and 1; "" for any other value.
    static QString GetExternalAlarmName(int nKind);
    // The badge colour of levels 0 to 4, from red to pale orange; white for any other value.
    static QColor GetAlarmLevelColor(int nLevel);
    // The width the text needs in a font of the painter's family and point size.
    static int GetTextWidth(QPainter* painter, const QString& text);

private:
    // the two tabs: latest alarms, history
    QTabWidget* m_pTabWidget;
    AlarmRecordLatest* m_pLatest;
    AlarmRecordHistory* m_pHistory;
};
