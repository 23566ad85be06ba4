/*
 * Shows one LED record as a labelled box on the wall canvas. SetLedInfo sets the text, colours and
 * font family, and UpdateFont obtains the pixel size through the cal_RealPointSize signal. A
 * status bar child carries the close, disable and edit buttons, or the pixel coordinates while
 * coordinate mode is on. Button clicks and moves are re-emitted with the LED's id, and the pane
 * changes nothing about the record itself.
 */
#include "wall_led_pane.h"
#include "ui_wall_led_pane.h"

#include "wall_pane_led_status.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The same value as the dialog's "Auto" size entry.
const int kPaneAutoFontSize = 7;

// The text of a record: up to its first NUL, lines separated by carriage returns.
QString LedText(const std::string& strText)
{
    const std::string s(strText.c_str());
    return QString::fromUtf8(s.data(), static_cast<int>(s.size())).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Turns a transparency percentage into an alpha value with integer division. 0 gives 255 (opaque),
// 40 gives 255 - 102 = 153, and 100 gives 0.
int Alpha(int nTransparency)
{
    return 255 - nTransparency * 255 / 100;
}

} // namespace

WallLedPane::WallLedPane(const int* wallWidth, const int* wallHeight, QWidget* canvas)
    : WallPaneBase(wallWidth, wallHeight, canvas), ui(new Ui::WallLedPane), m_lLedId(-1), m_bEnabled(true),
      m_bShowCoord(false), m_bHover(false), m_pStatus(nullptr)
{
    ui->setupUi(this);
    // Without auto-fill, the palette's Window brush set by SetTransparency and SetLedEnabled would
    // not be painted.
    setAutoFillBackground(true);
    setMouseTracking(true);
    m_pStatus = new WallPaneLedStatus(this);
    connect(m_pStatus->CloseButton(), &QPushButton::clicked, this, &WallLedPane::OnClose);
    connect(m_pStatus->DisableButton(), &QPushButton::clicked, this, &WallLedPane::OnDisable);
    connect(m_pStatus->EditButton(), &QPushButton::clicked, this, &WallLedPane::OnEdit);
    m_pStatus->hide();
    // Moves reported by the base class go on to the canvas tagged with the LED id.
    connect(this, &WallPaneBase::pane_moved, this, &WallLedPane::OnLedMoved);
}

WallLedPane::~WallLedPane()
{
    delete ui;
}

QLabel* WallLedPane::GetLabel() const
{
    return ui->label;
}

void WallLedPane::SetLedInfo(const CVideoWallLEDBean& bean)
{
    m_oFont = bean.m_font;
    ui->label->setText(LedText(bean.m_strText));
    // The background is decoded as 0xRRGGBB, so 0x336699 becomes rgba(51, 102, 153, alpha).
    const int nBack = bean.m_nBgColor;
    ui->label->setStyleSheet(
        QStringLiteral("QLabel{color: %1;background-color: rgba(%2, %3, %4, %5);}")
            .arg(QStringLiteral("#%1").arg(bean.m_font.m_nFontColor & 0xFFFFFF, 6, 16, QLatin1Char('0')))
            .arg((nBack >> 16) & 0xFF)
            .arg((nBack >> 8) & 0xFF)
            .arg(nBack & 0xFF)
            .arg(Alpha(bean.m_nTransparency)));
    // This must follow setStyleSheet, because UpdateFont appends its size rule to the style just
    // set.
    UpdateFont();
}

void WallLedPane::UpdateFont()
{
    QFont font = ui->label->font();
    // An unknown font value keeps the label's current family.
    switch (m_oFont.m_nFont) {
    case 0:
        font.setFamily(QStringLiteral("宋体"));
        break;
    case 1:
        font.setFamily(QStringLiteral("黑体"));
        break;
    case 2:
        font.setFamily(QStringLiteral("楷体"));
        break;
    case 3:
        font.setFamily(QStringLiteral("Arial"));
        break;
    default:
        break;
    }
    double dSize = 0;
    // For Auto the stored automatic size is used instead of 7. If no slot answers, dSize stays 0:
    // the pixel size is left alone and the style rule says 0px.
    emit cal_RealPointSize(m_oFont.m_nFontSize == kPaneAutoFontSize ? m_oFont.m_nAutoFontSize : m_oFont.m_nFontSize, dSize);
    const int nPixel = static_cast<int>(dSize);
    if (dSize > 0)
        font.setPixelSize(qMax(1, nPixel));
    // A spacing of 1 adds nothing. A spacing of 3 at 20 pixels adds (3 - 1) * 20 * 0.5 = 10 pixels
    // between letters.
    font.setLetterSpacing(QFont::AbsoluteSpacing, (m_oFont.m_nSpacing - 1) * dSize * 0.5);
    ui->label->setFont(font);
    // one size rule at the end of the style, whatever came before
    static const QRegularExpression s_sizeRule(QStringLiteral("QLabel\\{font-size: -?\\d+px;\\}"));
    QString strStyle = ui->label->styleSheet();
    // Removing the earlier rule, including a negative size, keeps repeated rescales from piling up
    // size rules.
    strStyle.remove(s_sizeRule);
    strStyle += QStringLiteral("QLabel{font-size: %1px;}").arg(nPixel);
    ui->label->setStyleSheet(strStyle);
}

