#pragma once
// The record-type selector of the playback page: a combo box whose drop-down is a tree of the
// kinds of recordings (normal, event recordings with their causes, analysis recordings with
// their kinds). Each item carries its value under Qt::UserRole; parents are choosable like
// their children. The audio and analysis kinds are offered only where the installation has them.

#include <QComboBox>

class QTreeWidget;

class RcdTypeComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit RcdTypeComboBox(QWidget* parent = nullptr);
    ~RcdTypeComboBox() override;

    // Fills the tree from the installation's customisation record.
    void InitItems();
    // Makes the item holding the value current, at any depth of the tree (QComboBox::findData
    // sees only the top level); false when no item holds it.
    bool SelectValue(int nValue);

private:
    // model and drop-down view at once
    QTreeWidget* m_pTree;
};
