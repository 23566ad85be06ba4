/*
 * Edits, for one alarm source and alarm type, which targets react and how: live view time, preset,
 * alarm output, mail and optionally the DX video wall. Choosing a camera or device builds the type
 * menu and triggers its default type. A type choice sets m_nAlarmType, and LoadLinkCfg fetches the
 * stored linkage into m_loadedCfg, which FillTable turns into one row per target. CollectLinkCfg
 * reads the rows back and SaveLinkCfg stores them. Every change of source, type or input first
 * calls AskSaveChanges while the old values are still set, so unsaved rows go where they were
 * loaded from.
 */
#include "alarm_config_link_cfg.h"

#include "add_alarm_source_dlg.h"
#include "alarm_input.h"
#include "alarm_preset_combo_box.h"
#include "alarm_record_form.h"
#include "copy_alarm_cfg_dlg.h"
#include "link_number_name.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "switch_combo_box.h"
#include "sys_config_dlg.h"
#include "txt_err_code.h"
#include "ui_alarm_config_link_cfg.h"

#include "ServiceManager.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QIcon>
#include <QListView>
#include <QMenu>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

// ColDxWall exists only when the system configuration enables the video wall; the other indices
// are fixed.
enum Column { ColCheck = 0, ColTarget = 1, ColLive = 2, ColPreset = 3, ColOutput = 4, ColDxWall = 5 };

const int kRowHeight = 25;

// The alarm types with parameters of their own on the device.
bool HasDeviceParameters(int nType)
{
    // A type listed here gets the parameters tab; any other type is linked on the actions tab
    // alone.
    static const int s_types[] = {22, 23, 24, 501, 502, 503, 504, 601, 602, 901, 902};
    return std::find(std::begin(s_types), std::end(s_types), nType) != std::end(s_types);
}

bool IsAlarmInputType(int nType)
{
    return nType == 601 || nType == 602;
}

bool IsRecorderType(int nDevType)
{
    return nDevType == 1 || nDevType == 36869;
}

bool IsIpCameraType(int nDevType)
{
    return nDevType == 2 || nDevType == 36868;
}

// Low 32 bits read as signed: 0x100000005 gives 5, and -1 stays -1, so clearing the channel id
// also clears the device id.
long long LowSigned(long long lId)
{
    return static_cast<long long>(static_cast<qint32>(lId & 0xFFFFFFFF));
}

void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

void ShowCode(int nCode)
{
    ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nCode));
}

// The live-view entries: seconds and the text that names them.
QString DurationText(int nSeconds)
{
    // Examples: 45 gives "45 Second(s)", and 90 stays in seconds because it is no whole minute. 60
    // gives "1 Minute" and 300 gives "5 Minute(s)".
    if (nSeconds < 60 || nSeconds % 60 != 0)
        return AlarmConfigLinkCfg::tr("%1 Second(s)").arg(nSeconds);
    if (nSeconds == 60)
        return AlarmConfigLinkCfg::tr("%1 Minute").arg(1);
    return AlarmConfigLinkCfg::tr("%1 Minute(s)").arg(nSeconds / 60);
}

// The choice of a number-and-name box: -1 for none, else the number (0 when it is no number).
int ChosenNumber(const QComboBox* pBox, std::string& strName)
{
    // Text that does not parse as a number and name gives -1 and leaves strName untouched.
    QString strNumber;
    QString strText;
    if (!ParseNumberName(pBox->currentText(), strNumber, strText))
        return -1;
    strName = strText.toUtf8().toStdString();
    bool bOk = false;
    const int nNumber = strNumber.toInt(&bOk);
    return bOk ? nNumber : 0;
}

} // namespace

