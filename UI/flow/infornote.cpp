/*
 * Fills the hover note's three labels: the time line, and the entered and left counts. Each count
 * setter also shows its label, and SetNumVisible hides or shows both count lines at once.
 */
#include "infornote.h"

#include "ui_infornote.h"

CInfornote::CInfornote(QWidget* parent) : QFrame(parent), ui(new Ui::CInfornote)
{
    ui->setupUi(this);
    // The style sheet addresses the note and its lines by these names.
    setObjectName(QStringLiteral("InfoBody"));
    // All three lines share one object name, so one style rule covers all of them.
    ui->lab_AxiX->setObjectName(QStringLiteral("Infolabel"));
    ui->lab_enterdnum->setObjectName(QStringLiteral("Infolabel"));
    ui->lab_leftnum->setObjectName(QStringLiteral("Infolabel"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CInfornote::~CInfornote()
{
    delete ui;
}

void CInfornote::SetTimeText(const QString& strText)
{
    ui->lab_AxiX->setText(strText);
}

void CInfornote::SetEnterText(const QString& strText)
{
    ui->lab_enterdnum->setText(strText);
    // A line hidden by SetNumVisible(false) comes back as soon as it is given a new text.
    ui->lab_enterdnum->show();
}

void CInfornote::SetLeftText(const QString& strText)
{
    ui->lab_leftnum->setText(strText);
    ui->lab_leftnum->show();
}

void CInfornote::SetNumVisible(bool bVisible)
{
    ui->lab_enterdnum->setVisible(bVisible);
    ui->lab_leftnum->setVisible(bVisible);
}
