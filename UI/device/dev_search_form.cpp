/*
 * Lists the devices of one kind that answer discovery probes and lets the operator add the checked
 * ones to a group. Answers arrive on a library thread in Update, cross to the GUI thread through
 * updateDate_sig and are gathered in m_lstPeriod; at each timeout OnTimeOut makes m_lstShown,
 * which the model reads by address, equal to that period's set, then starts the next pass. Passes
 * run on the global thread pool through StartDiscovery, one at a time. Showing the panel or
 * Restart clears both lists and lets the first burst of answers appear at once instead of at the
 * next timeout.
 */
#include "dev_search_form.h"
#include "device_page_util.h"
#include "svc_access.h"

#include "client_settings.h"
#include "dev_add_encode_info.h"
#include "dev_credentials.h"
#include "dev_modify_ip_address_dlg.h"
#include "dev_search_config.h"
#include "dev_select_group_dlg.h"
#include "no_focus_delegate.h"
#include "online_dev_model_ex.h"
#include "pop_info.h"
#include "search_edit.h"
#include "send_probe_param.h"
#include "tableviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_dev_search_form.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

namespace {

// A device that has not answered for a whole period is gone.
const int kPeriodMs = 15000;

} // namespace

DevSearchForm::DevSearchForm(QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::DevSearchForm), m_pModel(nullptr), m_pActWeb(nullptr),
      m_pTimer(nullptr), m_bAccepting(false), m_bDirectInsert(false), m_nMode(0), m_bRefreshPending(false),
      m_pPassWatcher(nullptr), m_bPassWaiting(false)
{
    ui->setupUi(this);
    ui->btnRefresh->SetIcons(QStringLiteral(":/pic/button/refresh_normal.png"), QString(), QString());
    ui->btnConfig->SetIcons(QStringLiteral(":/pic/button/config.png"), QString(), QString());
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->ToolPanel->installEventFilter(this);

    // The model reads m_lstShown through this pointer, so the form refreshes the model after each
    // change to the list.
    m_pModel = new OnLineDevModelEx(ui->oOnlineEnctableView, &m_lstShown, nullptr);
    ui->oOnlineEnctableView->setModel(m_pModel);
    ui->oOnlineEnctableView->setItemDelegate(new NoFocusDelegate(ui->oOnlineEnctableView));
    ui->oOnlineEnctableView->setColumnWidth(OnLineDevModelEx::ColCheck, 25);
    ui->oOnlineEnctableView->setColumnWidth(OnLineDevModelEx::ColIp, 100);
    ui->oOnlineEnctableView->setColumnWidth(OnLineDevModelEx::ColModel, 200);
    ui->oOnlineEnctableView->setColumnWidth(OnLineDevModelEx::ColSerial, 180);
    ui->oOnlineEnctableView->setColumnWidth(OnLineDevModelEx::ColVersion, 250);
    ui->oOnlineEnctableView->SetStretchColumn(OnLineDevModelEx::ColModel);

    connect(ui->oOnlineEnctableView, &QAbstractItemView::entered, this, &DevSearchForm::mouseEnterOnlineView);
    connect(ui->oOnlineEnctableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &DevSearchForm::onOnlineTableViewHeaderClicked);
    connect(ui->oOnlineSearchWidget, &SearchEdit::input_changed, this, &DevSearchForm::onLineDevFilter);

    // Update emits from the thread that calls it; across threads the automatic connection queues,
    // which needs the registered type.
    qRegisterMetaType<CDiscoveryBean>("CDiscoveryBean");
    connect(this, &DevSearchForm::updateDate_sig, this, &DevSearchForm::onLineDevUpdate_slot);

    m_pActWeb = new QAction(tr("Access Web Page"), this);
    connect(m_pActWeb, &QAction::triggered, this, &DevSearchForm::doBrowseWebPage);
    ui->oOnlineEnctableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->oOnlineEnctableView, &QWidget::customContextMenuRequested, this,
            &DevSearchForm::show_OnlineViewContextMenu);

    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("periodTimer"));
    // The interval is set here too so that Restart's start without an argument uses the same
    // period.
    m_pTimer->setInterval(kPeriodMs);
    connect(m_pTimer, &QTimer::timeout, this, &DevSearchForm::OnTimeOut);

    m_pPassWatcher = new QFutureWatcher<void>(this);
    connect(m_pPassWatcher, &QFutureWatcherBase::finished, this, &DevSearchForm::OnPassFinished);

    // Attached last, once everything an answer touches exists.
    Svc()->DevOnvifAttachEvent(this);
}