AlarmConfigLinkCfg::AlarmConfigLinkCfg(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmConfigLinkCfg), m_pActionGroup(nullptr), m_nAlarmType(kNoAlarmType),
      m_lDevId(-1), m_bDeviceMode(false), m_lCameraId(-1), m_pDxWallGroup(nullptr), m_pAlarmInput(nullptr),
      m_bEditable(true), m_bDxWall(false), m_nMenuDevType(-1)
{
    // Slots past the capability count stay null and so never match a triggered action.
    std::fill(std::begin(m_pActions), std::end(m_pActions), nullptr);
    ui->setupUi(this);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud1"));
    ui->oAlarmTypeBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->oAlarmParaBtn->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->btnMail->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->btnMail->setIcon(QIcon(QStringLiteral(":/pic/button/email_normal.png")));
    ui->oSaveBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->btnCopy->setObjectName(QStringLiteral("IconToolBtn"));
    ui->btnCopy->setIcon(QIcon(QStringLiteral(":/pic/plan/copy.png")));
    ui->oAddBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                          QStringLiteral(":/pic/button/add_disabled.png"));
    ui->oDeleteBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"),
                             QStringLiteral(":/pic/button/del_active.png"),
                             QStringLiteral(":/pic/button/del_disabled.png"));
    ui->tableWidget->verticalHeader()->setDefaultSectionSize(36);
    // The parameters sit on the tab's own background, as the actions do.
    ui->scrollArea->viewport()->setAutoFillBackground(false);
    ui->scrollAreaWidgetContents->setAutoFillBackground(false);

    m_pActionGroup = new QActionGroup(this);
    // Bounded by the array size, so types past kMaxActions get no action and cannot be chosen.
    const int nActions = std::min(ALARM_CAPABILITY_COUNT, kMaxActions);
    for (int i = 0; i < nActions; ++i)
        m_pActions[i] = new QAction(AlarmRecordForm::GetAlarmTypeName(ALARM_CAPABILITY_SET[i], 0), m_pActionGroup);

    m_pAlarmInput = new AlarmInput(this);
    m_pDxWallGroup = new QButtonGroup(this);
    m_pDxWallGroup->setExclusive(false);
    connect(m_pActionGroup, &QActionGroup::triggered, this, &AlarmConfigLinkCfg::OnActionTriggered);
    connect(m_pDxWallGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &AlarmConfigLinkCfg::onAlarmDXWallClicked);
    connect(m_pAlarmInput, &AlarmInput::showInputNumberSig, this, &AlarmConfigLinkCfg::showInputNumberSlot);
    connect(this, &AlarmConfigLinkCfg::eventType, this, &AlarmConfigLinkCfg::showByEventType);
    connect(ui->oAlarmTabWgt, &QTabWidget::currentChanged, this, &AlarmConfigLinkCfg::showTabByIndex);
    connect(ui->tableWidget->horizontalHeader(), &QHeaderView::sectionClicked, this, &AlarmConfigLinkCfg::checkAll);
    ui->oAlarmParaLayout->addWidget(m_pAlarmInput);
    // Nothing can be edited until a source is chosen, and the parameters tab stays off until a
    // type asks for it.
    ui->oAlarmTabWgt->setTabEnabled(0, false);
    ui->oAlarmTabWgt->setEnabled(false);
    m_pAlarmInput->hide();

    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(900, info);
    // Read once, so the DX wall column is fixed for the widget's life; AddLinkRow, ShowLinkAct and
    // ReadLinkAct check the same flag.
    m_bDxWall = info.m_bDxWall != 0;
    QTableWidget* pTable = ui->tableWidget;
    QStringList lstHeader{QStringLiteral("√"), tr("Triggered Camera"), tr("Live View"), tr("Goto Preset"),
                          tr("Alarm Output")};
    if (m_bDxWall)
        lstHeader << tr("To DX Video Wall");
    pTable->setColumnCount(lstHeader.size());
    pTable->setHorizontalHeaderLabels(lstHeader);
    // Six widths for at most six columns; only as many as the header has are used.
    const int nWidths[] = {30, 200, 120, 120, 200, 100};
    for (int i = 0; i < lstHeader.size(); ++i)
        pTable->setColumnWidth(i, nWidths[i]);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->horizontalHeader()->setSectionsClickable(true);
    pTable->verticalHeader()->hide();
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->setMouseTracking(true);
    ui->oSwitchInCombo->setView(new QListView(ui->oSwitchInCombo));

    // With no source yet, this disables editing and shows an empty table.
    LoadLinkCfg();

    ui->btnCopy->hide();
    ui->oSwitchInCombo->clear();
    ui->oSwitchInCombo->hide();
    ui->oAlarmInputNameLbl->hide();
    connect(ui->oSwitchInCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AlarmConfigLinkCfg::changeBySwitchId);
    // Update runs on the service's thread; the heap copy crosses to the GUI thread, where
    // onEventReport deletes it.
    connect(this, &AlarmConfigLinkCfg::report_event, this, &AlarmConfigLinkCfg::onEventReport, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

AlarmConfigLinkCfg::~AlarmConfigLinkCfg()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    delete m_pAlarmInput;
    m_pAlarmInput = nullptr;
    delete ui;
}

void AlarmConfigLinkCfg::Update(CEventBean& event)
{
    // Only a device's status and its alarm configuration concern the editor.
    if (event.m_nEventType == EVENT_DEV_STATUS || event.m_nEventType == EVENT_DEV_ALARM_CFG)
        emit report_event(new CEventBean(event));
}

void AlarmConfigLinkCfg::hideEvent(QHideEvent* event)
{
    Q_UNUSED(event);
}

// ---- selection ----

void AlarmConfigLinkCfg::Reset()
{
    // Drops the source without asking to save, then shows the empty, disabled state.
    m_lDevId = -1;
    LoadLinkCfg();
}

