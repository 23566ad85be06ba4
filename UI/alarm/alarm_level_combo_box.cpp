/*
 * A read-only combo box whose list holds a Select All check and then one AlarmLevelCheck for each
 * level 0 to 4, all checked at first. A click on a level brings Select All into line with the
 * levels, and a click on Select All sets every level. Either way the edit line lists the checked
 * levels, and callers read the filter through GetCheckedLevels.
 */
#include "alarm_level_combo_box.h"

#include "alarm_level_check.h"
#include "custom_check.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

const int kLevelCount = 5;

} // namespace

AlarmLevelComboBox::AlarmLevelComboBox(QWidget* parent)
    : QComboBox(parent), m_pCheckAll(nullptr), m_pListWidget(new QListWidget(this)), m_pLineEdit(new QLineEdit(this))
{
    // The combo shares the list widget's model and view, so the rows added to the list widget are
    // the combo's items.
    setModel(m_pListWidget->model());
    setView(m_pListWidget);
    m_pLineEdit->setReadOnly(true);
    setLineEdit(m_pLineEdit);

    m_pCheckAll = new CustomCheck(this);
    m_pCheckAll->setChecked(true);
    m_pCheckAll->setContentsMargins(9, 0, 9, 0);
    m_pCheckAll->setText(tr("Select All"));
    connect(m_pCheckAll, qOverload<bool>(&CustomCheck::clicked), this, &AlarmLevelComboBox::OncheckAll);
    auto* pAllItem = new QListWidgetItem(m_pListWidget);
    // Select All is marked -1 in UserRole; each level row holds its level number.
    pAllItem->setData(Qt::UserRole, -1);
    m_pListWidget->setItemWidget(pAllItem, m_pCheckAll);

    for (int nLevel = 0; nLevel < kLevelCount; ++nLevel) {
        auto* pCheck = new AlarmLevelCheck(nLevel, this);
        pCheck->setContentsMargins(9, 0, 9, 0);
        pCheck->setChecked(true);
        connect(pCheck, &AlarmLevelCheck::clicked, this, &AlarmLevelComboBox::OnCheckStateChanged);
        auto* pItem = new QListWidgetItem(m_pListWidget);
        pItem->setData(Qt::UserRole, nLevel);
        m_pListWidget->setItemWidget(pItem, pCheck);
    }
    UpdateText();
}

void AlarmLevelComboBox::GetCheckedLevels(QList<int>& lstLevel) const
{
    lstLevel.clear();
    for (int row = 0; row < m_pListWidget->count(); ++row) {
        // The Select All row holds a CustomCheck, so the cast yields null and that row is skipped.
        auto* pCheck = qobject_cast<AlarmLevelCheck*>(m_pListWidget->itemWidget(m_pListWidget->item(row)));
        if (pCheck != nullptr && pCheck->isChecked())
            lstLevel.append(pCheck->GetLevel());
    }
}

void AlarmLevelComboBox::OnCheckStateChanged()
{
    bool bAll = true;
    // The loop stops at the first unchecked level, which leaves bAll false.
    for (int row = 0; row < m_pListWidget->count() && bAll; ++row) {
        auto* pCheck = qobject_cast<AlarmLevelCheck*>(m_pListWidget->itemWidget(m_pListWidget->item(row)));
        if (pCheck != nullptr)
            bAll = pCheck->isChecked();
    }
    m_pCheckAll->setChecked(bAll);
    UpdateText();
}

void AlarmLevelComboBox::OncheckAll(bool bChkAll)
{
    for (int row = 0; row < m_pListWidget->count(); ++row) {
        auto* pCheck = qobject_cast<AlarmLevelCheck*>(m_pListWidget->itemWidget(m_pListWidget->item(row)));
        // setChecked emits no clicked, so OnCheckStateChanged does not run once per item here.
        if (pCheck != nullptr)
            pCheck->setChecked(bChkAll);
    }
    UpdateText();
}

void AlarmLevelComboBox::UpdateText()
{
    QList<int> lstLevel;
    GetCheckedLevels(lstLevel);
    QString strText;
    for (int nLevel : lstLevel)
        strText += QString::number(nLevel + 1) + QStringLiteral("; ");
    m_pLineEdit->setText(strText);
}
