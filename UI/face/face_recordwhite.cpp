/*
 * The whitelist tab's own parts for the shared record query. It builds its form, binds the shared
 * controls with eight tiles a row, and builds its search from the time items, the source item and
 * its alarm type. It also supplies one face picture and the local time per tile, the detail form's
 * fill, its export thread and the export's file name.
 */
#include "face_recordwhite.h"
#include "ui_face_recordwhite.h"

#include "CommonUtil.h"
#include "face_exportwrecordthread.h"
#include "face_recordpictures.h"

FaceRecordWhite::FaceRecordWhite(QWidget* parent) : FaceRecordQuery(parent), ui(new Ui::FaceRecordWhite)
{
    ui->setupUi(this);
    BindForm(kColumns, ui->downframe_2, QStringLiteral("PanelBackgroud"));
}

FaceRecordWhite::~FaceRecordWhite()
{
    delete ui;
}

// The items must go in the library's order: time items, then source, then CloseQueryCond, which
// appends the closing item.
void FaceRecordWhite::BuildQueryCond(CAlarmQueryCond& cond)
{
    AppendTimeItems(cond);
    AppendSourceItem(cond);
    CloseQueryCond(cond, "911");
}

QList<QImage> FaceRecordWhite::TilePictures(const CFaceAlarmLogInfo& record) const
{
    return {facerecord::TileFace(record)};
}

QStringList FaceRecordWhite::TileTexts(const CFaceAlarmLogInfo& record) const
{
    // One text line per tile, the record's time as local time text.
    return {QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime)))};
}

void FaceRecordWhite::ShowDetail(const CFaceAlarmLogInfo& record)
{
    ui->oDetailForm->SetAlarmInfo(record);
}

FaceRecordExportThread* FaceRecordWhite::MakeExportThread(const QString& strPath, int nCount)
{
    return new ExportWRecordThread(strPath, nCount);
}

QString FaceRecordWhite::ExportFileName() const
{
    return tr("Alarm Records(Whitelist)");
}