void AlarmConfigLinkCfg::OnSelCamera(CHN_ID lChnId)
{
    // Called before any member changes, so a save the operator accepts goes to the camera, type
    // and input the table was loaded for.
    AskSaveChanges();
    ui->oAlarmTabWgt->setEnabled(true);
    ui->oAlarmTabWgt->setTabEnabled(0, true);
    // The parameters tab stays reachable while its widget is shown or the type is 601 or 501;
    // otherwise the actions tab is forced.
    if (ui->oConfigurationWidget->isHidden() && m_nAlarmType != 601 && m_nAlarmType != 501) {
        ui->oAlarmTabWgt->setCurrentIndex(1);
        ui->oAlarmTabWgt->setTabEnabled(0, false);
    } else {
        ui->oAlarmTabWgt->setCurrentIndex(0);
    }
    m_lCameraId = lChnId;
    // Both ids are kept: device lookups use the device id, while the linkage and the rights check
    // use the channel id.
    m_lDevId = LowSigned(lChnId);
    m_bDeviceMode = false;
    // -1 means no camera: the controls lock and the type menu is kept.
    if (lChnId == -1) {
        ui->oAlarmTypeBtn->setEnabled(false);
        ui->oSwitchInCombo->setEnabled(false);
        ui->oAlarmTabWgt->setEnabled(false);
        ui->oAlarmTabWgt->setCurrentIndex(1);
    } else {
        ui->oAlarmTypeBtn->setEnabled(true);
        ui->oSwitchInCombo->setEnabled(true);
        ui->oAlarmTabWgt->setEnabled(true);
        CDeviceBean dev;
        CServiceManager::GetInstance()->DevGetElement(m_lDevId, dev);
        int nDefault = kNoAlarmType;
        // Each camera gets a fresh menu, because its device type and the VCA and audio settings
        // decide the entries; the default action selects the type at once.
        SetTypeMenu(BuildCameraMenu(dev, nDefault));
        OnActionTriggered(ActionOf(nDefault));
    }
    // Loads again now that source and type are both set, then shows the controls of that type.
    LoadLinkCfg();
    showByEventType(m_nAlarmType);
}

void AlarmConfigLinkCfg::OnSelDevice(DEV_ID lDevId)
{
    AskSaveChanges();
    ui->oAlarmTabWgt->setEnabled(true);
    ui->oAlarmTabWgt->setTabEnabled(0, true);
    if (ui->oConfigurationWidget->isHidden()) {
        ui->oAlarmTabWgt->setCurrentIndex(1);
        ui->oAlarmTabWgt->setTabEnabled(0, false);
    } else {
        ui->oAlarmTabWgt->setCurrentIndex(0);
    }
    m_lDevId = lDevId;
    m_bDeviceMode = true;
    // -1 clears the source, and the load shows the empty, disabled state.
    if (lDevId == -1) {
        ui->oAlarmTypeBtn->setEnabled(false);
        ui->oSwitchInCombo->setEnabled(false);
        ui->oAlarmTabWgt->setEnabled(false);
        LoadLinkCfg();
        return;
    }
    ui->oAlarmTypeBtn->setEnabled(true);
    ui->oSwitchInCombo->setEnabled(true);
    CDeviceBean dev;
    // An unknown device leaves no source.
    if (CServiceManager::GetInstance()->DevGetElement(lDevId, dev) != 0) {
        m_lDevId = -1;
        LoadLinkCfg();
        return;
    }
    // A type without alarms to link is no source, whichever device of it is chosen; checked
    // before the menu of the previous type is kept, so its alarm type never loads for it.
    if (!IsRecorderType(dev.m_nDevType) && !IsIpCameraType(dev.m_nDevType)) {
        // Forgetting the menu's type makes the next accepted device rebuild its menu.
        m_nMenuDevType = -1;
        m_lDevId = -1;
        LoadLinkCfg();
        return;
    }
    // A device of the same non-recorder type keeps both menu and type, so its linkage for that
    // type loads. A recorder's menu is rebuilt each time, since its input entries depend on its
    // own input list.
    if (dev.m_nDevType != m_nMenuDevType || IsRecorderType(dev.m_nDevType)) {
        m_nMenuDevType = dev.m_nDevType;
        int nDefault = kNoAlarmType;
        SetTypeMenu(BuildDeviceMenu(dev, nDefault));
        OnActionTriggered(ActionOf(nDefault));
    }
    LoadLinkCfg();
}

void AlarmConfigLinkCfg::OnActionTriggered(QAction* pAction)
{
    // Asked before m_nAlarmType changes, so a save goes under the old type.
    AskSaveChanges();
    m_nAlarmType = kNoAlarmType;
    int nIndex = -1;
    // A null or foreign action leaves the index at -1 and the type at kNoAlarmType.
    for (int i = 0; pAction != nullptr && i < kMaxActions; ++i) {
        if (m_pActions[i] == pAction) {
            nIndex = i;
            break;
        }
    }
    // Without a type, only the actions tab is reachable.
    if (nIndex < 0) {
        ui->oConfigurationWidget->hide();
        ui->oAlarmTabWgt->setTabEnabled(0, false);
        ui->oAlarmTabWgt->setCurrentIndex(1);
    } else {
        m_nAlarmType = ALARM_CAPABILITY_SET[nIndex];
        ui->oAlarmTypeBtn->setText(AlarmRecordForm::GetAlarmTypeName(m_nAlarmType, 0));
        if (HasDeviceParameters(m_nAlarmType)) {
            ui->oConfigurationWidget->show();
            ui->oAlarmTabWgt->setTabEnabled(0, true);
            ui->oAlarmTabWgt->setCurrentIndex(0);
        } else {
            ui->oConfigurationWidget->hide();
            ui->oAlarmTabWgt->setTabEnabled(0, false);
            ui->oAlarmTabWgt->setCurrentIndex(1);
        }
    }
    // Reset for each type. showInputNumberSlot turns it off again when the device reports no
    // inputs, and LoadLinkCfg applies it to the tabs and to Save.
    m_bEditable = true;
    // Connected directly to showByEventType, which shows or empties the input chooser before the
    // load below records its text.
    emit eventType(m_nAlarmType);
    LoadLinkCfg();
}

// ---- menus of alarm types ----

