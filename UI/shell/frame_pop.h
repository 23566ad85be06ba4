#pragma once
// The strip that opens above the main window's status bar: the latest alarms on one page, the
// message history on the other. Its title strip switches the alarm sound and whether
// alarm-linked video is shown. It is the library's observer of the alarm-sound switch.

#include "Observer.h"

#include <QDialog>

#include <atomic>

class PopAlarmList;
class PopInfoList;

namespace Ui {
class FramePop;
}

class FramePop : public QDialog, public IObserver<int>
{
    Q_OBJECT

public:
    // The pages of the strip.
    enum Page { PageAlarm = 0, PageInfo = 1 };

    explicit FramePop(QWidget* parent);
    ~FramePop() override;

    // The new alarm-sound switch, on a library thread.
    void Update(int& nValue) override;

    // The window that parents the alarm previews opened from the alarm list.
    void SetMainFrame(QWidget* pFrame);
    // Empties the alarm page (after each login).
    void ClearAlarmList();
    // The strip is meant to be on screen (it may be hidden for a minimised main window).
    bool IsPopShown() const { return m_bShown; }
    // The strip's copy of the alarm-sound switch.
    bool IsAlarmSoundOn() const { return m_bAlarmSound.load(); }

signals:
    void show_alarm_record();
    void alarmSound_changed();
    void showViewSig(bool bShow);

public slots:
    void showAlarmWin_slot();
    void showInfoWin_slot();
    void OnShowHistoryMsg();
    void HiddenAlarmForm();
    void showAlarmRecord();
    void UpdateAlarmSound();
    void on_pushButton_clicked();
    void on_btnAlarmSound_clicked();
    void showLinkView(bool bShow);

private:
    // Shows page 0 or 1; any other value hides the strip.
    void SwitchPage(int nPage);
    // Shows the page unless it is already shown, in which case the strip closes.
    void TogglePage(int nPage);

    // the form and its two pages
    Ui::FramePop* ui;
    PopAlarmList* m_pAlarmList;
    PopInfoList* m_pInfoList;

public:
    // "Display Link Video": the main window shows alarm-linked video only while it is set
    bool m_bShowLinkView;

private:
    // the alarm-sound switch as last stored or reported; written by the library's thread too
    std::atomic<bool> m_bAlarmSound;
    // the strip is meant to be on screen
    bool m_bShown;
};
