#pragma once
// The cloud-device page of device management. Until the cloud account work comes, it says so.

#include <QWidget>

class DevCloud : public QWidget
{
    Q_OBJECT

public:
    explicit DevCloud(QWidget* parent = nullptr);

    // Called with the other device pages' rights; the cloud page gates nothing by them.
    void UpdatePermission();
};
