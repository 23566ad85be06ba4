#pragma once
// The pop-up in which the operator picks how a video grid is split: one button per offered
// layout, in value order, in two rows; the "M*N" button of a custom grid, when offered, alone
// above them. A choice, or a click anywhere else, closes the pop-up.

#include "SvcTypes.h"

#include <QList>
#include <QMap>
#include <QWidget>

class GridItemWidget;

namespace Ui {
class PlayCtrl_Layout;
}

class PlayCtrlLayout : public QWidget
{
    Q_OBJECT

public:
    explicit PlayCtrlLayout(QWidget* parent = nullptr);
    ~PlayCtrlLayout() override;

    // Offers the given layouts (their order does not matter) and fits the pop-up to them.
    void SetLayoutList(const QList<VIDEO_LAYOUT_E>& lstLayout);
    // The button that opens the pop-up closes it again; otherwise the pop-up shows just above the
    // button, left edges aligned. True when it is shown now.
    bool ToggleAbove(QWidget* pButton);

signals:
    void OnClickLayout(VIDEO_LAYOUT_E enLayout);

public slots:
    void OnBtn1Clicked();
    void OnBtn2Clicked();
    void OnBtn3Clicked();
    void OnBtn4_1Clicked();
    void OnBtn4_2Clicked();
    void OnBtn5_1Clicked();
    void OnBtn5_2Clicked();
    void OnBtn6Clicked();
    void OnBtn7Clicked();
    void OnBtn8Clicked();
    void OnBtn9Clicked();
    void OnBtn10_1Clicked();
    void OnBtn10_2Clicked();
    void OnBtn13Clicked();
    void OnBtn16Clicked();
    void OnBtn17Clicked();
    void OnBtn25Clicked();
    void OnBtn32Clicked();
    void OnBtn36Clicked();
    void OnBtn64Clicked();
    void OnBtnMNClicked();
    void OnClickBtn(VIDEO_LAYOUT_E enLayout);

protected:
    // Losing activation closes the pop-up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // the form
    Ui::PlayCtrl_Layout* ui;
    // the custom M*N choice, placed apart from the others
    GridItemWidget* m_pMNItem;
    // the fixed layouts 0 to 20, by value
    QMap<VIDEO_LAYOUT_E, GridItemWidget*> m_mapItems;
};
