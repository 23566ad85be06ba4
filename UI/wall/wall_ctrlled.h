#pragma once
// The virtual-LED page of the wall control panel: one row per LED of the bound wall with its
// text and its edit, delete and enable switch, and an add button. The page only reports what
// the operator asked for; the canvas does the work and the panel refills the rows afterwards.

#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QWidget>

#include <list>

namespace Ui {
class WallCtrlLed;
}

class QTableWidget;

class WallCtrlLed : public QWidget
{
    Q_OBJECT

public:
    explicit WallCtrlLed(QWidget* parent = nullptr);
    ~WallCtrlLed() override;

    // Keeps the list (the enable switch reads it) and shows its rows.
    void SetLedList(const std::list<CVideoWallLEDBean>& lstLed);
    // Shows the rows of a list without keeping it.
    void FillRows(const std::list<CVideoWallLEDBean>& lstLed);
    QTableWidget* GetTable() const;

signals:
    void sig_AddLed();
    void sig_EditLed(COMMON_ID lLedId);
    void sig_DelLed(COMMON_ID lLedId);
    // true to enable the LED, false to disable it
    void sig_EnableLed(COMMON_ID lLedId, bool bEnable);

private slots:
    void OnClickEdit();
    void OnClickDelete();
    void OnClickEnable();

private:
    void AddRow(const CVideoWallLEDBean& led);
    // The LED of the row whose button sent the click; -1 when it cannot be traced to a row.
    COMMON_ID GetClickedLedId() const;

    // the form
    Ui::WallCtrlLed* ui;
    // the last list the panel handed over
    std::list<CVideoWallLEDBean> m_listLed;
};
