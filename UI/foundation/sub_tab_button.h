#pragma once
// A checkable tab button of the sub-tab strip; a press reports its position in the strip and
// leaves the check marks to the strip's owner.

#include <QPushButton>

class CSubTabButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CSubTabButton(QWidget* parent = nullptr);

    // Text and tool tip both.
    void SetText(const QString& strText);
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    int GetIndex() const { return m_nIndex; }

signals:
    void clicked(int nIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // position in the strip
    int m_nIndex;
};
