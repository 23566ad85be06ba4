#include "column_fitter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <limits>

namespace {

// Rows whose texts are measured: those an operator sees first.
const int kSampleRows = 30;
// Free texts of the first rows widen their column up to this; longer ones are elided.
const int kFreeTextLimit = 260;
// In a view too narrow for all its texts, free texts up to this width still show whole (a colour,
// a speed, a short name) and longer ones are elided to it, no further.
const int kShortTextLimit = 100;
// Least width of any column: the check columns are 20 and 25 pixels.
const int kLeastSection = 16;
// Room for the delegates' own painting beyond the style's text margins.
const int kCellSlack = 6;

const char* const kTypicalIp = "192.168.100.200";
// Distinct cell texts remembered before the memory starts again; a few pages of rows.
const int kMeasuredTexts = 4096;

bool IsIpText(const QString& strText)
{
    static const QRegularExpression s_re(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}(:\\d{1,5})?$"));
    return s_re.match(strText).hasMatch();
}

} // namespace

ColumnFitter::ColumnFitter(QAbstractItemView* pView)
    : QObject(pView), m_pView(pView), m_pTimer(new QTimer(this)), m_nStretchColumn(-1), m_bStretchWanted(false),
      m_bStarted(false), m_bLaying(false)
{
    setObjectName(QStringLiteral("ColumnFitter"));
    m_pTimer->setSingleShot(true);
    m_pTimer->setInterval(0);
    connect(m_pTimer, &QTimer::timeout, this, &ColumnFitter::Fit);
    if (QHeaderView* pHeader = Header()) {
        pHeader->setMinimumSectionSize(kLeastSection);
        connect(pHeader, &QHeaderView::sectionResized, this, &ColumnFitter::OnSectionResized);
        connect(pHeader, &QHeaderView::sectionCountChanged, this, &ColumnFitter::Schedule);
        pHeader->installEventFilter(this);
    }
    pView->installEventFilter(this);
    pView->viewport()->installEventFilter(this);
}

ColumnFitter* ColumnFitter::Attach(QAbstractItemView* pView)
{
    if (pView == nullptr)
        return nullptr;
    if (ColumnFitter* pFitter = Of(pView))
        return pFitter;
    return new ColumnFitter(pView);
}

ColumnFitter* ColumnFitter::Of(const QAbstractItemView* pView)
{
    return pView ? pView->findChild<ColumnFitter*>(QStringLiteral("ColumnFitter"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

QHeaderView* ColumnFitter::Header() const
{
    if (auto* pTable = qobject_cast<QTableView*>(m_pView))
        return pTable->horizontalHeader();
    if (auto* pTree = qobject_cast<QTreeView*>(m_pView))
        return pTree->header();
    return nullptr;
}

void ColumnFitter::SetStretchColumn(int nColumn)
{
    m_nStretchColumn = nColumn;
    m_bStretchWanted = true;
    Schedule();
}

void ColumnFitter::SetTypicalText(int nColumn, const QString& strText)
{
    m_hashTypical.insert(nColumn, strText);
    Schedule();
}

void ColumnFitter::ModelChanged()
{
    WatchModel();
    Schedule();
}

void ColumnFitter::WatchModel()
{
    QAbstractItemModel* pModel = m_pView->model();
    if (pModel == m_pModel)
        return;
    if (m_pModel)
        disconnect(m_pModel, nullptr, this, nullptr);
    m_pModel = pModel;
    if (pModel == nullptr)
        return;
    connect(pModel, &QAbstractItemModel::modelReset, this, &ColumnFitter::Schedule);
    connect(pModel, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::Schedule);
    connect(pModel, &QAbstractItemModel::headerDataChanged, this, [this] {
        m_hashHeaderMeasured.clear();
        Schedule();
    });
    connect(pModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int nFirst, int) { OnRowsChanged(nFirst); });
    connect(pModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&) { OnRowsChanged(topLeft.row()); });
}

void ColumnFitter::Schedule()
{
    // Hidden views are laid out when they show; a burst of changes costs one layout.
    if (m_pView->isVisible())
        m_pTimer->start();
}

void ColumnFitter::OnRowsChanged(int nFirstRow)
{
    if (nFirstRow < kSampleRows)
        Schedule();
}

bool ColumnFitter::IsFixedFormText(const QString& strText)
{
    // A date (with or without its time), a time or duration, or an IPv4 address with its port.
    static const QRegularExpression s_reDate(QStringLiteral("^\\d{4}[-/.]\\d{1,2}[-/.]\\d{1,2}(\\D|$)"));
    static const QRegularExpression s_reTime(QStringLiteral("^\\d{1,3}:\\d{2}(:\\d{2})?(\\.\\d+)?$"));
    const QString strTrimmed = strText.trimmed();
    return s_reDate.match(strTrimmed).hasMatch() || s_reTime.match(strTrimmed).hasMatch() || IsIpText(strTrimmed);
}

int ColumnFitter::TextNeed(const QAbstractItemView* pView, const QString& strText)
{
    const int nMargin = pView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pView) + 1;
    return pView->fontMetrics().horizontalAdvance(strText) + 2 * nMargin + kCellSlack;
}

