/*
 * A floating dialog where the operator picks a fisheye camera's mount (ceiling, desktop or wall)
 * and one of eleven display modes for a single window. The current mount and mode live in
 * m_enFixMode and m_enPtzMode. The grid pushes them in through SetFisheyeMode, which only redraws
 * and emits nothing. Button clicks go through ChooseMount or ChooseDisplay, which emit
 * fisheye_fixptzmode only when the value actually changes. Every button is drawn by a style sheet,
 * and ShowModeButtons shows only the display buttons that suit the chosen mount. Since the dialog
 * has no frame, the mouse handlers let the title row drag it.
 */
#include "fisheye_ex.h"

#include "ui_fisheye_ex.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {

// Resource paths of one button's two pictures.
struct ButtonPictures
{
    const char* pszNormal;
    const char* pszActive;
};

// Display modes in the column order of the form, with their pictures.
struct DisplayMode
{
    // The display-mode value that ChooseDisplay receives and that is compared with m_enPtzMode. A
    // row's index is its column in m_pModeButtons; for example, code 2 is column 1.
    int nCode;
    ButtonPictures pics;
};

// Row i must describe the button at index i of InitButtons' array. Codes 5 and 6 have no row here,
// so ColumnOfMode gives -1 and ModeButton gives null for them.
const DisplayMode kDisplayModes[CFisheyeEx::kDisplayButtonCount] = {
    {0, {":/pic/fish_eye/original_normal.png", ":/pic/fish_eye/original_active.png"}},
    {2, {":/pic/fish_eye/360+1PTZ_normal.png", ":/pic/fish_eye/360+1PTZ_active.png"}},
    {1, {":/pic/fish_eye/2-180_normal.png", ":/pic/fish_eye/2-180_active.png"}},
    {4, {":/pic/fish_eye/fish+3PTZ_normal.png", ":/pic/fish_eye/fish+3PTZ_active.png"}},
    {7, {":/pic/fish_eye/fishleft+4PTZ_normal.png", ":/pic/fish_eye/fishleft+4PTZ_active.png"}},
    {3, {":/pic/fish_eye/360+6PTZ_normal.png", ":/pic/fish_eye/360+6PTZ_active.png"}},
    {8, {":/pic/fish_eye/fish+8PTZ_normal.png", ":/pic/fish_eye/fish+8PTZ_active.png"}},
    {9, {":/pic/fish_eye/full_fisheye_normal.png", ":/pic/fish_eye/full_fisheye_active.png"}},
    {10, {":/pic/fish_eye/full+3PTZ_normal.png", ":/pic/fish_eye/full+3PTZ_active.png"}},
    {11, {":/pic/fish_eye/full+4PTZ_normal.png", ":/pic/fish_eye/full+4PTZ_active.png"}},
    {12, {":/pic/fish_eye/full+8PTZ_normal.png", ":/pic/fish_eye/full+8PTZ_active.png"}},
};

const ButtonPictures kCeilPictures = {":/pic/fish_eye/ceil_normal.png", ":/pic/fish_eye/ceil_active.png"};
const ButtonPictures kTablePictures = {":/pic/fish_eye/table_normal.png", ":/pic/fish_eye/table_active.png"};
const ButtonPictures kWallPictures = {":/pic/fish_eye/wall_normal.png", ":/pic/fish_eye/wall_active.png"};

// Display modes offered with the ceiling and desktop mounts, and with the wall mount.
const int kCeilModes[] = {2, 1, 4, 7, 3, 8};
// Every code in these two lists needs a row in kDisplayModes, because ShowModeButtons calls
// setVisible on ModeButton's result without checking for null.
const int kWallModes[] = {9, 10, 11, 12};

// The buttons are drawn by their style sheets alone: normal with the active picture on hover,
// or the active picture only.
void SetButtonPicture(QPushButton* pButton, const ButtonPictures& pics, bool bActive)
{
    const QString strNormal = QString::fromLatin1(pics.pszNormal);
    const QString strActive = QString::fromLatin1(pics.pszActive);
    if (bActive) {
        pButton->setStyleSheet(QStringLiteral("QPushButton{background-image: url(%1);border:0px;}").arg(strActive));
    } else {
        pButton->setStyleSheet(QStringLiteral("QPushButton{background-image: url(%1);border:0px;}"
                                              "QPushButton:hover{background-image: url(%2);border:0px;}")
                                   .arg(strNormal, strActive));
    }
}

// Searches the rows in order for the code; for example, 9 gives column 7 and 5 gives -1.
int ColumnOfMode(int ptzMode)
{
    for (int i = 0; i < CFisheyeEx::kDisplayButtonCount; ++i) {
        if (kDisplayModes[i].nCode == ptzMode)
            return i;
    }
    return -1;
}

} // namespace

