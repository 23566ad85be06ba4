// Walks the finished pages and dialogs as an operator sees them on a 1920 x 1080 screen, with the
// client's style sheet and font, and fails on what reads badly:
// - a visible icon-only button that shows no picture (a blank square);
// - a dialog or pop-up that does not open centred on the window it belongs to, or that Qt believes
//   to stand elsewhere than the screen shows it;
// - a drop-down list or a button's menu that does not open at its control (every one is opened);
// - a file dialog a page offers that does not open over the page's window (opened by "file:" steps);
// - a date-time, time or address cell of a visible list's first rows that does not fit its column,
//   or a column header that is cut;
// - a button or label whose text is cut;
// - in another language than English (TORVEL_WALK_LANGUAGE, a language code such as "Chs"), a
//   text that shows in English although its translation differs.
// New pages and dialogs join the list of steps as they are built.
//
// The screen is a virtual display of its own (Xvfb), started by the program, so that the windows
// are laid out on a screen of an operator's size whether the test runs from CTest or by hand. A
// window manager (openbox) runs on it, as on an operator's desktop, unless TORVEL_WALK_WM is
// "none". Where the windows stand is asked of the display server: under a window manager Qt's
// own idea of it can be wrong, and every pop-up is placed by that idea.

#include "ServiceManager.h"
#include "TestMain.h"

#include "accessctrl_carddlg.h"
#include "accessctrl_form.h"
#include "accessctrl_persondlg.h"
#include "add_holiday_dlg.h"
#include "alarmconfig_dialog.h"
#include "alarmconfig_form.h"
#include "alarmconfig_walldlg.h"
#include "alarmconfig_subtype.h"
#include "alarmhost_form.h"
#include "app_lifecycle.h"
#include "column_fitter.h"
#include "device_panel.h"
#include "frame.h"
#include "frame_statue.h"
#include "frame_title.h"
#include "keyboard_cam_modify_dlg.h"
#include "keyboard_device_dlg.h"
#include "keyboard_xwwall_dlg.h"
#include "keyboard_xwwall_mod_dlg.h"
#include "log_detail_info_dlg.h"
#include "login_dlg.h"
#include "map_alarmdlg.h"
#include "map_picdlg.h"
#include "map_playbackdlg.h"
#include "map_pointedit.h"
#include "map_sellist.h"
#include "map_zoneedit.h"
#include "module_btn.h"
#include "rec_plan_copy_to.h"
#include "rec_plan_template_rename.h"
#include "sys_config_dlg.h"
#include "template_dlg.h"
#include "treeviewex.h"
#include "window_placer.h"
#include "face_configdlg.h"
#include "face_configform.h"
#include "face_custompropertydlg.h"
#include "face_form.h"
#include "face_libdlg.h"
#include "face_importdlg.h"
#include "face_libform.h"
#include "face_libmemberdlg.h"
#include "face_liveform.h"
#include "facelive_recorddetail.h"
#include "facelive_snapdetail.h"
#include "vehicle_livealarmdetail.h"
#include "vehicle_livesnapdetail.h"
#include "RecognitionBeans.h"
#include "SimControl.h"
#include "vehicle_configdlg.h"
#include "vehicle_configform.h"
#include "vehicle_liveform.h"
#include "vehicle_form.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"

#include "ServerGeometry.h"
#include "SiteLookup.h"
#include "TestSite.h"

#include "CommonUtil.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QSize kScreen(1920, 1080);
// Rows of a list an operator reads first.
const int kRowsChecked = 10;
// Characters of a name a caption keeps when it elides the rest.
const int kElidedKeeps = 12;
// Time for a page's first queries and layouts.
const int kSettleMs = 400;

// The language the walk runs in: empty for the source texts (English).
QString WalkLanguage()
{
    return qEnvironmentVariable("TORVEL_WALK_LANGUAGE");
}

// Every source text of the walk's language file with its translations (one per context that
// uses it), read from the file the translations are built from.
const QHash<QString, QSet<QString>>& Translations()
{
    static const QHash<QString, QSet<QString>> hash = []() {
        QHash<QString, QSet<QString>> hashRead;
        if (WalkLanguage().isEmpty())
            return hashRead;
        QFile file(QStringLiteral(TORVEL_LANG_SOURCE_DIR "/lang_%1.ts").arg(WalkLanguage()));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The walk's language file %s cannot be read.", qPrintable(file.fileName()));
        QXmlStreamReader xml(&file);
        QString strSource;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source"))
                strSource = xml.readElementText();
            else if (xml.name() == QLatin1String("translation"))
                hashRead[strSource].insert(xml.readElementText());
        }
        return hashRead;
    }();
    return hash;
}

// Whether a shown text is the step's text, or its translation in the walk's language.
bool SameText(const QString& strShown, const QString& strSource)
{
    return strShown == strSource || Translations().value(strSource).contains(strShown);
}

QString PathOf(const QWidget* pWidget)
{
    QStringList lstParts;
    for (const QWidget* p = pWidget; p != nullptr; p = p->parentWidget()) {
        const QString strName = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                          : p->objectName();
        lstParts.prepend(strName);
        if (p->isWindow())
            break;
    }
    return lstParts.join(QLatin1Char('/'));
}

bool Shown(const QWidget* pWidget)
{
    return pWidget->isVisible() && pWidget->width() > 0 && pWidget->height() > 0 &&
           !pWidget->visibleRegion().isEmpty();
}

// Whether the button paints a picture: a few pixels inside its border that stand out from its
// fill. A button whose picture rule does not match paints its fill alone.
bool PaintsAPicture(QWidget* pWidget)
{
    const QImage image = pWidget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (qEnvironmentVariableIsSet("TORVEL_WALK_PICTURES"))
        image.save(qEnvironmentVariable("TORVEL_WALK_PICTURES") + QLatin1Char('/') + pWidget->objectName() +
                   QStringLiteral(".png"));
    QHash<QRgb, int> hashCount;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x)
            ++hashCount[image.pixel(x, y)];
    }
    QRgb fill = 0;
    int nMost = -1;
    for (auto it = hashCount.constBegin(); it != hashCount.constEnd(); ++it) {
        if (it.value() > nMost) {
            nMost = it.value();
            fill = it.key();
        }
    }
    const int kStandOut = 40;
    const int kPicturePixels = 3;
    int nStandOut = 0;
    for (auto it = hashCount.constBegin(); it != hashCount.constEnd(); ++it) {
        const QRgb c = it.key();
        const int nDistance = qMax(qMax(qAbs(qRed(c) - qRed(fill)), qAbs(qGreen(c) - qGreen(fill))),
                                   qMax(qAbs(qBlue(c) - qBlue(fill)), qAbs(qAlpha(c) - qAlpha(fill))));
        if (nDistance > kStandOut)
            nStandOut += it.value();
    }
    return nStandOut >= kPicturePixels;
}

void CheckButtons(QWidget* pWindow, QStringList& lstFound)
{
    for (QAbstractButton* pButton : pWindow->findChildren<QAbstractButton*>()) {
        if (!Shown(pButton) || pButton->window() != pWindow)
            continue;
        if (!qobject_cast<QPushButton*>(pButton) && !qobject_cast<QToolButton*>(pButton))
            continue; // check boxes and radio buttons show their indicator
        if (pButton->parentWidget() && (pButton->parentWidget()->inherits("QTabBar") ||
                                        pButton->parentWidget()->inherits("QAbstractSpinBox")))
            continue;
        QString strText = pButton->text();
        strText.remove(QLatin1Char('&'));
        if (qEnvironmentVariableIsSet("TORVEL_WALK_GEOMETRY"))
            qInfo() << "button" << PathOf(pButton) << strText << pButton->toolTip() << pButton->width();
        // A name elided to a few characters cannot be told from its neighbours'.
        if (strText.endsWith(QChar(0x2026)) && strText.size() - 1 < kElidedKeeps &&
            pButton->toolTip().size() > strText.size() - 1)
            lstFound << QStringLiteral("cut button text \"%1\" of \"%2\" %3")
                            .arg(strText, pButton->toolTip(), PathOf(pButton));
        if (strText.trimmed().isEmpty()) {
            // A wide drop-down selector shows its choice as text: none while there is nothing to
            // choose from (it is disabled then) or before the first choice.
            auto* pSelector = qobject_cast<QPushButton*>(pButton);
            if (pSelector != nullptr && (pSelector->menu() != nullptr || !pSelector->isEnabled()) &&
                pSelector->width() >= 3 * pSelector->height())
                continue;
            if (pButton->icon().isNull() && !PaintsAPicture(pButton))
                lstFound << QStringLiteral("blank icon button %1").arg(PathOf(pButton));
            continue;
        }
        if (auto* pTool = qobject_cast<QToolButton*>(pButton)) {
            if (pTool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            int nNeed = pTool->fontMetrics().horizontalAdvance(strText) + 6;
            if (!pTool->icon().isNull() && pTool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                nNeed += pTool->iconSize().width() + 4;
            if (pTool->popupMode() == QToolButton::MenuButtonPopup)
                nNeed += pTool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, pTool);
            if (nNeed > pTool->width())
                lstFound << QStringLiteral("cut button text \"%1\" (%2 of %3 px) %4")
                                .arg(strText)
                                .arg(pTool->width())
                                .arg(nNeed)
                                .arg(PathOf(pTool));
            continue;
        }
        auto* pPush = qobject_cast<QPushButton*>(pButton);
        if (pPush == nullptr)
            continue;
        QStyleOptionButton option;
        option.initFrom(pPush);
        option.rect = pPush->rect();
        option.text = pPush->text();
        option.icon = pPush->icon();
        option.iconSize = pPush->iconSize();
        const QRect rcContents = pPush->style()->subElementRect(QStyle::SE_PushButtonContents, &option, pPush);
        int nNeed = pPush->fontMetrics().horizontalAdvance(strText);
        if (!pPush->icon().isNull())
            nNeed += pPush->iconSize().width() + 4;
        // The drop-down arrow of a button with a menu is drawn over the contents' right end.
        if (pPush->menu() != nullptr)
            nNeed += pPush->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, pPush);
        if (nNeed > rcContents.width() + 1)
            lstFound << QStringLiteral("cut button text \"%1\" (%2 of %3 px) %4")
                            .arg(strText)
                            .arg(rcContents.width())
                            .arg(nNeed)
                            .arg(PathOf(pPush));
    }
}

