#pragma once
// The home position (auto guard) of a PTZ camera: when on, the camera goes to a preset, or runs
// a patrol or its recorded patrol, after it has been idle for a number of seconds. The dialog
// reads the setting when it loads and stores it on OK.

#include "SvcTypes.h"
#include "dialogex.h"

#include "DeviceBeans.h"
#include "PtzBeans.h"

#include <QComboBox>

#include <list>

class QButtonGroup;

namespace Ui {
class LiveWatchDlg;
}

// The guard's preset or patrol list: it asks for a reload of the kind its mode box shows each
// time it opens.
class WatchCmb : public QComboBox
{
    Q_OBJECT

public:
    explicit WatchCmb(QWidget* parent = nullptr);

    // The box whose item data tells the mode (0 presets, 1 patrols); no mode shown offers
    // nothing.
    void SetModeBox(QComboBox* pModeBox) { m_pModeBox = pModeBox; }
    void showPopup() override;

signals:
    void showPresetList();
    void showCruiseList();

private:
    QComboBox* m_pModeBox = nullptr;
};

class LiveWatchDlg : public DialogEx
{
    Q_OBJECT

public:
    // The list entry of the recorded patrol (the library lists it as number 0).
    static const int kRecordedPatrolEntry = 16;

    LiveWatchDlg(CHN_ID lChnId, QWidget* parent = nullptr);
    ~LiveWatchDlg() override;

    void LoadGuard();

    // Shared by every guard dialog and list, from one dialog to the next: the mode (0 presets,
    // 1 patrols) and the list index to select after a refill; -1 at program start.
    static int s_nCurMode;
    static int s_nRememberedIndex;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void OnGetPresetList();
    void OnGetCruiseList();
    void OnGetModeStatus(int nIndex);

private:
    void ShowFailure(const QString& strText);
    int ModeShown() const;

    Ui::LiveWatchDlg* ui;
    QButtonGroup* m_pGroup;
    CHN_ID m_lChnId;
    int m_nSelectId;
    std::list<CCruiseBean> m_listCruise;
    std::list<CResourceBean> m_listPreset;
    int m_nSelectIndex;
};
