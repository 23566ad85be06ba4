#pragma once
// A check box centred in a widget of its own, for table cells: the box stays in the middle of
// the cell however wide or high the cell is.

#include <QWidget>

class QCheckBox;
class QHBoxLayout;

class CustomCenterCheck : public QWidget
{
    Q_OBJECT

public:
    explicit CustomCenterCheck(QWidget* parent = nullptr);
    ~CustomCenterCheck() override;

    void setChecked(bool checked);
    bool isChecked() const;
    void setTristate(bool bTristate);
    bool isTristate() const;
    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);
    // Sizes of the box, not of the cell widget.
    void setMinimumSize(int w, int h);
    void setMaximumSize(int w, int h);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();
    void clicked(bool checked);
    void toggled(bool checked);

private:
    // children, in this order: the layout first, then the box (CustomTableWdt relies on it)
    QHBoxLayout* m_pLayout;
    QCheckBox* m_pCheckBox;
};