// Whether the part of rcText (in pLabel's coordinates) that does not show is only above or below
// the viewport of a scroll area that offers its vertical scroll bar.
bool ScrolledOutOfView(const QLabel* pLabel, const QRect& rcText)
{
    for (const QWidget* pParent = pLabel->parentWidget(); pParent != nullptr; pParent = pParent->parentWidget()) {
        const auto* pArea = qobject_cast<const QAbstractScrollArea*>(pParent);
        if (pArea == nullptr || !pArea->viewport()->isAncestorOf(pLabel))
            continue;
        if (!pArea->verticalScrollBar()->isVisible())
            return false;
        const QRect rcInView(pLabel->mapTo(pArea->viewport(), rcText.topLeft()), rcText.size());
        return rcInView.left() >= 0 && rcInView.right() < pArea->viewport()->width();
    }
    return false;
}

void CheckLabels(QWidget* pWindow, QStringList& lstFound)
{
    for (QLabel* pLabel : pWindow->findChildren<QLabel*>()) {
        if (!Shown(pLabel) || pLabel->window() != pWindow || pLabel->wordWrap())
            continue;
        const QString strText = pLabel->text();
        // Pictures, rich text and texts the page elided on purpose are not measured.
        if (strText.trimmed().isEmpty() || Qt::mightBeRichText(strText) || strText.contains(QChar(0x2026)) ||
            strText.contains(QLatin1Char('\n')))
            continue;
        const QRect rc = pLabel->contentsRect();
        const QFontMetrics fm = pLabel->fontMetrics();
        QString strPlain = strText;
        strPlain.remove(QLatin1Char('&'));
        const int nWidth = fm.horizontalAdvance(strPlain);
        // The text's own rectangle must be inside the label and not hidden by the widgets around
        // it (a bar lower than its contents cuts their lower edge).
        const QRect rcText = QStyle::alignedRect(pLabel->layoutDirection(), pLabel->alignment(),
                                                 QSize(qMin(nWidth, rc.width()), qMin(fm.height(), rc.height())), rc);
        bool bClipped = !(QRegion(rcText) - pLabel->visibleRegion()).isEmpty();
        // Rows scrolled out of a list that shows its vertical scroll bar are reached by scrolling;
        // a text the list cuts at its sides is still cut.
        if (bClipped && ScrolledOutOfView(pLabel, rcText))
            bClipped = false;
        if (nWidth > rc.width() + 1 || fm.height() > rc.height() + 1 || bClipped)
            lstFound << QStringLiteral("cut label \"%1\" (%2x%3 in %4x%5%6) %7")
                            .arg(strText)
                            .arg(nWidth)
                            .arg(fm.height())
                            .arg(rc.width())
                            .arg(rc.height())
                            .arg(bClipped ? QStringLiteral(", partly hidden") : QString())
                            .arg(PathOf(pLabel));
    }
}

// What an edit shows while the operator is not typing in it (a hint, a name, a number, a date or
// time, date-time boxes included) shows from its first character to its last. A folder or file
// path may be longer than its box: its end, the part that tells paths apart, shows.
void CheckEdits(QWidget* pWindow, QStringList& lstFound)
{
    for (QLineEdit* pEdit : pWindow->findChildren<QLineEdit*>()) {
        if (!Shown(pEdit) || pEdit->window() != pWindow || pEdit->echoMode() != QLineEdit::Normal)
            continue;
        const QString strText = pEdit->text();
        if (qEnvironmentVariableIsSet("TORVEL_WALK_GEOMETRY"))
            qInfo() << "edit" << PathOf(pEdit) << strText << pEdit->width() << pEdit->parentWidget()->width();
        if (strText.isEmpty() || pEdit->hasFocus() || QDir::isAbsolutePath(strText))
            continue;
        // The room the edit gives its text, measured as the edit measures it when it paints: its
        // contents less the style's padding, the text margins and two pixels at each side; the
        // text takes its width and one pixel for the cursor.
        QStyleOptionFrame option;
        option.initFrom(pEdit);
        option.rect = pEdit->contentsRect();
        option.lineWidth = pEdit->hasFrame() ? pEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, pEdit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const int nRoom = pEdit->style()->subElementRect(QStyle::SE_LineEditContents, &option, pEdit)
                              .marginsRemoved(pEdit->textMargins())
                              .width() - 4;
        const int nNeed = pEdit->fontMetrics().horizontalAdvance(strText) + 1;
        if (nNeed > nRoom)
            lstFound << QStringLiteral("cut edit \"%1\" (%2 of %3 px) %4").arg(strText).arg(nRoom).arg(nNeed).arg(PathOf(pEdit));
    }
}

QHeaderView* ColumnsOf(QAbstractItemView* pView)
{
    if (auto* pTable = qobject_cast<QTableView*>(pView))
        return pTable->horizontalHeader();
    if (auto* pTree = qobject_cast<QTreeView*>(pView))
        return pTree->header();
    return nullptr;
}

void CheckLists(QWidget* pWindow, QStringList& lstFound)
{
    for (QAbstractItemView* pView : pWindow->findChildren<QAbstractItemView*>()) {
        QHeaderView* pHeader = ColumnsOf(pView);
        QAbstractItemModel* pModel = pView->model();
        if (!Shown(pView) || pView->window() != pWindow || pHeader == nullptr || pModel == nullptr)
            continue;
        const int nMargin = pView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pView) + 1;
        for (int nColumn = 0; nColumn < pHeader->count(); ++nColumn) {
            if (pHeader->isSectionHidden(nColumn))
                continue;
            const int nWidth = pHeader->sectionSize(nColumn);
            if (Shown(pHeader) && !pModel->headerData(nColumn, Qt::Horizontal).toString().isEmpty()) {
                const int nHint = pHeader->sectionSizeHint(nColumn);
                if (nHint > nWidth + 2)
                    lstFound << QStringLiteral("cut header \"%1\" (%2 of %3 px) %4")
                                    .arg(pModel->headerData(nColumn, Qt::Horizontal).toString())
                                    .arg(nWidth)
                                    .arg(nHint)
                                    .arg(PathOf(pView));
            }
            for (int nRow = 0; nRow < qMin(kRowsChecked, pModel->rowCount()); ++nRow) {
                const QModelIndex index = pModel->index(nRow, nColumn);
                const QVariant value = index.data(Qt::DisplayRole);
                QString strText = value.toString();
                if (auto* pDelegate = qobject_cast<QStyledItemDelegate*>(pView->itemDelegate(index)))
                    strText = pDelegate->displayText(value, pView->locale());
                if (!ColumnFitter::IsFixedFormText(strText))
                    continue;
                const QRect rcCell = pView->visualRect(index);
                int nHave = rcCell.isValid() ? rcCell.width() : nWidth;
                if (!index.data(Qt::DecorationRole).isNull())
                    nHave -= pView->iconSize().isValid() ? pView->iconSize().width() + 4 : 20;
                if (index.data(Qt::CheckStateRole).isValid())
                    nHave -= 20;
                const int nNeed = pView->fontMetrics().horizontalAdvance(strText) + 2 * nMargin;
                if (nNeed > nHave)
                    lstFound << QStringLiteral("cut cell \"%1\" (%2 of %3 px) row %4 column %5 %6")
                                    .arg(strText)
                                    .arg(nHave)
                                    .arg(nNeed)
                                    .arg(nRow)
                                    .arg(nColumn)
                                    .arg(PathOf(pView));
            }
        }
    }
}

// Pop-ups that are placed by design rather than centred.
bool PlacedByDesign(const QWidget* pWindow)
{
    return pWindow->inherits("QMenu") || pWindow->inherits("QComboBoxPrivateContainer") ||
           pWindow->windowType() == Qt::ToolTip || pWindow->windowType() == Qt::Popup ||
           (pWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The X server's view of the windows, asked once the walk's display runs.
ServerGeometry& Server()
{
    static ServerGeometry s_server;
    return s_server;
}

// The window's place on the screen as the server shows it, once the server has done what Qt
// asked (a pop-up's place is Qt's own choice, so the two agree then), or after a second when
// they never agree (Qt believes the window stands where it does not).
QRect SettledClientRect(QWidget* pWindow)
{
    QRect rc;
    testsupport::WaitFor(
        [&]() {
            rc = Server().ClientRect(pWindow);
            return pWindow->isVisible() && rc.isValid() && rc == pWindow->geometry();
        },
        1000);
    return rc;
}

QString Place(const QRect& rc)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rc.x()).arg(rc.y()).arg(rc.width()).arg(rc.height());
}

// Qt's idea of where a window stands is where the screen shows it: every pop-up opened from the
// window is placed by that idea.
void CheckBelief(QWidget* pWindow, QStringList& lstFound)
{
    const QRect rcShown = SettledClientRect(pWindow);
    if (rcShown.isValid() && rcShown.topLeft() != pWindow->geometry().topLeft())
        lstFound << QStringLiteral("misplaced in Qt's view: %1 believed at %2, shown at %3")
                        .arg(PathOf(pWindow), Place(pWindow->geometry()), Place(rcShown));
}

