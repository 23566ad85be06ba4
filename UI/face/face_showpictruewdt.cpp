/*
 * Builds a picture tile from its form. Pictures go in labels in the frame's horizontal layout,
 * while texts and the optional labelled grid go in the vertical layout below. An optional check
 * box sits at a fixed corner position. Only the style sheet marks the current tile. The grid is
 * made up front but placed only when a labelled row is first set, and that placing decides who
 * deletes it.
 */
#include "face_showpictruewdt.h"

#include "ui_face_showpictruewdt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// The two sheets differ only in the border colour.
const char* const kFrameNormal = "#picFrame{border:2px solid rgb(224, 227, 230); background-color: #ffffff;}";
const char* const kFrameCurrent = "#picFrame{border:2px solid rgb(255, 153, 51); background-color: #ffffff;}";

// With these sizes SetPicSize makes a 182 by 188 tile.
const int kDefaultPicWidth = 180;
const int kDefaultPicHeight = 186;

QLabel* TopLeftLabel(const QString& strText, QWidget* parent)
{
    auto* pLabel = new QLabel(strText, parent);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return pLabel;
}

} // namespace

FaceShowPictrueWdt::FaceShowPictrueWdt(int nId, bool bCheckable, QWidget* parent)
    : QWidget(parent), ui(new Ui::FaceShowPictrueWdt), m_pCheck(nullptr), m_pGrid(nullptr), m_bGridPlaced(false),
      m_bCurrent(false), m_nId(nId), m_nPicWidth(0), m_nPicHeight(0)
{
    ui->setupUi(this);
    setStyleSheet(QLatin1String(kFrameNormal));
    if (bCheckable) {
        // Over the frame's corner, outside the layouts.
        m_pCheck = new QCheckBox(this);
        m_pCheck->setStyleSheet(QStringLiteral("QCheckBox::indicator{subcontrol-position: left top}"));
        m_pCheck->move(15, 15);
        // QCheckBox::clicked comes from the operator's clicks, not from setChecked, so the signal
        // reports only those.
        connect(m_pCheck, &QCheckBox::clicked, this, &FaceShowPictrueWdt::checkStateChanged);
    }
    // No parent yet: until SetGridRow adds it to a layout, the destructor deletes it.
    m_pGrid = new QGridLayout;
    SetPicSize(kDefaultPicWidth, kDefaultPicHeight);
}

FaceShowPictrueWdt::~FaceShowPictrueWdt()
{
    // The grid is owned by the text column once placed.
    if (!m_bGridPlaced)
        delete m_pGrid;
    delete ui;
}

void FaceShowPictrueWdt::SetData(const QList<QPixmap>& lstPic, const QStringList& lstText)
{
    // Each call appends to what earlier calls added.
    for (const QPixmap& pic : lstPic) {
        QLabel* pLabel = TopLeftLabel(QString(), ui->frame);
        pLabel->setFixedSize(m_nPicWidth, m_nPicHeight);
        pLabel->setPixmap(pic);
        ui->horizontalLayout->addWidget(pLabel);
    }
    for (const QString& strText : lstText) {
        if (!strText.isEmpty())
            ui->verticalLayout->addWidget(TopLeftLabel(strText, ui->picFrame));
    }
    // The check box stays above the pictures.
    if (m_pCheck != nullptr)
        m_pCheck->raise();
}

void FaceShowPictrueWdt::SetCurrent(bool bCurrent)
{
    // A new style sheet restyles the whole tile: only a change of colour is worth it.
    if (bCurrent == m_bCurrent)
        return;
    m_bCurrent = bCurrent;
    setStyleSheet(QLatin1String(bCurrent ? kFrameCurrent : kFrameNormal));
}

void FaceShowPictrueWdt::SetPicSize(int nWidth, int nHeight)
{
    m_nPicWidth = nWidth;
    m_nPicHeight = nHeight;
    // 2 pixels more each way than the pictures.
    setFixedSize(nWidth + 2, nHeight + 2);
}

void FaceShowPictrueWdt::SetAlarmSource(const QString& strText)
{
    SetGridRow(0, tr("Alarm Source"), strText);
}

void FaceShowPictrueWdt::SetTime(const QString& strText)
{
    // Row 1 whichever of the two rows is set first, so time always sits below source.
    SetGridRow(1, tr("Time"), strText);
}

void FaceShowPictrueWdt::SetGridRow(int nRow, const QString& strLabel, const QString& strText)
{
    if (!m_bGridPlaced) {
        // Adding the grid to the layout gives it to the layout, which then deletes it; the flag
        // keeps the destructor from deleting it too.
        ui->verticalLayout->addLayout(m_pGrid);
        m_bGridPlaced = true;
    }
    m_pGrid->addWidget(TopLeftLabel(strLabel, ui->picFrame), nRow, 0);
    m_pGrid->addWidget(TopLeftLabel(strText, ui->picFrame), nRow, 1);
}
