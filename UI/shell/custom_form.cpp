#include "custom_form.h"
#include "ui_custom_form.h"

#include "client_settings.h"
#include "drop_frame.h"
#include "frame.h"
#include "icon_btn.h"
#include "pop_info.h"

#include "ServiceManager.h"
#include "SessionBeans.h"

#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QSettings>
#include <QStringList>

namespace {

const char* const kNormalKey = "Common_btn";
const char* const kBaseKey = "Base_btn";

// Where a module goes when the stored arrangement does not mention it.
bool IsNormalByDefault(int nId)
{
    switch (nId) {
    case PAGE_BTN_LIVE:
    case PAGE_BTN_PLAYBACK:
    case PAGE_BTN_TVWALL:
    case PAGE_BTN_ALARM_RECORD:
    case PAGE_BTN_AUDIO:
    case PAGE_BTN_PEOPLE_COUNTING:
    case PAGE_BTN_DEVICE:
        return true;
    default:
        return false;
    }
}

// Appends the stored button numbers of strValue to rList, skipping numbers beyond the last
// button and those already in rList or in lstTaken. An empty or unreadable piece reads as 0.
void AppendStored(const QString& strValue, QList<int>& rList, const QList<int>& lstTaken)
{
    if (strValue.isEmpty())
        return;
    const QStringList lstPiece = strValue.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    for (const QString& strPiece : lstPiece) {
        const int nId = strPiece.toInt();
        if (static_cast<unsigned>(nId) >= PAGE_BTN_COUNT || rList.contains(nId) || lstTaken.contains(nId))
            continue;
        rList.append(nId);
    }
}

QString JoinIds(const QList<int>& lstId)
{
    QStringList lstText;
    for (int nId : lstId)
        lstText << QString::number(nId);
    return lstText.join(QLatin1Char('_'));
}

} // namespace

CustomForm::CustomForm(QWidget* parent)
    : PageForm(parent), m_pNormalGroup(nullptr), m_pBaseGroup(nullptr), ui(new Ui::CustomForm)
{
    ui->setupUi(this);
    ui->label_flag1->setObjectName(QStringLiteral("FlagLabel"));
    ui->label_flag2->setObjectName(QStringLiteral("FlagLabel"));

    for (int i = 0; i < PAGE_BTN_COUNT; ++i) {
        m_pModuleBtn[i] = new ModuleBtn(static_cast<PAGE_BTN_E>(i), this);
        m_pIconBtn[i] = new IconBtn(static_cast<PAGE_BTN_E>(i), this);
        // Nothing shows before the first login lays the arrangement out.
        m_pModuleBtn[i]->hide();
        m_pIconBtn[i]->hide();
    }
    m_pNormalGroup = new QButtonGroup(this);
    m_pBaseGroup = new QButtonGroup(this);
    for (int i = 0; i < PAGE_BTN_COUNT; ++i) {
        m_pNormalGroup->addButton(m_pModuleBtn[i], i);
        m_pBaseGroup->addButton(m_pIconBtn[i], i);
    }

    connect(ui->NormalCentralFrameBg, &DropFrame::drop_start, this, &CustomForm::OnAddBtnToNormalFrame);
    connect(ui->NormalCentralFrameBg, &DropFrame::drop_start_changepos, this, &CustomForm::changeNormalBtnPos);
    connect(ui->BaseCentralFrameBg, &DropFrame::drop_start, this, &CustomForm::OnAddBtnToBaseFrame);
    connect(ui->BaseCentralFrameBg, &DropFrame::drop_start_changepos, this, &CustomForm::changeBaseBtnPos);
}

CustomForm::~CustomForm()
{
    delete ui;
}

QString CustomForm::CurrentUserGroup()
{
    // Loading and saving both name the group from the session's own record, so an arrangement
    // saved at logout is the one found at the next login of the same user on the same server,
    // whatever the start-up parameters hold (a cloud device, a switched user) and whatever the
    // names are written in.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CUserBean user;
    if (pSvc == nullptr || pSvc->SessionQueryUserInfo(user) != 0)
        return QString();
    return ClientSettings::UserGroup(QString::fromUtf8(user.m_strServer.c_str()),
                                     QString::fromUtf8(user.m_strUserName.c_str()));
}

void CustomForm::LoadBtnConfig()
{
    QList<int> lstNormal;
    QList<int> lstBase;
    const QString strGroup = CurrentUserGroup();
    if (!strGroup.isEmpty()) {
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        settings.beginGroup(strGroup);
        AppendStored(settings.value(QLatin1String(kNormalKey)).toString(), lstNormal, QList<int>());
        AppendStored(settings.value(QLatin1String(kBaseKey)).toString(), lstBase, lstNormal);
        settings.endGroup();
    }

    for (int nId = 1; nId < PAGE_BTN_COUNT; ++nId) {
        if (lstNormal.contains(nId) || lstBase.contains(nId))
            continue;
        if (IsNormalByDefault(nId))
            lstNormal.append(nId);
        else
            lstBase.append(nId);
    }

    m_lstNormalBtn.clear();
    m_lstBaseBtn.clear();
    for (int nId : qAsConst(lstBase)) {
        if (Frame::IsModuleAvailable(static_cast<PAGE_BTN_E>(nId)))
            m_lstBaseBtn.append(nId);
    }
    for (int nId : qAsConst(lstNormal)) {
        if (Frame::IsModuleAvailable(static_cast<PAGE_BTN_E>(nId)))
            m_lstNormalBtn.append(nId);
    }
}

