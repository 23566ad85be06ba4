#pragma once
// One virtual LED on the wall canvas: a box at the LED's area showing its text in its font,
// colours, transparency and alignment, the font scaled so that the text takes the same share of
// the box as on the wall. The box calls no service: moves and button clicks go to the canvas as
// signals, and the canvas applies the LED's record when the service reports it.

#include "wall_panebase.h"

#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QLabel>

class WallPaneLedStatus;

namespace Ui {
class WallLedPane;
}

// LED font sizes: 0-6 the sizes "1x" to "7x", 7 automatic.
typedef int LED_FONT_SIZE_E;

class WallLedPane : public WallPaneBase
{
    Q_OBJECT

public:
    WallLedPane(const int* wallWidth, const int* wallHeight, QWidget* canvas);
    ~WallLedPane() override;

    // Applied in this order for a record: text and font, background, alignment, then the area
    // (WallPaneBase::SetArea), the enabled state and the id.
    void SetLedInfo(const CVideoWallLEDBean& bean);
    void SetTransparency(const CVideoWallLEDBean& bean);
    void SetAlignment(const CVideoWallLEDBean& bean);
    void SetLedEnabled(bool bEnabled);
    void SetLedId(COMMON_ID lId) { m_lLedId = lId; }
    COMMON_ID GetLedId() const { return m_lLedId; }
    bool IsLedEnabled() const { return m_bEnabled; }
    // Places the box again on a resized canvas and scales its font.
    void Rescale();

    QLabel* GetLabel() const;
    WallPaneLedStatus* GetStatusBar() const { return m_pStatus; }

signals:
    void led_moved(COMMON_ID lLedId, QRect& oArea);
    void led_closed(COMMON_ID lLedId);
    void led_edited(COMMON_ID lLedId);
    void led_enabled(COMMON_ID lLedId, bool bEnable);
    void cal_RealPointSize(LED_FONT_SIZE_E nSize, double& dSize);

public slots:
    void OnClose();
    void OnEdit();
    void OnDisable();
    void OnShowCoord(bool bShow);

protected slots:
    void OnLedMoved(QRect& oArea);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateFont();
    void UpdateStatusBar();

    // the form: one label
    Ui::WallLedPane* ui;
    // the LED and how it is shown
    COMMON_ID m_lLedId;
    bool m_bEnabled;
    bool m_bShowCoord;
    bool m_bHover;
    CVideoWallFontInfo m_oFont;
    WallPaneLedStatus* m_pStatus;
};
