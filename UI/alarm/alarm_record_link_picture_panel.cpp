/*
 * Frame that draws one alarm picture from a list of saved files and can grow into a full-screen
 * viewer. SetPictures gives it the whole list and the index it owns, and paintEvent reads the
 * current file through a one-entry cache. A child tool bar floats at the bottom while the pointer
 * is inside. Full screen adds paging over the whole list, and leaving full screen returns to the
 * owned index.
 */
#include "alarm_record_link_picture_panel.h"

#include "alarm_record_link_picture_ctrl.h"
#include "pop_info.h"
#include "ui_alarm_record_link_picture_panel.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kBackground(0x0F, 0x17, 0x21);
// The bar heights match the 24- and 40-pixel buttons of its two looks; the bar sits this gap above
// the bottom edge.
const int kCtrlHeight = 24;
const int kCtrlHeightFull = 40;
const int kCtrlBottomGap = 5;

} // namespace

AlarmRecordLinkPicturePanel::AlarmRecordLinkPicturePanel(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmRecordLinkPicturePanel), m_pCtrl(nullptr), m_nOwnIndex(0), m_nCurIndex(0),
      m_bLoaded(false), m_dZoom(kMinZoom), m_bFullScreen(false), m_nWindowIndex(-1), m_bImageCached(false)
{
    ui->setupUi(this);
    ui->framePic->setObjectName(QStringLiteral("PictureFrame"));
    ui->btnPrev->setObjectName(QStringLiteral("btnPrevPicture"));
    ui->btnNext->setObjectName(QStringLiteral("btnNextPicture"));
    ui->widgetPic->hide();

    // The bar is a child of the picture frame and shows only while the pointer is inside.
    m_pCtrl = new AlarmRecordLinkPictureCtrl(ui->framePic);
    ShowTools(false);
    m_pCtrl->hide();
    PlaceCtrl();

    connect(m_pCtrl->ZoomInButton(), &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnZoomInPicture);
    connect(m_pCtrl->ZoomOutButton(), &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnZoomOutPicture);
    connect(m_pCtrl->SaveButton(), &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnSavePicture);
    connect(m_pCtrl->FullScreenButton(), &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnFullScreen);
    connect(m_pCtrl->PrevButton(), &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnPrev);
    connect(m_pCtrl->NextButton(), &QPushButton::clicked, this, &AlarmRecordLinkPicturePanel::OnNext);
    UpdateToolTips(false);
}

AlarmRecordLinkPicturePanel::~AlarmRecordLinkPicturePanel()
{
    delete m_pCtrl;
    delete ui;
}

void AlarmRecordLinkPicturePanel::SetWindowIndex(int nIndex)
{
    m_nWindowIndex = nIndex;
}

void AlarmRecordLinkPicturePanel::SetPictures(const QStringList& lstPath, int nIndex)
{
    // With a valid index, the panel keeps the whole list, owns that index and starts unzoomed;
    // otherwise it shows the no-picture area and draws the failure picture.
    if (nIndex >= 0 && nIndex < lstPath.size()) {
        m_lstPath = lstPath;
        m_nOwnIndex = nIndex;
        m_nCurIndex = nIndex;
        m_dZoom = kMinZoom;
        m_bLoaded = true;
        ui->widgetPic->show();
        ui->widgetNoPic->hide();
    } else {
        m_bLoaded = false;
        ui->widgetPic->hide();
        ui->widgetNoPic->show();
    }
    // A new list may hold another file under the same path.
    m_bImageCached = false;
    m_imgCurrent = QImage();
    update();
}

void AlarmRecordLinkPicturePanel::ClearPictures()
{
    m_bLoaded = false;
    m_lstPath.clear();
    m_nOwnIndex = 0;
    m_nCurIndex = 0;
    m_bImageCached = false;
    m_imgCurrent = QImage();
    update();
}

const QImage& AlarmRecordLinkPicturePanel::CurrentImage()
{
    // value() gives an empty path past the end of the list, which loads as a null image.
    const QString strPath = m_lstPath.value(m_nCurIndex);
    if (!m_bImageCached || strPath != m_strImagePath) {
        // A file that cannot be read stays a null picture until the list or the index changes.
        m_imgCurrent = QImage(strPath);
        m_strImagePath = strPath;
        m_bImageCached = true;
    }
    return m_imgCurrent;
}

void AlarmRecordLinkPicturePanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (m_bLoaded) {
        const QImage& img = CurrentImage();
        if (!img.isNull()) {
            // The centre that a picture scaled by the zoom would show at its own size: a source
            // rectangle of (size / zoom) drawn over the frame, without building the enlarged copy.
            const int nWidth = img.width();
            const int nHeight = img.height();
            const int nScaledWidth = static_cast<int>(nWidth * m_dZoom);
            const int nScaledHeight = static_cast<int>(nHeight * m_dZoom);
            // An 800 x 600 picture at zoom 2.0 scales to 1600 x 1200, with offsets 400 and 300 and
            // scales of 2.0. The source is then (200, 150, 400, 300), the central half, stretched
            // over the whole panel without keeping its aspect.
            const int nLeft = static_cast<int>((nScaledWidth - nWidth) * 0.5);
            const int nTop = static_cast<int>((nScaledHeight - nHeight) * 0.5);
            const double dScaleX = nWidth > 0 ? static_cast<double>(nScaledWidth) / nWidth : 1.0;
            const double dScaleY = nHeight > 0 ? static_cast<double>(nScaledHeight) / nHeight : 1.0;
            const QRectF rcSource(nLeft / dScaleX, nTop / dScaleY, nWidth / dScaleX, nHeight / dScaleY);
            painter.drawImage(QRectF(rect()), img, rcSource);
        }
    } else {
        const QPixmap pixFail(QStringLiteral(":/pic/status/load_pic_fail.png"));
        painter.drawPixmap((width() - pixFail.width()) / 2, (height() - pixFail.height()) / 2, pixFail);
    }
    painter.end();
    QWidget::paintEvent(event);
}

void AlarmRecordLinkPicturePanel::OnZoomInPicture()
{
    if (!m_bLoaded)
        return;
    m_dZoom += kZoomStep;
    // Within one step of the maximum the zoom snaps to it, so it never passes kMaxZoom.
    if (m_dZoom > kMaxZoom - kZoomStep)
        m_dZoom = kMaxZoom;
    update();
}

void AlarmRecordLinkPicturePanel::OnZoomOutPicture()
{
    if (!m_bLoaded)
        return;
    m_dZoom -= kZoomStep;
    // Likewise, the zoom snaps to kMinZoom within one step of it.
    if (m_dZoom < kMinZoom + kZoomStep)
        m_dZoom = kMinZoom;
    update();
}

void AlarmRecordLinkPicturePanel::ShowPageText()
{
    // The third of five pictures shows 3/5.
    m_pCtrl->PageLabel()->setText(QStringLiteral("%1/%2").arg(m_nCurIndex + 1).arg(m_lstPath.size()));
}

void AlarmRecordLinkPicturePanel::ShowTools(bool bFullScreen)
{
    // paging through the record's pictures belongs to the full screen only
    ui->btnPrev->setVisible(bFullScreen);
    ui->btnNext->setVisible(bFullScreen);
    m_pCtrl->PrevButton()->setVisible(bFullScreen);
    m_pCtrl->NextButton()->setVisible(bFullScreen);
    m_pCtrl->PageLabel()->setVisible(bFullScreen);
    m_pCtrl->ZoomInButton()->show();
    m_pCtrl->ZoomOutButton()->show();
    m_pCtrl->SaveButton()->show();
    m_pCtrl->FullScreenButton()->show();
}

void AlarmRecordLinkPicturePanel::ShowPicture(int nIndex)
{
    // Out of range does nothing, so Prev on the first picture and Next on the last are ignored;
    // each new picture starts unzoomed.
    if (!m_bLoaded || nIndex < 0 || nIndex >= m_lstPath.size())
        return;
    m_nCurIndex = nIndex;
    ShowPageText();
    m_dZoom = kMinZoom;
    update();
}

void AlarmRecordLinkPicturePanel::OnPrev()
{
    ShowPicture(m_nCurIndex - 1);
}

