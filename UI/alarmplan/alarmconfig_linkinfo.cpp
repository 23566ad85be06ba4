/*
 * Edits the plan's general settings and its alarm content text. SoundTextEdit guards expression
 * tokens of the form ${name}: it refuses the listed characters, Delete and paste, and treats a
 * token as one unit for Backspace, the arrow keys and mouse clicks, so only the Expression menu
 * inserts one. The page fills its widgets from a CAlarmPlanInfo in SetPlanInfo and reads them back
 * in GetPlanInfo, converting tokens between shown names and stored numbers with ConvertSoundText.
 * Every change to the content rebuilds the menu, so it offers only the tokens the text lacks.
 */
#include "alarmconfig_linkinfo.h"

#include "ui_alarmconfig_linkinfo.h"

#include "checked_id_model.h"
#include "txt_err_code.h"

#include "AlarmBeans.h"
#include "ServiceManager.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QThread>

namespace {

// Characters that make or break a token, or that the alarm texts downstream refuse.
const QString kRefused = QStringLiteral("/\\*<>|&${}");

const int kMaxName = 64;
const int kMaxRemark = 128;

// The first of "$" or "}" from n on (bForward) or from n back; a null character when none.
QChar FirstMark(const QString& strText, int n, bool bForward)
{
    // An out-of-range n yields the null character at once, as does reaching either end of the text
    // without finding a mark.
    for (int i = n; i >= 0 && i < strText.size(); i += bForward ? 1 : -1) {
        if (strText.at(i) == QLatin1Char('$') || strText.at(i) == QLatin1Char('}'))
            return strText.at(i);
    }
    return QChar();
}

} // namespace

// ---- the content edit ----

SoundTextEdit::SoundTextEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(kMaxLength);
    setToolTip(tr("%1 to %2 characters, excluding %3").arg(0).arg(kMaxLength).arg(kRefused));
    setContextMenuPolicy(Qt::NoContextMenu);
    // Dropped text would bring in what the keys refuse.
    setAcceptDrops(false);
}

bool SoundTextEdit::IsInsideToken(int n) const
{
    const QString strText = text();
    // Position 0, the end of the text and a position just before a $ are never inside a token.
    if (n <= 0 || n >= strText.size() || strText.at(n) == QLatin1Char('$'))
        return false;
    // Example, text a${Device}b: positions 2 to 9 are inside. Position 1 (before the $) and
    // position 10 (after the }) are not.
    return FirstMark(strText, n, true) == QLatin1Char('}') && FirstMark(strText, n - 1, false) == QLatin1Char('$');
}

void SoundTextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString strKey = event->text();
    // A refused character is swallowed, so braces and dollars reach the text only through the
    // Expression menu or setText.
    if (strKey.size() == 1 && kRefused.contains(strKey.at(0)))
        return;
    if (event->key() == Qt::Key_Delete)
        return;
    // Both the plain Ctrl+V check and the platform's Paste binding are refused.
    if ((event->key() == Qt::Key_V && event->modifiers() == Qt::ControlModifier) || event->matches(QKeySequence::Paste))
        return;

    const QString strText = text();
    const int nPos = cursorPosition();
    // Backspace right after a } removes the whole token back to the nearest $ before it. If there
    // is no $ there, qMax starts the removal at 0.
    if (event->key() == Qt::Key_Backspace && nPos >= 1 && strText.at(nPos - 1) == QLatin1Char('}')) {
        const int nStart = qMax(0, strText.lastIndexOf(QLatin1Char('$'), nPos - 1));
        setSelection(nStart, nPos - nStart);
        insert(QString());
        setCursorPosition(nStart);
        return;
    }
    // Example in a${Device}b: Left from 10 finds 9 inside and jumps to 1; Right from 1 finds 2
    // inside and jumps to 10.
    if (event->key() == Qt::Key_Left && IsInsideToken(nPos - 1)) {
        setCursorPosition(qMax(0, strText.lastIndexOf(QLatin1Char('$'), nPos - 1)));
        return;
    }
    if (event->key() == Qt::Key_Right && IsInsideToken(nPos + 1)) {
        setCursorPosition(strText.indexOf(QLatin1Char('}'), nPos + 1) + 1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SoundTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const int nPos = cursorPosition();
    // A click outside a token behaves as usual. Inside one, the base release is skipped and the
    // whole token is selected.
    if (!IsInsideToken(nPos)) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    const QString strText = text();
    const int nStart = strText.lastIndexOf(QLatin1Char('$'), nPos - 1);
    const int nEnd = strText.indexOf(QLatin1Char('}'), nPos) + 1;
    setSelection(nStart, nEnd - nStart);
}

void SoundTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    const QString strSel = selectedText();
    const bool bDollar = strSel.contains(QLatin1Char('$'));
    const bool bBrace = strSel.contains(QLatin1Char('}'));
    // The default double click selects a word. If that selection caught only a $ or only a }, it
    // split a token, so the whole text is selected instead.
    if (bDollar != bBrace)
        selectAll();
}

