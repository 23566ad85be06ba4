#pragma once
// "My Sharing Records": the sharings the logged-in cloud account granted on its own devices; a
// click on a row's "Cancel Sharing" withdraws that sharing at once.

#include "dialogex.h"

#include "SessionBeans.h"

#include <vector>

namespace Ui {
class DevCloudShareList;
}

class DevCloudShareList : public DialogEx
{
    Q_OBJECT

public:
    explicit DevCloudShareList(QWidget* parent = nullptr);
    ~DevCloudShareList() override;

    // Rebuilds the table from the service.
    void RefreshList();

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_btnClose_clicked();

private:
    // the form
    Ui::DevCloudShareList* ui;
    // the records shown, one per table row, handed back as they are to withdraw one
    std::vector<CShareDevInfo> m_vecShare;
};
