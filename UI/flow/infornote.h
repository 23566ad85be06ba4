#pragma once
// The floating note of the report chart: the hovered point's time and its counts. It lets the
// mouse through, so the chart below keeps following the pointer while the note sits over it.

#include <QFrame>

namespace Ui {
class CInfornote;
}

class CInfornote : public QFrame
{
    Q_OBJECT

public:
    explicit CInfornote(QWidget* parent = nullptr);
    ~CInfornote() override;

    void SetTimeText(const QString& strText);
    // A count line shows once it is given a text.
    void SetEnterText(const QString& strText);
    void SetLeftText(const QString& strText);
    void SetNumVisible(bool bVisible);

private:
    // the form
    Ui::CInfornote* ui;
};
