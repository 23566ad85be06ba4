#pragma once
// The details of a stored whitelist alarm: the scene with the face boxed in red, the source and
// the time.

#include <QWidget>

class CFaceAlarmLogInfo;

namespace Ui {
class FaceRecordWhiteDetail;
}

class FaceRecordWhiteDetail : public QWidget
{
    Q_OBJECT

public:
    explicit FaceRecordWhiteDetail(QWidget* parent = nullptr);
    ~FaceRecordWhiteDetail() override;

    // Replaces the picture and both texts with the record's.
    void SetAlarmInfo(const CFaceAlarmLogInfo& record);

private:
    // the form (owned)
    Ui::FaceRecordWhiteDetail* ui;
};
