#include "dialogex.h"

#include "dialog_title.h"
#include "window_placer.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <limits>

namespace {

// A band reaches this far inside the edge pixel and this far outside it.
const int kBandInside = 4;
const int kBandOutside = 2;

Qt::CursorShape CursorOf(int nRegion)
{
    switch (nRegion) {
    case DialogEx::RegionTop:
    case DialogEx::RegionBottom:
        return Qt::SizeVerCursor;
    case DialogEx::RegionLeft:
    case DialogEx::RegionRight:
        return Qt::SizeHorCursor;
    case DialogEx::RegionTopLeft:
    case DialogEx::RegionBottomRight:
        return Qt::SizeFDiagCursor;
    case DialogEx::RegionBottomLeft:
    case DialogEx::RegionTopRight:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

Qt::WindowFlags DialogFlags()
{
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
#ifdef Q_OS_MACOS
    flags |= Qt::BypassWindowManagerHint;
#endif
    // Elsewhere the window manager must keep managing the dialog: bypassing it takes keyboard
    // focus away from the dialog's edits.
    return flags;
}

} // namespace

DialogEx::DialogEx(QWidget* parent)
    : QDialog(parent), m_bMax(false), m_bMaxEnable(true), m_nRegion(RegionNone), m_bPressed(false), m_pTitle(nullptr),
      m_ptPlaced(std::numeric_limits<int>::min(), std::numeric_limits<int>::min())
{
    setObjectName(QStringLiteral("DialogBK"));
    setWindowFlags(DialogFlags());
    setContentsMargins(1, 1, 1, 1);
    // Hover over the dialog's own area finds the resize edges.
    setMouseTracking(true);

    m_pTitle = new DialogTitle(this);
    m_pTitle->move(1, 1);
    connect(m_pTitle, &DialogTitle::maxWdtSig, this, &DialogEx::OnMaxWindow);
    connect(m_pTitle, &DialogTitle::closeWdtSig, this, &DialogEx::OnCloseWindow);
}

DialogEx::~DialogEx()
{
    delete m_pTitle;
    m_pTitle = nullptr;
}

void DialogEx::PlaceOver(QWidget* pDialog, const QWidget* pAnchor)
{
    // Layouts asked to grow the window while it showed grow it now, before it is mapped: a
    // window that grew later would stand off centre, or be moved while a window manager frames it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QWidget* pWindow = pAnchor ? pAnchor->window() : WindowPlacer::MainWindow();
    if (pWindow == pDialog || (pWindow && !pWindow->isVisible()))
        pWindow = nullptr;

    // The windows' own areas, without the frames a window manager adds: a frame is known only
    // once the window manager has framed the window, and asking the window system for it while
    // the window manager frames or unframes a window races it. The owner's area is where Qt
    // knows it to be, the dialog's size is its own.
    QRect rcAnchor;
    QScreen* pScreen = nullptr;
    if (pWindow) {
        rcAnchor = pWindow->geometry();
        pScreen = QGuiApplication::screenAt(rcAnchor.center());
        if (pScreen == nullptr)
            pScreen = pWindow->screen();
    }
    if (pScreen == nullptr)
        pScreen = QGuiApplication::primaryScreen();
    if (pScreen == nullptr)
        return;
    const QRect rcArea = pScreen->availableGeometry();
    if (!pWindow)
        rcAnchor = rcArea;

    const QSize size = pDialog->size();
    int nX = rcAnchor.x() + (rcAnchor.width() - size.width()) / 2;
    int nY = rcAnchor.y() + (rcAnchor.height() - size.height()) / 2;
    // Inside the screen; a dialog larger than the screen keeps its top-left corner on it.
    nX = qMax(rcArea.left(), qMin(nX, rcArea.left() + rcArea.width() - size.width()));
    nY = qMax(rcArea.top(), qMin(nY, rcArea.top() + rcArea.height() - size.height()));
    // The window's own area goes there (a move would place its frame, and ask for the frame);
    // it keeps growing to its contents at a later show as before.
    const bool bResized = pDialog->testAttribute(Qt::WA_Resized);
    pDialog->setGeometry(nX, nY, size.width(), size.height());
    pDialog->setAttribute(Qt::WA_Resized, bResized);
}

void DialogEx::FocusFirstInput()
{
    for (QWidget* pWidget = nextInFocusChain(); pWidget != nullptr && pWidget != this;
         pWidget = pWidget->nextInFocusChain()) {
        if (pWidget->window() != this || !pWidget->isVisibleTo(this) || !pWidget->isEnabled() ||
            !(pWidget->focusPolicy() & Qt::TabFocus))
            continue;
        // The edit inside a spin box or an editable list box is reached through its owner.
        const QWidget* pParent = pWidget->parentWidget();
        if (pParent != nullptr &&
            (qobject_cast<const QAbstractSpinBox*>(pParent) || qobject_cast<const QComboBox*>(pParent)))
            continue;
        const auto* pEdit = qobject_cast<const QLineEdit*>(pWidget);
        const auto* pText = qobject_cast<const QTextEdit*>(pWidget);
        const auto* pPlain = qobject_cast<const QPlainTextEdit*>(pWidget);
        if ((pEdit && !pEdit->isReadOnly()) || (pText && !pText->isReadOnly()) || (pPlain && !pPlain->isReadOnly()) ||
            qobject_cast<const QAbstractSpinBox*>(pWidget) || qobject_cast<const QComboBox*>(pWidget)) {
            pWidget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

const QWidget* DialogEx::PlacementAnchor() const
{
    return parentWidget();
}

void DialogEx::SetTitle(const QString& strTitle)
{
    m_pTitle->SetTitle(strTitle);
}

void DialogEx::SetMaxEnable(bool bEnable)
{
    m_bMaxEnable = bEnable;
    m_pTitle->SetMaxBtnVisible(bEnable);
}

void DialogEx::OnMaxWindow()
{
    if (m_bMaxEnable) {
        // The state goes first: the resize events of the change already place the title bar
        // by it.
        if (m_bMax) {
            m_bMax = false;
            m_pTitle->m_bMax = false;
            setContentsMargins(1, 1, 1, 1);
            showNormal();
            setGeometry(m_rcNormal);
        } else {
            m_rcNormal = geometry();
            m_bMax = true;
            m_pTitle->m_bMax = true;
            setContentsMargins(0, 0, 0, 0);
            showMaximized();
        }
        m_pTitle->SetMaxChecked(m_bMax);
        PlaceTitle();
    }
    update();
}

void DialogEx::OnCloseWindow()
{
    if (m_bMax)
        OnMaxWindow();
    reject();
}

bool DialogEx::IsFixedSize() const
{
    return minimumSize() == maximumSize();
}

int DialogEx::HitRegion(const QPoint& ptGlobal) const
{
    if (IsFixedSize() || !m_bMaxEnable)
        return RegionNone;

    const QPoint ptTopLeft = mapToGlobal(QPoint(0, 0));
    const int nL = ptTopLeft.x();
    const int nT = ptTopLeft.y();
    const int nR = nL + width() - 1;
    const int nB = nT + height() - 1;
    const int nX = ptGlobal.x();
    const int nY = ptGlobal.y();

    const bool bLeft = nX >= nL - kBandOutside && nX <= nL + kBandInside;
    const bool bRight = nX >= nR - kBandInside && nX <= nR + kBandOutside;
    const bool bTop = nY >= nT - kBandOutside && nY <= nT + kBandInside;
    const bool bBottom = nY >= nB - kBandInside && nY <= nB + kBandOutside;

    // Corners first; on a dialog narrower than two bands the left and top edges win.
    if (bTop && bLeft)
        return RegionTopLeft;
    if (bBottom && bRight)
        return RegionBottomRight;
    if (bBottom && bLeft)
        return RegionBottomLeft;
    if (bTop && bRight)
        return RegionTopRight;
    if (bLeft)
        return RegionLeft;
    if (bRight)
        return RegionRight;
    if (bTop)
        return RegionTop;
    if (bBottom)
        return RegionBottom;
    return RegionNone;
}

void DialogEx::ResizeTo(const QPoint& ptGlobal)
{
    if (m_nRegion == RegionNone)
        return;

    const QPoint ptTopLeft = mapToGlobal(QPoint(0, 0));
    const int nL = ptTopLeft.x();
    const int nT = ptTopLeft.y();
    int nLeft = nL;
    int nTop = nT;
    int nRight = nL + width() - 1;
    int nBottom = nT + height() - 1;

    // The dragged edges follow the pointer, one pixel beyond it.
    if (m_nRegion == RegionLeft || m_nRegion == RegionTopLeft || m_nRegion == RegionBottomLeft)
        nLeft = ptGlobal.x() - 1;
    if (m_nRegion == RegionTop || m_nRegion == RegionTopLeft || m_nRegion == RegionTopRight)
        nTop = ptGlobal.y() - 1;
    if (m_nRegion == RegionRight || m_nRegion == RegionTopRight || m_nRegion == RegionBottomRight)
        nRight = ptGlobal.x() + 1;
    if (m_nRegion == RegionBottom || m_nRegion == RegionBottomLeft || m_nRegion == RegionBottomRight)
        nBottom = ptGlobal.y() + 1;

    // At a size limit a dragged left or top edge stays where it is, so the dialog never shifts;
    // a dragged right or bottom edge is simply held at the limit by the resize.
    int nWidth = nRight + 1 - nLeft;
    if (nWidth <= minimumWidth() || nWidth >= maximumWidth()) {
        nLeft = nL;
        nWidth = nRight + 1 - nL;
    }
    int nHeight = nBottom + 1 - nTop;
    if (nHeight <= minimumHeight() || nHeight >= maximumHeight()) {
        nTop = nT;
        nHeight = nBottom + 1 - nT;
    }

    resize(nWidth, nHeight);
    if (isWindow())
        move(nLeft, nTop);
    else
        move(mapToParent(mapFromGlobal(QPoint(nLeft, nTop))));
}

void DialogEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Hovering over child widgets does not reach the dialog, so the last hover may be stale:
        // the press itself decides which edge it grabbed.
        if (!m_bMax)
            m_nRegion = HitRegion(QPoint(qRound(event->screenPos().x()), qRound(event->screenPos().y())));
        m_bPressed = true;
    }
    QDialog::mousePressEvent(event);
}

void DialogEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = false;
    QDialog::mouseReleaseEvent(event);
}

void DialogEx::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bMax) {
        const QPoint ptGlobal(qRound(event->screenPos().x()), qRound(event->screenPos().y()));
        if (m_bPressed) {
            ResizeTo(ptGlobal);
        } else {
            m_nRegion = HitRegion(ptGlobal);
            setCursor(CursorOf(m_nRegion));
        }
    }
    QDialog::mouseMoveEvent(event);
}

