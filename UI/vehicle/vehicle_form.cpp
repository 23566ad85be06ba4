/*
 * Creates the four vehicle tab pages once, as children of the tab widget. Each InitPage call
 * rebuilds the tab bar from the user's rights and resets only the pages it offers; a page without
 * its right is hidden, not deleted. The static helpers turn record codes into translated words,
 * and plate and vehicle colours share one table. A code outside a table gives "Other", except that
 * causes and speed units give an empty string. OnClosePage touches only the realtime page.
 */
#include "vehicle_form.h"

#include "ui_vehicle_form.h"

#include "svc_access.h"
#include "vehicle_configform.h"
#include "vehicle_liveform.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"

#include <QCoreApplication>

VehicleForm::VehicleForm(QWidget* pParent)
    : PageForm(pParent), ui(new Ui::VehicleForm), m_pLiveForm(nullptr), m_pRecordPassing(nullptr),
      m_pConfigForm(nullptr), m_pRecordAlarm(nullptr)
{
    m_ePage = TAB_PAGE_NONE;
    m_bOpen = false;
    ui->setupUi(this);
    // The pages live as long as the form; InitPage only decides which of them are tabs.
    m_pLiveForm = new VehicleLiveForm(ui->tabWidget);
    m_pRecordPassing = new VehicleRecordPassing(ui->tabWidget);
    m_pConfigForm = new VehicleConfigForm(ui->tabWidget);
    m_pRecordAlarm = new VehicleRecordAlarm(ui->tabWidget);
    // Not tabs yet: until InitPage offers them, none may cover the tab widget.
    for (QWidget* pPage : std::initializer_list<QWidget*>{m_pLiveForm, m_pRecordPassing, m_pConfigForm, m_pRecordAlarm})
        pPage->hide();
}

VehicleForm::~VehicleForm()
{
    // Each page is deleted before the form goes: a deleted child leaves its parent's children, so
    // the tab widget, destroyed later with the form, does not delete it a second time.
    delete m_pLiveForm;
    delete m_pRecordPassing;
    delete m_pConfigForm;
    delete m_pRecordAlarm;
    delete ui;
}

void VehicleForm::InitPage()
{
    // Only the tabs go; the pages stay, to be offered again or not.
    while (ui->tabWidget->count() > 0)
        ui->tabWidget->removeTab(0);
    // Every right is asked before any page changes, so a page's reset never runs on half an
    // answer.
    const int kRights[] = {RealtimeRight, PassingRight, TaskRight, AlarmRight};
    // A right is granted when the session answers non-zero. kRights[i], bGranted[i] and pPages[i]
    // share one index, which is the tab order.
    bool bGranted[4];
    for (int i = 0; i < 4; ++i)
        bGranted[i] = Svc()->SessionQueryUserPermission(kRights[i]) != 0;
    QWidget* const pPages[] = {m_pLiveForm, m_pRecordPassing, m_pConfigForm, m_pRecordAlarm};
    for (int i = 0; i < 4; ++i) {
        // A refused page is hidden again, because a page granted at an earlier log-in may still be
        // showing.
        if (!bGranted[i]) {
            pPages[i]->hide();
            continue;
        }
        pPages[i]->show();
        // Tabs are appended in page order, so tab indexes count only the granted pages. For
        // example, with only PassingRight and AlarmRight, Pass-Thru Records is tab 0 and Alarm
        // Records is tab 1.
        switch (i) {
        case 0:
            m_pLiveForm->InitPage();
            ui->tabWidget->addTab(m_pLiveForm, tr("Realtime Monitoring"));
            break;
        case 1:
            m_pRecordPassing->ResetPage();
            ui->tabWidget->addTab(m_pRecordPassing, tr("Pass-Thru Records"));
            break;
        case 2:
            // The monitoring page reloads its task table here, at each log-in that grants it.
            m_pConfigForm->InitPage();
            ui->tabWidget->addTab(m_pConfigForm, tr("Vehicle Monitoring"));
            break;
        default:
            m_pRecordAlarm->ResetPage();
            ui->tabWidget->addTab(m_pRecordAlarm, tr("Alarm Records"));
            break;
        }
    }
    // A user without any of the four rights would otherwise face an empty frame with no word of why.
    const bool bAny = ui->tabWidget->count() > 0;
    // Index 0 is the first granted page in the order above.
    if (bAny)
        ui->tabWidget->setCurrentIndex(0);
    ui->tabWidget->setVisible(bAny);
    ui->noRightsLabel->setVisible(!bAny);
}

