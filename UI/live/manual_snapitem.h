#pragma once
// One picture of the manual snapshot dialog: its thumbnail, folder and name, a check box, and
// the Save and Copy buttons. It keeps a JPEG copy of the picture beside it, so the operator's
// format choice applies when saving, and deletes what it made when the dialog closes, except
// files the operator saved in place.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;

namespace Ui {
class ManualSnapItem;
}

class ManualSnapItem : public QWidget
{
    Q_OBJECT

public:
    // Asks the operator for a folder (parent, folder to start in); empty when cancelled.
    using FolderChooser = std::function<QString(QWidget*, const QString&)>;

    explicit ManualSnapItem(QString strPath, QWidget* parent = nullptr);
    ~ManualSnapItem() override;

    // The folder chooser of Save and Save Selected; an empty one restores the file dialog.
    static void SetFolderChooser(const FolderChooser& chooser);
    // The save folder of the snapshot settings, or the operator's pick starting there.
    static QString ChooseSaveFolder(QWidget* parent);

    bool IsChecked() const;
    void SetChecked(bool bChecked);
    QCheckBox* CheckBox() const { return m_pCheckBox; }
    int GetPicFormat() const { return m_nFormat; }
    QString GetSnapPath() const { return m_strSnapPath; }
    QString GetJpegPath() const { return m_strJpegPath; }
    QString GetCurrentPath() const { return m_strCurPath; }
    QString GetRemark() const { return m_strRemark; }

signals:
    void Checked_Changed(int nState);

public slots:
    // Copies the current file into the folder; false when the folder is missing or the copy
    // failed. A picture that already lies in the folder counts as saved and is kept.
    bool SavePic(QString strFolder);
    void SetPicFormat(int nFormat);
    void SetPicMarks(QString strRemark);
    void DeleteOriginalImage();
    void on_btnsave_clicked();
    void on_btncopy_clicked();

private slots:
    void CheckedChanged(int nState);

private:
    // the item's own check box, unchecked at first
    QCheckBox* m_pCheckBox;
    // the picture as received, and its JPEG copy beside it
    QString m_strSnapPath;
    QString m_strJpegPath;
    // the form
    Ui::ManualSnapItem* ui;
    // the file Save and Copy use: the JPEG copy for format 1, else the picture itself
    QString m_strCurPath;
    // 1 JPEG, 0 BMP
    int m_nFormat;
    QString m_strRemark;
    // files of this item that were saved where they lie: closing the dialog keeps them
    QStringList m_lstKept;
};
