/*
 * Supplies the names, icons and descriptions of the control-panel module buttons and the captions
 * of the tab pages, and implements ModuleBtn itself. Every lookup checks its index first, and an
 * index out of range is logged and gives an empty string. A ModuleBtn builds its texts and its
 * icon style from those tables. It paints a rounded background whose colour follows m_nState. A
 * move with the left button that leaves the button's height becomes drag_start, and the button
 * answers that signal itself by running a QDrag.
 */
#include "module_btn.h"
#include "ui_module_btn.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

namespace {

// Writes to the service's system log with the process id, the thread id, this source file and the
// caller's line, so the entry points at the lookup that failed.
void LogInvalid(int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 3, __FILE__, nLine,
                            strText);
}

// One row of the button table. An empty string stands for a missing icon or description, as in the
// control-panel row.
struct BtnText
{
    const char* pszName;
    const char* pszIcon;
    const char* pszDesc;
};

// Indexed by PAGE_BTN_E. The texts are marked here and translated in the ModuleBtn context.
const BtnText kBtnTexts[PAGE_BTN_COUNT] = {
    {QT_TRANSLATE_NOOP("ModuleBtn", "Control Panel"), "", ""},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Live View"), "url(:/pic/control_panel/live.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "View live video and manage live view.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Playback"), "url(:/pic/control_panel/playback.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Search for and play back recordings.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "E-map"), "url(:/pic/control_panel/map.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit and delete e-maps.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "DX Video Wall"), "url(:/pic/control_panel/wall.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Use and configure the video wall.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "View"), "url(:/pic/control_panel/view.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit and delete views.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Alarm Configuration"), "url(:/pic/control_panel/alarmcfg.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Configure arming schedules and actions to trigger.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Alarm Records"), "url(:/pic/control_panel/alarmrcd.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "View alarms in real time when any exception occurs.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Client Configuration"), "url(:/pic/control_panel/syscfg.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Configure PC client system parameters.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Sequence Resource"), "url(:/pic/control_panel/patrol.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit and delete sequence resource.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Audio"), "url(:/pic/control_panel/intercom.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Two-way audio and broadcast.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "People Counting"), "url(:/pic/control_panel/people_counting.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Count people that entered/left during a certain period.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Device Management"), "url(:/pic/control_panel/device.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit, delete and configure devices.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "User Management"), "url(:/pic/control_panel/user.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit, delete and configure PC client user rights.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Recording Schedule"), "url(:/pic/control_panel/recplan.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "Configure recording schedules.")},
    {QT_TRANSLATE_NOOP("ModuleBtn", "Operation Log"), "url(:/pic/control_panel/log.png)",
     QT_TRANSLATE_NOOP("ModuleBtn", "View and export user operation logs.")},
};

// Indexed by TAB_PAGE_E; the four live pages share one caption with their number filled in.
const char* const kTabNames[TAB_PAGE_NONE] = {
    QT_TRANSLATE_NOOP("ModuleBtn", "Control Panel"),      QT_TRANSLATE_NOOP("ModuleBtn", "Live View(%1)"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Live View(%1)"),      QT_TRANSLATE_NOOP("ModuleBtn", "Live View(%1)"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Live View(%1)"),      QT_TRANSLATE_NOOP("ModuleBtn", "Playback"),
    QT_TRANSLATE_NOOP("ModuleBtn", "E-map"),              QT_TRANSLATE_NOOP("ModuleBtn", "DX Video Wall"),
    QT_TRANSLATE_NOOP("ModuleBtn", "View"),               QT_TRANSLATE_NOOP("ModuleBtn", "Alarm Configuration"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Alarm Records"),      QT_TRANSLATE_NOOP("ModuleBtn", "Sequence Resource"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Audio"),              QT_TRANSLATE_NOOP("ModuleBtn", "People Counting"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Device Management"),  QT_TRANSLATE_NOOP("ModuleBtn", "User Management"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Recording Schedule"), QT_TRANSLATE_NOOP("ModuleBtn", "Operation Log"),
};

// The cast to unsigned folds negative ids into huge values, so one comparison rejects both ends.
// For example, -1 becomes the largest unsigned value and fails the check.
bool IsValidBtn(PAGE_BTN_E enId)
{
    if (static_cast<unsigned>(enId) < PAGE_BTN_COUNT)
        return true;
    LogInvalid(__LINE__, QStringLiteral("Invalid model btn [%1]").arg(static_cast<int>(enId)));
    return false;
}

