#pragma once
// The face of an add tile: a caption that lights up while the pointer is over it. A press is
// announced and then left to the widget underneath, so a list under it sees a click on its tile.

#include <QWidget>

namespace Ui {
class MapPicAdd;
}

class MapPicAdd : public QWidget
{
    Q_OBJECT

public:
    explicit MapPicAdd(QWidget* parent = nullptr);
    ~MapPicAdd() override;

    void SetText(const QString& strText);

signals:
    void pressAddPic();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // the form
    Ui::MapPicAdd* ui;
};