CFisheyeEx::CFisheyeEx(QWidget* parent)
    : QDialog(parent), ui(new Ui::CFisheyeEx), m_enFixMode(FISHEYE_FIX_CEILING), m_enPtzMode(FISHEYE_PTZ_ORIGINAL),
      m_nHighlightMode(0), m_strCaption(QStringLiteral(" ")), m_pModeButtons{}, m_ptPress(0, 0), m_bOpen(false),
      m_nWndIndex(-1)
{
    ui->setupUi(this);
    // A frameless tool window that stays above the grid; the mouse handlers below take over the
    // dragging a frame would have done.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);

    // The slots are connected by the form's names; the style sheet addresses these.
    setObjectName(QStringLiteral("PopWindBackgroud"));
    ui->widgetHead->setObjectName(QStringLiteral("PopWindTitle"));
    ui->btnClose->setObjectName(QStringLiteral("CloseBtn4"));
    ui->lab_line1->setObjectName(QStringLiteral("SpilitLabel"));

    InitButtons();
}

CFisheyeEx::~CFisheyeEx()
{
    delete ui;
}

void CFisheyeEx::InitButtons()
{
    // This order must match the rows of kDisplayModes, because each button takes its pictures from
    // the row with the same index.
    QPushButton* const buttons[kDisplayButtonCount] = {
        ui->btnOriginal,  ui->btn360_1PTZ, ui->btn180,     ui->btnFish_3PTZ, ui->btnFish_LEFT_4PTZ, ui->btn360_6PTZ,
        ui->btnFish_8PTZ, ui->btnPanorama, ui->btnPr_3PTZ, ui->btnPr_4PTZ,   ui->btnPr_8PTZ};
    for (int i = 0; i < kDisplayButtonCount; ++i) {
        m_pModeButtons[i] = buttons[i];
        // m_nHighlightMode starts at 0, so only Original begins with the active picture.
        SetButtonPicture(buttons[i], kDisplayModes[i].pics, kDisplayModes[i].nCode == m_nHighlightMode);
    }
    UpdateMountButtons();
    // Ceiling matches the initial m_enFixMode.
    ShowModeButtons(FISHEYE_FIX_CEILING);
}

QPushButton* CFisheyeEx::ModeButton(int ptzMode) const
{
    const int nColumn = ColumnOfMode(ptzMode);
    return nColumn < 0 ? nullptr : m_pModeButtons[nColumn];
}

// The casts take the integers as they are, and nothing is emitted, so the grid can refresh the
// panel without a request going back to the window.
void CFisheyeEx::SetFisheyeMode(int fixMode, int ptzMode)
{
    m_enFixMode = static_cast<FISHEYE_FIX_MODE_E>(fixMode);
    m_enPtzMode = static_cast<FISHEYE_PTZ_MODE_E>(ptzMode);
    UpdateMountButtons();
    HighlightModeButton(ptzMode);
    ShowModeButtons(fixMode);
}

void CFisheyeEx::SetWnd(int nIndex, const QString& strCaption)
{
    m_nWndIndex = nIndex;
    m_strCaption = strCaption;
    ui->labName->setText(strCaption);
}

void CFisheyeEx::GetFisheyeMode(int& fixMode, int& ptzMode) const
{
    fixMode = m_enFixMode;
    ptzMode = m_enPtzMode;
}

void CFisheyeEx::UpdateMountButtons()
{
    SetButtonPicture(ui->btnCeil, kCeilPictures, m_enFixMode == FISHEYE_FIX_CEILING);
    SetButtonPicture(ui->btnTable, kTablePictures, m_enFixMode == FISHEYE_FIX_DESKTOP);
    SetButtonPicture(ui->btnWall, kWallPictures, m_enFixMode == FISHEYE_FIX_WALL);
}

void CFisheyeEx::HighlightModeButton(int ptzMode)
{
    // Turns off the previous button and lights the new one. A mode without a button leaves no
    // button lit, but it is still stored as m_nHighlightMode.
    const int nOld = ColumnOfMode(m_nHighlightMode);
    if (nOld >= 0)
        SetButtonPicture(m_pModeButtons[nOld], kDisplayModes[nOld].pics, false);
    const int nNew = ColumnOfMode(ptzMode);
    if (nNew >= 0)
        SetButtonPicture(m_pModeButtons[nNew], kDisplayModes[nNew].pics, true);
    m_nHighlightMode = ptzMode;
}

