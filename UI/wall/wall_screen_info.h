#pragma once
// The "Window Info" dialog: a window's position and size in the wall's real output pixels. The
// canvas previews what is typed while the dialog is open and converts the accepted rectangle to
// wall units. Rectangles exchanged with it have x2 = X + width and y2 = Y + height.

#include "dialogex.h"

#include <QRect>

namespace Ui {
class WallScreenInfo;
}

class WallScreenInfo : public DialogEx
{
    Q_OBJECT

public:
    WallScreenInfo(const int& minWidth, const int& minHeight, const int& wallWidth, const int& wallHeight,
                   QWidget* parent = nullptr);
    ~WallScreenInfo() override;

    void SetArea(const QRect& area);
    void GetArea(QRect& area) const;

signals:
    void sig_AreaChanged(QRect& oArea);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void OnStartXEditFinished();
    void OnStartYEditFinished();
    void OnTextChanged();

private:
    // the form
    Ui::WallScreenInfo* ui;
    // the decoder's minimum window and the wall's size, in real pixels
    int m_nMinWidth;
    int m_nMinHeight;
    int m_nWallWidth;
    int m_nWallHeight;
};
