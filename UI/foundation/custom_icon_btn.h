#pragma once
// The icon-only tool button above lists and tables: its normal picture, the hover picture while
// the mouse is over it, the disabled picture while it is disabled.

#include <QIcon>
#include <QPushButton>

class CustomIconBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit CustomIconBtn(QWidget* parent = nullptr);

    // Picture files of 24 x 24 pixels; hover and disabled may be empty (no such picture).
    void SetIcons(const QString& strNormal, const QString& strHover, const QString& strDisabled);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Shows the disabled picture when there is one; without one the button keeps its picture.
    void ShowDisabledIcon();

    // the pictures by state
    QIcon m_iconNormal;
    QIcon m_iconHover;
    QIcon m_iconDisabled;
};