void WallLedPane::SetTransparency(const CVideoWallLEDBean& bean)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(255, 255, 255, Alpha(bean.m_nTransparency))));
    setPalette(pal);
}

void WallLedPane::SetAlignment(const CVideoWallLEDBean& bean)
{
    Qt::Alignment align;
    switch (bean.m_font.m_nHAlign) {
    case 0:
        align |= Qt::AlignLeft;
        break;
    case 1:
        align |= Qt::AlignHCenter;
        break;
    case 2:
        align |= Qt::AlignRight;
        break;
    default:
        break;
    }
    switch (bean.m_font.m_nVAlign) {
    case 0:
        align |= Qt::AlignTop;
        break;
    case 1:
        align |= Qt::AlignVCenter;
        break;
    case 2:
        align |= Qt::AlignBottom;
        break;
    default:
        break;
    }
    ui->label->setAlignment(align);
}

void WallLedPane::SetLedEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    // A checked disable button means the LED is disabled.
    m_pStatus->DisableButton()->setChecked(!bEnabled);
    // Enabling only updates the flag and the button. The record's colours come back only when
    // SetLedInfo and SetTransparency run again.
    if (bEnabled)
        return;
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(255, 255, 255, 51)));
    setPalette(pal);
    // A fixed grey dashed look replaces the record's colours, font size rule included, until
    // SetLedInfo runs again.
    ui->label->setStyleSheet(
        QStringLiteral("QLabel{color:#6a6a6a;background-color: rgba(0, 0, 0, 80); border: 2px Dashed #6a6a6a}"));
}

void WallLedPane::Rescale()
{
    // The geometry is refreshed before the font size is recomputed.
    RefreshGeometry();
    UpdateFont();
}

void WallLedPane::UpdateStatusBar()
{
    // In coordinate mode the bar shows only the area label and stays visible without hover.
    // Otherwise it shows the three buttons and only while the pointer is over the pane.
    if (m_bShowCoord) {
        QRect pixel(QPoint(0, 0), QPoint(-1, -1));
        emit convert_pos_2_pixel(GetArea(), pixel);
        m_pStatus->AreaLabel()->setText(QStringLiteral("(X1:%1,Y1:%2),(X2:%3,Y2:%4)")
                                            .arg(pixel.left())
                                            .arg(pixel.top())
                                            .arg(pixel.right())
                                            .arg(pixel.bottom()));
        m_pStatus->AreaLabel()->show();
        m_pStatus->DisableButton()->hide();
        m_pStatus->EditButton()->hide();
        m_pStatus->CloseButton()->hide();
        m_pStatus->resize(m_pStatus->FittedSize());
        // Pins the bar to the top-right corner: x is the pane width minus the bar width.
        m_pStatus->move(width() - m_pStatus->width(), 0);
        m_pStatus->show();
        m_pStatus->raise();
        return;
    }
    m_pStatus->AreaLabel()->hide();
    m_pStatus->DisableButton()->show();
    m_pStatus->EditButton()->show();
    m_pStatus->CloseButton()->show();
    m_pStatus->resize(m_pStatus->FittedSize());
    m_pStatus->move(width() - m_pStatus->width(), 0);
    m_pStatus->setVisible(m_bHover);
    m_pStatus->raise();
}

void WallLedPane::enterEvent(QEvent* event)
{
    m_bHover = true;
    UpdateStatusBar();
    WallPaneBase::enterEvent(event);
}

void WallLedPane::leaveEvent(QEvent* event)
{
    m_bHover = false;
    UpdateStatusBar();
    WallPaneBase::leaveEvent(event);
}

void WallLedPane::resizeEvent(QResizeEvent* event)
{
    // The base class resizes first, so the bar is placed against the new width.
    WallPaneBase::resizeEvent(event);
    UpdateStatusBar();
}

void WallLedPane::OnClose()
{
    emit led_closed(m_lLedId);
}

void WallLedPane::OnEdit()
{
    emit led_edited(m_lLedId);
}

// Only asks the canvas for the opposite state; m_bEnabled changes when SetLedEnabled is called.
void WallLedPane::OnDisable()
{
    // the click has toggled the button already
    emit led_enabled(m_lLedId, !m_pStatus->DisableButton()->isChecked());
}

void WallLedPane::OnShowCoord(bool bShow)
{
    m_bShowCoord = bShow;
    UpdateStatusBar();
}

void WallLedPane::OnLedMoved(QRect& oArea)
{
    emit led_moved(m_lLedId, oArea);
}