void SoundTextEdit::mouseMoveEvent(QMouseEvent* event)
{
    // No selection by dragging: it could end inside a token.
    Q_UNUSED(event);
}

// ---- the page ----

AlarmConfigLinkInfo::AlarmConfigLinkInfo(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmConfigLinkInfo), m_pSoundGroup(new QButtonGroup(this)), m_pMenu(new QMenu(this))
{
    ui->setupUi(this);
    ui->oNameEdit->SetRule(1, kMaxName, 1);
    ui->oDescEdit->SetLengthRange(kMaxRemark, 0);
    ui->checkEnable->setText(tr("Enable Alarm Plan"));
    ui->oSoundTextEdit->setPlaceholderText(tr("Please enter text or select expression"));
    ui->btnExpression->setObjectName(QStringLiteral("btnStep"));
    m_pSoundGroup->setExclusive(true);
    m_pSoundGroup->addButton(ui->btnEnableSound);
    m_pSoundGroup->addButton(ui->btnDisableSound);

    // The keys are the numbers stored in the plan's content. QMap keeps them in key order, which
    // is the order of the menu.
    m_mapExpression.insert(0, tr("Organization"));
    m_mapExpression.insert(1, tr("Device"));
    m_mapExpression.insert(2, tr("Alarm Source"));
    m_mapExpression.insert(3, tr("Alarm Time"));
    m_mapExpression.insert(4, tr("Alarm Type"));

    ui->btnExpression->setMenu(m_pMenu);
    connect(ui->oSoundTextEdit, &QLineEdit::textChanged, this, &AlarmConfigLinkInfo::OnSoundTextChanged);
    connect(m_pMenu, &QMenu::triggered, this, &AlarmConfigLinkInfo::OnTriggered);
    UpdateExpressionMenu();
}

AlarmConfigLinkInfo::~AlarmConfigLinkInfo()
{
    delete ui;
}

void AlarmConfigLinkInfo::LoadTemplates()
{
    // The combo is emptied first; after a library error it stays empty once the message is shown.
    ui->cbxTemplate->clear();
    std::list<CPlanTemplateInfo> lstTemplate;
    const int nRet = CServiceManager::GetInstance()->TemplateGetAll(lstTemplate);
    if (nRet != 0) {
        CheckedIdModel::ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    for (const CPlanTemplateInfo& tmpl : lstTemplate)
        ui->cbxTemplate->addItem(QString::fromStdString(tmpl.m_strName), QVariant::fromValue(tmpl.m_lTemplateId));
}

void AlarmConfigLinkInfo::SetPlanInfo(const CAlarmPlanInfo& info)
{
    LoadTemplates();
    // UniqueConnection keeps repeated SetPlanInfo calls from connecting the slot again.
    connect(ui->cbxTemplate, QOverload<int>::of(&QComboBox::activated), this, &AlarmConfigLinkInfo::OnActiveTemplate,
            Qt::UniqueConnection);
    ui->oNameEdit->setText(QString::fromStdString(info.m_strName));
    ui->oDescEdit->setPlainText(QString::fromStdString(info.m_strRemark));
    ui->checkEnable->setChecked(info.m_bEnable != 0);
    if (info.m_bAlarmSound != 0)
        ui->btnEnableSound->setChecked(true);
    else
        ui->btnDisableSound->setChecked(true);
    ui->oSoundTextEdit->setText(ConvertSoundText(ToDisplay, QString::fromStdString(info.m_strContent)));
    UpdateExpressionMenu();

    const int nIndex = ui->cbxTemplate->findData(QVariant::fromValue(info.m_lTemplateId));
    // A template id that is not found falls back to the first template, or to no selection when
    // the list is empty.
    ui->cbxTemplate->setCurrentIndex(nIndex >= 0 ? nIndex : (ui->cbxTemplate->count() > 0 ? 0 : -1));
    // activated fires only on the operator's choice, so the description is refreshed here by hand.
    OnActiveTemplate();
}

void AlarmConfigLinkInfo::GetPlanInfo(CAlarmPlanInfo& info) const
{
    info.m_bAlarmSound = ui->btnEnableSound->isChecked() ? 1 : 0;
    info.m_bEnable = ui->checkEnable->isChecked() ? 1 : 0;
    info.m_lTemplateId =
        ui->cbxTemplate->currentIndex() >= 0 ? static_cast<long long>(ui->cbxTemplate->currentData().toInt()) : 0;
    info.m_strName = ui->oNameEdit->text().toStdString();
    info.m_strRemark = ui->oDescEdit->GetText().toStdString();
    info.m_strContent = ConvertSoundText(ToStored, ui->oSoundTextEdit->text()).toStdString();
}

bool AlarmConfigLinkInfo::CheckName() const
{
    if (!ui->oNameEdit->text().isEmpty())
        return true;
    CheckedIdModel::ShowFailure(tr("Please enter alarm plan name."));
    return false;
}

bool AlarmConfigLinkInfo::IsNameExist(int nPlanId) const
{
    CAlarmPlanInfo info;
    info.m_lPlanId = static_cast<long long>(nPlanId);
    info.m_strName = ui->oNameEdit->text().toStdString();
    const int nRet = CServiceManager::GetInstance()->CheckAlarmNameExit(info);
    if (nRet == 0)
        return false;
    CheckedIdModel::ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nRet));
    return true;
}

