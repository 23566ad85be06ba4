#pragma once
// The strip of buttons under a live grid: split layout, save view, close all, snapshot of all
// windows, pause and resume, previous and next of sequences, full screen. It keeps only the
// look of its own buttons; what they do is wired by the live page.

#include <QWidget>

class PlayCtrlLayout;
class Ui_LivePlayCtrl;

class LivePlayCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit LivePlayCtrl(QWidget* parent = nullptr);
    ~LivePlayCtrl() override;

    // The full-screen button down and its tooltip "Exit Full Screen", or up with "Full Screen".
    void SetFullScreen(bool bOn);
    // Next, Previous, Pause and Resume enabled exactly when bEnabled; Resume offered when paused.
    void UpdateSeqButtons(bool bEnabled, bool bPaused);

    // For the page's connections.
    Ui_LivePlayCtrl* GetUi() const { return m_pUi; }
    PlayCtrlLayout* GetLayoutPicker() const { return m_pLayout; }
    bool IsPaused() const { return m_bPaused; }

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_btnLayout_clicked();
    void on_btnPause_clicked();
    void on_btnResume_clicked();

private:
    void ShowPaused(bool bPaused);

    // the form; owned
    Ui_LivePlayCtrl* m_pUi;
    // the split-layout picker, hidden until the layout button opens it; owned
    PlayCtrlLayout* m_pLayout;
    // the sequence shown as paused: Resume is offered instead of Pause
    bool m_bPaused;
};
