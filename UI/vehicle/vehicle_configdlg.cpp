/*
 * Edits one vehicle monitoring task in a form and saves it through the service. The constructor
 * styles the form and fills the province and cause lists. In edit mode it reads the task into the
 * fields and records what the time edits show, so that stored times the operator leaves unchanged
 * go back untouched. The photo is kept as raw bytes from a chosen file and previewed in a
 * clickable label. OK validates the fields, assembles the task, and adds or modifies it; the
 * dialog closes only on success.
 */
#include "vehicle_configdlg.h"

#include "clicked_label.h"
#include "face_messages.h"
#include "svc_access.h"
#include "ui_vehicle_configdlg.h"
#include "vehicle_picture.h"

#include "CommonUtil.h"

#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const int kPreviewWidth = 160;
// 2 × 1024 × 1024 bytes; a file of exactly this size is still accepted.
const qint64 kMaxPhotoBytes = 2097152;
const int kMaxNameChars = 20;
// One letter and up to six more letters or digits, the same seven characters the validator allows.
const int kMaxPlateChars = 7;
const char* const kTimeTextFormat = "yyyy-MM-dd hh:mm:ss";

// One chooser shared by every dialog; while it is empty, the open-file dialog is used.
VehicleConfigDlg::FileChooser& Chooser()
{
    static VehicleConfigDlg::FileChooser s_chooser;
    return s_chooser;
}

// The edit's value from a stored time; the edit keeps its value when the text does not parse.
QDateTime ShownTime(QDateTimeEdit* pEdit, N_TIME_T tTime)
{
    // The stored seconds go through the local time text and back. The edit may then show something
    // other than the parsed value, and the return is what it actually shows.
    const QDateTime dt =
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(tTime))),
                              QLatin1String(kTimeTextFormat));
    if (dt.isValid())
        pEdit->setDateTime(dt);
    return pEdit->dateTime();
}

// The photo at the preview's width in its light frame; a null picture when the bytes are no image.
QPixmap Preview(const QByteArray& baPhoto)
{
    return VehiclePicture::Prepare(baPhoto, QString(), kPreviewWidth, QColor(210, 210, 210));
}

} // namespace

