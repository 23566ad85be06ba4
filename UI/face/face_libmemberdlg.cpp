/*
 * Shows one library member in a dialog and, on OK, sends the edited member to the service for its
 * library. The constructor fills the ID type combo before showing the member, so the member's type
 * can be found by its data. Two fields send back the stored value when the operator leaves them
 * untouched: a birth date that does not parse, and an ID type the combo does not list. Custom
 * attributes map by id onto fixed label and edit pairs. Only the shown attributes are sent, and
 * the photo never is.
 */
#include "face_libmemberdlg.h"
#include "svc_access.h"

#include "face_messages.h"
#include "ui_face_libmemberdlg.h"

#include <QDateTime>
#include <QListView>
#include <QPixmap>

#include <list>

namespace {

// How a date of birth is written, both ways.
const char* const kBirthFormat = "yyyy/M/d";
// The photo's place in the dialog.
const int kPhotoWidth = 154;
const int kPhotoHeight = 186;

} // namespace

FaceLibMemberDlg::FaceLibMemberDlg(int nLibId, const CFaceInfo& member, QWidget* parent)
    : DialogEx(parent), ui(new Ui::FaceLibMemberDlg), m_nLibId(nLibId), m_member(member), m_bBirthShown(false)
{
    ui->setupUi(this);
    ui->comboIdType->setView(new QListView(ui->comboIdType));
    InitIdTypeCombo();
    ShowFaceInfo(m_member);
}

FaceLibMemberDlg::~FaceLibMemberDlg()
{
    delete ui;
}

void FaceLibMemberDlg::InitIdTypeCombo()
{
    ui->comboIdType->addItem(tr("ID No."), 0);
    ui->comboIdType->addItem(tr("Passport"), 1);
    ui->comboIdType->addItem(tr("Driver's License"), 2);
    ui->comboIdType->addItem(tr("Other"), 3);
}

// k is an attribute id counted from 1, so k = 1 gives the first label; callers keep k within 1 to
// kPropertyCount.
QLabel* FaceLibMemberDlg::PropertyLabel(int k) const
{
    QLabel* const labels[kPropertyCount] = {ui->labelProperty1, ui->labelProperty2, ui->labelProperty3,
                                            ui->labelProperty4, ui->labelProperty5};
    return labels[k - 1];
}

QLineEdit* FaceLibMemberDlg::PropertyEdit(int k) const
{
    QLineEdit* const edits[kPropertyCount] = {ui->oProperty1, ui->oProperty2, ui->oProperty3, ui->oProperty4,
                                              ui->oProperty5};
    return edits[k - 1];
}

void FaceLibMemberDlg::ShowFaceInfo(const CFaceInfo& member)
{
    QPixmap photo;
    // Empty or unreadable photo bytes fail to load and leave the label as it was; a loaded photo
    // is stretched to 154 by 186, aspect ratio ignored.
    if (photo.loadFromData(member.m_baPhoto))
        ui->labelPic->setPixmap(photo.scaled(kPhotoWidth, kPhotoHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    ui->oName->setText(QString::fromStdString(member.m_strName));
    // Any nonzero gender shows as male; OK writes it back as 1 or 0.
    if (member.m_nGender != 0)
        ui->radioMale->setChecked(true);
    else
        ui->radioFemale->setChecked(true);

    // Only the yyyy/M/d form parses, as "1990/3/7" does; any other stored text counts as no date.
    const QDateTime birth =
        QDateTime::fromString(QString::fromStdString(member.m_strBirth), QLatin1String(kBirthFormat));
    m_bBirthShown = birth.isValid();
    if (m_bBirthShown) {
        ui->oBirth->setDateTime(birth);
    } else {
        // No date the operator could mistake for the member's: the edit reads empty until one is
        // picked.
        ui->oBirth->setSpecialValueText(QStringLiteral(" "));
        // The special text shows only while the value equals the minimum, which is what OK later
        // checks.
        ui->oBirth->setDate(ui->oBirth->minimumDate());
    }

    ui->oCountry->setText(QString::fromStdString(member.m_strCountry));
    ui->oProvince->setText(QString::fromStdString(member.m_strProvince));
    ui->oCity->setText(QString::fromStdString(member.m_strCity));
    // A type the list does not know selects nothing, and is kept unless another is chosen.
    ui->comboIdType->setCurrentIndex(ui->comboIdType->findData(member.m_nIdType));
    ui->oIdNo->setText(QString::fromStdString(member.m_strIdNo));

    std::list<CCustomProperty> lstProp;
    Svc()->GetAllCustomProperty(lstProp);
    for (const CCustomProperty& prop : lstProp) {
        // An id out of range is logged and skipped, so its pair keeps the form's own visibility.
        if (prop.m_lId < 1 || prop.m_lId > kPropertyCount) {
            UI_LOG(3, QStringLiteral("Invalid face custom attribute [%1]").arg(prop.m_lId));
            continue;
        }
        const int k = static_cast<int>(prop.m_lId);
        const auto it = member.m_mapCustom.find(prop.m_lId);
        const bool bShown = prop.m_bEnable != 0 && it != member.m_mapCustom.end();
        if (bShown) {
            PropertyLabel(k)->setText(QString::fromStdString(prop.m_strName));
            PropertyEdit(k)->setText(QString::fromStdString(it->second));
        }
        PropertyLabel(k)->setVisible(bShown);
        PropertyEdit(k)->setVisible(bShown);
    }
}

void FaceLibMemberDlg::on_btnOk_clicked()
{
    // Either missing field stops here with the dialog still open and nothing sent.
    if (ui->oName->text().isEmpty()) {
        facemsg::ShowFailure(tr("Please enter a name."));
        return;
    }
    if (ui->oIdNo->text().isEmpty()) {
        facemsg::ShowFailure(tr("Please enter an ID number."));
        return;
    }
    // The photo and its file name stay empty: an edit never sends the photo.
    CFaceInfo member;
    member.m_lId = m_member.m_lId;
    member.m_strName = ui->oName->text().toStdString();
    member.m_nGender = ui->radioMale->isChecked() ? 1 : 0;
    // The stored text, even one that does not parse, goes back unchanged unless the operator
    // picked a date; a shown date that is moved to the minimum is sent as that date.
    if (!m_bBirthShown && ui->oBirth->date() == ui->oBirth->minimumDate())
        member.m_strBirth = m_member.m_strBirth;
    else
        member.m_strBirth = ui->oBirth->dateTime().toString(QLatin1String(kBirthFormat)).toStdString();
    member.m_strCountry = ui->oCountry->text().toStdString();
    member.m_strProvince = ui->oProvince->text().toStdString();
    member.m_strCity = ui->oCity->text().toStdString();
    // Index -1 happens only when the stored type was unknown and no other was chosen.
    member.m_nIdType =
        ui->comboIdType->currentIndex() < 0 ? m_member.m_nIdType : ui->comboIdType->currentData().toInt();
    member.m_strIdNo = ui->oIdNo->text().toStdString();
    // The label's own hidden flag, set while showing, decides which attributes are sent.
    for (int k = 1; k <= kPropertyCount; ++k) {
        if (!PropertyLabel(k)->isHidden())
            member.m_mapCustom[k] = PropertyEdit(k)->text().toStdString();
    }
    const int nRet = Svc()->FaceEditInfo(m_nLibId, member);
    // On failure the error shows and the dialog stays open with the operator's edits.
    if (nRet != 0) {
        facemsg::ShowError(nRet);
        return;
    }
    accept();
}

void FaceLibMemberDlg::on_btnCancel_clicked()
{
    reject();
}
