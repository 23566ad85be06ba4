/*
 * Draws the download table's cells on top of the styled item background, reading each row's task
 * from the shared task list by row number rather than from the model. Text goes through the text
 * cache and the progress bar through a cached picture that the application style draws. Button
 * columns 4 to 7 take their image from the task status through ButtonImage, and an empty image
 * also means no tooltip. sizeHint widens only the span and status columns to their measured text.
 * A row with no task at its index keeps only the plain styled look and the bottom line.
 */
#include "cached_pixmap.h"
#include "record_download_delegate.h"

#include "download_task_item.h"

#include "CommonUtil.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>
#include <QToolTip>

namespace {

const QColor kTextColor(0xFF, 0xFF, 0xFF);
const QColor kLineColor(0xB6, 0xBA, 0xBD);
const int kImageSize = 32;
// room left after the longest text of the span and progress columns
const int kTextSpare = 8;

// Local-time text of a timestamp, built by the common utility after the value is cast to int.
QString TimeText(N_TIME_T t)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(t)));
}

} // namespace

RecordDownloadDelegate::RecordDownloadDelegate(QList<DownloadTaskItem*>* tasks, QObject* parent)
    : QStyledItemDelegate(parent), m_pTasks(tasks)
{
}

RecordDownloadDelegate::~RecordDownloadDelegate() = default;

// Column 4 shows play only for a stopped task. Column 5 shows play when finished, a reload image
// when stopped, and stop while downloading or waiting. Columns 6 and 7 always show folder and
// delete. Other names are built as base_active or base_normal, so column 7 under the mouse gives
// :/pic/bigbtn/download_del_active.png.
QString RecordDownloadDelegate::ButtonImage(int nColumn, int nStatus, bool bHover)
{
    const char* pszBase = nullptr;
    switch (nColumn) {
    case 4:
        if (nStatus == DOWNLOAD_STATUS_STOPPED)
            pszBase = "download_play";
        break;
    case 5:
        if (nStatus == DOWNLOAD_STATUS_FINISHED)
            pszBase = "download_play";
        else if (nStatus == DOWNLOAD_STATUS_STOPPED)
            return bHover ? QStringLiteral(":/pic/bigbtn/reload_hover.png") : QStringLiteral(":/pic/bigbtn/reload.png");
        else if (nStatus == DOWNLOAD_STATUS_DOWNLOADING || nStatus == DOWNLOAD_STATUS_WAITING)
            pszBase = "download_stop";
        break;
    case 6:
        pszBase = "open_folder";
        break;
    case 7:
        pszBase = "download_del";
        break;
    default:
        break;
    }
    if (pszBase == nullptr)
        return QString();
    return QStringLiteral(":/pic/bigbtn/%1_%2.png")
        .arg(QLatin1String(pszBase), bHover ? QStringLiteral("active") : QStringLiteral("normal"));
}

QString RecordDownloadDelegate::ButtonTip(int nColumn, int nStatus)
{
    // The tooltip follows the image, so a cell without a button never gets a tooltip; column 7
    // falls to the default Delete.
    if (ButtonImage(nColumn, nStatus, false).isEmpty())
        return QString();
    switch (nColumn) {
    case 4:
        return tr("Play");
    case 5:
        if (nStatus == DOWNLOAD_STATUS_FINISHED)
            return tr("Play");
        // Only stopped, downloading or waiting reach this line, because other statuses have no
        // column-5 image.
        return nStatus == DOWNLOAD_STATUS_STOPPED ? tr("Resume") : tr("Stop");
    case 6:
        return tr("Open Folder");
    default:
        return tr("Delete");
    }
}

QString RecordDownloadDelegate::StatusText(int nStatus)
{
    switch (nStatus) {
    case DOWNLOAD_STATUS_DOWNLOADING:
        return tr("Downloading");
    case DOWNLOAD_STATUS_FINISHED:
        return tr("Finished");
    case DOWNLOAD_STATUS_STOPPED:
        return tr("Stopped");
    case DOWNLOAD_STATUS_WAITING:
        return tr("Waiting");
    case DOWNLOAD_STATUS_NO_RECORDING:
        return tr("No Recording");
    default:
        return QString();
    }
}

