#pragma once

#include <QLineEdit>

class QLabel;

// A single-line edit that carries one of the client's input rules:
// 0 digits in a numeric range, 1 any text, 2 names, 3 identifiers, 4 password, 5 free,
// 6 identifiers with spaces, 7 mail addresses and servers. Any other rule behaves as 5.
class CustomEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CustomEdit(QWidget* parent = nullptr);

    void SetRule(int type, int maxLen, int minLen);
    // Selects rule 0; the optional label receives the range as "[min-max]".
    void SetNumRange(quint64 max, quint64 min, QLabel* hint = nullptr);

public slots:
    void OnEditEnd();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_nRuleType = 1;
    quint64 m_nNumMax = 0;
    quint64 m_nNumMin = 0;
    bool m_bInputMethodOff = false;
};
