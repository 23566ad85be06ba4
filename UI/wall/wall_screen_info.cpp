/*
 * Edits one window's area on the wall in real pixels: X, Y, width and height. The constructor
 * gives each edit its allowed range from the wall size and the decoder's minimum window. Finishing
 * X or Y narrows the width or height range to what is left of the wall. Every keystroke sends a
 * preview rectangle through sig_AreaChanged. OK accepts only when all four fields are filled and
 * the area fits on the wall.
 */
#include "wall_screen_info.h"
#include "ui_wall_screen_info.h"

#include "wall_messages.h"

namespace {

// A range never below its minimum, whatever the wall and the decoder report.
quint64 Top(long long nMax, long long nMin)
{
    // For example, Top(-52, 0) gives 0, and Top(300, 352) gives 352: a wall narrower than the
    // minimum raises the upper bound to the minimum.
    return static_cast<quint64>(qMax(nMax, qMax(nMin, 0LL)));
}

quint64 Bottom(long long nMin)
{
    return static_cast<quint64>(qMax(nMin, 0LL));
}

} // namespace

WallScreenInfo::WallScreenInfo(const int& minWidth, const int& minHeight, const int& wallWidth, const int& wallHeight,
                               QWidget* parent)
    : DialogEx(parent), ui(new Ui::WallScreenInfo), m_nMinWidth(minWidth), m_nMinHeight(minHeight),
      m_nWallWidth(wallWidth), m_nWallHeight(wallHeight)
{
    ui->setupUi(this);
    SetMaxEnable(false);

    // X may go only as far as still leaves room for a minimum-width window; a 3840 wide wall with
    // a 352 minimum gives X at most 3488. The range is passed upper bound first, then lower bound.
    ui->edit_X->SetNumRange(Top(static_cast<long long>(m_nWallWidth) - m_nMinWidth, 0), 0);
    ui->edit_Y->SetNumRange(Top(static_cast<long long>(m_nWallHeight) - m_nMinHeight, 0), 0);
    ui->edit_Width->SetNumRange(Top(m_nWallWidth, m_nMinWidth), Bottom(m_nMinWidth));
    ui->edit_Height->SetNumRange(Top(m_nWallHeight, m_nMinHeight), Bottom(m_nMinHeight));

    for (CustomEdit* pEdit : {ui->edit_X, ui->edit_Y, ui->edit_Width, ui->edit_Height})
        connect(pEdit, &QLineEdit::textChanged, this, &WallScreenInfo::OnTextChanged);
    connect(ui->edit_X, &QLineEdit::editingFinished, this, &WallScreenInfo::OnStartXEditFinished);
    connect(ui->edit_Y, &QLineEdit::editingFinished, this, &WallScreenInfo::OnStartYEditFinished);
}

WallScreenInfo::~WallScreenInfo()
{
    delete ui;
}

void WallScreenInfo::SetArea(const QRect& area)
{
    ui->edit_X->setText(QString::number(area.left()));
    ui->edit_Y->setText(QString::number(area.top()));
    // Width is right minus left, not QRect::width(), which would add one; this keeps x2 = X +
    // width.
    ui->edit_Width->setText(QString::number(area.right() - area.left()));
    ui->edit_Height->setText(QString::number(area.bottom() - area.top()));
}

void WallScreenInfo::GetArea(QRect& area) const
{
    const int x = ui->edit_X->text().toInt();
    const int y = ui->edit_Y->text().toInt();
    // This is the inverse of SetArea: the bottom-right corner is X + width and Y + height, so a
    // round trip keeps the numbers.
    area = QRect(QPoint(x, y), QPoint(x + ui->edit_Width->text().toInt(), y + ui->edit_Height->text().toInt()));
}

// After X is set, the width may only use what is left of the wall, but never less than the
// minimum. With a 3840 wall and X = 3000, the width ranges from the minimum up to 840.
void WallScreenInfo::OnStartXEditFinished()
{
    // the edit has clamped X already (its own handler runs first)
    ui->edit_Width->SetNumRange(Top(static_cast<long long>(m_nWallWidth) - ui->edit_X->text().toInt(), m_nMinWidth),
                                Bottom(m_nMinWidth));
}

void WallScreenInfo::OnStartYEditFinished()
{
    ui->edit_Height->SetNumRange(Top(static_cast<long long>(m_nWallHeight) - ui->edit_Y->text().toInt(), m_nMinHeight),
                                 Bottom(m_nMinHeight));
}

void WallScreenInfo::OnTextChanged()
{
    // While any field is empty, a zero rectangle is sent, so the preview still hears about every
    // keystroke.
    QRect area(QPoint(0, 0), QPoint(0, 0));
    if (!ui->edit_X->text().isEmpty() && !ui->edit_Y->text().isEmpty() && !ui->edit_Width->text().isEmpty() &&
        !ui->edit_Height->text().isEmpty())
        GetArea(area);
    emit sig_AreaChanged(area);
}

void WallScreenInfo::on_btnOk_clicked()
{
    if (ui->edit_X->text().isEmpty() || ui->edit_Y->text().isEmpty() || ui->edit_Width->text().isEmpty() ||
        ui->edit_Height->text().isEmpty()) {
        ShowWallFailure(tr("Please complete the settings."));
        return;
    }
    // The sums below are done in 64 bits so that two large typed values cannot overflow an int.
    const long long x = ui->edit_X->text().toLongLong();
    const long long y = ui->edit_Y->text().toLongLong();
    // Ending exactly on the wall's edge is allowed: X 3000 with width 840 on a 3840 wall passes.
    if (x + ui->edit_Width->text().toLongLong() > m_nWallWidth ||
        y + ui->edit_Height->text().toLongLong() > m_nWallHeight) {
        ShowWallFailure(tr("Width/height exceeds the range."));
        return;
    }
    accept();
}

void WallScreenInfo::on_btnCancel_clicked()
{
    reject();
}
