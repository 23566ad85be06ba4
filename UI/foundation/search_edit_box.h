#pragma once
// The line edit of the keyword box: shows a grey italic hint while it holds no keywords and has
// no focus, and remembers whether what it shows is that hint.

#include <QLineEdit>

class SearchEditBox : public QLineEdit
{
public:
    explicit SearchEditBox(QWidget* parent = nullptr);

    // Back to the hint, without the focus.
    void Clear();
    bool IsHintShown() const { return m_bHintShown; }

    // Wide enough for the whole hint.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void EnterHint();
    void EnterEditing(bool bEmptyText);
    QString HintText() const;
    int HintWidth() const;

    // the text shown is the hint, not keywords
    bool m_bHintShown;
};
