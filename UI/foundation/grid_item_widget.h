#pragma once
// One choice of the split-layout picker: a button (pictured by the style sheet through its
// object name) with the caption under it.

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

class GridItemWidget : public QWidget
{
public:
    GridItemWidget(const QString& strCaption, const QString& strObjectName, QWidget* parent = nullptr);

    QPushButton* GetButton() const { return m_pButton; }
    QLabel* GetLabel() const { return m_pLabel; }

private:
    // the button above its caption
    QVBoxLayout* m_pLayout;
    QPushButton* m_pButton;
    QLabel* m_pLabel;
};
