#pragma once
// The patrol route editor of a PTZ camera: route number, name and up to 32 points (a preset
// and a pause each), beside the camera's live main stream in which the operator steers the
// camera with the mouse and makes new presets. Preview stores the route on the camera and runs
// it while the editor is locked; OK stores it. The editor never steers, starts, stops or deletes
// anything itself: it asks the PTZ panel through its signals.

#include "SvcTypes.h"

#include "DeviceBeans.h"
#include "PtzBeans.h"

#include <QComboBox>
#include <QDialog>
#include <QList>
#include <QString>

#include <list>

class CustomEdit;
class QCheckBox;
class VideoPlay;

namespace Ui {
class LivePatrolRoute;
}

// A row's preset box: it asks its row to reload the presets each time its list opens.
class PresetCmbInTabWgt : public QComboBox
{
    Q_OBJECT

public:
    explicit PresetCmbInTabWgt(QWidget* parent = nullptr);
    ~PresetCmbInTabWgt() override;

    void showPopup() override;

signals:
    void showPresetList();
};

// One row of the route table: its widgets, which pass to the table when the row is inserted.
class TableRowData : public QObject
{
    Q_OBJECT

public:
    explicit TableRowData(CHN_ID lChnId);

    // One item per preset, "id[name]" with the id as item data; nothing chosen.
    void SetPresetList(const std::list<CResourceBean>& lstPreset);
    // The chosen preset number; 0 when nothing with a number is chosen.
    int PresetId() const;
    // Chooses the item of that preset number; none when the list lacks it.
    void SelectPreset(int nPresetId);

    QCheckBox* m_pCheckBox;
    PresetCmbInTabWgt* m_pPresetCmb;
    CustomEdit* m_pStayEdit;
    QWidget* m_pOperWgt;
    CHN_ID m_lChnId;

public slots:
    void getPresetList();
};

class LivePatrolRoute : public QDialog
{
    Q_OBJECT

public:
    // Most points of a route.
    static const int kMaxRows = 32;

    explicit LivePatrolRoute(QWidget* parent = nullptr);
    ~LivePatrolRoute() override;

    // Edit an existing route: its number and name as its list record gives them (a name may
    // hold brackets), and its list text for display.
    void SetEditRoute(int nRoute, const QString& strName, const QString& strText);
    void InitRoute();
    void PlayPreviewVideo();

    int RowCount() const { return m_nRowCount; }
    TableRowData* Row(int nRow) const { return m_listRowData.value(nRow); }
    VideoPlay* PreviewWindow() const { return m_pVideoPlay; }
    bool IsPreviewing() const { return m_bPreview != 0; }

    int m_nRowCount;
    QList<TableRowData*> m_listRowData;
    CHN_ID m_lChnId;
    QString m_strCruiseText;
    int m_bEdit;
    std::list<CResourceBean> m_listPreset;
    std::list<CCruiseBean> m_listCruise;
    std::list<CTrackBean> m_oTrackList;
    QString m_strEditName;
    qint64 m_lEditCruiseId;
    qint64 m_lCruiseId;
    CCruiseBean m_oEditCruise;
    int m_bPreview;
    int m_bMax;
    VideoPlay* m_pVideoPlay;
    N_HWND m_hPlayWnd;

signals:
    void closeDlg();
    void newPreset(QWidget* pParent);
    void prePresetId(int lResId, bool bIndexVal);
    void lStartCruiseId(int lCruiseId);
    void lStopCruiseId(int lCruiseId, bool bPreview);
    void lDelCruiseId(int lCruiseId);
    void getPatrolList();
    void sendCruiseInfo(int lCruiseId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_btnAddRoute_clicked();
    void on_btnDelRoute_clicked();
    void on_btnUp_clicked();
    void on_btnDown_clicked();
    void on_btnTop_clicked();
    void on_btnBottom_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void OnWidgetHeaderClicked(int col);
    void on_btnNewPreset_clicked();
    void OnBtnOpreation();
    void on_btnPreview_clicked();
    N_BOOL OnPreview(std::list<CTrackBean> oTrackList);
    N_BOOL OnStopPreview();
    void OnMaxDialog();

public slots:
    void OnStopPreview(int lPreviewId);

private:
    void FillTable(const CCruiseBean& route);
    void InsertRow(int nRow, TableRowData* pRow);
    TableRowData* NewRow();
    bool RefreshCruiseList();
    bool BuildTrackList();
    int GetCheckedRow();
    void SwapRows(int a, int b);
    bool IsAllChecked() const;
    PresetCmbInTabWgt* GetOperationCombo();
    void SetEditDisabled(bool bDisabled);
    // Common checks of OK and Preview: no patrol running or recording, a number 1-15, the
    // list readable, a new route's number free. The number read on success.
    bool CheckStatusAndNumber(bool bNewNumberMustBeFree, int& nNumber);
    // Ends a preview after the patrol was stopped: unlocks and puts the stored route back (an
    // edited one as it was read, a new one deleted). False when writing back failed.
    bool EndPreview();
    // After the edited route vanished: the panel reloads its list and the editor closes.
    void CloseForLostRoute();
    void Fail(const QString& strText);
    void FailCode(int nCode);

    Ui::LivePatrolRoute* ui;
    // the route number stored on the camera for the running preview
    int m_nPreviewCruiseId;
    // closeDlg() went out: the opener disposes of the editor
    bool m_bClosed;
};
