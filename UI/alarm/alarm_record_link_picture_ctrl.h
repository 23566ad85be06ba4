#pragma once
// The small tool bar that floats over the bottom of a linked-picture frame: zoom, save, full
// screen and, in full screen, paging with its counter. The frame connects to its buttons.

#include <QWidget>

class QLabel;
class QPushButton;

namespace Ui {
class AlarmRecordLinkPictureCtrl;
}

class AlarmRecordLinkPictureCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmRecordLinkPictureCtrl(QWidget* parent = nullptr);
    ~AlarmRecordLinkPictureCtrl() override;

    // The buttons' look: 40-pixel pictures in full screen, 24-pixel ones otherwise.
    void SetFullScreenStyle(bool bFullScreen);

    QPushButton* ZoomInButton() const;
    QPushButton* ZoomOutButton() const;
    QPushButton* PrevButton() const;
    QPushButton* NextButton() const;
    QPushButton* SaveButton() const;
    QPushButton* FullScreenButton() const;
    QLabel* PageLabel() const;

private:
    // the form
    Ui::AlarmRecordLinkPictureCtrl* ui;
};