QAction* AlarmConfigLinkCfg::ActionOf(int nAlarmType) const
{
    // A type outside the first kMaxActions capabilities gives null, which OnActionTriggered reads
    // as no type.
    for (int i = 0; i < std::min(ALARM_CAPABILITY_COUNT, kMaxActions); ++i) {
        if (ALARM_CAPABILITY_SET[i] == nAlarmType)
            return m_pActions[i];
    }
    return nullptr;
}

void AlarmConfigLinkCfg::AddTypeActions(QMenu* pMenu, std::initializer_list<int> types)
{
    // Types without an action are skipped. The menus do not own the actions, which belong to the
    // group and survive each rebuilt menu.
    for (int nType : types) {
        if (QAction* pAction = ActionOf(nType))
            pMenu->addAction(pAction);
    }
}

QMenu* AlarmConfigLinkCfg::BuildCameraMenu(const CDeviceBean& dev, int& nDefault)
{
    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(900, info);
    auto* pMenu = new QMenu(this);
    QMenu* pOnline = pMenu->addMenu(tr("Online/Offline"));
    // 19 goes in for every device type and 18 for all but type 1, so the default set below is
    // always in the menu.
    if (dev.m_nDevType != 1)
        AddTypeActions(pOnline, {18});
    AddTypeActions(pOnline, {19});
    // Only the value 1 turns VCA on, while audio takes any nonzero value.
    if (info.m_bVca == 1)
        AddTypeActions(pMenu->addMenu(tr("VCA")), {904, 905, 903, 906, 908, 915, 916});
    QMenu* pEvent = pMenu->addMenu(tr("Event"));
    AddTypeActions(pEvent, {501, 502, 503, 504, 601, 602, 1200});
    if (info.m_bAudio != 0)
        AddTypeActions(pEvent, {901, 902});
    nDefault = dev.m_nDevType == 1 ? 19 : 18;
    return pMenu;
}

QMenu* AlarmConfigLinkCfg::BuildDeviceMenu(const CDeviceBean& dev, int& nDefault)
{
    auto* pMenu = new QMenu(this);
    if (IsRecorderType(dev.m_nDevType)) {
        // Each default is the first entry of its list: 18 here and 22 below.
        AddTypeActions(pMenu, {18, 19, 16, 1, 9, 12, 14, 11});
        std::list<CResourceBean> lstIn;
        // Input types appear only for a device that reports at least one input; a failed query
        // omits them.
        if (CServiceManager::GetInstance()->DevGetSwitchInList(dev.m_lDevId, lstIn) == 0 && !lstIn.empty())
            AddTypeActions(pMenu, {601, 602});
        nDefault = 18;
    } else {
        AddTypeActions(pMenu, {22, 23, 24, 18, 19});
        nDefault = 22;
    }
    return pMenu;
}

void AlarmConfigLinkCfg::SetTypeMenu(QMenu* pMenu)
{
    QMenu* pOld = ui->oAlarmTypeBtn->menu();
    ui->oAlarmTypeBtn->setMenu(pMenu);
    // The actions it showed stay alive with the group; only the menu goes, on a later pass of the
    // event loop.
    if (pOld != nullptr)
        pOld->deleteLater();
}

// ---- controls of an alarm type ----

void AlarmConfigLinkCfg::showByEventType(int lEventType)
{
    m_pAlarmInput->hide();
    // For input types, the input panel replaces the configuration widget when LoadInputs returns
    // 0; any other result keeps the configuration widget.
    if (IsAlarmInputType(lEventType)) {
        ui->oSwitchInCombo->show();
        ui->oAlarmInputNameLbl->show();
        if (m_pAlarmInput->LoadInputs(m_lDevId) == 0) {
            ui->oConfigurationWidget->hide();
            m_pAlarmInput->show();
        } else {
            ui->oConfigurationWidget->show();
        }
        return;
    }
    if (lEventType == 501)
        ui->oConfigurationWidget->show();
    // The caller loads the linkage of the new type; emptying the chooser is no change of input.
    const QSignalBlocker blocker(ui->oSwitchInCombo);
    ui->oSwitchInCombo->clear();
    ui->oSwitchInCombo->hide();
    ui->oAlarmInputNameLbl->hide();
}

void AlarmConfigLinkCfg::showTabByIndex(int lIndex)
{
    // A disabled parameters tab never stays current: a switch to it falls back to the actions tab.
    if (lIndex == 0 && !ui->oAlarmTabWgt->isTabEnabled(0))
        ui->oAlarmTabWgt->setCurrentIndex(1);
}

void AlarmConfigLinkCfg::showInputNumberSlot(std::list<CResourceBean> oList)
{
    {
        // Refilled while an alarm type is chosen; the linkage of its first input loads after.
        const QSignalBlocker blocker(ui->oSwitchInCombo);
        ui->oSwitchInCombo->clear();
        for (const CResourceBean& res : oList)
            ui->oSwitchInCombo->addItem(QString::fromUtf8(res.m_strResName.c_str()), static_cast<int>(res.m_lResId));
        if (!oList.empty())
            ui->oSwitchInCombo->setCurrentIndex(0);
    }
    // With no inputs the editor becomes read-only, and LoadLinkCfg then disables the tabs and
    // Save.
    if (oList.empty())
        m_bEditable = false;
}

