#pragma once

#include <QLineEdit>

// A keyword box that shows a hint while empty and unfocused and never reports the hint.
class SearchLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchLineEdit(QWidget* parent = nullptr);

    // Back to the hint.
    void Clear();

signals:
    void input_changed(QString str);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void onEditChanged(QString str);

private:
    bool m_bHintShown = true;
};