void CheckCentred(QWidget* pWindow, QWidget* pMain, QStringList& lstFound)
{
    if (pWindow == pMain || PlacedByDesign(pWindow))
        return;
    QWidget* pOwner = pWindow->parentWidget() ? pWindow->parentWidget()->window() : pMain;
    if (pOwner == nullptr || !pOwner->isVisible())
        pOwner = nullptr;
    // As the screen shows them. A window is placed before it is mapped, when the frame a window
    // manager will put around it is not known yet: its own area is centred on its owner's, and the
    // frame then stands a few pixels off by the height of its title. Either counts as centred.
    const QRect rcClient = SettledClientRect(pWindow);
    const QRect rcArea = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect rcOwner = pOwner ? Server().FrameRect(pOwner) : rcArea;
    const QRect rcOwnerClient = pOwner ? Server().ClientRect(pOwner) : rcArea;
    const QRect rc = Server().FrameRect(pWindow);
    if (!rc.isValid() || !rcOwner.isValid() || !rcClient.isValid() || !rcOwnerClient.isValid()) {
        lstFound << QStringLiteral("not on the screen: %1").arg(PathOf(pWindow));
        return;
    }
    // Where centring it would put it, kept on the screen.
    const auto centredAt = [&rcArea](const QRect& rcAnchor, const QSize& size) {
        int nX = rcAnchor.x() + (rcAnchor.width() - size.width()) / 2;
        int nY = rcAnchor.y() + (rcAnchor.height() - size.height()) / 2;
        nX = qMax(rcArea.left(), qMin(nX, rcArea.left() + rcArea.width() - size.width()));
        nY = qMax(rcArea.top(), qMin(nY, rcArea.top() + rcArea.height() - size.height()));
        return QPoint(nX, nY);
    };
    const auto near = [](const QPoint& a, const QPoint& b) { return qAbs(a.x() - b.x()) <= 2 && qAbs(a.y() - b.y()) <= 2; };
    const QPoint ptFrame = centredAt(rcOwner, rc.size());
    if (!near(rc.topLeft(), ptFrame) && !near(rcClient.topLeft(), centredAt(rcOwnerClient, rcClient.size())))
        lstFound << QStringLiteral("not centred%1: %2 at %3, centred would be %4,%5")
                        .arg(rc.topLeft() == rcArea.topLeft() ? QStringLiteral(" (in the corner)") : QString())
                        .arg(PathOf(pWindow), Place(rc))
                        .arg(ptFrame.x())
                        .arg(ptFrame.y());
}

// A list or menu opens at its control: its top or bottom edge within a few pixels of the
// control's top or bottom edge, overlapping it from side to side.
bool OpensAt(const QRect& rcPopup, const QRect& rcControl)
{
    const int kNear = 4;
    const int nPopupTop = rcPopup.y();
    const int nPopupBottom = rcPopup.y() + rcPopup.height();
    const int nControlTop = rcControl.y();
    const int nControlBottom = rcControl.y() + rcControl.height();
    const bool bEdge = qAbs(nPopupTop - nControlBottom) <= kNear || qAbs(nPopupTop - nControlTop) <= kNear ||
                       qAbs(nPopupBottom - nControlTop) <= kNear || qAbs(nPopupBottom - nControlBottom) <= kNear;
    const bool bOverlap = rcPopup.x() < rcControl.x() + rcControl.width() && rcControl.x() < rcPopup.x() + rcPopup.width();
    return bEdge && bOverlap;
}

// The pop-up open now, once it shows.
QWidget* OpenPopup()
{
    QWidget* pPopup = nullptr;
    testsupport::WaitFor(
        [&pPopup]() {
            pPopup = QApplication::activePopupWidget();
            return pPopup != nullptr && pPopup->isVisible();
        },
        1000);
    return pPopup;
}

// Opens every drop-down list and every button's menu of the window, as the operator clicks them,
// and closes them again without a choice.
void CheckPopups(QWidget* pWindow, QStringList& lstFound)
{
    for (QComboBox* pCombo : pWindow->findChildren<QComboBox*>()) {
        if (!Shown(pCombo) || pCombo->window() != pWindow || !pCombo->isEnabled() || pCombo->count() == 0)
            continue;
        pCombo->showPopup();
        QWidget* pPopup = OpenPopup();
        if (pPopup == nullptr) {
            lstFound << QStringLiteral("list does not open: %1").arg(PathOf(pCombo));
            continue;
        }
        const QRect rcList = SettledClientRect(pPopup);
        const QRect rcControl = Server().WidgetRect(pCombo);
        pCombo->hidePopup();
        testsupport::WaitFor([pPopup]() { return !pPopup->isVisible(); }, 1000);
        if (!OpensAt(rcList, rcControl))
            lstFound << QStringLiteral("list away from its box: %1 at %2, its box at %3")
                            .arg(PathOf(pCombo), Place(rcList), Place(rcControl));
    }
    for (QAbstractButton* pButton : pWindow->findChildren<QAbstractButton*>()) {
        auto* pPush = qobject_cast<QPushButton*>(pButton);
        auto* pTool = qobject_cast<QToolButton*>(pButton);
        QMenu* pMenu = pPush ? pPush->menu() : pTool ? pTool->menu() : nullptr;
        if (pMenu == nullptr || !Shown(pButton) || pButton->window() != pWindow || !pButton->isEnabled())
            continue;
        // The menu runs its own loop: it is measured and closed from inside it.
        QRect rcMenu;
        bool bBusy = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            if (bBusy || !pMenu->isVisible())
                return;
            bBusy = true;
            rcMenu = SettledClientRect(pMenu);
            pMenu->close();
            poll.stop();
            bBusy = false;
        });
        poll.start();
        if (pPush)
            pPush->showMenu();
        else
            pTool->showMenu();
        poll.stop();
        // A menu without entries does not open.
        if (rcMenu.isNull())
            continue;
        const QRect rcControl = Server().WidgetRect(pButton);
        if (!OpensAt(rcMenu, rcControl))
            lstFound << QStringLiteral("menu away from its button: %1 at %2, its button at %3")
                            .arg(PathOf(pButton), Place(rcMenu), Place(rcControl));
    }
}

// Picks the device of that name in every device tree of a page, as the operator's click does,
// so that the page's tables show their rows and row buttons.
void PickDevice(QWidget* pPage, const QString& strName)
{
    for (DevicePanel* pPanel : pPage->findChildren<DevicePanel*>()) {
        auto* pView = pPanel->findChild<TreeViewEx*>();
        const QModelIndexList lstFound = pView->model()->match(pView->model()->index(0, 0), Qt::DisplayRole, strName,
                                                               1, Qt::MatchRecursive | Qt::MatchStartsWith);
        if (lstFound.isEmpty())
            continue;
        pView->setCurrentIndex(lstFound.first());
        emit pPanel->sel_changed();
    }
}

// A module page that the main window does not host, in a window of its own over it.
template <class Page> void ShowModulePage(QWidget* pOwner, const QString& strDevice, int nTab)
{
    auto* pPage = new Page(pOwner);
    pPage->setWindowFlags(Qt::Window);
    pPage->setAttribute(Qt::WA_DeleteOnClose);
    pPage->resize(1280, 800);
    pPage->InitPage();
    pPage->OnOpenPage();
    if (auto* pTabs = pPage->template findChild<QTabWidget*>(QStringLiteral("tabWidget")))
        pTabs->setCurrentIndex(nTab);
    pPage->show();
    PickDevice(pPage, strDevice);
}

// Names the demo site stores in English that are also texts of the client: the site's data, shown
// as stored (a site set up in another language stores its own names).
const QStringList kSiteNames = {QStringLiteral("All Day"),    QStringLiteral("Work Day"),
                                QStringLiteral("Attribute1"), QStringLiteral("Attribute2"),
                                QStringLiteral("Attribute3"), QStringLiteral("Attribute4"),
                                QStringLiteral("Attribute5")};

// A text shown as its English source although the walk's language translates it.
void CheckTranslated(QWidget* pWindow, QStringList& lstFound)
{
    if (WalkLanguage().isEmpty())
        return;
    auto check = [&lstFound](QString strText, const QWidget* pWidget) {
        strText.remove(QLatin1Char('&'));
        const auto it = Translations().constFind(strText);
        if (!strText.trimmed().isEmpty() && it != Translations().constEnd() && !it->contains(strText) &&
            !kSiteNames.contains(strText))
            lstFound << QStringLiteral("untranslated \"%1\" %2").arg(strText, PathOf(pWidget));
    };
    if (pWindow->isWindow())
        check(pWindow->windowTitle(), pWindow);
    for (QWidget* pWidget : pWindow->findChildren<QWidget*>()) {
        if (!Shown(pWidget) || pWidget->window() != pWindow)
            continue;
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
            check(pLabel->text(), pLabel);
        else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
            check(pButton->text(), pButton);
        else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
            check(pGroup->title(), pGroup);
        else if (auto* pTabs = qobject_cast<QTabBar*>(pWidget)) {
            for (int i = 0; i < pTabs->count(); ++i)
                check(pTabs->tabText(i), pTabs);
        } else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget)) {
            for (int i = 0; i < pCombo->count(); ++i)
                check(pCombo->itemText(i), pCombo);
        } else if (auto* pView = qobject_cast<QAbstractItemView*>(pWidget)) {
            QHeaderView* pHeader = ColumnsOf(pView);
            if (pHeader != nullptr && pView->model() != nullptr && Shown(pHeader)) {
                for (int nColumn = 0; nColumn < pHeader->count(); ++nColumn)
                    check(pView->model()->headerData(nColumn, Qt::Horizontal).toString(), pView);
            }
        }
    }
}

