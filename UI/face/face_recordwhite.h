#pragma once
// The whitelist tab of the face records page: stored whitelist alarms searched by time range and
// alarm source, shown as face tiles, eight a row, with the clicked record's capture beside them
// and the export of every match.

#include "face_recordquery.h"

namespace Ui {
class FaceRecordWhite;
}

class FaceRecordWhite : public FaceRecordQuery
{
    Q_OBJECT

public:
    static const int kColumns = 8;

    explicit FaceRecordWhite(QWidget* parent = nullptr);
    ~FaceRecordWhite() override;

    void BuildQueryCond(CAlarmQueryCond& cond) override;

protected:
    QList<QImage> TilePictures(const CFaceAlarmLogInfo& record) const override;
    QStringList TileTexts(const CFaceAlarmLogInfo& record) const override;
    void ShowDetail(const CFaceAlarmLogInfo& record) override;
    FaceRecordExportThread* MakeExportThread(const QString& strPath, int nCount) override;
    QString ExportFileName() const override;

private:
    // the form (owned)
    Ui::FaceRecordWhite* ui;
};
