#pragma once
// The cloud device picker: lists the devices of the logged-in cloud account, logs in to the one
// the operator picks and remembers it for the next automatic login. It also probes the kind of
// NAT towards the cloud service area on a thread of its own.

#include "dialogex.h"

#include "SessionBeans.h"

#include <QListWidgetItem>

#include <list>

class GetNatTypeThread;

namespace Ui {
class LoginCloudDevice;
}

// One row of the list: a copy of its device and whether it can be picked.
class CloudDevListItem : public QListWidgetItem
{
public:
    CloudDevListItem(const CCloudDevBean& dev, bool bPickable, QListWidget* pList);
    ~CloudDevListItem() override;

    CCloudDevBean m_dev;
    bool m_bPickable;
};

class LoginCloudDevice : public DialogEx
{
    Q_OBJECT

public:
    explicit LoginCloudDevice(QWidget* parent);
    ~LoginCloudDevice() override;

    // Names the account shown in the list and reloads the list.
    void SetCloudAccount(const QString& strAccount);
    // The service area that the network probe asks about.
    void SetServiceArea(int nArea) { m_nArea = nArea; }

    // Loads the account's devices from the service; a reload forgets the pick.
    void LoadDevList();
    // Rebuilds the rows from the loaded devices.
    void ShowDevList();

    // The NAT type shown for a probe result; empty for a value without a text.
    static QString NatTypeText(int nType);

public slots:
    // 0 after a login to the picked device, its error code when that failed, -1 otherwise.
    int exec() override;
    void onItemClicked(QListWidgetItem* item);
    void onItemDoubleClicked(QListWidgetItem* item);
    void onBtnOkClicked();
    void onBtnCancelClicked();
    void onRefreshDevList();
    void OnCloseWindow() override;
    void OnGetNatType();
    void OnSetNatType(int nType);
    // Escape closes the picker as its close button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Ends the picker with a result.
    void Finish(int nResult);
    void SetProbeIdle(bool bIdle);

    // the form
    Ui::LoginCloudDevice* ui;
    // the account and its devices in the library's order
    QString m_strAccount;
    std::list<CCloudDevBean> m_lstDev;
    // the last pickable device clicked; an empty id means none
    CCloudDevBean m_selected;
    // the service area of the probe
    int m_nArea;
    // the running network probe, if any
    GetNatTypeThread* m_pProbe;
    // the result of the running exec(); stays -1 unless OK or close ends it
    int m_nOutcome;
};
