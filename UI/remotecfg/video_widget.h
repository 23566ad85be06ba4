#pragma once
// The live preview of the OSD page of the remote configuration dialog: a plain widget whose
// native window the service library plays a channel into, drawing up to eight overlay-area
// labels over the picture. Areas are placed in the device's grid units (0-9999 on each axis);
// the operator drags a label to move its area, and the drop is reported with sigAreaPosChanged.
// A double click or the context menu switches to full screen and back.

#include "AvBeans.h"
#include "SvcTypes.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class QAction;
class QMenu;

class CVideoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CVideoWidget(QWidget* parent = nullptr);
    ~CVideoWidget() override;

    // Plays the channel's live main stream into the window and hands it the area table.
    // Always 0: a picture that cannot be played is reported, and the areas still work.
    int StartPreview(CHN_ID lChnId, quintptr hWnd);
    // Stops whatever plays in the window, switching its GPU drawing off first where the
    // client draws by GPU.
    void StopPreview(quintptr hWnd);
    // Sets one area (index 0-7) completely, or moves it.
    void SetAreaInfo(ulong nIndex, QPoint gridPos, const QString& strText, int bShow);
    void SetAreaPos(ulong nIndex, QPoint gridPos);

signals:
    void sigAreaPosChanged(ulong nIndex, QPoint gridPos);

public slots:
    void m_FullScreen_slot();
    void m_RestoreScreen_slot();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static const int kAreaCount = 8;

    QPoint GridToPixel(QPoint gridPos) const;
    QPoint PixelToGrid(QPoint pixelPos) const;
    // The library keeps a copy of the table: it is handed again after every change.
    void HandOverAreas();
    // Switching to or from full screen may give the widget a new native window; the picture
    // follows it.
    void FollowNativeWindow();

    // display state and the context menu (made for each showing)
    bool m_bNormal;
    QAction* m_pFullScreenAction;
    QAction* m_pRestoreAction;
    QMenu* m_pMenu;
    // drag state: the frame's size, the last mouse position, the area being dragged (-1: none)
    QRect m_rcFrame;
    QPoint m_ptLast;
    qint64 m_nDragIndex;
    // the areas in grid units, and the table handed to the library
    QPoint m_ptAreaPos[kAreaCount];
    COSDArea m_osdAreas[kAreaCount];
    // what plays: the channel and the window it plays in (0: nothing started)
    CHN_ID m_lChnId;
    quintptr m_hPlaying;
};
