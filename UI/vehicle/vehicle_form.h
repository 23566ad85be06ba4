#pragma once
// The vehicle recognition page. Its vocabulary (colours, plate and vehicle types, causes, speed
// units) serves every vehicle page, dialog and export, so it is reachable without a page.

#include <QString>
#include <QWidget>

class VehicleForm : public QWidget
{
    Q_OBJECT

public:
    explicit VehicleForm(QWidget* pParent = nullptr);

    // The words of the coded record fields; any thread that may translate can call them.
    static QString PlateColorText(int nCode);
    static QString VehicleColorText(int nCode);
    static QString PlateTypeText(int nCode);
    static QString VehicleTypeText(int nCode);
    // Empty for a code that names no cause.
    static QString VehicleCauseText(int nCode);
    // Empty for a code that names no unit.
    static QString SpeedUnitText(int nCode);
};
