#include "alarmconfig_wall.h"

AlarmConfigWall::AlarmConfigWall(QWidget* parent) : QWidget(parent) {}

void AlarmConfigWall::InitPage() {}

void AlarmConfigWall::RefreshTasks() {}