DevSearchForm::~DevSearchForm()
{
    // No answer may arrive once anything of the panel starts to go. A pass still running on
    // the pool owns its parameters and touches nothing of the panel.
    Svc()->DevOnvifDetachEvent(this);
    m_pTimer->stop();
    // Nothing the search edit emits while the child widgets are torn down can reach
    // onLineDevFilter after the model is gone.
    disconnect(ui->oOnlineSearchWidget, nullptr, this, nullptr);
    ui->oOnlineEnctableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void DevSearchForm::Update(CDiscoveryBean& bean)
{
    // Answers are dropped while the panel is hidden; showEvent and hideEvent switch the flag.
    if (m_bAccepting.load())
        emit updateDate_sig(bean);
}

// ---- set-up by the host ----

void DevSearchForm::SetMode(int nMode)
{
    m_nMode = nMode;
    InitSearchConfig();
    // Mode 1 offers only Add; any other mode also offers Add to Group.
    auto* pMenu = new QMenu(this);
    QAction* pAdd = pMenu->addAction(tr("Add"));
    connect(pAdd, &QAction::triggered, this, &DevSearchForm::addToDefaultGroup_slot);
    if (m_nMode == 0) {
        QAction* pAddToGroup = pMenu->addAction(tr("Add to Group..."));
        connect(pAddToGroup, &QAction::triggered, this, &DevSearchForm::addToGroup_slot);
    }
    ui->btnAdd->setMenu(pMenu);
}

void DevSearchForm::InitSearchConfig()
{
    // Every key is written back, so the settings dialog always finds the whole group.
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(DevSearchConfig::GroupOf(m_nMode));
    const bool bAuto = settings.value(QStringLiteral("EnableAuto"), true).toBool();
    const bool bSection = settings.value(QStringLiteral("EnableSection"), false).toBool();
    const QString strStart = settings.value(QStringLiteral("StartAddress"), QStringLiteral("192.168.0.1")).toString();
    const QString strEnd = settings.value(QStringLiteral("EndAddress"), QStringLiteral("192.168.0.255")).toString();
    settings.setValue(QStringLiteral("EnableAuto"), bAuto);
    settings.setValue(QStringLiteral("EnableSection"), bSection);
    settings.setValue(QStringLiteral("StartAddress"), strStart);
    settings.setValue(QStringLiteral("EndAddress"), strEnd);
}

void DevSearchForm::UpdatePermission()
{
    const bool bAllowed = Svc()->SessionQueryUserPermission(kPermManageDevices) == 1;
    TxtRc::SetRight(ui->btnAdd, bAllowed);
    TxtRc::SetRight(ui->btnRefresh, bAllowed);
    TxtRc::SetRight(ui->btnConfig, bAllowed);
}

void DevSearchForm::SetListVisible(bool bVisible)
{
    ui->oOnlineEnctableView->setVisible(bVisible);
}

bool DevSearchForm::IsListVisible() const
{
    return ui->oOnlineEnctableView->isVisible();
}

// ---- passes and periods ----

void DevSearchForm::showEvent(QShowEvent* pEvent)
{
    WaitTaskWidget::showEvent(pEvent);
    // Accepting starts before the pass so its earliest answers are not dropped; the label is
    // refreshed before and after so it shows 0 at once.
    m_bAccepting = true;
    m_pTimer->start(kPeriodMs);
    m_bDirectInsert = true;
    m_lstShown.clear();
    m_lstPeriod.clear();
    RefreshOnlineInfo();
    StartDiscovery();
    RefreshOnlineInfo();
}

void DevSearchForm::hideEvent(QHideEvent* pEvent)
{
    WaitTaskWidget::hideEvent(pEvent);
    m_bAccepting = false;
    // A pass already running on the pool keeps going; its answers are simply ignored.
    m_pTimer->stop();
}

void DevSearchForm::Restart()
{
    m_pTimer->start();
    m_bDirectInsert = true;
    m_lstShown.clear();
    m_lstPeriod.clear();
    RefreshOnlineInfo();
    StartDiscovery();
}

void DevSearchForm::on_btnRefresh_clicked()
{
    Restart();
}

void DevSearchForm::on_btnConfig_clicked()
{
    DevSearchConfig dlg(this);
    dlg.SetMode(m_nMode);
    // Only accepted settings restart discovery; StartDiscovery reads them back from config.ini.
    if (dlg.exec() == QDialog::Accepted)
        Restart();
}

// A pass that hangs must not pile further passes onto the shared pool, where they would starve
// the record searches: one pass runs, at most one waits, and the waiting one reads the
// settings when it starts.
void DevSearchForm::StartDiscovery()
{
    // Two Refresh clicks during a hung pass start one more pass after it ends, not two.
    if (m_futurePass.isRunning()) {
        m_bPassWaiting = true;
        return;
    }
    m_bPassWaiting = false;
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(DevSearchConfig::GroupOf(m_nMode));
    // SendProbe owns the parameters and deletes them, so the running pass needs nothing of the
    // panel.
    auto* pParam = new SendProbeParam;
    pParam->m_nEnableAuto = settings.value(QStringLiteral("EnableAuto"), false).toBool() ? 1 : 0;
    pParam->m_nEnableSection = settings.value(QStringLiteral("EnableSection"), false).toBool() ? 1 : 0;
    pParam->m_strStartAddress = settings.value(QStringLiteral("StartAddress")).toString();
    pParam->m_strEndAddress = settings.value(QStringLiteral("EndAddress")).toString();
    m_futurePass = QtConcurrent::run(QThreadPool::globalInstance(), &DevSearchForm::SendProbe, pParam);
    m_pPassWatcher->setFuture(m_futurePass);
}

void DevSearchForm::OnPassFinished()
{
    // Runs on the GUI thread when the watched pass ends; a waiting request starts the next pass
    // with fresh settings.
    if (m_bPassWaiting)
        StartDiscovery();
}

void DevSearchForm::SendProbe(SendProbeParam* pParam)
{
    // Both kinds of probe may run in one pass, the whole network first.
    if (pParam->m_nEnableAuto == 1)
        Svc()->DevOnvifDiscovery();
    if (pParam->m_nEnableSection == 1) {
        // The mask keeps the low 32 bits where unsigned long is wider.
        const auto nStart = static_cast<unsigned int>(
            CCommonUtil::ToULongIp(pParam->m_strStartAddress.toUtf8().toStdString()) & 0xFFFFFFFFUL);
        const auto nEnd = static_cast<unsigned int>(
            CCommonUtil::ToULongIp(pParam->m_strEndAddress.toUtf8().toStdString()) & 0xFFFFFFFFUL);
        Svc()->DevOnvifDiscovery(nStart, nEnd);
    }
    delete pParam;
}

bool DevSearchForm::Contains(const QList<OnLineDevItem>& lst, const CDiscoveryBean& bean)
{
    for (const OnLineDevItem& item : lst) {
        // Identity is the bean's own equality; the search is linear.
        if (item.m_oBean == bean)
            return true;
    }
    return false;
}

void DevSearchForm::onLineDevUpdate_slot(CDiscoveryBean oBean)
{
    // Decoders report kind "ADU": mode 1 keeps only those, every other mode keeps only the rest.
    const bool bDecoder = oBean.m_strDevKind == "ADU";
    if (bDecoder != (m_nMode == 1))
        return;
    OnLineDevItem item(oBean);
    if (m_bDirectInsert && !Contains(m_lstShown, oBean)) {
        // The row shows its mark from the start; the refresh that follows the burst checks
        // every row again.
        CDeviceBean dev;
        dev.m_nDevType = -1;
        dev.m_strIp = oBean.m_strIp;
        // The same test RefreshAddedState applies to every row.
        item.m_bAdded = Svc()->DevCheckExist(dev) == 7;
        m_pModel->AppendItem(item);
        // The period's copy is stored unmarked; the refresh after the timeout sets the mark again.
        item.m_bAdded = false;
        ScheduleRefresh();
    }
    if (!Contains(m_lstPeriod, oBean))
        m_lstPeriod.append(item);
}

void DevSearchForm::OnTimeOut()
{
    m_bDirectInsert = false;
    // Walking backwards keeps removeAt from skipping a row. Shown {A, B} and period {B, C} become
    // {B, C}: B keeps its row and its check, C is appended.
    for (int i = m_lstShown.size() - 1; i >= 0; --i) {
        if (!Contains(m_lstPeriod, m_lstShown.at(i).m_oBean))
            m_lstShown.removeAt(i);
    }
    for (const OnLineDevItem& item : qAsConst(m_lstPeriod)) {
        if (!Contains(m_lstShown, item.m_oBean))
            m_lstShown.append(item);
    }
    // The counts and marks are taken before the period is emptied for the next pass.
    RefreshOnlineInfo();
    m_lstPeriod.clear();
    StartDiscovery();
}

void DevSearchForm::ScheduleRefresh()
{
    // Many answers in one event-loop turn schedule a single refresh.
    if (m_bRefreshPending)
        return;
    m_bRefreshPending = true;
    // Invoked by name, so OnRefreshDue must stay known to the meta-object system.
    QMetaObject::invokeMethod(this, "OnRefreshDue", Qt::QueuedConnection);
}

void DevSearchForm::OnRefreshDue()
{
    // A refresh that ran meanwhile cleared the flag, so nothing is done twice.
    if (m_bRefreshPending)
        RefreshOnlineInfo();
}

void DevSearchForm::RefreshOnlineInfo()
{
    // Cleared here so a refresh from any path satisfies a pending request.
    m_bRefreshPending = false;
    ui->lblOnlineInfo->setText(tr("Online Device (%1)").arg(m_lstShown.size()));
    RefreshAddedState();
}

void DevSearchForm::RefreshAddedState()
{
    CDeviceBean dev;
    dev.m_nDevType = -1;
    for (OnLineDevItem& item : m_lstShown) {
        dev.m_strIp = item.m_oBean.m_strIp;
        // Each refresh asks the library once per row.
        item.m_bAdded = Svc()->DevCheckExist(dev) == 7;
    }
    m_pModel->Refresh();
}

// ---- the table ----

void DevSearchForm::mouseEnterOnlineView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevSearchForm::onOnlineTableViewHeaderClicked(int nColumn)
{
    // Only the check column's header toggles every row.
    if (nColumn == OnLineDevModelEx::ColCheck)
        m_pModel->ToggleCheckAll();
}

void DevSearchForm::onLineDevFilter(QString strText)
{
    m_pModel->Filter(strText);
}

void DevSearchForm::show_OnlineViewContextMenu(QPoint /*pos*/)
{
    // Without the right to add, or without a current row, no menu opens.
    if (!ui->btnAdd->isEnabled() || !ui->oOnlineEnctableView->currentIndex().isValid())
        return;
    QMenu menu;
    menu.addAction(m_pActWeb);
    menu.exec(QCursor::pos());
}

void DevSearchForm::doBrowseWebPage()
{
    const QModelIndex current = ui->oOnlineEnctableView->currentIndex();
    // The row index is bounded by the list, which may have shrunk since the row became current.
    if (!current.isValid() || current.row() >= m_lstShown.size())
        return;
    const CDiscoveryBean& b = m_lstShown.at(current.row()).m_oBean;
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("http://%1:%2").arg(QString::fromStdString(b.m_strIp)).arg(b.m_nWebPort)));
}

