#include "map_picadd.h"

#include "ui_map_picadd.h"

namespace {

const char* const kCaptionStyle = "color: #93a0b1;";
const char* const kCaptionHoverStyle = "color:#62a8f6;";

} // namespace

MapPicAdd::MapPicAdd(QWidget* parent) : QWidget(parent), ui(new Ui::MapPicAdd)
{
    ui->setupUi(this);
    // The style sheet decorates the frame by this name.
    ui->framePic->setObjectName(QStringLiteral("framePic"));
    ui->label->setStyleSheet(QLatin1String(kCaptionStyle));
}

MapPicAdd::~MapPicAdd()
{
    delete ui;
}

void MapPicAdd::SetText(const QString& strText)
{
    ui->label->setText(strText);
}

void MapPicAdd::enterEvent(QEvent* event)
{
    ui->label->setStyleSheet(QLatin1String(kCaptionHoverStyle));
    QWidget::enterEvent(event);
}

void MapPicAdd::leaveEvent(QEvent* event)
{
    ui->label->setStyleSheet(QLatin1String(kCaptionStyle));
    QWidget::leaveEvent(event);
}

void MapPicAdd::mousePressEvent(QMouseEvent* event)
{
    emit pressAddPic();
    // The base leaves the press unhandled, so it goes on to the widget underneath.
    QWidget::mousePressEvent(event);
}
