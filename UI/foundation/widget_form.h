#pragma once
// A small frameless window that floats above the client and shows one video dialog under a
// title bar of its own. Closing it hides it and reports wdtClosedSelf; its owner decides
// whether to destroy it or keep it for reuse.

#include <QWidget>

class VideoPlayDlg;

namespace Ui {
class WidgetForm;
}

class WidgetForm : public QWidget
{
    Q_OBJECT

public:
    // The parent and window flags are final from the start: the video window's native handle is
    // taken while the window is built, and a later re-parenting or change of window flags would
    // replace the native window under it.
    explicit WidgetForm(bool bLive, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WidgetForm() override;

    VideoPlayDlg* GetPlayDlg() const { return m_pPlayDlg; }
    void SetTitle(const QString& strTitle);
    QString GetTitle() const;

    // a tag of the owner's (the key under which it keeps the window); -1 until set
    qint64 m_lId;

signals:
    void wdtClosedSelf(WidgetForm* pWidget);
    void closePlayView();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void maxWdtSlot();
    void closeWdtSlot();

private:
    // the form
    Ui::WidgetForm* ui;
    // the video dialog under the title bar
    VideoPlayDlg* m_pPlayDlg;
    // the window is maximised
    bool m_bMax;
};
