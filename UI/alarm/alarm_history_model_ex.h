#pragma once
// The rows of the alarm history page: time, source, type, level badge, status, who
// acknowledged and when, and the remark, over the records of the page on show.

#include "alarm_model_base.h"

class ALarmHistoryModelEx : public AlarmModelBase
{
    Q_OBJECT

public:
    enum Column {
        ColCheck = 0,
        ColTime = 1,
        ColSource = 2,
        ColType = 3,
        ColLevel = 4,
        ColRemarkHidden = 5,
        ColStatus = 6,
        ColCheckUser = 7,
        ColCheckTime = 8,
        ColRemark = 9,
        ColPreview = 10,
        ColCount = 11
    };

    ALarmHistoryModelEx(QTableView* view, QList<CAlarmBean>* records, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

protected:
    int PictureColumn() const override { return ColPreview; }
    QVariant RecordText(const CAlarmBean& alarm, int nColumn) const override;
};
