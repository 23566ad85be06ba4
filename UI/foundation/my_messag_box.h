#pragma once
// The client's one modal box for a question or a notice the operator must acknowledge:
// ShowMsg blocks until the answer and returns 1 for the positive button, 0 otherwise.

#include "dialogex.h"

#include <QPoint>
#include <QPointer>

namespace Ui {
class MyMessagBox;
}

class MyMessagBox : public DialogEx
{
    Q_OBJECT

public:
    // Kinds of box: 1 "Yes"/"No"; 2 "OK" alone; any other value "OK"/"Cancel".
    enum Kind { KindOkCancel = 0, KindYesNo = 1, KindNotice = 2 };

    // Asks and waits (GUI thread). A question asked while the shared box is already open (from
    // a timer or a queued result during its wait) gets a box of its own, so the open question
    // keeps its text and its answer.
    static int ShowMsg(int nType, const QString& strText);

    static MyMessagBox* GetInstance();
    static void DelInstance();

    // Texts, buttons and position for one question.
    void SetMsg(int nType, const QString& strText);

    // Written by the main window each time it maximises itself; until then the box is centred
    // on the primary screen.
    QPointer<QWidget> pMainFrame;
    int m_nScreenWidth;

protected:
    // The box is centred over the main window, once there is one.
    const QWidget* PlacementAnchor() const override;
    // Dragging anywhere on the box moves it; the box has no edge resizing.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    explicit MyMessagBox(QWidget* parent = nullptr);
    ~MyMessagBox() override;

    // Runs the box modally; 1 accepted, 0 otherwise (also when the box was deleted meanwhile).
    int Run();

    // the form
    Ui::MyMessagBox* ui;
    // press position inside the box, the drag anchor
    QPoint m_ptPress;
    // the box is inside its exec()
    bool m_bRunning;

    static MyMessagBox* s_pInstance;
};