void AlarmConfigLinkCfg::changeBySwitchId()
{
    // Saves under the previous input, because m_strAlarmInput is updated only by the load that
    // follows.
    AskSaveChanges();
    LoadLinkCfg();
}

void AlarmConfigLinkCfg::onAlarmConfigLinkCfgMove()
{
    // Pending changes are settled before the widget is moved.
    AskSaveChanges();
    emit alarmConfigLinkCfgMove();
}

// ---- loading and saving ----

void AlarmConfigLinkCfg::LinkTarget(const CDeviceBean& dev, int nAlarmType, bool bDeviceMode, long long lSourceId,
                                    long long& lTarget, std::string& strCode)
{
    // Example: type 36870 with alarm 18 or 19 targets the parent id, and a code such as ABCD12 is
    // sent as ABCD. A code shorter than two characters is kept whole.
    const bool bOnlineAlarm = nAlarmType == 18 || nAlarmType == 19;
    long long lChosen = lSourceId;
    strCode.clear();
    // Types not listed target the source itself with an empty code.
    switch (dev.m_nDevType) {
    case 36866:
        if (bOnlineAlarm)
            lChosen = dev.m_llParentId;
        break;
    case 36868:
    case 36869:
    case 36871:
        strCode = dev.m_strDevCode;
        break;
    case 36870:
        strCode = dev.m_strDevCode;
        if (bOnlineAlarm) {
            lChosen = dev.m_llParentId;
            if (strCode.size() >= 2)
                strCode.resize(strCode.size() - 2);
        }
        break;
    default:
        break;
    }
    // A camera keeps its whole channel id; device ids are 32-bit values.
    lTarget = !bDeviceMode && lChosen == lSourceId ? lChosen : LowSigned(lChosen);
}

void AlarmConfigLinkCfg::LoadLinkCfg()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Cleared first, so any failure leaves an empty baseline and an empty table, and
    // AskSaveChanges later compares against that.
    m_loadedCfg.Clear();
    // The input whose linkage is loaded; SaveLinkCfg and the copy use it even when the chooser has
    // moved on.
    m_strAlarmInput = ui->oSwitchInCombo->currentText();
    CDeviceBean dev;
    if (m_lDevId == -1 || m_nAlarmType == kNoAlarmType || pSvc->DevGetElement(m_lDevId, dev) != 0 ||
        !IsOnlineStatus(dev.m_nStatus)) {
        SetEditEnabled(false);
    } else {
        long long lTarget = -1;
        std::string strCode;
        // Camera mode keys the linkage by the channel id and device mode by the device id, both
        // adjusted by LinkTarget.
        LinkTarget(dev, m_nAlarmType, m_bDeviceMode, m_bDeviceMode ? m_lDevId : m_lCameraId, lTarget, strCode);
        const int nRet =
            pSvc->AlarmGetLink(lTarget, strCode, m_nAlarmType, m_strAlarmInput.toUtf8().toStdString(), m_loadedCfg);
        if (nRet != 0) {
            m_loadedCfg.Clear();
            ShowCode(nRet);
            SetEditEnabled(false);
        } else {
            SetEditEnabled(true);
            // Set after SetEditEnabled, so a read-only type keeps the tabs and Save disabled.
            ui->oAlarmTabWgt->setEnabled(m_bEditable);
            ui->oSaveBtn->setEnabled(m_bEditable);
        }
    }
    // Always refilled, so a failed load shows no rows.
    FillTable();

    CChannelBean chn;
    // In device mode, the low 32 bits of the device id are read as an unsigned channel id.
    pSvc->GetChnInfo(m_bDeviceMode ? static_cast<CHN_ID>(static_cast<quint32>(m_lDevId & 0xFFFFFFFF)) : m_lCameraId,
                     chn);
    const unsigned int nRight = m_bDeviceMode ? CHN_ABILITY_DEV_ALARM_CFG : CHN_ABILITY_CAM_ALARM_CFG;
    // Runs after the enabling above and overrides it: without the right for this mode, the editing
    // controls stay off even after a good load.
    if ((chn.m_nAbility & nRight) == 0) {
        for (QWidget* pWidget :
             std::initializer_list<QWidget*>{ui->checkSendMail, ui->btnMail, ui->oSaveBtn, ui->btnCopy, ui->oAddBtn,
                                             ui->oDeleteBtn, ui->tableWidget})
            pWidget->setEnabled(false);
    }
}

void AlarmConfigLinkCfg::SetEditEnabled(bool bOn)
{
    for (QWidget* pWidget : std::initializer_list<QWidget*>{
             ui->label, ui->oSaveBtn, ui->btnCopy, ui->oAddBtn, ui->oAlarmParaBtn, ui->oAlarmTypeBtn,
             ui->oSwitchInCombo, ui->oDeleteBtn, ui->tableWidget, ui->checkSendMail, ui->btnMail})
        pWidget->setEnabled(bOn);
    // When switched off, the actions tab is made current though disabled, and the parameters tab
    // is locked.
    ui->oAlarmTabWgt->setTabEnabled(1, bOn);
    if (!bOn) {
        ui->oAlarmTabWgt->setCurrentIndex(1);
        ui->oAlarmTabWgt->setTabEnabled(0, false);
    }
}

