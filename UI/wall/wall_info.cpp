/*
 * A dialog that edits a video wall's rows, columns and LED screen sizes. The constructor fills the
 * edits from the wall and the capability, sets their ranges and enables the LED option only for DX
 * walls on hardware with small-pitch LED support. OnLedCheckToggled, OnRowChanged and OnColChanged
 * enable each special-size field only while the LED option is on and there is more than one column
 * or row. on_btnOk_clicked checks the input before accepting, and the caller reads the result
 * through GetWallInfo.
 */
#include "wall_info.h"
#include "ui_wall_info.h"

#include "CommonUtil.h"
#include "wall_messages.h"

namespace {

bool IsOdd(const QString& strText)
{
    // Empty or non-numeric text converts to 0 and so counts as even.
    return strText.toInt() % 2 != 0;
}

} // namespace

WallInfo::WallInfo(const CVideoWallInfo& wall, const CADUCapability& cap, QWidget* parent)
    : DialogEx(parent), ui(new Ui::WallInfo), m_nOutWidth(0), m_nOutHeight(0)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Video Wall Info"));
    for (QPushButton* pMark : {ui->pushButton, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4})
        pMark->setObjectName(QStringLiteral("Star"));
    // Marks 3 and 4 show only while the LED option is on, as OnLedCheckToggled decides.
    ui->pushButton_3->hide();
    ui->pushButton_4->hide();
    connect(ui->cbLed, &CustomCheck::toggled, this, &WallInfo::OnLedCheckToggled);
    connect(ui->oRow, &QLineEdit::editingFinished, this, &WallInfo::OnRowChanged);
    connect(ui->oCol, &QLineEdit::editingFinished, this, &WallInfo::OnColChanged);
    // qMax keeps the upper bound at least 1 when the capability reports 0.
    ui->oRow->SetNumRange(static_cast<quint64>(qMax(1, cap.m_nMaxRow)), 1);
    ui->oCol->SetNumRange(static_cast<quint64>(qMax(1, cap.m_nMaxCol)), 1);
    ui->btnOk->setText(tr("OK"));
    // Output width and height come from the wall's output format; they seed the LED sizes when LED
    // is turned on.
    CCommonUtil::GetRealPixel(wall.m_nOutFmt, m_nOutWidth, m_nOutHeight);
    ui->oCol->setText(QString::number(wall.m_nCols));
    ui->oRow->setText(QString::number(wall.m_nRows));
    ui->cbLed->setChecked(wall.m_bLedScreen != 0);
    // Called directly because setChecked emits toggled only on a change, so field states must be
    // set by hand for the initial value.
    OnLedCheckToggled(wall.m_bLedScreen != 0);
    // Width limits run from 352 up to the output width, which counts as at least 352.
    ui->oLedWidth->SetNumRange(static_cast<quint64>(qMax(352, m_nOutWidth)), 352);
    ui->oSpecWidth->SetNumRange(static_cast<quint64>(qMax(352, m_nOutWidth)), 352);
    ui->oLedHeight->SetNumRange(static_cast<quint64>(qMax(288, m_nOutHeight)), 288);
    ui->oSpecHeight->SetNumRange(static_cast<quint64>(qMax(288, m_nOutHeight)), 288);
    // Set after OnLedCheckToggled so that the wall's stored sizes replace the output-size defaults
    // it writes.
    ui->oLedWidth->setText(QString::number(wall.m_nLedWidth));
    ui->oLedHeight->setText(QString::number(wall.m_nLedHeight));
    ui->oSpecWidth->setText(QString::number(wall.m_nSpecialLedWidth));
    ui->oSpecHeight->setText(QString::number(wall.m_nSpecialLedHeight));
    ui->cbLed->setEnabled(wall.m_nWallType == VIDEOWALL_TYPE_DX && cap.m_bSmallPitchLed != 0);
}

WallInfo::~WallInfo()
{
    // Hiding the dialog as it is destroyed takes the focus from an edit, which would report its
    // edit as finished to a dialog whose form is gone.
    ui->oRow->disconnect(this);
    ui->oCol->disconnect(this);
    delete ui;
}

void WallInfo::OnLedCheckToggled(bool bOn)
{
    const int nRows = ui->oRow->text().toInt();
    const int nCols = ui->oCol->text().toInt();
    ui->oLedWidth->setEnabled(bOn);
    ui->oLedHeight->setEnabled(bOn);
    // A single column or row has no distinct last screen, so its special size stays disabled.
    ui->oSpecWidth->setEnabled(bOn && nCols != 1);
    ui->oSpecHeight->setEnabled(bOn && nRows != 1);
    ui->pushButton_3->hide();
    ui->pushButton_4->hide();
    if (!bOn)
        return;
    ui->pushButton_3->show();
    ui->pushButton_4->show();
    if (nCols != 1)
        ui->oSpecWidth->setText(QString::number(m_nOutWidth));
    if (nRows != 1)
        ui->oSpecHeight->setText(QString::number(m_nOutHeight));
    ui->oLedWidth->setText(QString::number(m_nOutWidth));
    ui->oLedHeight->setText(QString::number(m_nOutHeight));
}

void WallInfo::OnRowChanged()
{
    if (!ui->cbLed->isChecked())
        return;
    ui->oSpecHeight->setEnabled(ui->oRow->text().toInt() != 1);
    // A cleared field reads as 0 in GetWallInfo, which then falls back to the regular LED height.
    ui->oSpecHeight->clear();
}

void WallInfo::OnColChanged()
{
    if (!ui->cbLed->isChecked())
        return;
    ui->oSpecWidth->setEnabled(ui->oCol->text().toInt() != 1);
    ui->oSpecWidth->clear();
}

void WallInfo::on_btnOk_clicked()
{
    if (ui->oRow->text().isEmpty() || ui->oCol->text().isEmpty()) {
        ShowWallFailure(tr("The row or column cannot be empty."));
        return;
    }
    if (!ui->cbLed->isChecked()) {
        accept();
        return;
    }
    if (ui->oLedWidth->text().isEmpty() || ui->oLedHeight->text().isEmpty()) {
        ShowWallFailure(tr("Special LED width and height cannot be empty."));
        return;
    }
    // All four sizes are checked for evenness; an empty special field reads as 0 and passes.
    if (IsOdd(ui->oLedWidth->text()) || IsOdd(ui->oLedHeight->text()) || IsOdd(ui->oSpecWidth->text()) ||
        IsOdd(ui->oSpecHeight->text())) {
        ShowWallFailure(tr("Please enter an even number."));
        return;
    }
    accept();
}

void WallInfo::on_btnCancel_clicked()
{
    reject();
}

void WallInfo::GetWallInfo(CVideoWallInfo& wall) const
{
    wall.m_nRows = ui->oRow->text().toInt();
    wall.m_nCols = ui->oCol->text().toInt();
    wall.m_bLedScreen = ui->cbLed->isChecked() ? 1 : 0;
    wall.m_nLedWidth = ui->oLedWidth->text().toInt();
    wall.m_nLedHeight = ui->oLedHeight->text().toInt();
    wall.m_nSpecialLedWidth = ui->oSpecWidth->text().toInt();
    wall.m_nSpecialLedHeight = ui->oSpecHeight->text().toInt();
    // An empty special size falls back to the regular LED size: a blank special width with an LED
    // width of 1920 gives 1920.
    if (wall.m_nSpecialLedWidth == 0)
        wall.m_nSpecialLedWidth = wall.m_nLedWidth;
    if (wall.m_nSpecialLedHeight == 0)
        wall.m_nSpecialLedHeight = wall.m_nLedHeight;
}