// An empty entry gives an empty string without asking the translator. Any other text is looked up
// in the ModuleBtn context, where QT_TRANSLATE_NOOP marked it for translation.
QString Translated(const char* pszText)
{
    return *pszText == '\0' ? QString() : QCoreApplication::translate("ModuleBtn", pszText);
}

} // namespace

QString ModuleBtn::GetBtnName(PAGE_BTN_E enId)
{
    return IsValidBtn(enId) ? Translated(kBtnTexts[enId].pszName) : QString();
}

QString ModuleBtn::GetBtnIcon(PAGE_BTN_E enId)
{
    // Icons are resource URLs and are passed through untranslated.
    return IsValidBtn(enId) ? QString::fromLatin1(kBtnTexts[enId].pszIcon) : QString();
}

QString ModuleBtn::GetBtnDesc(PAGE_BTN_E enId)
{
    return IsValidBtn(enId) ? Translated(kBtnTexts[enId].pszDesc) : QString();
}

QString ModuleBtn::GetTabName(TAB_PAGE_E ePage)
{
    // The same unsigned check as for buttons, with TAB_PAGE_NONE as the first value past the
    // table.
    if (static_cast<unsigned>(ePage) >= static_cast<unsigned>(TAB_PAGE_NONE)) {
        LogInvalid(__LINE__, QStringLiteral("Invalid page [%1]").arg(static_cast<int>(ePage)));
        return QString();
    }
    const QString strName = Translated(kTabNames[ePage]);
    // The number filled into %1 is the page's own enum value, not the page's place among the live
    // pages.
    if (ePage >= TAB_PAGE_LIVE_1 && ePage <= TAB_PAGE_LIVE_4)
        return strName.arg(static_cast<int>(ePage));
    return strName;
}

// The drop side reads two properties. "type" holds the object name of the button's parent area, or
// is empty when there is no parent. "id" holds the button id. The caller owns the returned data
// until it hands it to a QDrag.
QMimeData* ModuleBtn::CreateDragData(const QWidget* pBtn, PAGE_BTN_E enId)
{
    auto* pData = new QMimeData();
    const QWidget* pArea = pBtn->parentWidget();
    pData->setProperty("type", pArea != nullptr ? pArea->objectName() : QString());
    pData->setProperty("id", static_cast<int>(enId));
    return pData;
}

void ModuleBtn::RunDrag(QWidget* pBtn, QWidget* pIcon, PAGE_BTN_E enId)
{
    // Parenting the drag to the button also ties the drag's lifetime to the button if the drag is
    // never deleted otherwise.
    auto* pDrag = new QDrag(pBtn);
    pDrag->setMimeData(CreateDragData(pBtn, enId));
    // The icon is grabbed as it looks right now and halved in size, and that picture follows the
    // cursor during the drag.
    const QPixmap pixIcon = pIcon->grab();
    pDrag->setPixmap(
        pixIcon.scaled(pixIcon.width() / 2, pixIcon.height() / 2, Qt::KeepAspectRatio, Qt::FastTransformation));
    // Blocks in the drag loop until the drop happens or the drag is cancelled.
    pDrag->exec(Qt::MoveAction);
    // The drag owns the data, so both go now; later, because some platforms still touch the
    // drag right after exec() returns.
    pDrag->deleteLater();
}

// Only a vertical exit starts a drag. The left button must be held, and the cursor must be above
// the top edge or at or below the bottom edge, so sideways moves never start one.
bool ModuleBtn::IsDragMove(const QWidget* pBtn, const QPoint& pt, Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton) && (pt.y() < 0 || pt.y() >= pBtn->height());
}

