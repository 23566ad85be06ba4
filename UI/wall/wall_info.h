#pragma once
// "Video Wall Info": the rows and columns of a wall and, for a wall of small-pixel-pitch LED
// cabinets, the pixel sizes of its cabinets. Works on its own copy; the caller takes the values
// into its record after acceptance.

#include "dialogex.h"

#include "VideoWallBeans.h"

namespace Ui {
class WallInfo;
}

class WallInfo : public DialogEx
{
    Q_OBJECT

public:
    WallInfo(const CVideoWallInfo& wall, const CADUCapability& cap, QWidget* parent = nullptr);
    ~WallInfo() override;

    void GetWallInfo(CVideoWallInfo& wall) const;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void OnLedCheckToggled(bool bOn);
    void OnRowChanged();
    void OnColChanged();

private:
    // the form
    Ui::WallInfo* ui;
    // the pixels of the wall's output format: the limits and fill-in values of the LED sizes
    int m_nOutWidth;
    int m_nOutHeight;
};
