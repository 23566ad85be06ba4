#include "passenger_report.h"

PassengerReport::PassengerReport(QWidget* parent) : QWidget(parent) {}

void PassengerReport::InitPage() {}

void PassengerReport::ClosePage() {}
