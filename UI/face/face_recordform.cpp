#include "face_recordform.h"
#include "ui_face_recordform.h"

FaceRecordForm::FaceRecordForm(QWidget* parent) : QWidget(parent), ui(new Ui::FaceRecordForm)
{
    ui->setupUi(this);
    // The style sheet paints the page's ground, which a plain widget leaves to its parent.
    setAttribute(Qt::WA_StyledBackground);
    ui->tabWidget->setCurrentIndex(0);
}

FaceRecordForm::~FaceRecordForm()
{
    delete ui;
}

void FaceRecordForm::InitPage()
{
    ui->oBlackRecForm->InitPage();
    ui->oWhiteRecForm->InitPage();
}

FaceRecordBlack* FaceRecordForm::GetBlackForm() const
{
    return ui->oBlackRecForm;
}

FaceRecordWhite* FaceRecordForm::GetWhiteForm() const
{
    return ui->oWhiteRecForm;
}
