#pragma once
// The table of a plan's alarm sources with its type and keyword filter. Editable, it has a check
// column and a delete button (the Alarm Source step); read-only, a click on a row, and loading
// the list, announce a source (the Trigger Actions step).

#include "checked_id_model.h"

#include "AlarmBeans.h"

#include <QList>
#include <QWidget>

#include <list>

class QModelIndex;
class QTableView;

namespace Ui {
class AlarmConfigSrcList;
}

// One row: a key unique within its list, which the checks follow, and the source.
struct AlarmSrcItem
{
    int nKey = 0;
    CAlarmSrcBean src;
};

// The rows of the table over the list's own records (row n is element n), which sorting
// reorders in place. Columns: check, row number, source name, alarm type.
class AlarmSrcModel : public CheckedIdModel
{
    Q_OBJECT

public:
    AlarmSrcModel(QTableView* view, QList<AlarmSrcItem>* items, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void SetHeaders();
    // With every row checked, unchecks all; otherwise checks the rows the view shows.
    void CheckAll();
    // The search the view keeps to: rows of the listed alarm types (all when empty) or, with
    // nSubTypeOf 701 or 801, the rows of that type and sub-type; and then the keyword.
    void SetSearch(const std::list<long long>& lstType, int nSubTypeOf, long long lSubType, const QString& strKey);
    // Shows the rows the search and the keyword let through; every refresh and sort applies it
    // again, so rows the search hid stay hidden.
    void Filter(const QString& text) override;

public slots:
    void OnChangePos(int a, int b);

protected:
    int RowId(int nRow) const override;

private:
    bool PassesSearch(int nRow, const QString& strKey) const;

    // the list's rows (not owned)
    QList<AlarmSrcItem>* m_pItems;
    // the search: alarm types, or one panel or door sub-type
    std::list<long long> m_lstSearchType;
    int m_nSearchSubTypeOf = 0;
    long long m_lSearchSubType = 0;
};

class AlarmConfigSrcList : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigSrcList(QWidget* parent = nullptr);
    ~AlarmConfigSrcList() override;

    void SetEditable(bool bEditable);
    // Replaces the rows (keys 0, 1, 2, ...); read-only, the first row is then announced.
    void SetAlarmSources(const QList<CAlarmSrcBean>& lstSrc);
    // Appends the sources not listed yet.
    void AddAlarmSources(const QList<CAlarmSrcBean>& lstSrc);
    // Every row's source in row order, hidden rows included.
    void GetAlarmSources(QList<CAlarmSrcBean>& lstSrc) const;
    int GetSourceCount() const;

signals:
    void click_alarm_src(CAlarmSrcBean& src);

public slots:
    void on_btnSearch_clicked();
    void on_oKeyEdit_returnPressed();
    void OnClickTable(const QModelIndex& index);
    void on_btnDel_clicked();
    void onTableViewHeaderClicked(int column);

private:
    // the form
    Ui::AlarmConfigSrcList* ui;
    // the rows, in the order shown
    QList<AlarmSrcItem>* m_pItems;
    // the table model
    AlarmSrcModel* m_pModel;
};
