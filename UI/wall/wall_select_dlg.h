#pragma once
// "Select Video Wall": the operator picks one pane of one wall as the target of a local video
// window's picture. The wall is shown as the operation page shows it, but locked, without LEDs
// and without the panes' hover tools.

#include <QDialog>

class WallPane;
class WallScene;

namespace Ui {
class WallSelectDlg;
}

class WallSelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WallSelectDlg(QWidget* parent = nullptr);
    ~WallSelectDlg() override;

    // The pane chosen with OK; it lives as long as the dialog.
    WallPane* GetSelPane() const { return m_pSelPane; }
    WallScene* GetCanvas() const { return m_pScene; }

public slots:
    void OnSelWall(int nIndex);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    Ui::WallSelectDlg* ui;
    WallScene* m_pScene;
    WallPane* m_pSelPane;
};
