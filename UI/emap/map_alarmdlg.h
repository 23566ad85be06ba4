#pragma once
// The alarms of one hot point, one line "time  type" each, ten lines at the most, read again
// every 500 ms while the dialog is shown. The canvas keeps one for every point, places it and
// restarts its reading (StartRefresh) when it shows it again.

#include "SvcTypes.h"

#include <QDialog>

class QTimer;

namespace Ui {
class MapAlarmDlg;
}

class MapAlarmDlg : public QDialog
{
    Q_OBJECT

public:
    // Lines the list shows; the alarms beyond them are not shown.
    static const int kLines = 10;
    static const int kRefreshMs = 500;

    explicit MapAlarmDlg(QWidget* parent = nullptr);
    ~MapAlarmDlg() override;

    // Clears the list at once and lists this point's alarms from the next refresh on.
    void SetPointId(COMMON_ID lPointId);
    void StartRefresh();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A hidden list asks the library nothing.
    void hideEvent(QHideEvent* event) override;

private slots:
    void setAlarmTxt();

private:
    // the form
    Ui::MapAlarmDlg* ui;
    // the hot point listed
    COMMON_ID m_pointId;
    // the refresh, 500 ms, repeating
    QTimer* m_pRefreshTimer;
    // the last reading of the point's alarms failed (logged once until one succeeds)
    bool m_bReadFailed;
};
