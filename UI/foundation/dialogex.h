#pragma once
// The base of the client's dialogs: a frameless window with a one-pixel margin, its own title
// bar laid over the top, resizing from every edge and corner, maximise/restore and close through
// the title bar. Subclasses keep the top 30 pixels of their layout free for the bar.

#include <QDialog>
#include <QPoint>
#include <QRect>

class DialogTitle;

class DialogEx : public QDialog
{
    Q_OBJECT

public:
    // Where the pointer is, as far as resizing goes.
    enum Region {
        RegionTop = 0,
        RegionBottom = 1,
        RegionLeft = 2,
        RegionRight = 3,
        RegionTopLeft = 4,
        RegionBottomLeft = 5,
        RegionTopRight = 6,
        RegionBottomRight = 7,
        RegionNone = 9
    };

    // Height of the title bar.
    static const int kTitleHeight = 30;

    explicit DialogEx(QWidget* parent = nullptr);
    ~DialogEx() override;

    // Centres a top-level window over the window pAnchor belongs to (the main window when pAnchor
    // is null), or over the primary screen's available area when there is none or it is hidden,
    // kept inside that screen. Called before the window is mapped.
    static void PlaceOver(QWidget* pDialog, const QWidget* pAnchor);

    void SetTitle(const QString& strTitle);
    // With false the dialog keeps its size: no resizing, no maximising, no maximise button.
    void SetMaxEnable(bool bEnable);

public slots:
    void OnMaxWindow();
    // Leaves the dialog normal (so its saved geometry is back) and rejects it.
    virtual void OnCloseWindow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // window state: maximised, and the normal geometry to come back to
    bool m_bMax;
    QRect m_rcNormal;
    // resizing and maximising allowed
    bool m_bMaxEnable;
    // pointer region found by the last hover, used by the next press
    int m_nRegion;
    // the left button went down on the dialog and is still held
    bool m_bPressed;
    // the title bar, a child of the dialog
    DialogTitle* m_pTitle;
    // where the dialog was last centred at its show
    QPoint m_ptPlaced;

    // The window the dialog is centred over when it shows: its parent's.
    virtual const QWidget* PlacementAnchor() const;

private:
    bool IsFixedSize() const;
    // Gives the focus to the first enabled input (edit, spin box, list box) in tab order.
    void FocusFirstInput();
    // The title bar over the top edge: inside the margin when normal, the full width when
    // maximised.
    void PlaceTitle();
    // Region under the global point and its cursor; none when the dialog cannot be resized.
    int HitRegion(const QPoint& ptGlobal) const;
    void ResizeTo(const QPoint& ptGlobal);
};
