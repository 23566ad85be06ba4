/*
 * Edits one virtual LED record in a private copy and stores it through the service. SetLedInfo
 * fills each combo box with entries that carry their stored values and converts the LED's area to
 * wall pixels through convert_pos_2_pixel. Coordinate edits feed the canvas preview through
 * sig_AreaChanged. On OK the copy takes the form's values, the pixels go back through
 * convert_pixel_2_pos, and sign_CheckLedArea and possibly sign_CalcAutoSize run before the service
 * adds or edits the LED. Every signal with a reference argument returns its answer through that
 * argument, so a connected slot must fill it during the emit.
 */
#include "wall_led_info.h"
#include "ui_wall_led_info.h"

#include "ServiceManager.h"
#include "SessionBeans.h"
#include "wall_messages.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The value carried by the "Auto" entry of the size box. On OK it triggers sign_CalcAutoSize.
const int kAutoFontSize = 7;

QString ColorStyle(const QString& strColor)
{
    return QStringLiteral("QPushButton{background-color: %1;border: 1px solid #b2b6b9;border-radius: 2px;}")
        .arg(strColor);
}

QString HexColor(int nColor)
{
    // Keeps the low 24 bits as six hex digits padded with zeros, dropping the top byte. For
    // example, 255 gives "#0000ff" and 0xFF8000 gives "#ff8000".
    return QStringLiteral("#%1").arg(nColor & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

void Fill(QComboBox* pBox, const QList<QPair<QString, int>>& entries, int nValue)
{
    pBox->clear();
    for (const auto& entry : entries)
        pBox->addItem(entry.first, entry.second);
    // When nValue is not among the entries, findData returns -1 and the box is left with no
    // selection.
    pBox->setCurrentIndex(pBox->findData(nValue));
}

int ValueOf(QComboBox* pBox)
{
    // An empty selection reads as 0, so a stored value missing from a box is saved back as 0.
    return pBox->currentIndex() < 0 ? 0 : pBox->currentData().toInt();
}

} // namespace

WallLedInfo::WallLedInfo(QWidget* parent)
    : DialogEx(parent), ui(new Ui::WallLedInfo), m_lWallId(-1), m_nPixelWidth(0), m_nPixelHeight(0)
{
    ui->setupUi(this);
    // These object names are the hooks for the style sheet rules. The two sliders share one name
    // and the two frames share another.
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->hsBackParency->setObjectName(QStringLiteral("WallLedSlider"));
    ui->hsMovingSpeed->setObjectName(QStringLiteral("WallLedSlider"));
    ui->frame->setObjectName(QStringLiteral("frameLedBackParency"));
    ui->frame_2->setObjectName(QStringLiteral("frameLedBackParency"));
    // Each box gets its own list view as its popup, with the box as the view's parent.
    for (QComboBox* pBox :
         {ui->cbxShowMode, ui->cbxFontSize, ui->cbxFontCap, ui->cbxLeftRight, ui->cbxUpDown, ui->cbxMoveMode})
        pBox->setView(new QListView(pBox));
    // The filter stops Enter once the line limit is reached; see eventFilter.
    ui->ledTxt->installEventFilter(this);
    connect(ui->hsMovingSpeed, &QSlider::valueChanged, this, &WallLedInfo::setMovingSpeedValue);
    connect(ui->hsBackParency, &QSlider::valueChanged, this, &WallLedInfo::setBackParencyValue);
    for (CustomEdit* pEdit : {ui->leLeft, ui->leTop, ui->leWidth, ui->leHeight})
        connect(pEdit, &QLineEdit::textChanged, this, &WallLedInfo::OnCoordTextChanged);
    // When a start coordinate is committed, the maximum of the matching size field is narrowed to
    // the room left on the wall.
    connect(ui->leLeft, &QLineEdit::editingFinished, this, &WallLedInfo::OnStartXEditFinished);
    connect(ui->leTop, &QLineEdit::editingFinished, this, &WallLedInfo::OnStartYEditFinished);
    setWindowTitle(tr("LED Configuration"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

WallLedInfo::~WallLedInfo()
{
    delete ui;
}

void WallLedInfo::SetLedInfo(const COMMON_ID& lWallId, const CVideoWallLEDBean& bean, const CADUCapability& cap,
                             const int& nPixelWidth, const int& nPixelHeight)
{
    m_lWallId = lWallId;
    m_oLed = bean;
    m_oCapability = cap;
    m_nPixelWidth = nPixelWidth;
    m_nPixelHeight = nPixelHeight;

    // qMax keeps a zero or negative pixel size from wrapping to a huge value in the quint64 cast.
    // The start fields allow 0 and the size fields need at least 1.
    ui->leLeft->SetNumRange(static_cast<quint64>(qMax(0, m_nPixelWidth)), 0);
    ui->leTop->SetNumRange(static_cast<quint64>(qMax(0, m_nPixelHeight)), 0);
    ui->leWidth->SetNumRange(static_cast<quint64>(qMax(1, m_nPixelWidth)), 1);
    ui->leHeight->SetNumRange(static_cast<quint64>(qMax(1, m_nPixelHeight)), 1);

    // The capability limit is divided by 3 with integer division, so 301 and 300 both give 100.
    ui->ledTxt->SetLengthRange(m_oCapability.m_nLedTextLimit / 3, 1);
    // Together with eventFilter this caps the number of text lines at the capability's line count.
    ui->ledTxt->document()->setMaximumBlockCount(m_oCapability.m_nMaxLedLine);

    CDeviceVerInfo ver;
    // The device version decides the font list. A non-zero flag offers only Arial with value 3,
    // and zero offers the three other families with values 0 to 2. These are the same values
    // WallLedPane::UpdateFont switches on.
    CServiceManager::GetInstance()->GetDevVersion(ver);
    QList<QPair<QString, int>> fonts;
    if (ver.m_nVersionFlag != 0)
        fonts << qMakePair(QStringLiteral("Arial"), 3);
    else
        fonts << qMakePair(QStringLiteral("宋体"), 0) << qMakePair(QStringLiteral("黑体"), 1)
              << qMakePair(QStringLiteral("楷体"), 2);
    // The first font is preselected, and a new LED (id -1) keeps it. An existing LED selects its
    // stored font instead, and if that font is not listed the box ends empty.
    Fill(ui->cbxShowMode, fonts, fonts.first().second);
    if (m_oLed.m_lLedId != -1)
        ui->cbxShowMode->setCurrentIndex(ui->cbxShowMode->findData(m_oLed.m_font.m_nFont));

    QList<QPair<QString, int>> sizes;
    // The entries "1x" to "7x" carry the values 0 to 6, and Auto carries 7.
    for (int i = 0; i < 7; ++i)
        sizes << qMakePair(QStringLiteral("%1x").arg(i + 1), i);
    sizes << qMakePair(tr("Auto"), kAutoFontSize);
    Fill(ui->cbxFontSize, sizes, m_oLed.m_font.m_nFontSize);
    QList<QPair<QString, int>> spacings;
    for (int i = 1; i <= 5; ++i)
        spacings << qMakePair(QStringLiteral("%1x").arg(i), i);
    Fill(ui->cbxFontCap, spacings, m_oLed.m_font.m_nSpacing);
    Fill(ui->cbxLeftRight,
         {qMakePair(tr("Align Left"), 0), qMakePair(tr("Align Center"), 1), qMakePair(tr("Align Right"), 2)},
         m_oLed.m_font.m_nHAlign);
    Fill(ui->cbxUpDown,
         {qMakePair(tr("Align Top"), 0), qMakePair(tr("Align Center"), 1), qMakePair(tr("Align Bottom"), 2)},
         m_oLed.m_font.m_nVAlign);
    // The stored values do not follow the display order: "From Left to Right" is 2 and "From Right
    // to Left" is 1. Read the data, never the index.
    Fill(ui->cbxMoveMode,
         {qMakePair(tr("Static"), 0), qMakePair(tr("From Left to Right"), 2), qMakePair(tr("From Right to Left"), 1),
          qMakePair(tr("From Top to Bottom"), 4), qMakePair(tr("From Bottom to Top"), 3)},
         m_oLed.m_font.m_nMoveMode);

    ui->hsBackParency->setRange(0, 100);
    ui->hsBackParency->setValue(m_oLed.m_nTransparency);
    // The label is set explicitly because setValue emits nothing when the value does not change.
    // Reading value() back shows the value as clamped to the slider's range.
    setBackParencyValue(ui->hsBackParency->value());
    ui->hsMovingSpeed->setRange(1, 10);
    ui->hsMovingSpeed->setPageStep(1);
    ui->hsMovingSpeed->setValue(m_oLed.m_font.m_nMoveSpeed);
    setMovingSpeedValue(ui->hsMovingSpeed->value());

    // Building through c_str cuts the record at its first NUL. The record separates lines with
    // carriage returns and the editor uses newlines; OK reverses this.
    const std::string strText(m_oLed.m_strText.c_str());
    ui->ledTxt->setPlainText(QString::fromUtf8(strText.data(), static_cast<int>(strText.size()))
                                 .replace(QLatin1Char('\r'), QLatin1Char('\n')));

    ui->btnFontColor->setStyleSheet(ColorStyle(HexColor(m_oLed.m_font.m_nFontColor)));
    ui->btnBackColor->setStyleSheet(ColorStyle(HexColor(m_oLed.m_nBgColor)));

    // Width and height are taken as right minus left, the same convention OK uses to build the
    // rectangle. A pixel area of (10,20)-(110,70) shows 10, 20, 100, 50.
    QRect pixel(QPoint(0, 0), QPoint(-1, -1));
    emit convert_pos_2_pixel(QRect(QPoint(m_oLed.m_nLeft, m_oLed.m_nTop), QPoint(m_oLed.m_nRight, m_oLed.m_nBottom)),
                             pixel);
    ui->leLeft->setText(QString::number(pixel.left()));
    ui->leTop->setText(QString::number(pixel.top()));
    ui->leWidth->setText(QString::number(pixel.right() - pixel.left()));
    ui->leHeight->setText(QString::number(pixel.bottom() - pixel.top()));
}

QColor WallLedInfo::PickColor()
{
    QColorDialog dlg;
    // The non-native dialog is what lets findChild reach its button box so the labels can go
    // through tr.
    dlg.setOption(QColorDialog::DontUseNativeDialog, true);
    if (auto* pBox = dlg.findChild<QDialogButtonBox*>()) {
        if (QPushButton* pOk = pBox->button(QDialogButtonBox::Ok))
            pOk->setText(tr("OK"));
        if (QPushButton* pCancel = pBox->button(QDialogButtonBox::Cancel))
            pCancel->setText(tr("Cancel"));
    }
    // Cancelling returns a default QColor, which is invalid; both colour slots test for that.
    if (dlg.exec() != QDialog::Accepted)
        return QColor();
    return dlg.currentColor();
}

void WallLedInfo::OnCoordTextChanged()
{
    // Until all four fields hold text, the preview gets the zero rectangle at the origin.
    QRect area(QPoint(0, 0), QPoint(0, 0));
    if (!ui->leLeft->text().isEmpty() && !ui->leTop->text().isEmpty() && !ui->leWidth->text().isEmpty() &&
        !ui->leHeight->text().isEmpty()) {
        const int x = ui->leLeft->text().toInt();
        const int y = ui->leTop->text().toInt();
        // For example, x 10, y 20, width 100 and height 50 give the area (10,20)-(110,70).
        area = QRect(QPoint(x, y), QPoint(x + ui->leWidth->text().toInt(), y + ui->leHeight->text().toInt()));
    }
    emit sig_AreaChanged(area);
}

void WallLedInfo::OnStartXEditFinished()
{
    // With a wall 1920 pixels wide and a left of 1800, the width may go up to 120. A left at or
    // beyond the edge still allows 1.
    const int nRest = m_nPixelWidth - ui->leLeft->text().toInt();
    ui->leWidth->SetNumRange(static_cast<quint64>(nRest > 0 ? nRest : 1), 1);
}

void WallLedInfo::OnStartYEditFinished()
{
    const int nRest = m_nPixelHeight - ui->leTop->text().toInt();
    ui->leHeight->SetNumRange(static_cast<quint64>(nRest > 0 ? nRest : 1), 1);
}

void WallLedInfo::setMovingSpeedValue(int nValue)
{
    ui->label_MovingSpeed->setText(tr("%1x").arg(nValue));
}

void WallLedInfo::setBackParencyValue(int nValue)
{
    ui->label_BackParency->setText(QStringLiteral("%1%").arg(nValue));
}

void WallLedInfo::on_btnFontColor_clicked()
{
    const QColor color = PickColor();
    if (!color.isValid())
        return;
    // Packs the colour as 0xRRGGBB. Red 255, green 128, blue 0 gives 16711680 + 32768 = 16744448,
    // which is the layout HexColor and the pane decode.
    m_oLed.m_font.m_nFontColor = color.red() * 65536 + color.green() * 256 + color.blue();
    ui->btnFontColor->setStyleSheet(
        ColorStyle(QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue())));
}

void WallLedInfo::on_btnBackColor_clicked()
{
    const QColor color = PickColor();
    if (!color.isValid())
        return;
    m_oLed.m_nBgColor = color.red() * 65536 + color.green() * 256 + color.blue();
    ui->btnBackColor->setStyleSheet(
        ColorStyle(QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue())));
}

bool WallLedInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Only Return or Enter in the text editor is filtered. Once the document holds the
    // capability's line count, the key is swallowed; all other keys pass on.
    if (watched == ui->ledTxt && event->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(event)->key();
        if ((nKey == Qt::Key_Return || nKey == Qt::Key_Enter) &&
            ui->ledTxt->document()->blockCount() >= m_oCapability.m_nMaxLedLine)
            return true;
    }
    return DialogEx::eventFilter(watched, event);
}

void WallLedInfo::on_btnOK_clicked()
{
    // The checks run in this order: all four fields filled, content not empty, then the area
    // inside the wall.
    if (ui->leLeft->text().isEmpty() || ui->leTop->text().isEmpty() || ui->leWidth->text().isEmpty() ||
        ui->leHeight->text().isEmpty()) {
        ShowWallFailure(tr("Please complete the settings."));
        return;
    }
    if (ui->ledTxt->toPlainText().isEmpty()) {
        ShowWallFailure(tr("The content cannot be empty."));
        return;
    }
    const int x = ui->leLeft->text().toInt();
    const int y = ui->leTop->text().toInt();
    const int w = ui->leWidth->text().toInt();
    const int h = ui->leHeight->text().toInt();
    // An area may end exactly at the edge. On a wall 1920 pixels wide, x 1800 with width 120
    // passes, but width 121 is rejected.
    if (x + w > m_nPixelWidth || y + h > m_nPixelHeight) {
        ShowWallFailure(tr("Width/height exceeds the range."));
        return;
    }
    // Newlines go back to carriage returns, reversing what SetLedInfo did.
    m_oLed.m_strText = ui->ledTxt->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r')).toStdString();
    m_oLed.m_font.m_nFontSize = ValueOf(ui->cbxFontSize);
    m_oLed.m_font.m_nFont = ValueOf(ui->cbxShowMode);
    m_oLed.m_font.m_nMoveMode = ValueOf(ui->cbxMoveMode);
    m_oLed.m_font.m_nSpacing = ValueOf(ui->cbxFontCap);
    m_oLed.m_font.m_nHAlign = ValueOf(ui->cbxLeftRight);
    m_oLed.m_font.m_nVAlign = ValueOf(ui->cbxUpDown);
    m_oLed.m_nTransparency = ui->hsBackParency->value();
    m_oLed.m_font.m_nMoveSpeed = ui->hsMovingSpeed->value();
    m_oLed.m_bSave = 1;

    // The area starts as a default rectangle, and the connected slot fills it with the record's
    // position.
    QRect area;
    emit convert_pixel_2_pos(QRect(QPoint(x, y), QPoint(x + w, y + h)), area);
    m_oLed.m_nLeft = area.left();
    m_oLed.m_nTop = area.top();
    m_oLed.m_nRight = area.right();
    m_oLed.m_nBottom = area.bottom();

    bool bOk = false;
    // bOk starts false, so without a slot that approves, the dialog stays open and shows no
    // message of its own.
    emit sign_CheckLedArea(m_oLed.m_lLedId, area, bOk);
    if (!bOk)
        return;
    // The slot computes the automatic size into the copy before it goes to the service.
    if (m_oLed.m_font.m_nFontSize == kAutoFontSize)
        emit sign_CalcAutoSize(m_oLed);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // An id of -1 marks a new LED to add; any other id edits the existing one. A failure shows the
    // service's code and keeps the dialog open.
    const int rc =
        m_oLed.m_lLedId == -1 ? pSvc->VideoWallAddLED(m_lWallId, m_oLed) : pSvc->VideoWallEditLED(m_lWallId, m_oLed);
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    accept();
}

void WallLedInfo::on_btnCancel_clicked()
{
    reject();
}