void AlarmConfigLinkCfg::FillTable()
{
    ui->checkSendMail->setChecked(m_loadedCfg.m_bSendMail == 1);
    // Dropping the rows destroys their cell widgets; the map's iteration order decides the order
    // of the new rows.
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    for (const auto& kv : m_loadedCfg.m_mapLinkAct) {
        const int nRow = ui->tableWidget->rowCount();
        ui->tableWidget->insertRow(nRow);
        AddLinkRow(nRow, kv.first, kv.second.m_strDevCode);
        ShowLinkAct(nRow, kv.second);
    }
}

bool AlarmConfigLinkCfg::CollectLinkCfg(CAlarmLinkActCfg& rec, bool bShowMsg)
{
    rec.Clear();
    rec.m_bSendMail = ui->checkSendMail->isChecked() ? 1 : 0;
    const CAlarmLinkActBean none;
    for (int nRow = 0; nRow < ui->tableWidget->rowCount(); ++nRow) {
        CAlarmLinkActBean act = ReadLinkAct(nRow);
        // A row with nothing chosen equals a default action. It is quietly left out when
        // comparing, and reported by its 1-based row number when saving.
        if (act == none) {
            if (!bShowMsg)
                continue;
            ShowFailure(tr("Please select the alarm-triggered action in row %1.").arg(nRow + 1));
            return false;
        }
        // A row without a readable id counts as target 0.
        const long long lId = RowId(nRow);
        // The upper of two rows for one target wins.
        if (rec.m_mapLinkAct.count(lId) != 0)
            continue;
        act.m_lTargetId = lId;
        // A target already stored keeps the code it was stored with, so an unchanged table
        // compares equal to what was loaded; a new one gets its device's code.
        auto itLoaded = m_loadedCfg.m_mapLinkAct.find(lId);
        if (itLoaded != m_loadedCfg.m_mapLinkAct.end()) {
            act.m_strDevCode = itLoaded->second.m_strDevCode;
        } else {
            CDeviceBean dev;
            if (CServiceManager::GetInstance()->DevGetElement(lId, dev) == 0)
                act.m_strDevCode = dev.m_strDevCode;
        }
        rec.m_mapLinkAct[lId] = act;
    }
    return true;
}

bool AlarmConfigLinkCfg::SaveLinkCfg(bool bShowMsg)
{
    // With no source or type there is nothing to save, and no message is shown.
    if (m_lDevId == -1 || m_nAlarmType == kNoAlarmType)
        return false;
    CAlarmLinkActCfg rec;
    if (!CollectLinkCfg(rec, bShowMsg))
        return false;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The device is looked up only for LinkTarget; a failed lookup leaves the source id as the
    // target.
    CDeviceBean dev;
    pSvc->DevGetElement(m_lDevId, dev);
    long long lTarget = -1;
    std::string strCode;
    LinkTarget(dev, m_nAlarmType, m_bDeviceMode, m_bDeviceMode ? m_lDevId : m_lCameraId, lTarget, strCode);
    // Under the input the table was loaded for: the chooser may already show the next one.
    const int nRet = pSvc->AlarmSetLink(lTarget, strCode, m_nAlarmType, m_strAlarmInput.toUtf8().toStdString(), rec);
    if (nRet != 0) {
        ShowCode(nRet);
        return false;
    }
    // Taken as the new baseline before the input parameters are saved, so a failure there does not
    // ask again about the linkage.
    m_loadedCfg = rec;
    if (const int nInput = SaveAlarmInput()) {
        ShowCode(nInput);
        return false;
    }
    // Shown only when both the linkage and any input parameters were stored.
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded"), "", -1, ""));
    return true;
}

int AlarmConfigLinkCfg::SaveAlarmInput()
{
    // Input parameters are saved only for input types, and only while the input panel is showing
    // on its tab.
    if (!IsAlarmInputType(m_nAlarmType) || !m_pAlarmInput->isVisibleTo(ui->tab_2))
        return 0;
    return m_pAlarmInput->SaveParam(m_lDevId);
}

void AlarmConfigLinkCfg::AskSaveChanges()
{
    CAlarmLinkActCfg rec;
    CollectLinkCfg(rec, false);
    // Only a difference from the loaded linkage raises the question. An answer of 1 saves quietly,
    // skipping rows with nothing chosen.
    if (!(rec != m_loadedCfg))
        return;
    if (MyMessagBox::ShowMsg(
            1, tr("Settings of the current alarm-triggered action have changed. Save the settings?")) == 1 &&
        SaveLinkCfg(false))
        return;
    // Declined, or the save failed (its reason is shown): the source changes all the same, and
    // the table goes back to what is stored.
    FillTable();
}

// ---- rows ----

long long AlarmConfigLinkCfg::RowId(int nRow) const
{
    const QTableWidgetItem* pItem = ui->tableWidget->item(nRow, ColTarget);
    // A missing item or non-numeric data gives 0.
    if (pItem == nullptr)
        return 0;
    bool bOk = false;
    const qlonglong lId = pItem->data(Qt::UserRole).toLongLong(&bOk);
    return bOk ? lId : 0;
}

