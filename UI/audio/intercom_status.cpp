/*
 * Builds the status strip's form and gives its frame the name the style sheet draws by.
 */
#include "intercom_status.h"
#include "ui_intercom_status.h"

IntercomStatus::IntercomStatus(QWidget* parent) : QWidget(parent), ui(new Ui::IntercomStatus)
{
    ui->setupUi(this);
    // styled by this name
    ui->frame->setObjectName(QStringLiteral("IntercomStatus"));
}

IntercomStatus::~IntercomStatus()
{
    delete ui;
}
