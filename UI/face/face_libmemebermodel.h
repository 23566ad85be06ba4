#pragma once
// The model of the library member table: one page of a library's members, read from the page's
// own list on every call. Checks belong to member ids, so they survive sorting; a sort swaps
// the page's members so that its list keeps the order shown.

#include "checked_id_model.h"

#include <QList>

class CFaceInfo;

class FaceLibMemeberModel : public CheckedIdModel
{
    Q_OBJECT

public:
    // The columns of the table.
    enum Column {
        ColCheck = 0,
        ColName = 1,
        ColGender = 2,
        ColBirth = 3,
        ColNativePlace = 4,
        ColIdNo = 5,
        ColFirstProperty = 6, // custom attribute 1; attributes 2-5 follow
        ColOperation = 11,
        ColCount = 12
    };

    // pList: the page's members, row i showing member i; the page owns them.
    FaceLibMemeberModel(QTableView* view, QList<CFaceInfo*>* pList, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The header texts, one per column; the page names the attribute columns.
    void SetHeaderTexts(const QStringList& lstHeader) { m_lstHeader = lstHeader; }
    // Checks every shown row, or unchecks all when every member is checked already.
    void CheckAll();

public slots:
    void OnChangePos(int a, int b);

protected:
    int RowId(int nRow) const override;

private:
    // the page's members (not owned)
    QList<CFaceInfo*>* m_pMembers;
};
