#pragma once
// The cloud device picker: lists the devices of the logged-in cloud account and logs in to the
// one the operator picks. This is the part of the picker that the login needs; its Designer
// form, the refresh button and the network probe are still to come.

#include "dialogex.h"

#include "SessionBeans.h"

#include <QListWidgetItem>

#include <list>

class QLabel;
class QListWidget;
class QPushButton;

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
    // The service area of the account.
    void SetServiceArea(int nArea) { m_nArea = nArea; }

    void LoadDevList();
    void ShowDevList();

public slots:
    // 0 after a login to the picked device, its error code when that failed, -1 otherwise.
    int exec() override;
    void onItemClicked(QListWidgetItem* item);
    void onItemDoubleClicked(QListWidgetItem* item);
    void onBtnOkClicked();
    void onBtnCancelClicked();
    void OnCloseWindow() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Ends the picker with a result.
    void Finish(int nResult);

    // the widgets
    QLabel* m_pLabel;
    QListWidget* m_pList;
    QPushButton* m_pOkBtn;
    // the account and its devices in the library's order
    QString m_strAccount;
    std::list<CCloudDevBean> m_lstDev;
    // the last pickable device clicked; an empty id means none
    CCloudDevBean m_selected;
    int m_nArea;
    // the result of the running exec(); stays -1 unless OK or close ends it
    int m_nOutcome;
};
