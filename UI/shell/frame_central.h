#pragma once
// The body of the main window and of every auxiliary window: a stack of module pages, of which
// the window's tab bar decides the current one.

#include <QWidget>

class QStackedLayout;

class FrameCentral : public QWidget
{
    Q_OBJECT

public:
    explicit FrameCentral(QWidget* parent = nullptr);

    // The page stack, handed to the tab bar of the window that owns this body.
    QStackedLayout* m_pStackLayout;
};
