#pragma once
// The live preview of the OSD page of the remote configuration dialog: a plain widget whose
// native window the service library plays a channel into.

#include <QWidget>

class CVideoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CVideoWidget(QWidget* parent = nullptr);
    ~CVideoWidget() override;

    // Stops whatever plays in the window, switching its GPU drawing off first where the
    // client draws by GPU.
    void StopPreview(quintptr hWnd);

signals:
    void sigAreaPosChanged(ulong nIndex, QPoint gridPos);
};
