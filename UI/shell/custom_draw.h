#pragma once
// One card of the customer-service dialog: a thin frame whose top edge runs behind the middle of
// the card's picture, which sits centred on that edge.

#include <QWidget>

class CustomDraw : public QWidget
{
    Q_OBJECT

public:
    // Card kinds: 1 QQ account, 2 WeChat account, 3 hot line, 4 technical support; others none.
    explicit CustomDraw(QWidget* parent = nullptr);
    ~CustomDraw() override;

    // Takes effect with the next paint.
    void SetType(int nType) { m_nType = nType; }
    // The resource path of the kind's picture; empty for a kind without one.
    QString GetIconPath() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // the card kind
    int m_nType;
};
