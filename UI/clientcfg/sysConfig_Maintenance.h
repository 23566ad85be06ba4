#pragma once
// The maintenance page of the client configuration: exports the whole configuration into an
// archive and imports one, which takes effect at the next start.

#include <QWidget>

namespace Ui {
class sysConfig_Maintenance;
}

class sysConfig_Maintenance : public QWidget
{
    Q_OBJECT

public:
    explicit sysConfig_Maintenance(QWidget* parent = nullptr);
    ~sysConfig_Maintenance() override;

private slots:
    void on_btnImport_clicked();
    void on_btnExport_clicked();

private:
    // the form
    Ui::sysConfig_Maintenance* ui;
};