void DialogEx::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QDialog::leaveEvent(event);
}

void DialogEx::PlaceTitle()
{
    if (m_bMax)
        m_pTitle->setGeometry(0, 0, width(), kTitleHeight);
    else
        m_pTitle->setGeometry(1, 1, width() - 2, kTitleHeight);
}

void DialogEx::resizeEvent(QResizeEvent* event)
{
    PlaceTitle();
    // A dialog that grows to its contents while it shows (its own show handling resizes it) stays
    // centred, unless someone put it somewhere. Once it is mapped it is not moved: the operator's
    // resizing keeps its corner, and the window manager is not raced.
    if (isWindow() && !m_bMax && WindowPlacer::BeforeMapped(this) && geometry().topLeft() == m_ptPlaced) {
        PlaceOver(this, PlacementAnchor());
        m_ptPlaced = geometry().topLeft();
    }
    QDialog::resizeEvent(event);
}

void DialogEx::showEvent(QShowEvent* event)
{
    m_pTitle->SetTitle(windowTitle());
    if (sizePolicy().horizontalPolicy() == QSizePolicy::Fixed || IsFixedSize()) {
        m_bMaxEnable = false;
        m_pTitle->SetMaxBtnVisible(false);
    }
    // Subclass forms are built after the bar; it stays on top of them.
    m_pTitle->raise();
    // The first focus goes where the form put it, else to its first input in tab order.
    if (!event->spontaneous() && focusWidget() == nullptr)
        FocusFirstInput();
    // Centred over the parent's window at every show, unless someone (the operator dragging it,
    // or the code) put the dialog somewhere: then it opens where it was put. The dialog base's
    // own placing is not used, as it takes the window manager's frame for granted.
    // Where it was centred last time counts as no place of its own. (The window keeps its
    // explicit position: one marked automatic is placed by the window system once more.)
    if (!event->spontaneous() && isWindow() && WindowPlacer::BeforeMapped(this) &&
        (!testAttribute(Qt::WA_Moved) || geometry().topLeft() == m_ptPlaced)) {
        PlaceOver(this, PlacementAnchor());
        m_ptPlaced = geometry().topLeft();
    }
    QWidget::showEvent(event);
}
