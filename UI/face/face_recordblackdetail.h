#pragma once
// The details of a stored blacklist alarm: the scene with the face boxed in red, the matched
// member's data and enabled custom attributes, and the alarm's source, time and similarity.

#include <QWidget>

class CFaceAlarmLogInfo;

namespace Ui {
class FaceRecordBlackDetail;
}

class FaceRecordBlackDetail : public QWidget
{
    Q_OBJECT

public:
    explicit FaceRecordBlackDetail(QWidget* parent = nullptr);
    ~FaceRecordBlackDetail() override;

    // Replaces everything shown with the record; the attribute rows follow the definitions of
    // the moment.
    void SetAlarmInfo(const CFaceAlarmLogInfo& record);

private:
    // the form (owned)
    Ui::FaceRecordBlackDetail* ui;
};
