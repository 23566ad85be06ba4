/*
 * Implements the hot-point editor dialog and the e-map colour table that the map items share. The
 * constructor shows the point's name, the name of its channel as read from the service, and a
 * colour box. OK refuses an empty name, writes the name and colour into the dialog's copy of the
 * point and saves it through the service, closing only when that succeeds. The table holds, per
 * colour index, a translatable name and four item colours, and every lookup goes through ColorsOf.
 */
#include "map_pointedit.h"

#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "ui_map_pointedit.h"

#include <QColor>
#include <QComboBox>
#include <QListView>

namespace {

// One colour's entry: the untranslated name, then border and fill for a normal item and for a
// selected one, as RGBA values whose fills are partly transparent.
struct ItemColors
{
    const char* pszName;
    QRgb border;
    QRgb fill;
    QRgb selectedBorder;
    QRgb selectedFill;
};

// By colour index; the names are translated in MapPointEdit's context.
const ItemColors kColors[MapPointEdit::kColorCount] = {
    {QT_TRANSLATE_NOOP("MapPointEdit", "Green"), qRgba(115, 203, 72, 255), qRgba(114, 193, 75, 102),
     qRgba(69, 152, 29, 255), qRgba(94, 188, 47, 255)},
    {QT_TRANSLATE_NOOP("MapPointEdit", "White"), qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 178),
     qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 255)},
    {QT_TRANSLATE_NOOP("MapPointEdit", "Red"), qRgba(230, 0, 0, 255), qRgba(241, 142, 137, 127),
     qRgba(234, 61, 61, 255), qRgba(235, 108, 101, 255)},
    {QT_TRANSLATE_NOOP("MapPointEdit", "Yellow"), qRgba(242, 211, 5, 255), qRgba(231, 202, 5, 127),
     qRgba(216, 190, 20, 255), qRgba(238, 210, 23, 255)},
    {QT_TRANSLATE_NOOP("MapPointEdit", "Blue"), qRgba(103, 178, 255, 255), qRgba(61, 139, 220, 166),
     qRgba(68, 125, 249, 255), qRgba(120, 186, 255, 255)},
    {QT_TRANSLATE_NOOP("MapPointEdit", "Gray"), qRgba(153, 153, 153, 255), qRgba(96, 100, 104, 127),
     qRgba(101, 101, 101, 255), qRgba(154, 154, 154, 255)},
    {QT_TRANSLATE_NOOP("MapPointEdit", "Black"), qRgba(94, 94, 94, 255), qRgba(57, 56, 56, 127), qRgba(51, 51, 51, 255),
     qRgba(77, 77, 77, 255)},
};

const ItemColors& ColorsOf(int nIndex)
{
    // An index outside the table falls back to entry 0, so both 7 and -1 give Green.
    return kColors[(nIndex >= 0 && nIndex < MapPointEdit::kColorCount) ? nIndex : 0];
}

} // namespace

MapPointEdit::MapPointEdit(const CEmapPointBean& point, QWidget* parent)
    : DialogEx(parent), ui(new Ui::MapPointEdit), m_oPoint(point)
{
    ui->setupUi(this);
    ui->oNameEdit->SetRule(1, kMaxNameLength, 1);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    setWindowTitle(tr("Hot Spot Info"));
    ui->cbxColor->setView(new QListView(ui->cbxColor));

    CChannelBean channel;
    // A channel the service cannot read (non-zero return) leaves the channel field empty, and the
    // point can still be edited.
    if (Svc()->GetChnInfo(m_oPoint.m_lLinkId, channel) == 0)
        ui->oChnEdit->setText(QString::fromUtf8(channel.m_strChnName.c_str()));
    ui->oNameEdit->setText(QString::fromUtf8(m_oPoint.m_strName.c_str()));

    FillColorBox(ui->cbxColor, m_oPoint.m_nColor);
}

void MapPointEdit::FillColorBox(QComboBox* pBox, int nColor)
{
    // Each item carries its colour index as data, which both the lookup below and on_btnOK_clicked
    // read back.
    for (int nIndex = 0; nIndex < kColorCount; ++nIndex)
        pBox->addItem(GetColorName(nIndex), nIndex);
    // A stored index outside the table leaves no colour chosen.
    pBox->setCurrentIndex(pBox->findData(nColor));
}

MapPointEdit::~MapPointEdit()
{
    delete ui;
}

QString MapPointEdit::GetColorName(int nIndex)
{
    return tr(ColorsOf(nIndex).pszName);
}

void MapPointEdit::GetItemColors(int nIndex, QColor& border, QColor& fill, QColor& selectedBorder, QColor& selectedFill)
{
    const ItemColors& colors = ColorsOf(nIndex);
    // fromRgba keeps each value's alpha, so a fill such as alpha 102 of 255 draws translucent.
    border = QColor::fromRgba(colors.border);
    fill = QColor::fromRgba(colors.fill);
    selectedBorder = QColor::fromRgba(colors.selectedBorder);
    selectedFill = QColor::fromRgba(colors.selectedFill);
}

void MapPointEdit::on_btnOK_clicked()
{
    // Only an empty name is refused here, and the dialog stays open for another try.
    if (ui->oNameEdit->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the hot spot name."), "", -1, ""));
        return;
    }
    m_oPoint.m_strName = ui->oNameEdit->text().toUtf8().toStdString();
    // No colour chosen saves the first one, as the items draw it.
    m_oPoint.m_nColor = ui->cbxColor->currentData().toInt();
    const int nRet = Svc()->EmapModifyElement(m_oPoint);
    // On failure the service's error text is shown and the dialog stays open; m_oPoint already
    // holds the new name and colour, so OK can simply be pressed again.
    if (nRet != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet), "", -1, ""));
        return;
    }
    accept();
}

void MapPointEdit::on_btnCancel_clicked()
{
    reject();
}