void CustomForm::SaveBtnConfig()
{
    SaveBtnConfig(CurrentUserGroup());
}

void CustomForm::SaveBtnConfig(const QString& strGroup)
{
    // Without a user there is no group to write to.
    if (strGroup.isEmpty())
        return;
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(strGroup);
    settings.setValue(QLatin1String(kNormalKey), JoinIds(m_lstNormalBtn));
    settings.setValue(QLatin1String(kBaseKey), JoinIds(m_lstBaseBtn));
    settings.endGroup();
}

void CustomForm::InitPage()
{
    for (int i = 0; i < PAGE_BTN_COUNT; ++i) {
        m_pModuleBtn[i]->hide();
        m_pIconBtn[i]->hide();
        ui->grid1->removeWidget(m_pModuleBtn[i]);
        ui->grid3->removeWidget(m_pIconBtn[i]);
    }
    for (int i = 0; i < m_lstNormalBtn.size(); ++i) {
        ModuleBtn* pBtn = m_pModuleBtn[m_lstNormalBtn.at(i)];
        ui->grid1->addWidget(pBtn, i / 4, i % 4);
        pBtn->show();
    }
    for (int i = 0; i < m_lstBaseBtn.size(); ++i) {
        IconBtn* pBtn = m_pIconBtn[m_lstBaseBtn.at(i)];
        ui->grid3->addWidget(pBtn, 0, i);
        pBtn->show();
    }
}

void CustomForm::OnAddBtnToNormalFrame(PAGE_BTN_E enId)
{
    MoveBtnToArea(true, enId);
}

void CustomForm::OnAddBtnToBaseFrame(PAGE_BTN_E enId)
{
    MoveBtnToArea(false, enId);
}

void CustomForm::changeNormalBtnPos(PAGE_BTN_E enId)
{
    SwapBtnInArea(true, enId);
}

void CustomForm::changeBaseBtnPos(PAGE_BTN_E enId)
{
    SwapBtnInArea(false, enId);
}

QPoint CustomForm::PointerIn(const QWidget* pArea)
{
    return pArea->mapFromGlobal(QCursor::pos());
}

QWidget* CustomForm::BtnOf(bool bNormal, int nId) const
{
    if (bNormal)
        return m_pModuleBtn[nId];
    return m_pIconBtn[nId];
}

int CustomForm::BtnIndexAt(bool bNormal, const QPoint& pt) const
{
    const QList<int>& lstArea = bNormal ? m_lstNormalBtn : m_lstBaseBtn;
    for (int i = 0; i < lstArea.size(); ++i) {
        // The buttons are children of their area once laid out, so their geometry is in the
        // area's coordinates.
        if (BtnOf(bNormal, lstArea.at(i))->geometry().contains(pt))
            return i;
    }
    return -1;
}

void CustomForm::MoveBtnToArea(bool bToNormal, PAGE_BTN_E enId)
{
    QList<int>& lstTarget = bToNormal ? m_lstNormalBtn : m_lstBaseBtn;
    QList<int>& lstSource = bToNormal ? m_lstBaseBtn : m_lstNormalBtn;
    if (bToNormal && lstTarget.size() >= kMaxNormalBtn) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The Common area is full."), std::string(), -1, std::string()));
        return;
    }
    // Only a button shown in the other area can move here; anything else would break the
    // rule that a module stands once in one area.
    if (!lstSource.contains(enId) || lstTarget.contains(enId))
        return;

    const QWidget* pArea =
        bToNormal ? static_cast<QWidget*>(ui->NormalCentralFrameBg) : static_cast<QWidget*>(ui->BaseCentralFrameBg);
    const int nIndex = lstTarget.isEmpty() ? -1 : BtnIndexAt(bToNormal, PointerIn(pArea));
    if (nIndex < 0)
        lstTarget.append(enId);
    else
        lstTarget.insert(nIndex, enId);
    lstSource.removeOne(enId);
    InitPage();
}

void CustomForm::SwapBtnInArea(bool bNormal, PAGE_BTN_E enId)
{
    QList<int>& lstArea = bNormal ? m_lstNormalBtn : m_lstBaseBtn;
    const QWidget* pArea =
        bNormal ? static_cast<QWidget*>(ui->NormalCentralFrameBg) : static_cast<QWidget*>(ui->BaseCentralFrameBg);
    const int nTarget = BtnIndexAt(bNormal, PointerIn(pArea));
    const int nSource = lstArea.indexOf(enId);
    if (nTarget < 0 || nSource < 0)
        return;
    lstArea.swapItemsAt(nTarget, nSource);
    InitPage();
}
