#include "my_messag_box.h"

#include "ui_my_messag_box.h"

#include <QMouseEvent>

MyMessagBox* MyMessagBox::s_pInstance = nullptr;

int MyMessagBox::ShowMsg(int nType, const QString& strText)
{
    MyMessagBox* pShared = GetInstance();
    if (!pShared->m_bRunning) {
        pShared->SetMsg(nType, strText);
        return pShared->Run();
    }

    // The shared box is waiting for an answer further up the stack: rewriting it would change
    // the open question under the operator, and a second exec() of it would end both waits with
    // one answer.
    MyMessagBox* pExtra = new MyMessagBox(nullptr);
    pExtra->pMainFrame = pShared->pMainFrame;
    pExtra->m_nScreenWidth = pShared->m_nScreenWidth;
    pExtra->SetMsg(nType, strText);
    QPointer<MyMessagBox> pGuard(pExtra);
    const int nResult = pExtra->Run();
    delete pGuard.data();
    return nResult;
}

MyMessagBox* MyMessagBox::GetInstance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new MyMessagBox(nullptr);
    return s_pInstance;
}

void MyMessagBox::DelInstance()
{
    MyMessagBox* pInstance = s_pInstance;
    s_pInstance = nullptr;
    // A box still waiting in exec() ends its wait as rejected when it is destroyed.
    delete pInstance;
}

MyMessagBox::MyMessagBox(QWidget* parent)
    : DialogEx(parent), m_nScreenWidth(0), ui(new Ui::MyMessagBox), m_bRunning(false)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->setupUi(this);

    // The slots are connected by the form's names; the style sheet addresses these.
    ui->icon->setObjectName(QStringLiteral("PopIcon"));
    ui->label->setObjectName(QStringLiteral("Poplabel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
}

MyMessagBox::~MyMessagBox()
{
    delete ui;
}

void MyMessagBox::SetMsg(int nType, const QString& strText)
{
    ui->label->setText(strText);
    if (nType == KindYesNo) {
        ui->btnOK->setText(tr("Yes"));
        ui->btnCancel->setText(tr("No"));
    } else {
        ui->btnOK->setText(tr("OK"));
        ui->btnCancel->setText(tr("Cancel"));
    }
    ui->btnCancel->setVisible(nType != KindNotice);
    // Centred (when shown) on the size the new text gives the box, not on the previous
    // question's size.
    adjustSize();
}

const QWidget* MyMessagBox::PlacementAnchor() const
{
    return pMainFrame.data();
}

int MyMessagBox::Run()
{
    QPointer<MyMessagBox> pGuard(this);
    m_bRunning = true;
    const int nResult = exec();
    if (pGuard.isNull())
        return 0;
    m_bRunning = false;
    return nResult == QDialog::Accepted ? 1 : 0;
}

void MyMessagBox::mousePressEvent(QMouseEvent* event)
{
    m_ptPress = event->pos();
}

void MyMessagBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(pos() + event->pos() - m_ptPress);
}

void MyMessagBox::on_btnOK_clicked()
{
    accept();
}

void MyMessagBox::on_btnCancel_clicked()
{
    reject();
}