void AlarmConfigLinkCfg::AddLinkRow(int nRow, long long lId, const std::string& strCode)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QTableWidget* pTable = ui->tableWidget;
    // Every row gets its check box first, so checkAll and deletion find one in each row.
    pTable->setRowHeight(nRow, kRowHeight);
    pTable->setCellWidget(nRow, ColCheck, new QCheckBox(pTable));

    CDeviceBean dev;
    if (!strCode.empty()) {
        // Found by its code; a device the code no longer names keeps the stored id.
        if (pSvc->DevGetElement(strCode, dev) == 0)
            lId = dev.m_lDevId;
    } else {
        // A new row, or one stored without a code, is found by id; an unknown id leaves the name
        // empty.
        pSvc->DevGetElement(lId, dev);
    }
    auto* pItem = new QTableWidgetItem(QString::fromUtf8(dev.m_strName.c_str()));
    // The target id is kept in the item, where RowId reads it back.
    pItem->setData(Qt::UserRole, static_cast<qlonglong>(lId));
    pTable->setItem(nRow, ColTarget, pItem);

    if (m_bDxWall) {
        auto* pDx = new QCheckBox(pTable);
        pDx->setEnabled(dev.m_nDevType != 36870 && dev.m_nDevType != 36871);
        m_pDxWallGroup->addButton(pDx);
        pTable->setCellWidget(nRow, ColDxWall, pDx);
    }

    auto* pLive = new QComboBox(pTable);
    pLive->setView(new QListView(pLive));
    // The blank first entry carries -1, which ReadLinkAct stores as no live view.
    pLive->addItem(QStringLiteral(" "), -1);
    // ColLive always holds a combo box, disabled for type 1, and ShowLinkAct relies on finding it.
    if (dev.m_nDevType == 1) {
        pLive->setEnabled(false);
    } else {
        for (int nSeconds : {10, 30, 60, 300, 900, 1800, 3600})
            pLive->addItem(DurationText(nSeconds), nSeconds);
    }
    pTable->setCellWidget(nRow, ColLive, pLive);

    std::list<CResourceBean> lstOut;
    pSvc->DevGetSwitchOutList(lId, lstOut);
    auto* pOutput = new SwitchComboBox(pTable);
    pOutput->setView(new QListView(pOutput));
    pOutput->m_lId = lId;
    // The output box is unlocked only when the device lists at least one output.
    pOutput->setEnabled(!lstOut.empty());
    pTable->setCellWidget(nRow, ColOutput, pOutput);

    // Type 1 gets no preset box; the readers below then find a null widget and leave the preset
    // unset.
    if (dev.m_nDevType != 1) {
        auto* pPreset = new AlarmPresetComboBox(pTable);
        pPreset->setView(new QListView(pPreset));
        pPreset->m_lId = lId;
        pTable->setCellWidget(nRow, ColPreset, pPreset);
    }
}

void AlarmConfigLinkCfg::ShowLinkAct(int nRow, const CAlarmLinkActBean& act)
{
    QTableWidget* pTable = ui->tableWidget;
    // -1 means no live view and leaves the blank entry selected.
    if (act.m_nLiveTime != -1) {
        auto* pLive = qobject_cast<QComboBox*>(pTable->cellWidget(nRow, ColLive));
        int nIndex = pLive->findData(act.m_nLiveTime);
        // A duration this client does not offer is shown and kept as it is stored.
        if (nIndex < 0) {
            // Example: a stored 120 is added as "2 Minute(s)".
            pLive->addItem(DurationText(act.m_nLiveTime), act.m_nLiveTime);
            nIndex = pLive->count() - 1;
        }
        pLive->setCurrentIndex(nIndex);
    }
    auto* pPreset = qobject_cast<QComboBox*>(pTable->cellWidget(nRow, ColPreset));
    if (act.m_nPresetNo != -1 && pPreset != nullptr) {
        // A stored preset is appended in number-name form and selected; ChosenNumber parses it
        // back when the row is read.
        pPreset->addItem(
            FormatNumberName(QString::number(act.m_nPresetNo), QString::fromUtf8(act.m_strPresetName.c_str())));
        pPreset->setCurrentIndex(pPreset->count() - 1);
    }
    auto* pOutput = qobject_cast<QComboBox*>(pTable->cellWidget(nRow, ColOutput));
    if (act.m_nAlarmOutNo != -1 && pOutput != nullptr) {
        pOutput->addItem(
            FormatNumberName(QString::number(act.m_nAlarmOutNo), QString::fromUtf8(act.m_strAlarmOutName.c_str())));
        pOutput->setCurrentIndex(pOutput->count() - 1);
    }
    // Takes effect only when the column exists.
    if (m_bDxWall && act.m_bDxWall == 1) {
        if (auto* pDx = qobject_cast<QCheckBox*>(pTable->cellWidget(nRow, ColDxWall)))
            pDx->setChecked(true);
    }
}

CAlarmLinkActBean AlarmConfigLinkCfg::ReadLinkAct(int nRow) const
{
    QTableWidget* pTable = ui->tableWidget;
    CAlarmLinkActBean act;
    if (m_bDxWall) {
        auto* pDx = qobject_cast<QCheckBox*>(pTable->cellWidget(nRow, ColDxWall));
        if (pDx != nullptr && pDx->isChecked())
            act.m_bDxWall = 1;
    }
    if (auto* pLive = qobject_cast<QComboBox*>(pTable->cellWidget(nRow, ColLive))) {
        const QVariant data = pLive->currentData();
        // An empty box gives an invalid value, stored as -1 like the blank entry.
        act.m_nLiveTime = data.isValid() ? data.toInt() : -1;
    }
    // A row without the box keeps the action's default preset.
    if (auto* pPreset = qobject_cast<QComboBox*>(pTable->cellWidget(nRow, ColPreset)))
        act.m_nPresetNo = ChosenNumber(pPreset, act.m_strPresetName);
    if (auto* pOutput = qobject_cast<QComboBox*>(pTable->cellWidget(nRow, ColOutput)))
        act.m_nAlarmOutNo = ChosenNumber(pOutput, act.m_strAlarmOutName);
    return act;
}