void CFisheyeEx::ShowModeButtons(int fixMode)
{
    // Original is offered with every mount.
    for (int i = 0; i < kDisplayButtonCount; ++i)
        m_pModeButtons[i]->setVisible(kDisplayModes[i].nCode == FISHEYE_PTZ_ORIGINAL);
    // With ceiling or desktop, Original plus six buttons show (seven in all). With wall, Original
    // plus four show (five in all). Any other mount shows Original alone.
    if (fixMode == FISHEYE_FIX_CEILING || fixMode == FISHEYE_FIX_DESKTOP) {
        for (int nCode : kCeilModes)
            ModeButton(nCode)->setVisible(true);
    } else if (fixMode == FISHEYE_FIX_WALL) {
        for (int nCode : kWallModes)
            ModeButton(nCode)->setVisible(true);
    }
    // Resizes the dialog to fit only the buttons now visible.
    adjustSize();
}

void CFisheyeEx::ChooseMount(int fixMode)
{
    // Clicking the mount already chosen emits nothing.
    if (m_enFixMode == fixMode)
        return;
    m_enFixMode = static_cast<FISHEYE_FIX_MODE_E>(fixMode);
    // A mount change falls back to Original, which is the one display offered with every mount.
    m_enPtzMode = FISHEYE_PTZ_ORIGINAL;
    UpdateMountButtons();
    HighlightModeButton(FISHEYE_PTZ_ORIGINAL);
    ShowModeButtons(fixMode);
    emit fisheye_fixptzmode(m_nWndIndex, m_enFixMode, FISHEYE_PTZ_ORIGINAL, false);
}

// The last argument of the signal is true for every mode except Original.
void CFisheyeEx::ChooseDisplay(int ptzMode)
{
    if (m_enPtzMode == ptzMode)
        return;
    m_enPtzMode = static_cast<FISHEYE_PTZ_MODE_E>(ptzMode);
    HighlightModeButton(ptzMode);
    emit fisheye_fixptzmode(m_nWndIndex, m_enFixMode, m_enPtzMode, ptzMode != FISHEYE_PTZ_ORIGINAL);
}

void CFisheyeEx::on_btnCeil_clicked()
{
    ChooseMount(FISHEYE_FIX_CEILING);
}

void CFisheyeEx::on_btnWall_clicked()
{
    ChooseMount(FISHEYE_FIX_WALL);
}

void CFisheyeEx::on_btnTable_clicked()
{
    ChooseMount(FISHEYE_FIX_DESKTOP);
}

void CFisheyeEx::on_btnOriginal_clicked()
{
    // These codes must equal the nCode of the button's row in kDisplayModes.
    ChooseDisplay(0);
}

void CFisheyeEx::on_btn180_clicked()
{
    ChooseDisplay(1);
}

void CFisheyeEx::on_btn360_1PTZ_clicked()
{
    ChooseDisplay(2);
}

void CFisheyeEx::on_btn360_6PTZ_clicked()
{
    ChooseDisplay(3);
}

void CFisheyeEx::on_btnFish_3PTZ_clicked()
{
    ChooseDisplay(4);
}

void CFisheyeEx::on_btnFish_LEFT_4PTZ_clicked()
{
    ChooseDisplay(7);
}

void CFisheyeEx::on_btnFish_8PTZ_clicked()
{
    ChooseDisplay(8);
}

void CFisheyeEx::on_btnPanorama_clicked()
{
    ChooseDisplay(9);
}

void CFisheyeEx::on_btnPr_3PTZ_clicked()
{
    ChooseDisplay(10);
}

void CFisheyeEx::on_btnPr_4PTZ_clicked()
{
    ChooseDisplay(11);
}

void CFisheyeEx::on_btnPr_8PTZ_clicked()
{
    ChooseDisplay(12);
}

void CFisheyeEx::on_btnClose_clicked()
{
    m_bOpen = false;
    hide();
}

void CFisheyeEx::mousePressEvent(QMouseEvent* event)
{
    // Stored in dialog coordinates. mouseMoveEvent moves the dialog to globalPos minus this point,
    // so the spot that was grabbed stays under the cursor.
    m_ptPress = event->pos();
    QDialog::mousePressEvent(event);
}

void CFisheyeEx::mouseMoveEvent(QMouseEvent* event)
{
    // Only the title row drags the panel, and not where the close button sits.
    const QRect rcHead = ui->widgetHead->geometry();
    // Press position relative to the title row. For example, with a row 300 wide and a close
    // button 30 wide, a press at x from 1 to 269 starts a drag.
    const int x = m_ptPress.x() - rcHead.x();
    const int y = m_ptPress.y() - rcHead.y();
    if ((event->buttons() & Qt::LeftButton) && x > 0 && x < rcHead.width() - ui->btnClose->width() && y > 0 &&
        y < rcHead.height())
        move(event->globalPos() - m_ptPress);
    QDialog::mouseMoveEvent(event);
}

void CFisheyeEx::mouseReleaseEvent(QMouseEvent* event)
{
    // When the title row sits at the dialog's origin, (0, 0) gives x = 0 and fails the x > 0 test,
    // so a move without a fresh press cannot drag.
    m_ptPress = QPoint(0, 0);
    QDialog::mouseReleaseEvent(event);
}