QString RecordDownloadDelegate::StartLine(const DownloadTaskItem& item)
{
    return tr("Start Time:") + TimeText(item.m_oTask.m_lBeginTime);
}

QString RecordDownloadDelegate::EndLine(const DownloadTaskItem& item)
{
    return tr("End Time:") + TimeText(item.m_oTask.m_lEndTime);
}

QSize RecordDownloadDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows without a task keep the base size, so a model with more rows than the list stays valid.
    if (m_pTasks == nullptr || index.row() < 0 || index.row() >= m_pTasks->size())
        return size;
    const DownloadTaskItem& item = *m_pTasks->at(index.row());
    const QFontMetrics& fm = option.fontMetrics;
    int nWidth = 0;
    if (index.column() == 2)
        nWidth = qMax(fm.horizontalAdvance(StartLine(item)), fm.horizontalAdvance(EndLine(item)));
    else if (index.column() == 3)
        nWidth = fm.horizontalAdvance(StatusText(item.m_oTask.m_nStatus));
    // Only columns 2 and 3 widen. For example, a 140-pixel End Time line asks for at least 148,
    // and never less than the base hint.
    if (nWidth > 0)
        size.setWidth(qMax(size.width(), nWidth + kTextSpare));
    return size;
}

void RecordDownloadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    // With the focus flag cleared, the styled paint draws no focus rectangle on the clicked cell.
    opt.state &= ~QStyle::State_HasFocus;
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // A selected cell keeps the model's foreground colour instead of the palette's highlighted
    // text colour.
    if (foreground.canConvert<QColor>())
        opt.palette.setBrush(QPalette::HighlightedText, foreground.value<QColor>());
    QStyledItemDelegate::paint(painter, opt, index);

    if (m_pTasks != nullptr && index.row() >= 0 && index.row() < m_pTasks->size()) {
        painter->save();
        painter->setPen(kTextColor);
        const int nColumn = index.column();
        // The buttons stand only on rows that have a background, which every row of the model has.
        if (nColumn < 4 || background.isValid())
            PaintContent(painter, option, nColumn, *m_pTasks->at(index.row()));
        painter->restore();
    }

    // A one-pixel fill is the line without the pen's stroking path.
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), kLineColor);
}

QPixmap RecordDownloadDelegate::BarPicture(const QSize& size, int nProgress, const QFont& font, qreal dRatio) const
{
    const int nValue = qBound(0, nProgress, 100);
    // The key packs the width from bit 40, the height from bit 24, the device ratio in quarter
    // steps from bit 8, and the clamped value in the low 8 bits. For example, 120x18 at ratio 1.5
    // with 42% gives (120<<40)|(18<<24)|(6<<8)|42. The fields stay apart for heights under 65536
    // and ratios under 64.
    const quint64 nKey = (static_cast<quint64>(size.width()) << 40) | (static_cast<quint64>(size.height()) << 24) |
                         (static_cast<quint64>(qRound(dRatio * 4)) << 8) | static_cast<quint64>(nValue);
    // A new font makes every kept picture stale, so the cache is emptied and tied to the new font.
    if (!(font == m_fontBars)) {
        m_hashBars.clear();
        m_fontBars = font;
    }
    auto it = m_hashBars.constFind(nKey);
    if (it != m_hashBars.constEnd())
        return *it;
    // every value of a few widths at most
    if (m_hashBars.size() >= 512)
        m_hashBars.clear();
    // The pixmap is sized in device pixels and tagged with the ratio, so it paints at the logical
    // size without scaling blur.
    QPixmap picture(size * dRatio);
    picture.setDevicePixelRatio(dRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    QStyleOptionProgressBar bar;
    bar.rect = QRect(QPoint(0, 0), size);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = nValue;
    bar.text = QString::number(nValue) + QLatin1Char('%');
    bar.textAlignment = Qt::AlignCenter;
    bar.textVisible = true;
    bar.palette = QPalette();
    bar.palette.setColor(QPalette::Text, kTextColor);
    bar.palette.setColor(QPalette::HighlightedText, kTextColor);
    bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    bar.fontMetrics = QFontMetrics(font);
    // The bar widget is created on first use and is only passed to drawControl as the widget
    // argument; this code never shows it.
    if (!m_pBar)
        m_pBar.reset(new QProgressBar);
    QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, &painter, m_pBar.get());
    painter.end();
    m_hashBars.insert(nKey, picture);
    return picture;
}