QStringList CheckWindow(QWidget* pWindow, QWidget* pMain, bool bPlacement)
{
    QStringList lstFound;
    if (qEnvironmentVariableIsSet("TORVEL_WALK_GEOMETRY"))
        qInfo() << "window" << pWindow->metaObject()->className() << pWindow->geometry()
                << pWindow->minimumSize() << pWindow->maximumSize() << pWindow->sizeHint();
    if (qEnvironmentVariableIsSet("TORVEL_WALK_PICTURES") && pWindow != pMain)
        pWindow->grab().save(qEnvironmentVariable("TORVEL_WALK_PICTURES") + QLatin1Char('/') +
                             QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
                             QStringLiteral(".window.png"));
    CheckBelief(pWindow, lstFound);
    if (bPlacement)
        CheckCentred(pWindow, pMain, lstFound);
    CheckPopups(pWindow, lstFound);
    CheckButtons(pWindow, lstFound);
    CheckLabels(pWindow, lstFound);
    CheckEdits(pWindow, lstFound);
    CheckLists(pWindow, lstFound);
    CheckTranslated(pWindow, lstFound);
    return lstFound;
}

QSet<QWidget*> ShownWindows()
{
    QSet<QWidget*> setWindows;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->isVisible() && !PlacedByDesign(pWidget))
            setWindows.insert(pWidget);
    }
    return setWindows;
}

void CloseWindow(QWidget* pWindow)
{
    if (auto* pDialog = qobject_cast<QDialog*>(pWindow))
        pDialog->reject();
    else
        pWindow->close();
}

// The first visible widget of that class and name in the window.
template <class T> T* Visible(QWidget* pRoot, const QString& strName)
{
    for (T* pWidget : pRoot->findChildren<T*>(strName)) {
        if (pWidget->isVisible())
            return pWidget;
    }
    return nullptr;
}

// The first visible button of that name, or with that text (pages rename their buttons to pick
// a style).
QAbstractButton* VisibleButton(QWidget* pRoot, const QString& strNameOrText)
{
    if (QAbstractButton* pButton = Visible<QAbstractButton>(pRoot, strNameOrText))
        return pButton;
    for (QAbstractButton* pButton : pRoot->findChildren<QAbstractButton*>()) {
        if (pButton->isVisible() && SameText(pButton->text(), strNameOrText))
            return pButton;
    }
    return nullptr;
}

// Does what a step says before its checks, as the operator would: "row:LIST:TEXT" picks a list's
// item, "tab:TABS:INDEX" a tab, "menu:BUTTON:TEXT" chooses an entry of a button's menu (of any button's with no BUTTON), "select:VIEW:ROW" clicks a row of a list, "check:TEXT" ticks a
// tree's item, "click:BUTTON" presses a button, "file:BUTTON" presses a button that opens a file
// dialog (checked and closed without a choice), "fill:BUTTON:EDIT=TEXT,...:OK" presses a button
// that opens a modal dialog, types into its edits and presses its OK; steps are separated by ";".
// Buttons are named by object name or text.
bool Prepare(QWidget* pRoot, const QString& strSteps, QString& strError)
{
    for (const QString& strStep : strSteps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList lstParts = strStep.split(QLatin1Char(':'));
        const QString strKind = lstParts.value(0);
        const QString strName = lstParts.value(1);
        if (strKind == QLatin1String("row")) {
            auto* pList = Visible<QListWidget>(pRoot, strName);
            QListWidgetItem* pItem = nullptr;
            for (int i = 0; pList != nullptr && pItem == nullptr && i < pList->count(); ++i) {
                if (SameText(pList->item(i)->text(), lstParts.value(2)))
                    pItem = pList->item(i);
            }
            if (pItem == nullptr) {
                strError = strStep;
                return false;
            }
            pList->setCurrentItem(pItem);
        } else if (strKind == QLatin1String("tab")) {
            auto* pTabs = Visible<QTabWidget>(pRoot, strName);
            if (pTabs == nullptr || lstParts.value(2).toInt() >= pTabs->count()) {
                strError = strStep;
                return false;
            }
            pTabs->setCurrentIndex(lstParts.value(2).toInt());
        } else if (strKind == QLatin1String("click")) {
            QAbstractButton* pButton = VisibleButton(pRoot, strName);
            if (pButton == nullptr) {
                strError = strStep;
                return false;
            }
            pButton->click();
        } else if (strKind == QLatin1String("menu")) {
            QList<QPushButton*> lstButtons;
            if (strName.isEmpty())
                lstButtons = pRoot->findChildren<QPushButton*>();
            else
                lstButtons << qobject_cast<QPushButton*>(VisibleButton(pRoot, strName));
            QAction* pChosen = nullptr;
            for (QPushButton* pPush : lstButtons) {
                if (pPush == nullptr || !pPush->isVisible() || pPush->menu() == nullptr)
                    continue;
                for (QAction* pAction : pPush->menu()->actions()) {
                    if (SameText(pAction->text(), lstParts.value(2)))
                        pChosen = pAction;
                }
            }
            if (pChosen == nullptr) {
                strError = strStep;
                return false;
            }
            pChosen->trigger();
        } else if (strKind == QLatin1String("select")) {
            // A click on the row's second cell, as the operator picks a row.
            auto* pView = Visible<QAbstractItemView>(pRoot, strName);
            const QModelIndex index =
                pView && pView->model() ? pView->model()->index(lstParts.value(2).toInt(), 1) : QModelIndex();
            if (!index.isValid()) {
                strError = strStep;
                return false;
            }
            pView->scrollTo(index);
            QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pView->visualRect(index).center());
        } else if (strKind == QLatin1String("check")) {
            // "check:TEXT": ticks the item of that text in the first visible tree.
            auto* pTree = Visible<QTreeView>(pRoot, QString());
            QAbstractItemModel* pModel = pTree ? pTree->model() : nullptr;
            const QModelIndexList lstFound =
                pModel ? pModel->match(pModel->index(0, 0), Qt::DisplayRole, strName, 1,
                                       Qt::MatchExactly | Qt::MatchRecursive)
                       : QModelIndexList();
            if (lstFound.isEmpty() || !pModel->setData(lstFound.first(), Qt::Checked, Qt::CheckStateRole)) {
                strError = strStep;
                return false;
            }
        } else if (strKind == QLatin1String("fill")) {
            QAbstractButton* pButton = VisibleButton(pRoot, strName);
            if (pButton == nullptr) {
                strError = strStep;
                return false;
            }
            const QStringList lstFields = lstParts.value(2).split(QLatin1Char(','));
            const QString strOk = lstParts.value(3);
            bool bDone = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&]() {
                QWidget* pModal = QApplication::activeModalWidget();
                if (pModal == nullptr || bDone)
                    return;
                for (const QString& strField : lstFields) {
                    if (auto* pEdit = pModal->findChild<QLineEdit*>(strField.section(QLatin1Char('='), 0, 0)))
                        pEdit->setText(strField.section(QLatin1Char('='), 1));
                }
                if (QAbstractButton* pOk = VisibleButton(pModal, strOk)) {
                    bDone = true;
                    pOk->click();
                }
            });
            poll.start(50);
            pButton->click();
            if (!testsupport::WaitFor([&bDone]() { return bDone; }, 5000)) {
                strError = strStep;
                return false;
            }
        } else if (strKind == QLatin1String("file")) {
            // "file:BUTTON": the button opens a file dialog, which must open over the window it
            // belongs to; it is closed again without a choice.
            QAbstractButton* pButton = VisibleButton(pRoot, strName);
            if (pButton == nullptr) {
                strError = strStep;
                return false;
            }
            QStringList lstDialog;
            bool bSeen = false;
            bool bBusy = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&]() {
                auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (bBusy || bSeen || pDialog == nullptr || !pDialog->isVisible())
                    return;
                bBusy = true;
                QTest::qWait(kSettleMs);
                CheckBelief(pDialog, lstDialog);
                CheckCentred(pDialog, nullptr, lstDialog);
                bSeen = true;
                pDialog->reject();
            });
            poll.start(50);
            pButton->click();
            if (!testsupport::WaitFor([&bSeen]() { return bSeen; }, 5000)) {
                strError = strStep + QStringLiteral(" (no file dialog opened)");
                return false;
            }
            if (!lstDialog.isEmpty()) {
                strError = strStep + QStringLiteral(": ") + lstDialog.join(QStringLiteral("; "));
                return false;
            }
        } else {
            strError = strStep;
            return false;
        }
        QTest::qWait(kSettleMs);
    }
    return true;
}

// A page or window the walk opens: the module button of the page (-1: none), what the operator
// does on the page first, and the button or window that opens a window to check, then "|" and steps
// done in it (empty: the page itself is checked).
struct WalkStep
{
    const char* pszName;
    int nButton;
    const char* pszSteps;
    const char* pszOpen;
};