void VehicleForm::OnClosePage()
{
    m_pLiveForm->ExitPage();
}

namespace {

// Plate and vehicle colours share their words.
QString ColorText(int nCode)
{
    // QT_TRANSLATE_NOOP only marks the words for extraction under the VehicleForm context. They
    // are translated when called, through translate with that same context, which is the one
    // VehicleForm::tr uses.
    static const char* const kColors[] = {
        QT_TRANSLATE_NOOP("VehicleForm", "Black"),      QT_TRANSLATE_NOOP("VehicleForm", "White"),
        QT_TRANSLATE_NOOP("VehicleForm", "Gray"),       QT_TRANSLATE_NOOP("VehicleForm", "Red"),
        QT_TRANSLATE_NOOP("VehicleForm", "Blue"),       QT_TRANSLATE_NOOP("VehicleForm", "Yellow"),
        QT_TRANSLATE_NOOP("VehicleForm", "Orange"),     QT_TRANSLATE_NOOP("VehicleForm", "Brown"),
        QT_TRANSLATE_NOOP("VehicleForm", "Green"),      QT_TRANSLATE_NOOP("VehicleForm", "Purple"),
        QT_TRANSLATE_NOOP("VehicleForm", "Cyan"),       QT_TRANSLATE_NOOP("VehicleForm", "Pink"),
        QT_TRANSLATE_NOOP("VehicleForm", "Transparent")};
    // The code indexes the table directly: 3 gives Red, 12 gives Transparent, and 13 or any
    // negative code gives Other. This free function has no tr of its own, so it borrows
    // VehicleForm's.
    if (nCode >= 0 && nCode < static_cast<int>(sizeof(kColors) / sizeof(kColors[0])))
        return QCoreApplication::translate("VehicleForm", kColors[nCode]);
    return VehicleForm::tr("Other");
}

} // namespace

QString VehicleForm::PlateColorText(int nCode)
{
    return ColorText(nCode);
}

QString VehicleForm::VehicleColorText(int nCode)
{
    return ColorText(nCode);
}

QString VehicleForm::PlateTypeText(int nCode)
{
    // Codes 4, 5, 10, 11 and 22 have no words of their own.
    switch (nCode) {
    case 0:
        return tr("Large Vehicle");
    case 1:
        return tr("Small Vehicle");
    case 2:
        return tr("Embassy Vehicle");
    case 3:
        return tr("Consulate Vehicle");
    case 6:
        return tr("Common Motorcycle");
    case 7:
        return tr("Light Motorcycle");
    case 8:
        return tr("Embassy Motorcycle");
    case 9:
        return tr("Consulate Motorcycle");
    case 12:
        return tr("Low Speed Vehicle");
    case 13:
        return tr("Tractor");
    case 14:
        return tr("Trailer");
    case 15:
        return tr("Coach Vehicle");
    case 16:
        return tr("Coach Motorcycle");
    case 17:
        return tr("Temporary Entry Vehicle");
    case 18:
        return tr("Temporary Entry Motorcycle");
    case 19:
        return tr("Temporary Vehicle");
    case 20:
        return tr("Police Vehicle");
    case 21:
        return tr("Police Motorcycle");
    case 23:
        return tr("Border Crossing Vehicle (Hong Kong)");
    case 24:
        return tr("Border Crossing Vehicle (Macau)");
    case 25:
        return tr("Armed Police");
    case 26:
        return tr("Military");
    // Codes past 26, negative codes and the unworded codes all read Other.
    default:
        return tr("Other");
    }
}

QString VehicleForm::VehicleTypeText(int nCode)
{
    switch (nCode) {
    case 0:
        return tr("Tricycle");
    case 1:
        return tr("Bus");
    default:
        return tr("Other");
    }
}

QString VehicleForm::VehicleCauseText(int nCode)
{
    switch (nCode) {
    case 0:
        return tr("Robbed Vehicle");
    case 1:
        return tr("Stolen Vehicle");
    case 2:
        return tr("Suspect Vehicle");
    case 3:
        return tr("Traffic Violation");
    case 4:
        return tr("Emergency Control");
    case 5:
        // Code 5 is worded as ALL. Higher and negative codes give an empty string, which shows as
        // a blank label.
        return tr("ALL");
    default:
        return QString();
    }
}

QString VehicleForm::SpeedUnitText(int nCode)
{
    switch (nCode) {
    case 0:
        return tr("km/h");
    case 1:
        return tr("mph");
    // Only the codes 0 and 1 name a unit.
    default:
        return QString();
    }
}