void RecordDownloadDelegate::PaintContent(QPainter* painter, const QStyleOptionViewItem& option, int nColumn,
                                          const DownloadTaskItem& item) const
{
    const QRect rc = option.rect;
    const CDownloadTaskBean& task = item.m_oTask;
    // Each cell splits into a 20-pixel band starting 5 below the top and a lower band from 25
    // down. A 60-pixel row gives bands at 5 to 25 and 25 to 60.
    const QRect rcBandA(rc.left(), rc.top() + 5, rc.width(), 20);
    const QRect rcBandB(rc.left(), rc.top() + 25, rc.width(), rc.height() - 25);
    const int nFlags = Qt::AlignLeft | Qt::AlignVCenter;
    switch (nColumn) {
    case 1: {
        m_texts.Draw(painter, rcBandA, nFlags, QString::fromStdString(item.m_strChnName));
        // The file name's bytes are decoded as a local file name; the last 10 pixels on the right
        // stay empty.
        m_texts.Draw(painter, rcBandB.adjusted(0, 0, -10, 0), nFlags, QFile::decodeName(task.m_strFileName.c_str()));
        break;
    }
    case 2:
        m_texts.Draw(painter, rcBandA, nFlags, StartLine(item));
        m_texts.Draw(painter, rcBandB, nFlags, EndLine(item));
        break;
    case 3: {
        // No recording means no bar: the word is centred in the area that starts 12 below the top.
        if (task.m_nStatus == DOWNLOAD_STATUS_NO_RECORDING) {
            m_texts.Draw(painter, QRect(rc.left(), rc.top() + 12, rc.width(), rc.height() - 12), Qt::AlignCenter,
                         StatusText(task.m_nStatus));
            break;
        }
        const QString strStatus = StatusText(task.m_nStatus);
        // An unknown status draws neither a bar nor text.
        if (strStatus.isEmpty())
            break;
        const QRect rcBar(rc.left(), rc.top() + 5, rc.width(), 18);
        // The bar takes the painter's current font and the device's pixel ratio, and both take
        // part in the cache lookup.
        painter->drawPixmap(rcBar.topLeft(),
                            BarPicture(rcBar.size(), task.m_nProgress, painter->font(), painter->device()->devicePixelRatioF()));
        m_texts.Draw(painter, QRect(rc.left(), rc.top() + 24, rc.width(), rc.height() - 24),
                     Qt::AlignHCenter | Qt::AlignTop, strStatus);
        break;
    }
    case 4:
    case 5:
    case 6:
    case 7: {
        const bool bHover = option.state & QStyle::State_MouseOver;
        const QString strImage = ButtonImage(nColumn, task.m_nStatus, bHover);
        if (strImage.isEmpty())
            break;
        // Images are centred, with column 4 moved 5 to the right and column 7 pinned 8 from the
        // left. In an 80-wide cell the image starts at 24, at 29 for column 4, or at 8 for column
        // 7.
        int nX = rc.left() + (rc.width() - kImageSize) / 2;
        if (nColumn == 4)
            nX += 5;
        else if (nColumn == 7)
            nX = rc.left() + 8;
        const int nY = rc.top() + (rc.height() - kImageSize) / 2;
        painter->drawPixmap(QRect(nX, nY, kImageSize, kImageSize), CachedPixmap(strImage));
        // The tooltip is shown from paint at the cursor whenever a hovered cell is repainted, not
        // from a help event.
        if (bHover)
            QToolTip::showText(QCursor::pos(), ButtonTip(nColumn, task.m_nStatus));
        break;
    }
    default:
        break;
    }
}
