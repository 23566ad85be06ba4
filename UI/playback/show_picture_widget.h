#pragma once
// The picture viewer that takes the grid's place for local pictures: one picture at a time,
// Previous and Next through every channel's pictures, the wheel zooming 1x to 5x around the
// pointer and a zoomed picture dragged within its edges. It keeps its own copy of the search
// result and follows the picture list (and the list follows it).
//
// The picture is drawn through the painter at the zoomed size rather than kept as a scaled copy,
// so memory does not grow with the zoom.

#include "AvBeans.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <map>

namespace Ui {
class CShowPictureWidget;
}

class CShowPictureWidget : public QWidget
{
    Q_OBJECT
    friend class TestPlaybackPictures;

public:
    explicit CShowPictureWidget(QWidget* parent = nullptr);
    ~CShowPictureWidget() override;

    // Channels without pictures are left out of the viewer's copy.
    void SetPictures(const std::map<CHN_ID, SNAP_LIST>& mapPictures);
    void Clear();
    void ShowPicture(int nIndex);

    double Zoom() const { return m_dZoom; }
    QPoint Offset() const { return QPoint(m_nOffsetX, m_nOffsetY); }
    // The size the picture is drawn at: the viewer's size times the zoom.
    QSize ShownSize() const;

    static const int kWheelStepMax = 8;

signals:
    void picture_changed(CHN_ID lChnId, int nIndex);
    void mouse_move();

public slots:
    void PicturePreview(CHN_ID lChnId, int nIndex);

private slots:
    void on_btnPrev_clicked();
    void on_btnNext_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void LoadPicture(int nIndex);
    void ResetView();
    void ClampOffset();
    // Makes the channel current and copies its pictures.
    void SelectChannel(std::map<CHN_ID, SNAP_LIST>::const_iterator it);

    Ui::CShowPictureWidget* ui;
    std::map<CHN_ID, SNAP_LIST> m_mapPictures;
    std::map<CHN_ID, SNAP_LIST>::const_iterator m_itChannel;
    QList<CSnapBean> m_lstCurrent;
    int m_nCurIndex;
    QPixmap m_pixLoaded;
    int m_nOffsetX;
    int m_nOffsetY;
    QPoint m_ptLast;
    double m_dZoom;
};
