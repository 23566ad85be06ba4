#pragma once

#include <QTextEdit>

// A multi-line plain-text edit that cuts whatever goes beyond its maximum length.
class MulitLineEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit MulitLineEdit(QWidget* parent = nullptr);

    void SetLengthRange(int max, int min);
    QString GetText() const;

public slots:
    void OnTextChanged();

private:
    int m_nMaxLen = 0;
    int m_nMinLen = 0;
};
