#pragma once
// A table cell that carries a number beside its text: the download lists read channel ids,
// times, types and sources back from these values, never from the texts.

#include <QTableWidgetItem>

class ByFileItem : public QTableWidgetItem
{
public:
    explicit ByFileItem(qint64 lValue);
    ~ByFileItem() override;

    qint64 GetValue() const;

private:
    // the number behind the text
    qint64 m_lValue;
};
