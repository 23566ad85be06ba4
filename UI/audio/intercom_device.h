#pragma once
// What the two-way audio video area shows while a talk runs on an audio channel of no camera:
// a picture in place of the video, which takes drops of audio channels as the video does.

#include "SvcTypes.h"

#include <QWidget>

namespace Ui {
class IntercomDevice;
}

class IntercomDevice : public QWidget
{
    Q_OBJECT

public:
    explicit IntercomDevice(QWidget* parent = nullptr);
    ~IntercomDevice() override;

signals:
    void play_audio(CHN_ID lChnId);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // the form
    Ui::IntercomDevice* ui;
};
