/*
 * Fills in the blacklist tab's hooks of FaceRecordQuery. The constructor binds the tile grid of
 * kColumns and ties each condition input to its checkbox. BuildQueryCond turns the ticked
 * conditions into query items placed between the base's time items, its source item and its
 * closing. The tile, detail and export hooks present each record, while the base drives the search
 * itself.
 */
#include "face_recordblack.h"
#include "ui_face_recordblack.h"

#include "CommonUtil.h"
#include "face_exportbrecordthread.h"
#include "face_libform.h"
#include "face_recordpictures.h"

FaceRecordBlack::FaceRecordBlack(QWidget* parent) : FaceRecordQuery(parent), ui(new Ui::FaceRecordBlack)
{
    ui->setupUi(this);
    BindForm(kColumns, ui->downframe, QStringLiteral("PanelBackgroud2_2"));
    // Run once before the connections, so each input starts enabled or disabled to match its
    // checkbox as the form set it.
    setNameEnabled_slot();
    setBirthEnabled_slot();
    setGenderEnabled_slot();
    setIdEnabled_slot();
    connect(ui->oNameChk, &QCheckBox::stateChanged, this, &FaceRecordBlack::setNameEnabled_slot);
    connect(ui->oBirthChk, &QCheckBox::stateChanged, this, &FaceRecordBlack::setBirthEnabled_slot);
    connect(ui->oGenderChk, &QCheckBox::stateChanged, this, &FaceRecordBlack::setGenderEnabled_slot);
    connect(ui->oIdChk, &QCheckBox::stateChanged, this, &FaceRecordBlack::setIdEnabled_slot);
}

FaceRecordBlack::~FaceRecordBlack()
{
    delete ui;
}

void FaceRecordBlack::ResetConditions()
{
    // The base resets its own conditions first. Unticking the boxes then fires the stateChanged
    // slots, which disable the inputs.
    FaceRecordQuery::ResetConditions();
    // The date of birth and the gender keep their values; unticked, they are not sent.
    ui->oNameChk->setChecked(false);
    ui->oBirthChk->setChecked(false);
    ui->oGenderChk->setChecked(false);
    ui->oIdChk->setChecked(false);
    ui->oNameEdit->clear();
    ui->oIdEdit->clear();
}

void FaceRecordBlack::BuildQueryCond(CAlarmQueryCond& cond)
{
    // Items go in the order time, name, source, birth, gender and ID, and CloseQueryCond finishes
    // the query with the given argument.
    AppendTimeItems(cond);
    // A ticked box with an empty field sends no name item, the same as an unticked one.
    if (ui->oNameChk->isChecked() && !ui->oNameEdit->text().isEmpty())
        cond.items.emplace_back(11, 5, ui->oNameEdit->text().toStdString());
    AppendSourceItem(cond);
    if (ui->oBirthChk->isChecked())
        cond.items.emplace_back(14, 5, ui->oBrithEdit->date().toString(QStringLiteral("yyyy/M/d")).toStdString());
    if (ui->oGenderChk->isChecked())
        cond.items.emplace_back(13, 0, ui->oRadioMale->isChecked() ? "1" : "0");
    if (ui->oIdChk->isChecked() && !ui->oIdEdit->text().isEmpty())
        cond.items.emplace_back(12, 5, ui->oIdEdit->text().toStdString());
    CloseQueryCond(cond, "909");
}

QString FaceRecordBlack::CaptionText(const CFaceAlarmLogInfo& record)
{
    // A nonzero m_nGender asks GetGenderText for true. A similarity of 87 ends the caption with
    // "87%".
    return QStringLiteral("%1 (%2) %3%")
        .arg(QString::fromStdString(record.m_strName), FaceLibForm::GetGenderText(record.m_nGender != 0))
        .arg(record.m_nSimilarity);
}

void FaceRecordBlack::setNameEnabled_slot()
{
    ui->oNameEdit->setEnabled(ui->oNameChk->isChecked());
}

void FaceRecordBlack::setBirthEnabled_slot()
{
    ui->oBrithEdit->setEnabled(ui->oBirthChk->isChecked());
}

void FaceRecordBlack::setGenderEnabled_slot()
{
    // Both radios follow the one box, so the choice cannot be changed while the gender is not
    // being sent.
    ui->oRadioMale->setEnabled(ui->oGenderChk->isChecked());
    ui->oRadioFemale->setEnabled(ui->oGenderChk->isChecked());
}

void FaceRecordBlack::setIdEnabled_slot()
{
    ui->oIdEdit->setEnabled(ui->oIdChk->isChecked());
}

QList<QImage> FaceRecordBlack::TilePictures(const CFaceAlarmLogInfo& record) const
{
    // Two pictures per record: the face first, then the library photo with its caption from
    // CaptionText.
    return {facerecord::TileFace(record), facerecord::CaptionedTile(record.m_baLibPhoto, CaptionText(record))};
}

QStringList FaceRecordBlack::TileTexts(const CFaceAlarmLogInfo& record) const
{
    // The ID number first, then the alarm time narrowed to int for GetLocalTimeString.
    return {QString::fromStdString(record.m_strIdNo),
            QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime)))};
}

void FaceRecordBlack::ShowDetail(const CFaceAlarmLogInfo& record)
{
    ui->oDetailForm->SetAlarmInfo(record);
}

FaceRecordExportThread* FaceRecordBlack::MakeExportThread(const QString& strPath, int nCount)
{
    // A new thread object for each export. nCount is the number of matches counted before it
    // starts.
    return new ExportBRecordThread(strPath, nCount);
}

QString FaceRecordBlack::ExportFileName() const
{
    return tr("Alarm Records(Blacklist)");
}