const std::vector<WalkStep>& WalkSteps()
{
    static const std::vector<WalkStep> s_vecSteps = {
        {"home", int(PAGE_BTN_HOME), "", ""},
        {"live view", int(PAGE_BTN_LIVE), "", ""},
        {"playback", int(PAGE_BTN_PLAYBACK), "", ""},
        {"tv wall", int(PAGE_BTN_TVWALL), "", ""},
        {"views", int(PAGE_BTN_VIEW), "", ""},
        {"alarm configuration", int(PAGE_BTN_ALARM_CONFIG), "", ""},
        {"latest alarms", int(PAGE_BTN_ALARM_RECORD), "tab:tabWidget:0", ""},
        {"alarm history", int(PAGE_BTN_ALARM_RECORD), "tab:tabWidget:1;click:Search", ""},
        {"sequences", int(PAGE_BTN_SEQUENCE), "", ""},
        {"audio", int(PAGE_BTN_AUDIO), "", ""},
        {"e-map", int(PAGE_BTN_EMAP), "", ""},
        {"e-map editing", int(PAGE_BTN_EMAP), "click:Edit Map", ""},
        // The encoding devices with the LAN discovery list below them.
        {"encoding devices", int(PAGE_BTN_DEVICE), "row:oDevType:Encoding Device", ""},
        {"decoding devices", int(PAGE_BTN_DEVICE), "row:oDevType:Decoding Device", ""},
        {"cloud devices", int(PAGE_BTN_DEVICE), "row:oDevType:Cloud Device", ""},
        {"add encoding device", int(PAGE_BTN_DEVICE), "row:oDevType:Encoding Device", "oAddEncDevBtn"},
        {"edit encoding device", int(PAGE_BTN_DEVICE), "row:oDevType:Encoding Device;select:oEncTableView:0", "oModifyEncDevBtn"},
        {"remote configuration", int(PAGE_BTN_DEVICE), "row:oDevType:Encoding Device", "cell:oEncTableView:0:-1:40"},
        {"device status window", int(PAGE_BTN_DEVICE), "row:oDevType:Encoding Device", "btnShowStatus"},
        {"cloud log-in", int(PAGE_BTN_DEVICE), "row:oDevType:Cloud Device", "Login"},
        {"cloud device details", int(PAGE_BTN_DEVICE), "row:oDevType:Cloud Device;fill:Login:oNameEdit=cloudtest,oPasswordEdit=cloud123:Login", "Device Details"},
        {"recording download window", -1, "", "download"},
        {"multi-channel download window", -1, "", "multi download|check:Lobby Entrance;click:Search"},
        {"alarm-triggered view", -1, "", "alarm view"},
        {"picture management", -1, "", "picture management"},
        {"hot spot info", -1, "", "hot spot info"},
        {"hot spot alarms", -1, "", "hot spot alarms"},
        {"map selection list", -1, "", "map selection list"},
        {"map playback", -1, "", "map playback"},
        {"add map", -1, "", "add map"},
        {"network keyboard", int(PAGE_BTN_DEVICE), "row:oDevType:Network Keyboard", ""},
        {"keyboard camera picker", -1, "", "keyboard camera picker"},
        {"keyboard wall picker", -1, "", "keyboard wall picker"},
        {"keyboard camera edit", -1, "", "keyboard camera edit"},
        {"keyboard wall edit", -1, "", "keyboard wall edit"},
        {"client configuration video", -1, "", "client configuration:0"},
        {"client configuration snapshot", -1, "", "client configuration:1|file:Browse..."},
        {"client configuration recording", -1, "", "client configuration:2"},
        {"client configuration startup", -1, "", "client configuration:3"},
        {"client configuration alarm", -1, "", "client configuration:4|file:Browse..."},
        {"client configuration log", -1, "", "client configuration:5"},
        {"client configuration maintenance", -1, "", "client configuration:6|file:Import Configuration"},
        {"client configuration service", -1, "", "client configuration:7"},
        {"schedule templates", -1, "", "schedule templates"},
        {"schedule templates, a day opened", -1, "", "schedule templates|menu::夜班 Night Shift;select:templateTableView:0"},
        {"schedule templates, the holiday opened", -1, "", "schedule templates|menu::夜班 Night Shift;select:templateTableView:7"},
        {"rename schedule template", -1, "", "rename schedule template"},
        {"holiday date", -1, "", "holiday date"},
        {"people counting", int(PAGE_BTN_PEOPLE_COUNTING), "", ""},
        {"people counting, a camera counted", int(PAGE_BTN_PEOPLE_COUNTING), "check:South Gate", ""},
        {"people counting report", int(PAGE_BTN_PEOPLE_COUNTING), "tab:tabWidget:1", ""},
        {"recording schedule", int(PAGE_BTN_SCHEDULE), "", ""},
        {"recording schedule copy", -1, "", "recording schedule copy"},
        {"user management", int(PAGE_BTN_USER), "", ""},
        {"user info", int(PAGE_BTN_USER), "", "btnAdd"},
        {"client configuration email", -1, "", "client configuration:8"},
        {"operation log", int(PAGE_BTN_OPERATION_LOG), "file:exportBtn", ""},
        {"log details", -1, "", "log details"},
        {"access control page", -1, "", "access control page"},
        {"alarm host partitions", -1, "", "alarm host page:0"},
        {"alarm host zones", -1, "", "alarm host page:1"},
        {"face library", -1, "", "face library"},
        {"face custom attribute", -1, "", "face custom attribute"},
        {"face library member", -1, "", "face library member"},
        {"face library page", -1, "", "face library page"},
        {"face import", -1, "", "face import|file:btnBrowse"},
        {"access control personnel", -1, "", "access control page:2"},
        {"person info, new", -1, "", "person info:new"},
        {"person info, edit", -1, "", "person info:edit"},
        {"add card", -1, "", "add card"},
        {"alarm plan page", -1, "", "alarm plan page"},
        {"alarm plan wizard", -1, "", "alarm plan wizard:"},
        {"alarm plan wizard, editing", -1, "", "alarm plan wizard:Lobby Motion"},
        {"access control records", -1, "", "access control page:1"},
        {"face live page", -1, "", "face live page"},
        {"face snapshot details", -1, "", "face live detail:snapshot"},
        {"face alarm details", -1, "", "face live detail:alarm"},
        {"add monitoring task", -1, "", "monitoring task:"},
        {"edit monitoring task", -1, "", "monitoring task:Stolen Sedan"},
        {"alarm to video wall tasks", -1, "", "alarm task page"},
        {"alarm to video wall task, new", -1, "", "alarm task editor:"},
        {"alarm to video wall task, editing", -1, "", "alarm task editor:Lobby Alarm"},
        {"alarm plan wizard, alarm source", -1, "", "alarm plan wizard:Lobby Motion|click:btnSrc"},
        {"add alarm type, door access control", -1, "", "add alarm type:0"},
        {"add alarm type, alarm control panel", -1, "", "add alarm type:1"},
        {"vehicle snapshot details", -1, "", "vehicle live detail:snapshot"},
        {"vehicle alarm details", -1, "", "vehicle live detail:alarm"},
        {"alarm plan wizard, trigger actions", -1, "", "alarm plan wizard:Lobby Motion|click:btnLink"},
        {"alarm plan wizard, goto preset", -1, "", "alarm plan wizard:Lobby Motion|click:btnLink;tab:tabWidget:1"},
        {"alarm plan wizard, alarm output", -1, "", "alarm plan wizard:Lobby Motion|click:btnLink;tab:tabWidget:2"},
        {"alarm plan wizard, alarm to video wall", -1, "", "alarm plan wizard:Lobby Motion|click:btnLink;tab:tabWidget:3"},
        {"face module page", -1, "", "face module page:0"},
        {"face pass-through records", -1, "", "face module page:1|click:btnFirst"},
        {"face pass-through record details", -1, "", "face module page:1|click:btnFirst;select:tableWidget:0"},
        {"face monitoring tasks", -1, "", "face task page"},
        {"face monitoring task, new", -1, "", "face monitoring task:"},
        {"face monitoring task, editing", -1, "", "face monitoring task:Gate Watch"},
        {"vehicle alarm records", -1, "", "vehicle record page:alarm"},
        {"vehicle passing records", -1, "", "vehicle record page:passing"},
        {"vehicle module page", -1, "", "vehicle module page"},
        {"vehicle monitoring tasks", -1, "", "vehicle task page"},
        {"vehicle live page", -1, "", "vehicle live page"},
    };
    return s_vecSteps;
}

// The share of the steps a run walks, "INDEX/COUNT" in TORVEL_WALK_SHARE (INDEX from 1): every
// COUNT-th step from the INDEX-th, so that slow and quick steps spread over the shares. All of them
// without it.
struct WalkShare
{
    int nIndex = 0;
    int nCount = 1;

    static WalkShare FromEnvironment()
    {
        WalkShare share;
        const QString strShare = qEnvironmentVariable("TORVEL_WALK_SHARE");
        if (strShare.isEmpty())
            return share;
        const int nIndex = strShare.section(QLatin1Char('/'), 0, 0).toInt();
        const int nCount = strShare.section(QLatin1Char('/'), 1, 1).toInt();
        if (nCount < 1 || nIndex < 1 || nIndex > nCount)
            qFatal("TORVEL_WALK_SHARE must read INDEX/COUNT, such as 2/4; it reads %s.", qPrintable(strShare));
        share.nIndex = nIndex - 1;
        share.nCount = nCount;
        return share;
    }
    bool Holds(int nStep) const { return nStep % nCount == nIndex; }
};

} // namespace

class TestPageWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk_data();
    void walk();
    void popupFollowsItsWindowAsTheServerShowsIt();

private:
    // Runs open() (which may run a modal loop) and checks every window it shows, then closes them.
    // Steps (as for a page) run in the new window before its checks.
    QStringList Open(const std::function<void()>& open, const QString& strSteps);

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<Frame> m_pFrame;
};