void ModuleBtn::PaintBackground(QWidget* pBtn, const QColor& color, int nRoundness)
{
    const int nWidth = pBtn->width();
    const int nHeight = pBtn->height();
    // The roundness is relative to the shorter side, so the corners keep their shape however
    // wide the button grows.
    int nXRnd = nRoundness;
    int nYRnd = nRoundness;
    // The division is always by the longer side, and that side is never zero here: width is used
    // only when it exceeds height, and height only when it is positive. For example, 80x40 with
    // roundness 4 gives x = 4*40/80 = 2 and y = 4. As RelativeSize percentages of the half sides,
    // that is 0.8 pixels each way, which makes a round corner.
    if (nWidth > nHeight)
        nXRnd = nRoundness * nHeight / nWidth;
    else if (nHeight > 0)
        nYRnd = nRoundness * nWidth / nHeight;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, nWidth, nHeight), nXRnd, nYRnd, Qt::RelativeSize);

    // A painter on the widget itself is valid only inside its paintEvent, which is the only place
    // that calls this.
    QPainter painter(pBtn);
    painter.setRenderHint(QPainter::Antialiasing);
    // No pen is set, so the fill is not outlined by a border line.
    painter.setPen(Qt::NoPen);
    painter.fillPath(path, color);
}

// An invalid sizeMin leaves the button alone. Setting the minimum only when it differs stops
// repeated polish events from applying it again.
void ModuleBtn::KeepMinimumSize(QWidget* pBtn, const QSize& sizeMin)
{
    // The application's rule for every push button gives a small minimum height when the button
    // is polished; these buttons keep the size of their own form instead.
    if (sizeMin.isValid() && pBtn->minimumSize() != sizeMin)
        pBtn->setMinimumSize(sizeMin);
}

// The icon URL fills the border-image of the child widget named icon. For an id whose icon entry
// is empty, %1 is empty as well.
QString ModuleBtn::StyleSheetFor(PAGE_BTN_E enId)
{
    return QStringLiteral("QLabel#name{font-weight:bold; color: #ffffff;}    "
                          "QLabel#desc{color: #ffffff;}    "
                          "QPushButton #icon{border-image: %1;}")
        .arg(GetBtnIcon(enId));
}

ModuleBtn::ModuleBtn(PAGE_BTN_E enId, QWidget* parent)
    : QPushButton(parent), m_enId(enId), ui(new Ui::ModuleBtn), m_nState(0)
{
    ui->setupUi(this);
    // The minimum is read right after setupUi, before any style sheet applies, so it holds the
    // form's own size that event() restores after each polish.
    m_sizeMin = minimumSize();
    m_strStyleSheet = StyleSheetFor(enId);
    setStyleSheet(m_strStyleSheet);
    // Hover colours need moves without a pressed button too.
    setMouseTracking(true);
    ui->name->setText(GetBtnName(enId));
    ui->desc->setText(GetBtnDesc(enId));
    // The button answers its own drag_start, so the drag runs synchronously from inside
    // mouseMoveEvent.
    connect(this, &ModuleBtn::drag_start, this, &ModuleBtn::OnDragStart);
    // The colours are indexed by m_nState: 0 idle, 1 hovered, 2 pressed. The hovered and pressed
    // colours are the same translucent blue.
    m_colors[0] = QColor(0x31, 0x42, 0x5B);
    m_colors[1] = QColor(37, 104, 204, 230);
    m_colors[2] = QColor(37, 104, 204, 230);
}

ModuleBtn::~ModuleBtn()
{
    delete ui;
}

void ModuleBtn::OnDragStart(PAGE_BTN_E enBtnId)
{
    RunDrag(this, ui->icon, enBtnId);
}

bool ModuleBtn::event(QEvent* event)
{
    // The base handler runs first, so the polish or style change has already applied the style's
    // minimum before KeepMinimumSize overrides it.
    const bool bHandled = QPushButton::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        KeepMinimumSize(this, m_sizeMin);
    return bHandled;
}

void ModuleBtn::mousePressEvent(QMouseEvent* event)
{
    // Pressed colour for the next paint. The base handler still runs, so clicking and the button's
    // pressed state work as usual.
    m_nState = 2;
    update();
    QPushButton::mousePressEvent(event);
}

void ModuleBtn::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    // The drag carries this button's own id.
    if (IsDragMove(this, event->pos(), event->buttons()))
        emit drag_start(m_enId);
}

void ModuleBtn::enterEvent(QEvent* event)
{
    m_nState = 1;
    update();
    QPushButton::enterEvent(event);
}

void ModuleBtn::leaveEvent(QEvent* event)
{
    m_nState = 0;
    update();
    QPushButton::leaveEvent(event);
}

void ModuleBtn::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // The rounded background replaces the push button's own drawing completely. The name,
    // description and icon are child widgets and paint themselves on top of it.
    PaintBackground(this, m_colors[m_nState], 4);
}
