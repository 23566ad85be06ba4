#pragma once
// One frame of an alarm's linked pictures: draws one picture of the record's list, magnifies its
// centre, saves it into the snapshot folder and goes full screen, where it pages through all
// pictures of the record. A tool bar floats over its bottom while the mouse is over it.

#include <QImage>
#include <QStringList>
#include <QWidget>

class AlarmRecordLinkPictureCtrl;

namespace Ui {
class AlarmRecordLinkPicturePanel;
}

class AlarmRecordLinkPicturePanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 5.0;
    static constexpr double kZoomStep = 0.5;

    explicit AlarmRecordLinkPicturePanel(QWidget* parent = nullptr);
    ~AlarmRecordLinkPicturePanel() override;

    // The number mousePressSignal reports.
    void SetWindowIndex(int nIndex);
    // The record's whole picture list and the picture of this frame; an index outside the list
    // leaves the frame empty.
    void SetPictures(const QStringList& lstPath, int nIndex);
    void ClearPictures();

    // state, as the page and the tests see it
    bool IsLoaded() const { return m_bLoaded; }
    bool IsFullScreen() const { return m_bFullScreen; }
    double GetZoom() const { return m_dZoom; }
    int GetCurrentIndex() const { return m_nCurIndex; }
    AlarmRecordLinkPictureCtrl* GetCtrl() const { return m_pCtrl; }

signals:
    void mousePressSignal(int nWindowIndex);

public slots:
    void OnZoomInPicture();
    void OnZoomOutPicture();
    void OnSavePicture();
    void OnFullScreen();
    void UpdateToolTips(bool bFullScreen);
    void OnPrev();
    void OnNext();
    void on_btnPrev_clicked();
    void on_btnNext_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceCtrl();
    void ShowPageText();
    // The tool bar's buttons of the frame, or of the full screen.
    void ShowTools(bool bFullScreen);
    // Pages to a picture of the record, at its own size; an index outside the list is ignored.
    void ShowPicture(int nIndex);
    // The picture at the current index, decoded once per path instead of on every paint.
    const QImage& CurrentImage();

    // the form and the tool bar
    Ui::AlarmRecordLinkPicturePanel* ui;
    AlarmRecordLinkPictureCtrl* m_pCtrl;
    // the record's pictures, this frame's own and the shown index
    QStringList m_lstPath;
    int m_nOwnIndex;
    int m_nCurIndex;
    bool m_bLoaded;
    double m_dZoom;
    bool m_bFullScreen;
    int m_nWindowIndex;
    // the decoded picture and the path it came from
    QImage m_imgCurrent;
    QString m_strImagePath;
    bool m_bImageCached;
};
