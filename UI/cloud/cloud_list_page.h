#pragma once
// What the four cloud device lists do alike on their ticked devices: restart, remote
// configuration, image and encoding configuration, time synchronisation and release from
// management. Each list page derives from it, hands it its model and reaches these through its
// own slots.

#include "DeviceBeans.h"

#include <QMetaType>
#include <QModelIndex>
#include <QWidget>

#include <list>

Q_DECLARE_METATYPE(std::list<DEV_ID>)

class CloudDevModelEx;
class DecodeManagerViewEx;
class QAction;
class QTableView;
class CloudTimeSyncThread;

class CloudListPage : public QWidget
{
    Q_OBJECT

public:
    // Cloud devices this client may manage, own and shared together.
    static const int kMaxManaged = 64;

    explicit CloudListPage(QWidget* parent = nullptr);
    // Stops the time synchronisation before the next device and waits for it.
    ~CloudListPage() override;

    // Reloads the list from the service; the ticks go.
    virtual void RefreshList() = 0;

public slots:
    // What every cloud list does alike: the hover row, the header's check-all, the operations
    // on the one ticked device, the end of a time synchronisation and a device that left.
    void mouseEnterView(QModelIndex index);
    void onTableViewHeaderClicked(int column);
    void doRemoteConfig();
    void doRestart();
    void doConfig();
    void TimeSyncfinished();
    void upateCheckedList(CHN_ID id);

signals:
    // Asks for the devices to be taken under management (true) or released (false).
    void devManage_sig(std::list<DEV_ID> oDevIdlist, bool bIsMange);

protected:
    // The list's model, whose ticks the operations act on; set once by the page.
    void SetListModel(CloudDevModelEx* pModel) { m_pListModel = pModel; }
    // The managed lists synchronise time; the worker lives as long as the page.
    CloudTimeSyncThread* CreateTimeSync();
    // The table's hover row and its header's check-all.
    void BindTable(QTableView* pTable);
    // The managed lists' row buttons (configuration, remote configuration, restart) and their
    // time synchronisation; the edit button is the page's.
    void BindRowButtons(DecodeManagerViewEx* pTable);

    // The one ticked device's record; false after "Please select a device." unless exactly one
    // is ticked, and false without a notice when its record is no longer listed.
    bool CheckedDevice(CDeviceBean& dev);
    // Emits the release of the ticked devices; the manage lists then drop their ticks.
    void ReleaseChecked(bool bKeepTicks);
    // "Add Manage" of the lists of all devices: emits the ticked devices to be taken under
    // management, then drops the ticks, unless those not managed yet would pass the limit.
    // Until the first status refresh tells nManagedCount, the managed rows listed here are a
    // floor for it.
    void ManageChecked(int nManagedCount);
    // The context menu of the lists of all devices, for the current row's reachable device.
    void ShowRowMenu(int nRow, QAction* pConfig, QAction* pRestart);
    void TimeSyncChecked();
    // The ticked device's name and address in the device dialog; the list reloads when stored.
    void EditChecked();
    // The ticked device's sharing dialog; the list reloads when a share was made.
    void ShareChecked();
    // Deletes the ticked devices once the operator confirmed; the list reloads unless it failed.
    void DeleteChecked();
    // After the page refilled its records from a status refresh: every tick goes with
    // bClearChecked, else those of devices no longer listed; then the table redraws.
    void ShowRefilled(bool bClearChecked);

    static void Notice(const QString& strText, int nKind = 0);

private:
    // the list's model (not owned) and the time synchronisation worker (owned, managed lists)
    CloudDevModelEx* m_pListModel;
    CloudTimeSyncThread* m_pTimeSync;
};