ColumnFitter::ColumnNeed ColumnFitter::Need(int nColumn) const
{
    QHeaderView* pHeader = Header();
    ColumnNeed need{0, 0, 0};
    const QAbstractItemModel* pModel = m_pView->model();
    if (pModel == nullptr)
        return need;

    // The header's text with the style's padding, with the sort arrow while the header shows
    // arrows. Room for an arrow that a click may show is kept where the view has it, so that
    // clicking a header does not cut it.
    const QString strHeader = pModel->headerData(nColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    if (!strHeader.isEmpty()) {
        need.nLeast = HeaderNeed(nColumn, strHeader);
        if (!pHeader->isSortIndicatorShown() && SortsBy(nColumn))
            need.nArrow = need.nLeast + pHeader->sizeHint().height() +
                          pHeader->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, pHeader);
    }
    const auto itTypical = m_hashTypical.constFind(nColumn);
    if (itTypical != m_hashTypical.constEnd())
        need.nLeast = qMax(need.nLeast, TextNeed(m_pView, *itTypical));
    need.nText = need.nLeast;
    if (nColumn == StretchColumn())
        return need; // its free text is elided in whatever width is left

    const QStyle* pStyle = m_pView->style();
    const int nIcon = m_pView->iconSize().isValid() ? m_pView->iconSize().width()
                                                    : pStyle->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_pView);
    const int nCheck = pStyle->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_pView) + 4;
    const auto* pTree = qobject_cast<const QTreeView*>(m_pView);
    const int nRows = qMin(pModel->rowCount(), kSampleRows);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const QModelIndex index = pModel->index(nRow, nColumn);
        const bool bPicture = !index.data(Qt::DecorationRole).isNull();
        const QVariant value = index.data(Qt::DisplayRole);
        QString strText;
        if (value.isValid()) {
            strText = value.toString();
            if (auto* pDelegate = qobject_cast<QStyledItemDelegate*>(m_pView->itemDelegate(index)))
                strText = pDelegate->displayText(value, m_pView->locale());
        }
        if (strText.isEmpty() && !bPicture)
            continue;
        const TextMeasure measure =
            strText.isEmpty() ? TextMeasure{TextNeed(m_pView, strText), false, false} : Measure(strText);
        // What the cell shows besides its text, whole in any width: its picture, its check box,
        // its indentation.
        int nBeside = 0;
        if (bPicture)
            nBeside += nIcon + 4;
        if (index.data(Qt::CheckStateRole).isValid())
            nBeside += nCheck;
        if (pTree != nullptr && nColumn == 0)
            nBeside += pTree->indentation() * (pTree->rootIsDecorated() ? 1 : 0);
        const int nWidth = measure.nNeed + nBeside;
        if (measure.bFixedForm) {
            need.nLeast = qMax(need.nLeast, nWidth);
            if (measure.bIp)
                need.nLeast = qMax(need.nLeast, nWidth - measure.nNeed + Measure(QLatin1String(kTypicalIp)).nNeed);
        } else {
            need.nLeast = qMax(need.nLeast, nBeside + qMin(measure.nNeed, kShortTextLimit));
            need.nText = qMax(need.nText, qMin(nWidth, kFreeTextLimit));
        }
    }
    need.nText = qMax(need.nText, need.nLeast);
    return need;
}

