#pragma once
// One row of the OSD content table: its number, the area it belongs to and its content (a
// content type, or free text typed into the content choice's edit). The table takes over the
// item and the two choices when the row is put into it.

#include <QObject>
#include <QString>

class CustomComboBox;
class CustomLineEdit;
class QTableWidgetItem;

class TableRowDataOsd : public QObject
{
    Q_OBJECT

public:
    explicit TableRowDataOsd(unsigned long rowId);
    ~TableRowDataOsd() override;

    // Areas 1 to nCount after an empty item (data -1), which becomes current.
    void InitAreaCombo(unsigned int nCount);
    // The content types of the given codes, in order; unknown codes are skipped.
    void InitContentCombo(const unsigned int* pCodes, unsigned int nCount);
    void Clear();

    // the row's widgets and item
    QTableWidgetItem* m_pNoItem;
    CustomComboBox* m_pAreaCombo;
    CustomComboBox* m_pContentCombo;
    CustomLineEdit* m_pContentEdit;
    // the last accepted content text and the row's index 0-7
    QString m_strContent;
    quint64 m_nRowId;

signals:
    void signalSelectRow(int nRowId);
    void signalContentChanged();

public slots:
    void onRowPressed();
    void slotContentChanged();
    void onContentEdited();

private:
    // Leaves the choice without a current item and the text in its edit, as free text.
    void KeepAsFreeText(const QString& strText);

    // what the operator typed into the edit since the list was last opened or a choice was
    // taken; empty when nothing was typed
    QString m_strTyped;
    bool m_bTyped = false;
};
