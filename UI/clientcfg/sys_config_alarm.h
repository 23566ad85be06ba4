#pragma once
// The alarm sound page of the client configuration: whether alarms sound, the playback span
// around an alarm, a sound file per alarm kind and the repeat count (record 200).

#include "ConfigBeans.h"

#include <QWidget>

class QButtonGroup;
class QLineEdit;

namespace Ui {
class SysConfigAlarm;
}

class SysConfigAlarm : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigAlarm(QWidget* parent = nullptr);
    ~SysConfigAlarm() override;

    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();
    void on_btnGetWav_clicked();
    void on_btnTest_clicked();
    void on_btnGetMotionDecWav_clicked();
    void on_MotionDecbtnTest_clicked();
    void on_btnGetMaskDecWav_clicked();
    void on_MaskDecbtnTest_clicked();
    void on_btnGetAlarmInputWav_clicked();
    void on_AlarmInputbtnTest_clicked();
    void on_btnGetDeviceOffWav_clicked();
    void on_DeviceOffbtnTest_clicked();
    void on_btnGetOtherAlarmWav_clicked();
    void on_OtherAlarmbtnTest_clicked();

private:
    void LoadConfig();
    // Lets the operator pick a .wav and places it in strFolder. Returns the placed file's path, or
    // an empty text when nothing was picked or the copy failed.
    QString SelectWavFile(const QString& strFolder);
    // The folder a field's sounds go to: its current file's folder, else the data folder's sound/.
    QString TargetFolder(const QLineEdit* pField) const;
    void BrowseFor(QLineEdit* pField);

    // the form
    Ui::SysConfigAlarm* ui;
    // the record as last read or stored
    CAlarmParam m_stParam;
    // the exclusive choices
    QButtonGroup* m_pRepeatGroup;
    QButtonGroup* m_pSoundTypeGroup;
};