ColumnFitter::TextMeasure ColumnFitter::Measure(const QString& strText) const
{
    auto it = m_hashMeasured.constFind(strText);
    if (it != m_hashMeasured.constEnd())
        return *it;
    if (m_hashMeasured.size() >= kMeasuredTexts)
        m_hashMeasured.clear();
    const TextMeasure measure{TextNeed(m_pView, strText), IsFixedFormText(strText), IsIpText(strText.trimmed())};
    return *m_hashMeasured.insert(strText, measure);
}

int ColumnFitter::HeaderNeed(int nColumn, const QString& strHeader) const
{
    QHeaderView* pHeader = Header();
    const bool bArrow = pHeader->isSortIndicatorShown();
    const auto it = m_hashHeaderMeasured.constFind(nColumn);
    if (it != m_hashHeaderMeasured.constEnd() && it->bArrow == bArrow && it->strText == strHeader)
        return it->nNeed;
    const int nNeed = pHeader->sectionSizeHint(nColumn);
    m_hashHeaderMeasured.insert(nColumn, HeaderMeasure{strHeader, bArrow, nNeed});
    return nNeed;
}

bool ColumnFitter::SortsBy(int nColumn) const
{
    if (m_setUnsorted.contains(nColumn))
        return false;
    if (auto* pTable = qobject_cast<const QTableView*>(m_pView))
        return pTable->isSortingEnabled();
    if (auto* pTree = qobject_cast<const QTreeView*>(m_pView))
        return pTree->isSortingEnabled();
    return false;
}

void ColumnFitter::SetUnsorted(int nColumn, bool bUnsorted)
{
    if (bUnsorted)
        m_setUnsorted.insert(nColumn);
    else
        m_setUnsorted.remove(nColumn);
    Schedule();
}

int ColumnFitter::StretchColumn() const
{
    QHeaderView* pHeader = Header();
    if (pHeader == nullptr || !m_bStretchWanted)
        return -1;
    if (m_nStretchColumn >= 0 && m_nStretchColumn < pHeader->count() && !pHeader->isSectionHidden(m_nStretchColumn))
        return m_nStretchColumn;
    for (int nVisual = pHeader->count() - 1; nVisual >= 0; --nVisual) {
        const int nLogical = pHeader->logicalIndex(nVisual);
        if (!pHeader->isSectionHidden(nLogical))
            return nLogical;
    }
    return -1;
}

