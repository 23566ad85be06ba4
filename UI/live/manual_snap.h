#pragma once
// The "Manual Snapshot" dialog: asks for the snapshot when it is shown, shows every picture it
// receives as a thumbnail in a grid of three columns and lets the operator save the chosen ones
// as JPEG or BMP into a folder of their choice. Closing it deletes the pictures taken for it,
// so only what was saved survives.

#include "dialogex.h"

#include "ConfigBeans.h"

#include <QList>
#include <QString>

class ManualSnapItem;

namespace Ui {
class ManualSnap;
}

class ManualSnap : public DialogEx
{
    Q_OBJECT

public:
    // While a manual snapshot runs, the stored snapshot format is BMP, so that every picture
    // reaching the dialog is a BMP file. The guard forces it and puts the operator's format back
    // when it goes, however the dialog ended. The format it replaced is also noted in the
    // client's settings until then, so that a client that ended during the dialog puts it back
    // next time (RecoverSnapFormat).
    class FormatGuard
    {
    public:
        explicit FormatGuard(const CSnapshotParam& param);
        ~FormatGuard();
        FormatGuard(const FormatGuard&) = delete;
        FormatGuard& operator=(const FormatGuard&) = delete;
        // The operator's format, to hand to the dialog.
        int Format() const { return m_nFormat; }

    private:
        int m_nFormat;
    };
    // Puts back a format that a manual snapshot forced and never restored.
    static void RecoverSnapFormat();

    // nFormat: the stored format before it was forced to BMP (1 JPEG, 0 BMP).
    explicit ManualSnap(int nFormat, QWidget* parent = nullptr);
    ~ManualSnap() override;

    // For the owner and tests: the pictures in arrival order and their folder.
    const QList<ManualSnapItem*>& Items() const { return m_lstItems; }
    QString SnapFolder() const { return m_strSnapFolder; }

signals:
    void start_Snap();

public slots:
    void OnGetSnapItem(QString& strPath);
    void on_btnsaveselected_clicked();
    void OnSetSelectAll(int nState);
    void OnSetItemFormat(bool bChecked);
    void SetItemMarks();
    void CheckSelectAll(int nState);
    void DeletePicture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // the form
    Ui::ManualSnap* ui;
    // the pictures in arrival order; the table owns their widgets
    QList<ManualSnapItem*> m_lstItems;
    // folder of the first picture, removed on closing when it became empty
    QString m_strSnapFolder;
    // next free cell of the table
    int m_nRow;
    int m_nColumn;
    // the pictures were deleted already
    bool m_bDeleted;
};
