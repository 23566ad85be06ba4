#pragma once
// The device-status window: every recorder and camera-device with its online, recording and
// disk state, a device row opening into its cameras. A reload reads the devices on the GUI
// thread; a pass on a worker thread then asks each row's recording and each recorder's disks
// and reports back row by row. Reloads come from the owner's showing, Refresh, and an optional
// timer.

#include "dev_status_bean.h"
#include "dev_status_view_delegate.h"
#include "dialogex.h"
#include "refresh_status_thread.h"

#include "DeviceBeans.h"
#include "SvcTypes.h"

#include <QHash>
#include <QList>
#include <QModelIndex>

#include <list>
#include <map>

class EncodeDevStatusModelEx;
class QTimer;

namespace Ui {
class CStatusWindow;
}

class CStatusWindow : public DialogEx
{
    Q_OBJECT

public:
    explicit CStatusWindow(QWidget* parent = nullptr);
    ~CStatusWindow() override;

    // The reload; 0, or the code of a failed device query (everything then stays as it was).
    int RefreshStatus();

    // For the owner and the tests: the model over the shown rows, every row of the last
    // reload, and the status pass.
    EncodeDevStatusModelEx* GetModel() const { return m_pModel; }
    const QList<CDevStatusBean>& AllRows() const { return m_listAll; }
    const QList<CDevStatusBean>& ShownRows() const { return m_listShow; }
    RefreshStatusThread* GetStatusThread() { return &m_refreshThread; }

public slots:
    void OnAutoRefresh();
    void OnClickBtnRefresh();
    void OnClickBtnCancel();
    void on_checkBox_clicked();
    void on_spinBox_valueChanged(int nValue);
    void OnExpandRow(int nRow);
    void OnRecStatusChanged(QString strDevCode, bool bRecording);
    void OnDiskChanged(long lDevId, quintptr lParam);
    void mouseEnterDevView(QModelIndex index);

private:
    void StartStatusThread();
    void StopStatusThread();
    // Rebuilds the lookup of rows by code and by device for one list.
    struct Index
    {
        QHash<QByteArray, QList<int>> byCode;
        QHash<qint64, int> deviceRow;
    };
    static void BuildIndex(const QList<CDevStatusBean>& lst, Index& index);
    static QByteArray CarryKey(const CDevStatusBean& row);
    void ShownChanged();

    // the form, the model and painter, the automatic refresh
    Ui::CStatusWindow* ui;
    EncodeDevStatusModelEx* m_pModel;
    DevStatusViewDelegate m_delegate;
    QTimer* m_pTimer;
    // the devices with their cameras, every row, the rows shown, and their lookups
    std::map<DEV_ID, std::list<CCameraInfo>> m_mapDevCamera;
    QList<CDevStatusBean> m_listAll;
    QList<CDevStatusBean> m_listShow;
    Index m_indexAll;
    Index m_indexShow;
    // the status pass (it holds the disk records on their way here)
    RefreshStatusThread m_refreshThread;
};
