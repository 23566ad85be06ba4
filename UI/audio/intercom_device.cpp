/*
 * Shows a picture in the talk area in place of video. It accepts drags only when the mime data
 * comes from a resource-tree drag of an audio node, read from properties set on the mime data. A
 * drop emits play_audio with the dragged channel id.
 */
#include "intercom_device.h"
#include "ui_intercom_device.h"

#include "treemodel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>

namespace {

// A drag that starts on a resource-tree node.
const int kTreeDrag = 1002;

bool IsAudioDrag(const QMimeData* pData)
{
    if (!pData || pData->property("type").toInt() != kTreeDrag)
        return false;
    const int nNodeType = pData->property("lNodeType").toInt();
    return nNodeType == TREE_NODE_DEV_AUDIO || nNodeType == TREE_NODE_CAM_AUDIO;
}

} // namespace

IntercomDevice::IntercomDevice(QWidget* parent) : QWidget(parent), ui(new Ui::IntercomDevice)
{
    ui->setupUi(this);
    auto* pLayout = new QHBoxLayout(ui->VideoFrame);
    pLayout->setAlignment(Qt::AlignCenter);
    // the style sheet gives the label its picture
    auto* pPicture = new QLabel(ui->VideoFrame);
    pPicture->setObjectName(QStringLiteral("IntercomDevice"));
    pLayout->addWidget(pPicture);
    setAcceptDrops(true);
}

IntercomDevice::~IntercomDevice()
{
    delete ui;
}

void IntercomDevice::dragEnterEvent(QDragEnterEvent* event)
{
    // The move action is set before the data is checked, so it holds whether the drag is accepted
    // or ignored.
    event->setDropAction(Qt::MoveAction);
    if (IsAudioDrag(event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void IntercomDevice::dropEvent(QDropEvent* event)
{
    if (!IsAudioDrag(event->mimeData()))
        return;
    bool bOk = false;
    // An id property that is missing or not a number fails the conversion, and play_audio then
    // carries 0.
    const CHN_ID lChnId = event->mimeData()->property("id").toLongLong(&bOk);
    emit play_audio(bOk ? lChnId : 0);
}