void AlarmRecordLinkPicturePanel::OnNext()
{
    ShowPicture(m_nCurIndex + 1);
}

// The form's own arrows, connected by name, page like the arrows on the tool bar.
void AlarmRecordLinkPicturePanel::on_btnPrev_clicked()
{
    OnPrev();
}

void AlarmRecordLinkPicturePanel::on_btnNext_clicked()
{
    OnNext();
}

void AlarmRecordLinkPicturePanel::OnSavePicture()
{
    if (!m_bLoaded)
        return;
    CSnapshotParam param;
    CServiceManager::GetInstance()->GetSysConfig(2, param);
    const QString strFolder = QString::fromUtf8(param.m_strSavePath.c_str());
    const QString strSource = m_lstPath.value(m_nCurIndex);
    // baseName drops everything after the first dot, so the copy takes the cached file's name with
    // .jpg.
    const QString strName = QFileInfo(strSource).baseName() + QStringLiteral(".jpg");
    const QString strTarget = strFolder + strName;
    // QFile::copy does not overwrite, so an existing target or any failed copy returns with no
    // message.
    if (!QFile::copy(strSource, strTarget))
        return;
    PopInfo::GetInstance()->ShowMsg(PopMsg(2, tr("Image saved successfully (%1).").arg(strName), param.m_strSavePath,
                                           -1, strTarget.toUtf8().toStdString()));
}

void AlarmRecordLinkPicturePanel::OnFullScreen()
{
    if (!m_bLoaded)
        return;
    if (!m_bFullScreen) {
        // setWindowFlags hides the widget, so it has to be shown again; Window turns the panel
        // into a top-level window.
        setWindowFlags(Qt::Window);
        setWindowModality(Qt::WindowModal);
        showFullScreen();
        m_pCtrl->setFixedHeight(kCtrlHeightFull);
        m_pCtrl->SetFullScreenStyle(true);
        ShowTools(true);
        m_pCtrl->show();
        ShowPageText();
        m_dZoom = kMinZoom;
        m_bFullScreen = true;
    } else {
        // Back to a child widget, showing the picture the panel owns on its page.
        setWindowFlags(Qt::SubWindow);
        showNormal();
        m_pCtrl->setFixedHeight(kCtrlHeight);
        m_pCtrl->SetFullScreenStyle(false);
        ShowTools(false);
        m_nCurIndex = m_nOwnIndex;
        m_dZoom = kMinZoom;
        m_bFullScreen = false;
    }
    UpdateToolTips(m_bFullScreen);
    PlaceCtrl();
    update();
}

void AlarmRecordLinkPicturePanel::UpdateToolTips(bool bFullScreen)
{
    m_pCtrl->FullScreenButton()->setToolTip(bFullScreen ? tr("Exit Full Screen") : tr("Full Screen"));
}

void AlarmRecordLinkPicturePanel::mousePressEvent(QMouseEvent* event)
{
    emit mousePressSignal(m_nWindowIndex);
    QWidget::mousePressEvent(event);
}

void AlarmRecordLinkPicturePanel::keyReleaseEvent(QKeyEvent* event)
{
    // Escape leaves full screen through the same toggle; other keys go to the base class.
    if (event->key() == Qt::Key_Escape && m_bFullScreen) {
        OnFullScreen();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void AlarmRecordLinkPicturePanel::enterEvent(QEvent* event)
{
    // An empty panel shows no tool bar.
    if (m_bLoaded)
        m_pCtrl->show();
    QWidget::enterEvent(event);
}

void AlarmRecordLinkPicturePanel::leaveEvent(QEvent* event)
{
    m_pCtrl->hide();
    QWidget::leaveEvent(event);
}

void AlarmRecordLinkPicturePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceCtrl();
}

void AlarmRecordLinkPicturePanel::PlaceCtrl()
{
    const int nHeight = m_bFullScreen ? kCtrlHeightFull : kCtrlHeight;
    // A panel 300 pixels high in the normal look puts the 24-pixel bar at y = 300 - 24 - 5 = 271,
    // x = 1, as wide as the panel.
    m_pCtrl->resize(width(), nHeight);
    m_pCtrl->move(1, height() - nHeight - kCtrlBottomGap);
}