QString DevSearchForm::DividerStyle(bool bListShown)
{
    // True gives the divider_down images, false the divider_up ones.
    const QString strWay = bListShown ? QStringLiteral("down") : QStringLiteral("up");
    // No plate height of its own: the handle keeps the thin height its row gives it instead of
    // growing over the tool bar below.
    return QStringLiteral("QPushButton{border:none;padding:0px;min-height:0px;"
                          "background-image:url(:/pic/widget/divider_%1_normal.png);}"
                          "QPushButton:hover{background-image:url(:/pic/widget/divider_%1_active.png);}"
                          "QPushButton:pressed{background-image:url(:/pic/widget/divider_%1_pressed.png);}")
        .arg(strWay);
}

QString DevSearchForm::DefaultMaskFor(const QString& strIp)
{
    // The first part's value decides, however many digits it has.
    bool bOk = false;
    const int nFirst = strIp.section(QLatin1Char('.'), 0, 0).toInt(&bOk);
    if (bOk && nFirst >= 1 && nFirst <= 126)
        return QStringLiteral("255.0.0.0");
    if (bOk && nFirst >= 128 && nFirst <= 191)
        return QStringLiteral("255.255.0.0");
    return QStringLiteral("255.255.255.0");
}

void DevSearchForm::doEditNetworkAddress()
{
    const QModelIndex current = ui->oOnlineEnctableView->currentIndex();
    if (!current.isValid() || current.row() >= m_lstShown.size())
        return;
    // Copied, since a timeout during the dialog's exec can change m_lstShown.
    const CDiscoveryBean bean = m_lstShown.at(current.row()).m_oBean;
    const QString strIp = QString::fromStdString(bean.m_strIp);
    DevModifyIpAddressDlg dlg(this);
    dlg.SetNetworkInfo(strIp, DefaultMaskFor(strIp), QStringLiteral("0.0.0.0"));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The device is named by what discovery reported, including its old address.
    CDeviceMarker marker;
    marker.m_strSerial = bean.m_strSerial;
    marker.m_strIdentity = bean.m_strIdentity;
    marker.m_strIp = bean.m_strIp;
    marker.m_nWebPort = bean.m_nWebPort;
    CDeviceAddrBean addr;
    addr.m_strIp = dlg.GetIp().toStdString();
    addr.m_strMask = dlg.GetMask().toStdString();
    addr.m_strGateway = dlg.GetGateway().toStdString();
    const int nResult = Svc()->DevOnvifModifyIpAddr(marker, dlg.GetUserName().toUtf8().constData(),
                                                    dlg.GetPassword().toUtf8().constData(), addr);
    if (nResult != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
        return;
    }
    // Rediscovery lists the device at its new address.
    Restart();
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded"), "", -1, ""));
}