// A window that Qt believes elsewhere than the server shows it (moved on the server, and Qt not yet
// told): a menu opened from it opens where the window really stands, by the difference.
void TestPageWalk::popupFollowsItsWindowAsTheServerShowsIt()
{
    // No window manager takes part in this window's moves.
    QWidget owner(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    owner.setGeometry(300, 300, 400, 200);
    auto* pButton = new QPushButton(QStringLiteral("Menu"), &owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    ServerGeometry server;
    QVERIFY(server.IsConnected());
    QTRY_COMPARE(server.ClientRect(&owner).topLeft(), QPoint(300, 300));

    // Moved on the server by a connection of the test's own; its round trip returns once the
    // server has done it, and no event of Qt's is handled before the menu opens.
    const QPoint ptDelta(250, 150);
    xcb_connection_t* pConnection = xcb_connect(nullptr, nullptr);
    const uint32_t values[] = {300 + uint32_t(ptDelta.x()), 300 + uint32_t(ptDelta.y())};
    xcb_configure_window(pConnection, static_cast<xcb_window_t>(owner.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    std::free(xcb_get_input_focus_reply(pConnection, xcb_get_input_focus(pConnection), nullptr));
    xcb_disconnect(pConnection);
    QCOMPARE(owner.geometry().topLeft(), QPoint(300, 300));

    QMenu menu(pButton);
    menu.addAction(QStringLiteral("One"));
    const QPoint ptAsked = pButton->mapToGlobal(QPoint(0, pButton->height()));
    menu.popup(ptAsked);
    QCOMPARE(menu.pos(), ptAsked + ptDelta);
    menu.close();
    // Qt learns where the window stands.
    QTRY_COMPARE(owner.geometry().topLeft(), QPoint(300, 300) + ptDelta);
}

void TestPageWalk::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pFrame.reset(new Frame());
    m_pFrame->Init();
    // No window manager maximises it on the virtual display: it takes the screen itself.
    m_pFrame->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame.get()));
    QTest::qWait(kSettleMs);
    if (qEnvironmentVariableIsSet("TORVEL_WALK_GEOMETRY")) {
        for (QWidget* p = m_pFrame->findChild<QWidget*>(QStringLiteral("MainTabButton")); p; p = p->parentWidget())
            qInfo() << p->metaObject()->className() << p->objectName() << p->geometry() << p->minimumSizeHint();
        for (QWidget* p : m_pFrame->findChildren<FrameTitle*>().value(0)->findChildren<QWidget*>())
            if (p->isVisible()) qInfo() << "  " << p->metaObject()->className() << p->objectName() << p->geometry();
    }
}

void TestPageWalk::cleanupTestCase()
{
    m_pFrame.reset();
    m_pSite.reset();
}

void TestPageWalk::walk_data()
{
    QTest::addColumn<int>("nButton");      // the module button of the page
    QTest::addColumn<QString>("strSteps"); // what the operator does on the page first
    // the button that opens a window to check, then "|" and steps done in it; empty: the page
    QTest::addColumn<QString>("strOpen");

    // Each run may walk a share of the steps, so that several walks run side by side.
    const WalkShare share = WalkShare::FromEnvironment();
    const std::vector<WalkStep>& vecSteps = WalkSteps();
    for (size_t i = 0; i < vecSteps.size(); ++i) {
        if (share.Holds(static_cast<int>(i)))
            QTest::newRow(vecSteps[i].pszName) << vecSteps[i].nButton << QString::fromUtf8(vecSteps[i].pszSteps)
                                              << QString::fromUtf8(vecSteps[i].pszOpen);
    }
}

void TestPageWalk::walk()
{
    QFETCH(int, nButton);
    QFETCH(QString, strSteps);
    QFETCH(QString, strOpen);
    // "OPENER|STEPS": steps done in the window the opener shows.
    const QString strInside = strOpen.section(QLatin1Char('|'), 1);
    strOpen = strOpen.section(QLatin1Char('|'), 0, 0);
    if (nButton >= 0) {
        m_pFrame->showTab_slot(nButton);
        QTest::qWait(kSettleMs);
    }
    QString strError;
    const bool bPrepared = Prepare(m_pFrame.get(), strSteps, strError);
    // Pictures of what the walk saw, to look at by hand.
    if (qEnvironmentVariableIsSet("TORVEL_WALK_PICTURES"))
        m_pFrame->grab().save(qEnvironmentVariable("TORVEL_WALK_PICTURES") + QLatin1Char('/') +
                              QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
                              QStringLiteral(".page.png"));
    QVERIFY2(bPrepared, qPrintable(QStringLiteral("cannot do ") + strError));
    if (strOpen.isEmpty()) {
        const QStringList lstFound = CheckWindow(m_pFrame.get(), m_pFrame.get(), false);
        QVERIFY2(lstFound.isEmpty(), qPrintable(lstFound.join(QLatin1Char('\n'))));
        return;
    }

    std::function<void()> open;
    FrameStatue* pStatus = m_pFrame->findChild<FrameStatue*>();
    Frame* pFrame = m_pFrame.get();
    if (strOpen == QLatin1String("download"))
        open = [pStatus]() { pStatus->showDownLoadWin_slot(); };
    else if (strOpen == QLatin1String("multi download"))
        open = [pStatus]() { pStatus->showMultiDownLoadWin_slot(); };
    else if (strOpen == QLatin1String("alarm view"))
        open = [pFrame]() { pFrame->showAlarmViewSlot(); };
    else if (strOpen == QLatin1String("picture management"))
        open = [pFrame]() {
            MapPicDlg dlg(pFrame);
            dlg.exec();
        };
    else if (strOpen == QLatin1String("hot spot info")) {
        // The hot point of a channel the demo site places on a map.
        CEmapPointBean point;
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        QCOMPARE(m_pSite->svc()->EmapGetRelatedPoint(lChn, point), 0);
        open = [pFrame, point]() {
            MapPointEdit dlg(point, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("hot spot alarms")) {
        CEmapPointBean point;
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        QCOMPARE(m_pSite->svc()->EmapGetRelatedPoint(lChn, point), 0);
        open = [pFrame, point]() {
            MapAlarmDlg dlg(pFrame);
            dlg.SetPointId(point.m_lId);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("map selection list")) {
        // A hot point and a hot zone, as a rubber band catches them.
        CEmapPointBean point;
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        QCOMPARE(m_pSite->svc()->EmapGetRelatedPoint(lChn, point), 0);
        CEmapPointBean zone;
        QCOMPARE(m_pSite->svc()->EmapGetElement(point.m_lParentId, zone), 0);
        open = [pFrame, point, zone]() {
            QList<CEmapPointBean> lstElements{point, zone};
            MapSelList dlg(lstElements, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("map playback")) {
        open = [pFrame]() {
            MapPlaybackDlg dlg(pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("add map")) {
        // A new hot zone on the map of a channel the demo site places.
        CEmapPointBean point;
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        QCOMPARE(m_pSite->svc()->EmapGetRelatedPoint(lChn, point), 0);
        CEmapPointBean zone;
        zone.m_nKind = 1;
        zone.m_lParentId = point.m_lParentId;
        open = [pFrame, zone]() {
            MapZoneEdit dlg(zone, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("keyboard camera picker")) {
        open = [pFrame]() {
            Keyboard_Device_Dlg dlg(pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("keyboard wall picker")) {
        open = [pFrame]() {
            Keyboard_XWWall_Dlg dlg(pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("keyboard camera edit")) {
        // The first numbered camera of the demo site, on its recorder's third stream.
        std::list<CNetKBCameraInfo> lstCamera;
        QCOMPARE(m_pSite->svc()->NetKBGetCamera(lstCamera), 0);
        QVERIFY(!lstCamera.empty());
        const CNetKBCameraInfo info = lstCamera.front();
        open = [pFrame, info]() {
            KeyboardCamModifyDlg dlg(pFrame);
            dlg.SetCameraInfo(info, {info.nKeyboardNo});
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("keyboard wall edit")) {
        std::list<CNetKBXWWallInfo> lstWall;
        QCOMPARE(m_pSite->svc()->NetKBGetXWWall(lstWall), 0);
        QVERIFY(!lstWall.empty());
        const CNetKBXWWallInfo info = lstWall.front();
        open = [pFrame, info]() {
            KeyboardXWWallModDlg dlg(pFrame);
            dlg.SetWallInfo(info, {info.nKeyboardNo});
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("schedule templates")) {
        open = [pFrame]() {
            TemplateDlg dlg(pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("rename schedule template")) {
        open = [pFrame]() {
            RecPlanTemplateRename dlg(pFrame);
            dlg.SetName(QStringLiteral("夜班 Night Shift"));
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("recording schedule copy")) {
        // The recorder of the demo site's lobby camera: its cameras are offered.
        const CHN_ID lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const qint64 lDev = static_cast<qint32>(lLobby & 0xFFFFFFFF);
        open = [pFrame, lDev]() {
            QList<qint64> lstSource{lDev};
            RecPlanCopyTo dlg(lstSource, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("log details")) {
        open = [pFrame]() {
            LogDetailInfoDlg dlg(pFrame);
            dlg.SetInfo(QStringLiteral("2030-06-01 12:00:00"), QStringLiteral("管理员 admin"),
                        QStringLiteral("User admin add device(Parking, East)(192.168.1.20), operation result: "
                                       "failed, reason:camera offline(2020)"));
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("holiday date")) {
        open = [pFrame]() {
            AddHolidayDlg dlg(pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("access control page")) {
        open = [pFrame]() { ShowModulePage<AccessCtrlForm>(pFrame, QStringLiteral("Door Controller"), 0); };
    } else if (strOpen.startsWith(QLatin1String("access control page:"))) {
        const int nTab = strOpen.section(QLatin1Char(':'), 1).toInt();
        open = [pFrame, nTab]() { ShowModulePage<AccessCtrlForm>(pFrame, QStringLiteral("Door Controller"), nTab); };
    } else if (strOpen.startsWith(QLatin1String("person info:"))) {
        // the last seeded person: a Latin name with every field filled
        std::list<CAcsPerson> lstPerson;
        CServiceManager::GetInstance()->GetACSPersonlist(lstPerson);
        const qint64 lId = strOpen.endsWith(QLatin1String("new")) || lstPerson.empty() ? -1 : lstPerson.back().lPersonId;
        open = [pFrame, lId]() {
            AccessCtrlPersonDlg dlg(lId, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("add card")) {
        open = [pFrame]() {
            AccessCtrlCardDlg dlg(1, QStringLiteral("张伟 Zhang Wei"), pFrame);
            dlg.exec();
        };
    } else if (strOpen.startsWith(QLatin1String("alarm host page:"))) {
        const int nTab = strOpen.section(QLatin1Char(':'), 1).toInt();
        open = [pFrame, nTab]() { ShowModulePage<AlarmHostForm>(pFrame, QStringLiteral("Alarm Host"), nTab); };
    } else if (strOpen == QLatin1String("face library")) {
        open = [pFrame]() {
            CFaceLibInfo lib;
            lib.m_strName = "Watch List";
            FaceLibDlg dlg(lib, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("face custom attribute")) {
        open = [pFrame]() {
            CCustomProperty prop;
            CServiceManager::GetInstance()->FaceGetPropertyInfo(1, prop);
            FaceCustomPropertyDlg dlg(prop, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("face library member")) {
        // A member of the demo site's watch list, with its photo and attributes.
        std::list<CFaceLibInfo> lstLib;
        m_pSite->svc()->FaceGetLib(0, lstLib);
        QVERIFY(!lstLib.empty());
        CFaceMemberQueryCond cond;
        int nTotal = 0;
        std::list<CFaceInfo> lstMember;
        QCOMPARE(m_pSite->svc()->FaceQueryLib(lstLib.front().m_lLibId, cond, nTotal, lstMember), 0);
        QVERIFY(!lstMember.empty());
        const int nLibId = static_cast<int>(lstLib.front().m_lLibId);
        const CFaceInfo member = lstMember.front();
        open = [pFrame, nLibId, member]() {
            FaceLibMemberDlg dlg(nLibId, member, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("alarm plan page")) {
        open = [pFrame]() { ShowModulePage<AlarmConfigForm>(pFrame, QString(), 0); };
    } else if (strOpen.startsWith(QLatin1String("alarm plan wizard:"))) {
        // A new plan, or the plan of that name.
        const std::string strPlan = strOpen.section(QLatin1Char(':'), 1).toStdString();
        int nPlanId = -1;
        std::list<CAlarmPlanInfo> lstPlan;
        m_pSite->svc()->AlarmGetAllPlans(lstPlan);
        for (const CAlarmPlanInfo& plan : lstPlan) {
            if (!strPlan.empty() && plan.m_strName == strPlan)
                nPlanId = static_cast<int>(plan.m_lPlanId);
        }
        open = [pFrame, nPlanId]() {
            AlarmConfigDialog dlg(nPlanId, pFrame);
            dlg.exec();
        };
    } else if (strOpen.startsWith(QLatin1String("add alarm type:"))) {
        const int nMode = strOpen.section(QLatin1Char(':'), 1).toInt();
        open = [pFrame, nMode]() {
            AlarmConfigSubType dlg(nMode, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("face library page") || strOpen == QLatin1String("face import")) {
        // The demo site's watch list, its first page in the picture tiles.
        std::list<CFaceLibInfo> lstLib;
        m_pSite->svc()->FaceGetLib(0, lstLib);
        QVERIFY(!lstLib.empty());
        const int nLibId = static_cast<int>(lstLib.front().m_lLibId);
        if (strOpen == QLatin1String("face import")) {
            open = [pFrame, nLibId]() {
                FaceImportDlg dlg(nLibId, pFrame);
                dlg.exec();
            };
        } else {
            open = [pFrame, nLibId]() {
                auto* pPage = new FaceLibForm(pFrame);
                pPage->setWindowFlags(Qt::Window);
                pPage->setAttribute(Qt::WA_DeleteOnClose);
                // Eight tiles a row fit beside the library list on a full screen.
                pPage->resize(1800, 1000);
                pPage->OnQueryLib(nLibId);
                pPage->show();
                pPage->findChild<QPushButton*>(QStringLiteral("btnPic"))->click();
            };
        }
    } else if (strOpen.startsWith(QLatin1String("monitoring task:"))) {
        // A new task, or the seeded task of that name with its photo.
        const std::string strTask = strOpen.section(QLatin1Char(':'), 1).toStdString();
        long long lTaskId = -1;
        std::list<CVehicleTaskInfo> lstTask;
        m_pSite->svc()->VehicleGetTaskList(lstTask);
        for (const CVehicleTaskInfo& task : lstTask) {
            if (!strTask.empty() && task.taskName == strTask)
                lTaskId = task.taskId;
        }
        QVERIFY(strTask.empty() || lTaskId > 0);
        open = [pFrame, lTaskId]() {
            VehicleConfigDlg dlg(lTaskId, pFrame);
            dlg.exec();
        };
    } else if (strOpen.startsWith(QLatin1String("client configuration:"))) {
        const int nPage = strOpen.section(QLatin1Char(':'), 1).toInt();
        open = [pFrame, nPage]() {
            SysConfigDlg dlg(nPage, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("alarm task page")) {
        open = [pFrame]() { ShowModulePage<AlarmConfigForm>(pFrame, QString(), 1); };
    } else if (strOpen.startsWith(QLatin1String("alarm task editor:"))) {
        // A new task, or the task of that name.
        const std::string strTask = strOpen.section(QLatin1Char(':'), 1).toStdString();
        const qint64 lTaskId = strTask.empty() ? -1 : testsupport::AlarmTaskNamed(strTask);
        open = [pFrame, lTaskId]() {
            AlarmConfigWallDlg dlg(lTaskId, -1, pFrame);
            dlg.exec();
        };
    } else if (strOpen.startsWith(QLatin1String("cell:"))) {
        // "cell:VIEW:ROW:COLUMN:X": a click X pixels into a cell (a button drawn in a list);
        // column -1 is the last one.
        const QStringList lstParts = strOpen.split(QLatin1Char(':'));
        auto* pView = Visible<QAbstractItemView>(pFrame, lstParts.value(1));
        QAbstractItemModel* pModel = pView ? pView->model() : nullptr;
        if (pModel != nullptr) {
            const int nColumn = lstParts.value(3).toInt() < 0 ? pModel->columnCount() - 1 : lstParts.value(3).toInt();
            const QModelIndex index = pModel->index(lstParts.value(2).toInt(), nColumn);
            pView->scrollTo(index);
            const QRect rcCell = pView->visualRect(index);
            const QPoint pt(rcCell.left() + lstParts.value(4).toInt(), rcCell.center().y());
            QWidget* pViewport = pView->viewport();
            open = [pViewport, pt]() {
                QTest::mouseMove(pViewport, pt);
                QTest::mouseClick(pViewport, Qt::LeftButton, Qt::NoModifier, pt);
            };
        }
    } else if (strOpen.startsWith(QLatin1String("face module page:"))) {
        const int nTab = strOpen.section(QLatin1Char(':'), 1).toInt();
        open = [pFrame, nTab]() { ShowModulePage<FaceForm>(pFrame, QString(), nTab); };
    } else if (strOpen == QLatin1String("face task page")) {
        open = [pFrame]() {
            auto* pPage = new FaceConfigForm(pFrame);
            pPage->setWindowFlags(Qt::Window);
            pPage->setAttribute(Qt::WA_DeleteOnClose);
            pPage->resize(1280, 800);
            pPage->RefreshTaskList();
            pPage->show();
        };
    } else if (strOpen.startsWith(QLatin1String("face monitoring task:"))) {
        // A new blacklist task, or the seeded task of that name.
        const std::string strTask = strOpen.section(QLatin1Char(':'), 1).toStdString();
        int nTaskId = -1;
        std::list<CFaceTaskInfo> lstTask;
        m_pSite->svc()->FaceGetTaskList(0, lstTask);
        for (const CFaceTaskInfo& task : lstTask) {
            if (!strTask.empty() && task.m_strName == strTask)
                nTaskId = static_cast<int>(task.m_lTaskId);
        }
        QVERIFY(strTask.empty() || nTaskId > 0);
        open = [pFrame, nTaskId]() {
            FaceConfigDlg dlg(nTaskId, 0, pFrame);
            dlg.exec();
        };
    } else if (strOpen == QLatin1String("face live page")) {
        open = [pFrame]() {
            auto* pPage = new FaceLiveForm(pFrame);
            pPage->setWindowFlags(Qt::Window);
            pPage->setAttribute(Qt::WA_DeleteOnClose);
            pPage->resize(1280, 800);
            pPage->InitPage();
            pPage->show();
        };
    } else if (strOpen.startsWith(QLatin1String("face live detail:"))) {
        // A stored blacklist alarm of the gate with its pictures and a member's data.
        CFaceAlarmLogInfo stored;
        stored.m_tTime = 1700000000;
        stored.m_lChnId = testsupport::VideoChannelNamed(QStringLiteral("人脸 Face Gate"));
        stored.m_strSrcName = "人脸 Face Gate";
        stored.m_nSimilarity = 87;
        stored.m_nFaceLeft = 4000;
        stored.m_nFaceTop = 2000;
        stored.m_nFaceRight = 6000;
        stored.m_nFaceBottom = 6000;
        stored.m_strName = "张伟 Zhang Wei";
        stored.m_strCountry = "China";
        stored.m_strProvince = "Guangdong";
        stored.m_strCity = "Shenzhen";
        stored.m_strIdNo = "440301199001011234";
        const long long lId = SimControl::AddFaceRecord(stored, 1);
        CFaceAlarmLogInfo alarm;
        QCOMPARE(m_pSite->svc()->FaceGetAlarmDetial(lId, 0, alarm), 0);
        if (strOpen.endsWith(QLatin1String(":alarm"))) {
            open = [pFrame, alarm]() {
                FaceLiveRecordDetail dlg(pFrame);
                dlg.SetAlarmInfo(alarm);
                dlg.exec();
            };
        } else {
            CFaceSnapLogInfo snap;
            snap.m_tTime = alarm.m_tTime;
            snap.m_strCameraName = alarm.m_strSrcName;
            snap.m_baScenePic = alarm.m_baScenePic;
            snap.m_baFacePic = alarm.m_baFacePic;
            snap.m_nFaceLeft = alarm.m_nFaceLeft;
            snap.m_nFaceTop = alarm.m_nFaceTop;
            snap.m_nFaceRight = alarm.m_nFaceRight;
            snap.m_nFaceBottom = alarm.m_nFaceBottom;
            open = [pFrame, snap]() {
                FaceLiveSnapDetail dlg(pFrame);
                dlg.SetSnapInfo(snap);
                dlg.exec();
            };
        }
    } else if (strOpen.startsWith(QLatin1String("vehicle record page:"))) {
        // A page of stored plate alarms (passing records too) with the first one in the detail
        // panel.
        // Noon of the page's own day, which its default span covers at any hour.
        const N_TIME_T tNoon = static_cast<N_TIME_T>(
            QDateTime(VehicleRecordQuery::Now().date(), QTime(12, 0)).toSecsSinceEpoch());
        for (int i = 0; i < 25; ++i) {
            CVehicleRecordLogInfo record;
            record.recordFlags = 3;
            record.channelId = 515151;
            record.snapTime = tNoon - i * 60;
            record.channelName = "车牌 Plate Gate, Lane 2";
            record.plateNumber = "粤B" + std::to_string(12300 + i);
            record.plateColor = i % 13;
            record.plateType = 13;
            record.cause = i % 5;
            record.speed = 42;
            QVERIFY(SimControl::AddVehicleRecord(record) > 0);
        }
        const bool bAlarm = strOpen.endsWith(QLatin1String(":alarm"));
        open = [pFrame, bAlarm]() {
            VehicleRecordQuery* pPage = bAlarm ? static_cast<VehicleRecordQuery*>(new VehicleRecordAlarm(pFrame))
                                               : new VehicleRecordPassing(pFrame);
            pPage->setWindowFlags(Qt::Window);
            pPage->setAttribute(Qt::WA_DeleteOnClose);
            pPage->resize(1600, 900);
            pPage->ResetPage();
            pPage->show();
            pPage->findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
            emit pPage->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->cellClicked(0, 1);
        };
    } else if (strOpen == QLatin1String("vehicle module page")) {
        open = [pFrame]() {
            auto* pPage = new VehicleForm(pFrame);
            pPage->setWindowFlags(Qt::Window);
            pPage->setAttribute(Qt::WA_DeleteOnClose);
            pPage->resize(1600, 900);
            pPage->InitPage();
            pPage->show();
        };
    } else if (strOpen == QLatin1String("vehicle task page") || strOpen == QLatin1String("vehicle live page")) {
        const bool bTasks = strOpen == QLatin1String("vehicle task page");
        open = [pFrame, bTasks]() {
            auto* pTasks = bTasks ? new VehicleConfigForm(pFrame) : nullptr;
            auto* pLive = bTasks ? nullptr : new VehicleLiveForm(pFrame);
            QWidget* pPage = bTasks ? static_cast<QWidget*>(pTasks) : pLive;
            pPage->setWindowFlags(Qt::Window);
            pPage->setAttribute(Qt::WA_DeleteOnClose);
            pPage->resize(1600, 900);
            if (bTasks)
                pTasks->InitPage();
            else
                pLive->InitPage();
            pPage->show();
        };
    } else if (strOpen.startsWith(QLatin1String("vehicle live detail:"))) {
        // A plate alarm with a wide scene, a plate and the matched task's photo.
        const auto picture = [](const QSize& size, const QColor& colour) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(colour);
            QByteArray ba;
            QBuffer buffer(&ba);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return ba;
        };
        CVehicleRecordLogInfo record;
        record.recordFlags = 3;
        record.snapTime = 1700000000;
        record.channelName = "车牌 Plate Gate";
        record.plateNumber = "粤B12345";
        record.plateColor = 4;
        record.vehicleColor = 1;
        record.cause = 1;
        record.speed = 42;
        record.snapPic = picture(QSize(1920, 1080), QColor(60, 90, 120));
        record.platePic = picture(QSize(260, 90), QColor(20, 60, 200));
        record.conPic = picture(QSize(400, 300), QColor(120, 120, 120));
        if (strOpen.endsWith(QLatin1String(":alarm"))) {
            open = [pFrame, record]() mutable {
                VehicleLiveAlarmDetail dlg(pFrame);
                dlg.SetAlarmInfo(record);
                dlg.exec();
            };
        } else {
            open = [pFrame, record]() mutable {
                VehicleLiveSnapDetail dlg(pFrame);
                dlg.SetSnapInfo(record);
                dlg.exec();
            };
        }
    } else {
        // Pages answer some steps (a log-in) from a background task.
        QAbstractButton* pButton = nullptr;
        testsupport::WaitFor([&]() { return (pButton = VisibleButton(pFrame, strOpen)) != nullptr; });
        if (pButton != nullptr)
            open = [pButton]() { pButton->click(); };
    }
    QVERIFY2(open, qPrintable(strOpen));
    const QStringList lstFound = Open(open, strInside);
    QVERIFY2(lstFound.isEmpty(), qPrintable(lstFound.join(QLatin1Char('\n'))));
}

QStringList TestPageWalk::Open(const std::function<void()>& open, const QString& strSteps)
{
    const QSet<QWidget*> setBefore = ShownWindows();
    QStringList lstFound;
    bool bSeen = false;
    // A modal dialog runs its own loop inside open(): the checks run from a timer inside it.
    QTimer poll;
    poll.setInterval(50);
    int nWaited = 0;
    connect(&poll, &QTimer::timeout, [&]() {
        const QSet<QWidget*> setNew = ShownWindows() - setBefore;
        if (setNew.isEmpty())
            return;
        nWaited += poll.interval();
        if (nWaited < kSettleMs)
            return;
        poll.stop();
        bSeen = true;
        for (QWidget* pWindow : setNew) {
            QString strError;
            if (!strSteps.isEmpty() && !Prepare(pWindow, strSteps, strError))
                lstFound << QStringLiteral("cannot do %1 in %2").arg(strError, PathOf(pWindow));
            lstFound << CheckWindow(pWindow, m_pFrame.get(), true);
        }
        for (QWidget* pWindow : setNew)
            CloseWindow(pWindow);
    });
    poll.start();
    open();
    testsupport::WaitFor([&bSeen]() { return bSeen; }, 5000);
    if (!bSeen)
        lstFound << QStringLiteral("no window opened");
    return lstFound;
}

namespace {

// Starts a virtual display of an operator's screen size for this program and stops it at the end.
// Started before the application object exists, so with the system's calls rather than QProcess.
class VirtualScreen
{
public:
    bool Start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const QByteArray size = QByteArray::number(kScreen.width()) + 'x' + QByteArray::number(kScreen.height()) + "x24";
        const QByteArray fd = QByteArray::number(fds[1]);
        m_pid = fork();
        if (m_pid == 0) {
            // The server ends with this program, also when it crashes, and keeps none of its
            // output channels open.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int nNull = open("/dev/null", O_RDWR);
            dup2(nNull, 0);
            dup2(nNull, 1);
            dup2(nNull, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", size.constData(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return false;
        }
        // The server writes its display number once it accepts clients.
        QByteArray number;
        char buffer[16];
        ssize_t n = 0;
        while (!number.contains('\n') && (n = read(fds[0], buffer, sizeof(buffer))) > 0)
            number.append(buffer, static_cast<int>(n));
        close(fds[0]);
        if (!number.contains('\n'))
            return false;
        qputenv("DISPLAY", ":" + number.trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }

    // Starts a window manager on the display, as operators run the client under one, and waits
    // until it manages the screen.
    bool StartWindowManager()
    {
        m_wmPid = fork();
        if (m_wmPid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int nNull = open("/dev/null", O_RDWR);
            dup2(nNull, 0);
            dup2(nNull, 1);
            dup2(nNull, 2);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (m_wmPid < 0)
            return false;
        // A window manager announces itself on the root window.
        xcb_connection_t* pConnection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(pConnection) != 0) {
            xcb_disconnect(pConnection);
            return false;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
        const QByteArray name("_NET_SUPPORTING_WM_CHECK");
        xcb_intern_atom_reply_t* pAtom = xcb_intern_atom_reply(
            pConnection, xcb_intern_atom(pConnection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
        const xcb_atom_t atom = pAtom ? pAtom->atom : XCB_ATOM_NONE;
        free(pAtom);
        bool bManaged = false;
        for (int nTry = 0; nTry < 500 && !bManaged && waitpid(m_wmPid, nullptr, WNOHANG) == 0; ++nTry) {
            xcb_get_property_reply_t* pProperty = xcb_get_property_reply(
                pConnection, xcb_get_property(pConnection, 0, root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            bManaged = pProperty != nullptr && xcb_get_property_value_length(pProperty) > 0;
            free(pProperty);
            if (!bManaged)
                usleep(20000);
        }
        xcb_disconnect(pConnection);
        return bManaged;
    }

    ~VirtualScreen()
    {
        for (pid_t pid : {m_wmPid, m_pid}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }

private:
    pid_t m_pid = -1;
    pid_t m_wmPid = -1;
};

// Whether the walk runs under a window manager: unless TORVEL_WALK_WM is "none".
bool UnderWindowManager()
{
    return qEnvironmentVariable("TORVEL_WALK_WM") != QLatin1String("none");
}

int RunPageWalk(int argc, char** argv)
{
    VirtualScreen screen;
    if (!screen.Start()) {
        qCritical("The virtual display (Xvfb) did not start; scripts/deps.sh installs it.");
        return 1;
    }
    if (UnderWindowManager() && !screen.StartWindowManager()) {
        qCritical("The window manager (openbox) did not start; scripts/deps.sh installs it.");
        return 1;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // As start-up does: the translation before any window, then the language's font.
    if (!WalkLanguage().isEmpty())
        LoginDlg::LoadTranslation(WalkLanguage());
    QApplication::setFont(AppLifecycle::FontForLanguage(WalkLanguage()));
    const QString strSheet =
        AppLifecycle::ReadStyleSheet(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss"));
    if (strSheet.isEmpty()) {
        qCritical("The client's style sheet was not found beside the program.");
        return 1;
    }
    app.setStyleSheet(strSheet);
    WindowPlacer::Install();
    TestPageWalk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

} // namespace

TORVEL_TEST_RUNNER(RunPageWalk)
#include "tst_page_walk.moc"
