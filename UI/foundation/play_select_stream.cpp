#include "play_select_stream.h"

#include "ui_play_select_stream.h"

#include "patrol_list.h"

#include <QIcon>
#include <QListView>

PlaySelectStream::PlaySelectStream(QWidget* parent) : DialogEx(parent), ui(new Ui::PlaySelectStream)
{
    ui->setupUi(this);

    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));

    // A list view lets the style sheet draw the pop-up's items.
    ui->cbxStream->setView(new QListView(ui->cbxStream));
    // The automatic stream is no choice for several channels at once.
    for (int nStream = 0; nStream <= 2; ++nStream)
        ui->cbxStream->addItem(QIcon(), PatrolList::GetStreamName(nStream), nStream);
    ui->cbxStream->setCurrentIndex(0);
}

PlaySelectStream::~PlaySelectStream()
{
    delete ui;
}

int PlaySelectStream::GetStreamType() const
{
    return ui->cbxStream->currentData(Qt::UserRole).toInt();
}

void PlaySelectStream::on_btnOK_clicked()
{
    accept();
}

void PlaySelectStream::on_btnCancel_clicked()
{
    reject();
}
