/*
 * A dialog with a row edit and a column edit, limited at construction and filled with the current
 * grid, that closes with accept only when both edits hold text.
 */
#include "custom_wall.h"
#include "ui_custom_wall.h"

#include "wall_messages.h"

CustomWall::CustomWall(int nRows, int nCols, int nMaxRows, int nMaxCols, QWidget* parent)
    : DialogEx(parent), ui(new Ui::CustomWall)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // qMax keeps the bound given to SetNumRange at least 1 even when the caller passes 0 or less.
    ui->oRow->SetNumRange(static_cast<quint64>(qMax(1, nMaxRows)), 1);
    ui->oCol->SetNumRange(static_cast<quint64>(qMax(1, nMaxCols)), 1);
    ui->btnOk->setText(tr("OK"));
    ui->oCol->setText(QString::number(nCols));
    ui->oRow->setText(QString::number(nRows));
}

CustomWall::~CustomWall()
{
    delete ui;
}

void CustomWall::GetRowCol(int& nRows, int& nCols) const
{
    nRows = ui->oRow->text().toInt();
    nCols = ui->oCol->text().toInt();
}

void CustomWall::on_btnOk_clicked()
{
    if (ui->oRow->text().isEmpty() || ui->oCol->text().isEmpty()) {
        ShowWallFailure(tr("The row or column cannot be empty."));
        return;
    }
    accept();
}

void CustomWall::on_btnCancel_clicked()
{
    reject();
}