// -1 selects add mode. m_bLoaded stays true unless reading the task to edit fails.
VehicleConfigDlg::VehicleConfigDlg(long long lTaskId, QWidget* parent)
    : DialogEx(parent), ui(new Ui::VehicleConfigDlg), m_bAdd(lTaskId == -1), m_lTaskId(lTaskId), m_nStatus(1),
      m_tStoredStart(0), m_tStoredEnd(0), m_bLoaded(true), m_pPicLabel(nullptr)
{
    ui->setupUi(this);
    InitComboBox();

    m_pPicLabel = new ClickedLabel(this);
    m_pPicLabel->setFixedWidth(kPreviewWidth);
    // The style sheet addresses these names; the slots were connected by the form's names.
    ui->frameOkCancel->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    for (QPushButton* pMarker : {ui->pushButton, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4})
        pMarker->setObjectName(QStringLiteral("Star"));
    ui->label_5->setObjectName(QStringLiteral("BetweenTime"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->PlateNumBox->setView(new QListView(ui->PlateNumBox));
    ui->reasonBox->setView(new QListView(ui->reasonBox));
    for (CustomDateTimeEdit* pEdit : {ui->dateTimeEdit_start, ui->dateTimeEdit_end}) {
        pEdit->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
        pEdit->SetPopupAbove(false);
        pEdit->SetCalendarMode(2);
        pEdit->SetTimeFormat(0);
        pEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        pEdit->setCalendarPopup(true);
    }
    ui->oNameEdit->SetRule(1, kMaxNameChars, 1);
    ui->PlateNumEdit->setMaxLength(kMaxPlateChars);
    // Lowercase is refused. The edit holds only the part of the plate after the province chosen in
    // the box.
    ui->PlateNumEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Z][0-9A-Z]{0,6}$")), this));

    // The defaults span today from 00:00:00 to 23:59:59. In edit mode ShowTaskInfo replaces them,
    // except where a stored time's text does not parse.
    const QDate today = QDate::currentDate();
    ui->dateTimeEdit_start->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->dateTimeEdit_end->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    ui->PlateNumBox->setCurrentIndex(0);
    ui->PlateNumEdit->clear();
    ui->reasonBox->setCurrentIndex(0);
    ui->labelPic->hide();
    ui->discript_textEdit->clear();
    m_pPicLabel->clear();
    m_pPicLabel->hide();
    ui->widget->SetText(tr("Image size up to 2M."));
    // Both the add tile and the preview open the chooser, so a click on the photo replaces it.
    connect(ui->widget, &MapPicAdd::pressAddPic, this, &VehicleConfigDlg::on_picBrower_clicked);
    connect(m_pPicLabel, &ClickedLabel::Clicked, this, &VehicleConfigDlg::on_picBrower_clicked);
    ui->widget->show();

    if (m_bAdd) {
        setWindowTitle(tr("Add Monitoring Task"));
        return;
    }
    setWindowTitle(tr("Edit Monitoring Task"));
    CVehicleTaskInfo task;
    // On failure the fields keep their defaults and IsLoaded turns false, so the caller can refuse
    // to show the dialog.
    const int nRet = Svc()->VehicleGetTaskInfo(m_lTaskId, task);
    if (nRet != 0) {
        facemsg::ShowError(nRet);
        m_bLoaded = false;
        return;
    }
    ShowTaskInfo(task);
}

VehicleConfigDlg::~VehicleConfigDlg()
{
    delete m_pPicLabel;
    delete ui;
}

// Copies into the shared chooser; an empty function brings back the open-file dialog.
void VehicleConfigDlg::SetFileChooser(const FileChooser& chooser)
{
    Chooser() = chooser;
}

void VehicleConfigDlg::InitComboBox()
{
    InitPlateProvince();
    const QStringList lstCauses = {tr("Robbed Vehicle"), tr("Stolen Vehicle"), tr("Suspect Vehicle"),
                                   tr("Traffic Violation"), tr("Emergency Control")};
    // Each cause's data is its position, 0 to 4, which is the stored cause value.
    for (int i = 0; i < lstCauses.size(); ++i)
        ui->reasonBox->addItem(lstCauses.at(i), i);
}

void VehicleConfigDlg::InitPlateProvince()
{
    std::list<std::string> lstProvince;
    // A failure is reported, but the dialog goes on, possibly with an empty province box.
    const int nRet = Svc()->VehicleGetPlateProvince(lstProvince);
    if (nRet != 0)
        facemsg::ShowError(nRet);
    for (const std::string& strProvince : lstProvince)
        ui->PlateNumBox->addItem(QString::fromStdString(strProvince));
}

void VehicleConfigDlg::ShowTaskInfo(CVehicleTaskInfo& task)
{
    ui->oNameEdit->setText(QString::fromStdString(task.taskName));
    m_tStoredStart = task.startTime;
    m_tStoredEnd = task.endTime;
    m_dtShownStart = ShownTime(ui->dateTimeEdit_start, task.startTime);
    m_dtShownEnd = ShownTime(ui->dateTimeEdit_end, task.endTime);
    // Remarks are plain text both ways: markup typed by an operator comes back as typed.
    ui->discript_textEdit->setPlainText(QString::fromStdString(task.description));
    // A stored cause outside 0 to 4 finds nothing and leaves index -1, which OK then refuses.
    ui->reasonBox->setCurrentIndex(ui->reasonBox->findData(task.cause));

    // A task stored without a plate still carries its photo and status.
    const QString strPlate = QString::fromStdString(task.plateNumber);
    if (!strPlate.isEmpty()) {
        // Example: a stored plate whose first character is P selects the item P and puts the rest
        // in the edit. Without such an item, the box keeps its current choice, and saving prepends
        // that choice.
        const int nProvince = ui->PlateNumBox->findText(strPlate.left(1), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (nProvince >= 0)
            ui->PlateNumBox->setCurrentIndex(nProvince);
        ui->PlateNumEdit->setText(strPlate.mid(1));
    }

    if (!task.photo.isEmpty()) {
        m_baPhoto = task.photo;
        // A stored photo that does not decode stays as it is and goes back unchanged.
        ShowPhoto(Preview(m_baPhoto));
    } else {
        m_pPicLabel->clear();
        m_pPicLabel->hide();
        ui->widget->show();
    }
    // Status is not shown; it is carried so that a save does not change whether the task is
    // enabled.
    m_nStatus = task.status;
}

void VehicleConfigDlg::ShowPhoto(const QPixmap& preview)
{
    m_pPicLabel->setPixmap(preview);
    // The label is placed in the grid once; later photos only swap its pixmap.
    if (ui->gridLayout->indexOf(m_pPicLabel) < 0)
        ui->gridLayout->addWidget(m_pPicLabel, 4, 3, Qt::AlignLeft | Qt::AlignTop);
    m_pPicLabel->show();
    ui->widget->hide();
}

N_TIME_T VehicleConfigDlg::TimeToSave(const QDateTimeEdit* pEdit, const QDateTime& dtShown, N_TIME_T tStored)
{
    // In add mode the shown times are invalid, so the edit's value always wins. Example: a stored
    // end the edit cannot hold is shown clamped; if it is left untouched, the stored end is saved,
    // not the clamped one.
    if (dtShown.isValid() && pEdit->dateTime() == dtShown)
        return tStored;
    return static_cast<N_TIME_T>(pEdit->dateTime().toSecsSinceEpoch());
}

void VehicleConfigDlg::on_btnCancel_clicked()
{
    reject();
}

void VehicleConfigDlg::on_picBrower_clicked()
{
    const QString strPath = Chooser() ? Chooser()(this)
                                      : QFileDialog::getOpenFileName(this, tr("Choose Vehicle Photo"), QString(),
                                                                     tr("config picture file(*.jpg *.png *.bmp)"));
    QFile file(strPath);
    // An empty path means the chooser was cancelled; a file that cannot be opened is ignored
    // without a message.
    if (strPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    if (file.size() > kMaxPhotoBytes) {
        facemsg::ShowFailure(tr("Oversize file. Please use image under 2 M."));
        return;
    }
    m_baPhoto = file.readAll();
    file.close();
    const QPixmap preview = Preview(m_baPhoto);
    // A file that is no picture leaves no photo to save.
    if (preview.width() == 0)
        m_baPhoto.clear();
    // Shown even when empty, so the add tile hides and a click on the blank label tries again.
    ShowPhoto(preview);
}

void VehicleConfigDlg::on_btnOK_clicked()
{
    // Taken before the checks, since the checks compare the values that would be saved.
    const N_TIME_T tStart = TimeToSave(ui->dateTimeEdit_start, m_dtShownStart, m_tStoredStart);
    const N_TIME_T tEnd = TimeToSave(ui->dateTimeEdit_end, m_dtShownEnd, m_tStoredEnd);
    // Blanks make a name: only a field without any character is refused.
    if (ui->oNameEdit->text().isEmpty()) {
        facemsg::ShowFailure(tr("Please enter the task name."));
        return;
    }
    if (ui->PlateNumEdit->text().isEmpty()) {
        facemsg::ShowFailure(tr("Please enter the plate number."));
        return;
    }
    if (ui->reasonBox->currentIndex() < 0) {
        facemsg::ShowFailure(tr("Please select a cause."));
        return;
    }
    // Equal times are refused as well.
    if (tStart >= tEnd) {
        facemsg::ShowFailure(tr("The start time should be earlier than the end time."));
        return;
    }

    CVehicleTaskInfo task;
    task.taskId = m_lTaskId;
    task.status = m_nStatus;
    task.startTime = tStart;
    task.endTime = tEnd;
    task.taskName = ui->oNameEdit->text().toStdString();
    task.description = ui->discript_textEdit->toPlainText().toStdString();
    task.cause = ui->reasonBox->currentData().toInt();
    // The province text plus the edit's text; with an empty province list, only the edit's part is
    // saved.
    task.plateNumber = ui->PlateNumBox->currentText().toStdString() + ui->PlateNumEdit->text().toStdString();
    task.photo = m_baPhoto;

    const int nRet = m_bAdd ? Svc()->VehicleAddTaskInfo(task) : Svc()->VehicleModifyTaskInfo(task);
    if (nRet != 0) {
        facemsg::ShowError(nRet);
        return;
    }
    // Any failure above leaves the dialog open with the fields as typed.
    accept();
}
