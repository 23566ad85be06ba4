#pragma once
// The report tab of the people-counting page: statistics searched over a range. For now an empty
// tab that the page prepares after every login and when its tab closes.

#include <QWidget>

class PassengerReport : public QWidget
{
    Q_OBJECT

public:
    explicit PassengerReport(QWidget* parent = nullptr);

    void InitPage();
    void ClosePage();
};