int AlarmConfigLinkInfo::GetTemplateIndex() const
{
    return ui->cbxTemplate->currentIndex();
}

void AlarmConfigLinkInfo::ClearTemplate()
{
    ui->cbxTemplate->setCurrentIndex(-1);
}

QString AlarmConfigLinkInfo::DisplayToken(int nNumber) const
{
    return QStringLiteral("${") + m_mapExpression.value(nNumber) + QLatin1Char('}');
}

QString AlarmConfigLinkInfo::ConvertSoundText(TokenDirection eDirection, const QString& strText) const
{
    QString strResult = strText;
    // Example, ToDisplay: ${1} at ${3} becomes ${Device} at ${Alarm Time} with the English names.
    // ToStored turns it back.
    for (auto it = m_mapExpression.cbegin(); it != m_mapExpression.cend(); ++it) {
        const QString strDisplay = DisplayToken(it.key());
        const QString strStored = QStringLiteral("${%1}").arg(it.key());
        if (eDirection == ToStored)
            strResult.replace(strDisplay, strStored, Qt::CaseSensitive);
        else
            strResult.replace(strStored, strDisplay, Qt::CaseSensitive);
    }
    return strResult;
}

void AlarmConfigLinkInfo::UpdateExpressionMenu()
{
    m_pMenu->clear();
    const QString strText = ui->oSoundTextEdit->text();
    for (auto it = m_mapExpression.cbegin(); it != m_mapExpression.cend(); ++it) {
        const QString strToken = DisplayToken(it.key());
        // A token already in the text is left out, so the menu inserts each expression at most
        // once.
        if (!strText.contains(strToken, Qt::CaseSensitive))
            m_pMenu->addAction(strToken);
    }
}

void AlarmConfigLinkInfo::OnActiveTemplate()
{
    if (ui->cbxTemplate->currentIndex() < 0)
        return;
    CPlanTemplateInfo info;
    const long long lId = static_cast<long long>(ui->cbxTemplate->currentData().toInt());
    if (CServiceManager::GetInstance()->TempGetInfo(lId, info) == 0)
        ui->oTempDesc->setPlainText(QString::fromStdString(info.m_strDesc));
}

void AlarmConfigLinkInfo::OnSoundTextChanged()
{
    UpdateExpressionMenu();
}

void AlarmConfigLinkInfo::OnTriggered(QAction* action)
{
    if (action == nullptr) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, __LINE__,
                                "action is null");
        return;
    }
    SoundTextEdit* pEdit = ui->oSoundTextEdit;
    const QString strText = pEdit->text();
    const int nPos = pEdit->cursorPosition();
    // The token goes in at the cursor. Example: 120 characters plus the 9-character ${Device} make
    // 129, over the limit of 128, so nothing is inserted.
    const QString strNew = strText.left(nPos) + action->text() + strText.mid(nPos);
    // Cutting at the limit would drop the operator's text after the cursor, or half the token.
    if (strNew.size() > pEdit->maxLength())
        return;
    // setText emits textChanged, which rebuilds the menu without the token just inserted.
    pEdit->setText(strNew);
}