// ---- table tools ----

void AlarmConfigLinkCfg::checkAll(int nCol)
{
    if (nCol != ColCheck)
        return;
    QList<QCheckBox*> lstBoxes;
    // When every box is ticked the click clears them all; otherwise it ticks them all. An empty
    // table changes nothing.
    bool bAllChecked = true;
    for (int nRow = 0; nRow < ui->tableWidget->rowCount(); ++nRow) {
        if (auto* pBox = qobject_cast<QCheckBox*>(ui->tableWidget->cellWidget(nRow, ColCheck))) {
            lstBoxes << pBox;
            bAllChecked = bAllChecked && pBox->isChecked();
        }
    }
    for (QCheckBox* pBox : lstBoxes)
        pBox->setChecked(!bAllChecked);
}

void AlarmConfigLinkCfg::on_tableWidget_cellClicked(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}

void AlarmConfigLinkCfg::on_oDeleteBtn_clicked()
{
    // Runs backwards, so removing a row does not shift the rows still to be checked.
    for (int nRow = ui->tableWidget->rowCount() - 1; nRow >= 0; --nRow) {
        auto* pBox = qobject_cast<QCheckBox*>(ui->tableWidget->cellWidget(nRow, ColCheck));
        if (pBox != nullptr && pBox->isChecked())
            ui->tableWidget->removeRow(nRow);
    }
}

void AlarmConfigLinkCfg::on_oAddBtn_clicked()
{
    QList<qint64> lstIds;
    for (int nRow = 0; nRow < ui->tableWidget->rowCount(); ++nRow)
        lstIds << RowId(nRow);
    // Targets already in the table are not offered again.
    AddAlarmSourceDlg dlg(lstIds, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    QList<qint64> lstChosen;
    dlg.GetSelectedIds(lstChosen);
    for (qint64 lId : lstChosen) {
        const int nRow = ui->tableWidget->rowCount();
        ui->tableWidget->insertRow(nRow);
        // No code yet: AddLinkRow looks the target up by id, and CollectLinkCfg gives it its
        // device's code on saving.
        AddLinkRow(nRow, lId, std::string());
    }
}

void AlarmConfigLinkCfg::onAlarmDXWallClicked(QAbstractButton* pButton)
{
    // The group is not exclusive, so a ticked box can be unticked; this handler keeps at most one
    // box ticked.
    if (pButton == nullptr || !pButton->isChecked())
        return;
    for (QAbstractButton* pOther : m_pDxWallGroup->buttons()) {
        if (pOther != pButton && pOther->isChecked())
            pOther->setChecked(false);
    }
}

void AlarmConfigLinkCfg::on_oSaveBtn_clicked()
{
    SaveLinkCfg(true);
}

void AlarmConfigLinkCfg::on_btnCopy_clicked()
{
    // The copy takes the rows as they stand in the table, saved or not, under the loaded input.
    CopyAlarmCfgDlg dlg(std::list<long long>(), this);
    CDeviceBean dev;
    CServiceManager::GetInstance()->DevGetElement(m_lDevId, dev);
    dlg.SetMode(m_bDeviceMode, dev.m_nDevType);
    if (dlg.exec() != QDialog::Accepted)
        return;
    QList<qint64> lstTargets;
    dlg.GetTargetIds(lstTargets);
    CAlarmLinkActCfg rec;
    // A row with nothing chosen stops the copy with a message.
    if (!CollectLinkCfg(rec, true))
        return;
    CServiceManager::GetInstance()->CopyAlarmCfg(std::list<long long>(lstTargets.begin(), lstTargets.end()),
                                                 m_nAlarmType, m_strAlarmInput.toUtf8().toStdString(), rec);
}

void AlarmConfigLinkCfg::on_oAlarmParaBtn_clicked()
{
    // A nonzero result is shown by its error text.
    if (const int nRet = CServiceManager::GetInstance()->DevGotoRemoteConfig(m_lDevId, 0))
        ShowCode(nRet);
}

void AlarmConfigLinkCfg::on_btnMail_clicked()
{
    SysConfigDlg dlg(8, this);
    dlg.exec();
}

void AlarmConfigLinkCfg::onEventReport(CEventBean* pEventBean)
{
    // Reloads on its device's events without asking, so unsaved rows give way to what is stored.
    if (pEventBean != nullptr && m_lDevId != -1 &&
        (pEventBean->m_nEventType == EVENT_DEV_STATUS || pEventBean->m_nEventType == EVENT_DEV_ALARM_CFG) &&
        pEventBean->m_lParam1 == m_lDevId)
        LoadLinkCfg();
    // The copy is owned here and deleted whether or not it was used.
    delete pEventBean;
}
