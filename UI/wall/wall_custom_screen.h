#pragma once
// The canvas's preview of an area typed into a coordinate dialog: a frameless, translucent child
// of the canvas of which only the white outline shows.

#include <QRect>
#include <QWidget>

namespace Ui {
class WallCustomScreen;
}

class WallCustomScreen : public QWidget
{
    Q_OBJECT

public:
    explicit WallCustomScreen(QWidget* parent = nullptr);
    ~WallCustomScreen() override;

    // Brings the preview back at its last size and place, above its siblings.
    void BringToFront();
    QRect GetRememberedGeometry() const { return m_oRect; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::WallCustomScreen* ui;
    // the geometry at the last resize
    QRect m_oRect;
};