void ColumnFitter::Fit()
{
    m_pTimer->stop();
    QHeaderView* pHeader = Header();
    if (pHeader == nullptr || pHeader->isHidden() || m_pView->model() == nullptr)
        return;
    WatchModel();

    m_bLaying = true;
    if (!m_bStarted) {
        // The page's own layout is read once, when the view first shows: the widths it set are
        // the least widths, and a stretched last section or stretched columns mean that the
        // width left over goes to one column.
        m_bStarted = true;
        m_bStretchWanted = m_bStretchWanted || pHeader->stretchLastSection();
        pHeader->setStretchLastSection(false);
        for (int nColumn = 0; nColumn < pHeader->count(); ++nColumn) {
            if (pHeader->sectionResizeMode(nColumn) == QHeaderView::Stretch) {
                m_bStretchWanted = true;
                pHeader->setSectionResizeMode(nColumn, QHeaderView::Interactive);
                if (!m_hashGiven.contains(nColumn))
                    m_hashGiven.insert(nColumn, qMin(pHeader->sectionSize(nColumn), pHeader->defaultSectionSize()));
            } else {
                m_hashGiven.insert(nColumn, pHeader->sectionSize(nColumn));
            }
        }
        m_pView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }

    for (int nColumn = 0; nColumn < pHeader->count(); ++nColumn) {
        if (pHeader->isSectionHidden(nColumn) || pHeader->sectionResizeMode(nColumn) != QHeaderView::Interactive)
            continue;
        if (!m_hashGiven.contains(nColumn))
            m_hashGiven.insert(nColumn, pHeader->sectionSize(nColumn));
        ColumnNeed need{0, 0, 0};
        if (!m_setDragged.contains(nColumn)) {
            const ColumnNeed now = Need(nColumn);
            const ColumnNeed before = m_hashNeed.value(nColumn, ColumnNeed{0, 0, 0});
            need = ColumnNeed{qMax(before.nLeast, now.nLeast), qMax(before.nText, now.nText),
                              qMax(before.nArrow, now.nArrow)};
        }
        m_hashNeed.insert(nColumn, need);
    }
    m_bLaying = false;
    Lay();
}

void ColumnFitter::Lay()
{
    QHeaderView* pHeader = Header();
    if (!m_bStarted || pHeader == nullptr)
        return;
    const int nStretch = StretchColumn();
    // Three widths of each column, widest first: with room for the arrow a click may show; with
    // its free texts and the page's width; the least it does with (its header, and its dates,
    // times and addresses whole). A dragged column keeps what it was dragged to.
    enum { kArrowed, kTexts, kLeast, kLevels };
    QList<int> lstColumns;
    QHash<int, QVector<int>> hashLevels;
    QVector<int> vecTotal(kLevels, 0);
    int nFixed = 0;
    for (int nColumn = 0; nColumn < pHeader->count(); ++nColumn) {
        if (nColumn == nStretch || pHeader->isSectionHidden(nColumn))
            continue;
        if (pHeader->sectionResizeMode(nColumn) != QHeaderView::Interactive || !m_hashNeed.contains(nColumn)) {
            // sized by the header itself
            nFixed += pHeader->sectionSize(nColumn);
            continue;
        }
        const ColumnNeed need = m_hashNeed.value(nColumn);
        const int nGiven = m_hashGiven.value(nColumn, kLeastSection);
        QVector<int> vecLevels(kLevels, nGiven);
        if (!m_setDragged.contains(nColumn)) {
            vecLevels[kTexts] = qMax(nGiven, need.nText);
            vecLevels[kArrowed] = qMax(vecLevels[kTexts], need.nArrow);
            vecLevels[kLeast] = qMin(vecLevels[kTexts], qMax(need.nLeast, kLeastSection));
        }
        for (int nLevel = 0; nLevel < kLevels; ++nLevel)
            vecTotal[nLevel] += vecLevels.at(nLevel);
        lstColumns << nColumn;
        hashLevels.insert(nColumn, vecLevels);
    }
    const int nStretchLeast =
        nStretch >= 0 ? qMax(kLeastSection, m_hashNeed.value(nStretch, ColumnNeed{0, 0, 0}).nLeast) : 0;
    // When the columns want more than the view has, the stretch column gives up what it has
    // beyond its least width first, then the others the room kept for an arrow that no header
    // shows yet, then what they have beyond their least widths (the page's spare width, free
    // texts elided). Only when the least widths do not fit either does the view scroll sideways.
    const int nRoom = m_pView->viewport()->width() - nFixed - nStretchLeast;
    int nLevel = 0;
    while (nLevel + 1 < kLevels && vecTotal.at(nLevel) > nRoom)
        ++nLevel;
    // Between the level that fits and the one above it, the widest columns give up first: each
    // column is held to one cap, the widest that fits, but never below its width at the level
    // that fits. Long free texts are elided before short ones are.
    const int nUpper = qMax(0, nLevel - 1);
    const auto widthUnder = [&](int nColumn, int nCap) {
        const QVector<int>& vecLevels = hashLevels[nColumn];
        return qMax(vecLevels.at(nLevel), qMin(vecLevels.at(nUpper), nCap));
    };
    int nCap = std::numeric_limits<int>::max();
    if (nLevel > 0 && vecTotal.at(nLevel) < nRoom) {
        int nLow = 0;
        int nHigh = 0;
        for (int nColumn : qAsConst(lstColumns))
            nHigh = qMax(nHigh, hashLevels[nColumn].at(nUpper));
        while (nLow < nHigh) {
            const int nMid = nLow + (nHigh - nLow + 1) / 2;
            int nTotal = 0;
            for (int nColumn : qAsConst(lstColumns))
                nTotal += widthUnder(nColumn, nMid);
            if (nTotal <= nRoom)
                nLow = nMid;
            else
                nHigh = nMid - 1;
        }
        nCap = nLow;
    } else if (nLevel > 0) {
        nCap = 0;
    }
    int nOthers = nFixed;
    m_bLaying = true;
    for (int nColumn : qAsConst(lstColumns)) {
        const int nWidth = widthUnder(nColumn, nCap);
        nOthers += nWidth;
        if (pHeader->sectionSize(nColumn) != nWidth)
            pHeader->resizeSection(nColumn, nWidth);
    }
    if (nStretch >= 0) {
        const int nWidth = qMax(nStretchLeast, m_pView->viewport()->width() - nOthers);
        if (pHeader->sectionSize(nStretch) != nWidth)
            pHeader->resizeSection(nStretch, nWidth);
    }
    m_bLaying = false;
}