// ---- adding ----

void DevSearchForm::GetCheckedDevices(QList<CDeviceBean>& lstDevices)
{
    // Leaves the list empty when nothing is checked or the credentials prompt is cancelled; the
    // callers test exactly that.
    lstDevices.clear();
    QList<int> lstRows;
    for (int row = 0; row < m_lstShown.size(); ++row) {
        const OnLineDevItem& item = m_lstShown.at(row);
        if (!item.m_bChecked)
            continue;
        const CDiscoveryBean& b = item.m_oBean;
        CDeviceBean dev;
        dev.m_strName = Svc()->MakeupDevCamName(1, b.m_strModel.c_str(), b.m_strIp.c_str());
        dev.m_strIp = b.m_strIp;
        dev.m_nPort = b.m_nWebPort;
        // Decoders and the other devices are given different class and type values, chosen by
        // mode.
        dev.m_nDevClass = m_nMode == 1 ? 1 : 0;
        dev.m_nDevType = m_nMode == 1 ? 130 : -1;
        dev.m_strModel = b.m_strModel;
        dev.m_strDevCfg = b.m_strDevCfg;
        dev.m_strVersion = b.m_strVersion;
        lstDevices.append(dev);
        lstRows.append(row);
    }
    if (lstDevices.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select the desired device to add."), "", -1, ""));
        return;
    }
    const QString strGroup =
        QLatin1String(m_nMode == 1 ? DevCredentials::kDecoderGroup : DevCredentials::kEncoderGroup);
    QString strUser;
    QString strPassword;
    DevCredentials::Load(strGroup, QStringLiteral("User"), QStringLiteral("Password"), strUser, strPassword);
    // The stored credentials serve every add; with no stored user the operator is asked once and
    // the answer is saved.
    if (strUser.isEmpty()) {
        Dev_AddEncodeInfo prompt(this);
        if (prompt.exec() != QDialog::Accepted) {
            lstDevices.clear();
            return;
        }
        strUser = prompt.GetUser();
        strPassword = prompt.GetPassword();
        DevCredentials::Save(strGroup, QStringLiteral("User"), QStringLiteral("Password"), strUser, strPassword);
    }
    for (CDeviceBean& dev : lstDevices) {
        dev.m_strUser = strUser.toStdString();
        dev.m_strPassword = strPassword.toStdString();
    }
    for (int row : qAsConst(lstRows))
        m_lstShown[row].m_bChecked = false;
    m_pModel->Refresh();
}

void DevSearchForm::addToDefaultGroup_slot()
{
    QList<CDeviceBean> lstDevices;
    GetCheckedDevices(lstDevices);
    if (!lstDevices.isEmpty())
        emit add_to_group(-1, lstDevices);
}

void DevSearchForm::addToGroup_slot()
{
    QList<CDeviceBean> lstDevices;
    GetCheckedDevices(lstDevices);
    if (lstDevices.isEmpty())
        return;
    DevSelectGroupDlg dlg(this);
    if (dlg.exec() == QDialog::Accepted)
        emit add_to_group(dlg.m_nGroupId, lstDevices);
}

bool DevSearchForm::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A press on the tool panel is reported and still passed on.
    if (pWatched == ui->ToolPanel && pEvent->type() == QEvent::MouseButtonPress)
        emit click_title();
    return WaitTaskWidget::eventFilter(pWatched, pEvent);
}
