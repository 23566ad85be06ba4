#pragma once
// The personnel tab of the access-control page: the persons allowed through the doors in a
// checkable table with a search box, Add, Edit and Delete acting on the checked persons, and
// the access cards of the selected person beside it. Library events keep the table current
// one person at a time.

#include "modelex.h"
#include "tableviewex.h"

#include "AccessBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class AccessCtrlPersonForm;
}

class AcsPersonModelEx;

class AccessCtrlPersonForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit AccessCtrlPersonForm(QWidget* parent = nullptr);
    ~AccessCtrlPersonForm() override;

    // Back to the state of a freshly opened tab; the page runs it each time it adds the tab.
    // The table keeps its rows until the tab shows again.
    void resetForm();
    void refreshCardList();
    void refreshPage();
    // "Male" for any non-zero gender, "Female" for 0.
    static QString getGenderText(int nGender);

    // Library thread: hands the event's code, kind and first person on to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void EventReportSignal(int nCode, int nKind, qint64 lId);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_btnAdd_clicked();
    void on_btnModify_clicked();
    void on_btnDelete_clicked();
    void on_btnBind_clicked();
    void onPersonViewHeaderClicked(int column);
    void onFilter(QString strFilter);
    void SelectPersonSlot(COMMON_ID lPersonId);
    void EventReportSlot(int nCode, int nKind, qint64 lId);
    void DeleteCardSlot();

private:
    // Reads the whole list again, keeping checks of persons still there, filter, sort and
    // scroll position; a failure keeps the rows on screen.
    void reloadPersonList();
    // After the operator changed persons: no selection, the list read again, no cards shown.
    void AfterPersonsChanged();
    // The form's list into the table after an event changed it, at the same scroll position.
    void ShowChangedList();
    qint64 SelectedId() const;
    void SetSelectedId(qint64 lId);

    // the form
    Ui::AccessCtrlPersonForm* ui;
    // the person table's model, owned by the form
    AcsPersonModelEx* m_pModel;
    // the persons in the library's order (events append at the end), and the search text
    QList<CAcsPerson> m_lstPerson;
    QString m_strSearch;
};

// The persons of the personnel tab: a check column keyed by person id, seven columns of person
// data, sorted through ModelEx.
class AcsPersonModelEx : public ModelEx
{
    Q_OBJECT

public:
    AcsPersonModelEx(QTableView* view, const QList<CAcsPerson>& persons, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The persons of the list, then a refresh (filter and sort again).
    void SetPersons(const QList<CAcsPerson>& persons);
    // Hides the rows that do not contain the text, clears the view's selection and unchecks
    // every row it hides.
    void ApplyFilter(const QString& text);
    // Checks every shown row, or clears all checks when every person was checked.
    void ToggleCheckAll();

    // the checked persons' ids, in the order they were checked
    QList<qint64> m_lstCheckedId;

public slots:
    void OnChangePos(int a, int b);

private:
    void InitHeader();
    // Takes the list's persons and their display texts, without telling the view.
    void SetPersonsQuietly(const QList<CAcsPerson>& persons);

    // the person table (the view ModelEx keeps)
    QTableView* m_pPersonView;
    // the persons in shown order, and their display texts, made once per list
    QList<CAcsPerson> m_lstPerson;
    QVector<QStringList> m_vecText;
};

// The person table: remembers the selected person and reports a press on a person's row.
class AcsPersonViewEx : public TableViewEx
{
    Q_OBJECT

public:
    explicit AcsPersonViewEx(QWidget* parent = nullptr);

    // the selected person, -1 for none
    qint64 m_lSelectedId;

signals:
    void SelectPersonSignal(COMMON_ID lPersonId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