void ColumnFitter::OnSectionResized(int nColumn, int, int nNew)
{
    if (m_bLaying)
        return;
    if (!m_bStarted) {
        // Before the first layout only the widths the page sets count, not those a stretched
        // section is given.
        QHeaderView* pHeader = Header();
        if (pHeader != nullptr && pHeader->sectionResizeMode(nColumn) != QHeaderView::Stretch)
            m_hashGiven.insert(nColumn, nNew);
        return;
    }
    if (nColumn == StretchColumn())
        return;
    // A width set later by the page is the column's width where the view has room; a width the
    // operator drags is kept as dragged, even narrower than the texts.
    m_hashGiven.insert(nColumn, nNew);
    if (QApplication::mouseButtons() & Qt::LeftButton) {
        m_setDragged.insert(nColumn);
        m_hashNeed.insert(nColumn, ColumnNeed{0, 0, 0});
    } else if (nNew < m_hashNeed.value(nColumn, ColumnNeed{0, 0, 0}).nLeast)
        Schedule();
    Lay();
}

bool ColumnFitter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pView) {
        if (pEvent->type() == QEvent::Show) {
            Fit();
        } else if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange) {
            m_hashNeed.clear();
            m_hashMeasured.clear();
            m_hashHeaderMeasured.clear();
            Schedule();
        }
    } else if (pWatched == Header()) {
        // The header's own font or style (a style sheet of its own) changes what its texts need.
        if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange) {
            m_hashNeed.clear();
            m_hashHeaderMeasured.clear();
            Schedule();
        } else if (pEvent->type() == QEvent::MouseButtonRelease) {
            // A click may have shown the sort arrows, which every header then makes room for.
            Schedule();
        }
    } else if (pWatched == m_pView->viewport() && pEvent->type() == QEvent::Resize) {
        Lay();
    }
    return QObject::eventFilter(pWatched, pEvent);
}
