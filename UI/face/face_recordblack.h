#pragma once
// The blacklist tab of the face records page: stored blacklist alarms searched by time range,
// person, alarm source, date of birth, gender and ID number, shown as tiles of the face and the
// library photo with its caption, four a row, with the clicked record's details beside them and
// the export of every match.

#include "face_recordquery.h"

namespace Ui {
class FaceRecordBlack;
}

class FaceRecordBlack : public FaceRecordQuery
{
    Q_OBJECT

public:
    static const int kColumns = 4;

    explicit FaceRecordBlack(QWidget* parent = nullptr);
    ~FaceRecordBlack() override;

    void ResetConditions() override;
    void BuildQueryCond(CAlarmQueryCond& cond) override;

    // The caption of a record's library photo: "name (gender) similarity%".
    static QString CaptionText(const CFaceAlarmLogInfo& record);

private slots:
    void setNameEnabled_slot();
    void setBirthEnabled_slot();
    void setGenderEnabled_slot();
    void setIdEnabled_slot();

protected:
    QList<QImage> TilePictures(const CFaceAlarmLogInfo& record) const override;
    QStringList TileTexts(const CFaceAlarmLogInfo& record) const override;
    void ShowDetail(const CFaceAlarmLogInfo& record) override;
    FaceRecordExportThread* MakeExportThread(const QString& strPath, int nCount) override;
    QString ExportFileName() const override;

private:
    // the form (owned)
    Ui::FaceRecordBlack* ui;
};
