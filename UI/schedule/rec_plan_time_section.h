#pragma once
// The editor strip of one row of the week schedule: the eight periods of a weekday, of the
// holiday row or of a dated holiday, a "Copy To:" list, a Delete button for dated holidays and
// a resource combo under each period. Every finished time edit checks the eight periods
// together; only a day that passes is announced, so the table keeps the last day that passed.

#include <QWidget>

class QComboBox;
class TimeSection;
struct tagPlanPeriod;

namespace Ui {
class RecPlanTimeSection;
}

class RecPlanTimeSection : public QWidget
{
    Q_OBJECT

public:
    explicit RecPlanTimeSection(QWidget* parent = nullptr);
    ~RecPlanTimeSection() override;

    // Loads the eight periods starting at pPeriods: their times, and the resource each links.
    void SetDay(const tagPlanPeriod* pPeriods);
    // Writes the eight times back into the periods starting at pPeriods; nothing else changes.
    void GetDay(tagPlanPeriod* pPeriods) const;
    // The chosen text of the resource combo of period nIndex (0 … 7); empty for other indexes.
    QString GetResourceText(int nIndex) const;
    void AddResources(const QStringList& lstResources);
    void ShowResources(bool bShow);
    void SetCopyToItems(const QStringList& lstItems);
    void AddCopyToItem(const QString& strItem);
    void EnableCopyTo(bool bEnable);
    void ShowDeleteBtn(bool bShow);

signals:
    void del_row();
    // the index of the activated "Copy To:" item
    void copy_to(int nIndex);
    // the period (0 … 7) whose resource combo was activated
    void sel_resource(int nPeriod);
    // the eight periods passed the checks after a time edit
    void edit_timesection();

protected:
    // The table under the strip changes the pointer while dragging; over the strip it is an
    // arrow whenever no drag is under way.
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_oDeleteBtn_clicked();
    void on_comboBox_activated(int index);
    void on_comboBox1_activated(int index);
    void on_comboBox2_activated(int index);
    void on_comboBox3_activated(int index);
    void on_comboBox4_activated(int index);
    void on_comboBox5_activated(int index);
    void on_comboBox6_activated(int index);
    void on_comboBox7_activated(int index);
    void on_comboBox8_activated(int index);
    void OnTimeEdited();

private:
    TimeSection* Section(int nIndex) const;
    QComboBox* ResourceCombo(int nIndex) const;

    // the form
    Ui::RecPlanTimeSection* ui;
};
