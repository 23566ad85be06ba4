#include "ip_part_line_edit.h"

#include <QIntValidator>
#include <QKeyEvent>

namespace {

// Qt's integer validator lets a three-digit value above the top pass as intermediate; an octet
// must never hold one, or the address read back would be no address at all.
class OctetValidator : public QIntValidator
{
public:
    explicit OctetValidator(QObject* parent) : QIntValidator(0, 255, parent) {}

    State validate(QString& input, int& pos) const override
    {
        const State state = QIntValidator::validate(input, pos);
        bool bOk = false;
        if (state == Intermediate && input.toInt(&bOk) > top() && bOk)
            return Invalid;
        return state;
    }
};

// The neighbour a Tab or Backtab would reach: widgets that never take the focus from the keyboard
// (the dot labels, the frame) are passed over.
IpPartLineEdit* NeighbourPart(QWidget* pFrom, bool bForward)
{
    QWidget* pWidget = bForward ? pFrom->nextInFocusChain() : pFrom->previousInFocusChain();
    while (pWidget && pWidget != pFrom) {
        if (pWidget->focusPolicy() & Qt::TabFocus) {
            auto* pPart = qobject_cast<IpPartLineEdit*>(pWidget);
            // The chain is circular: the first part of an address must not lead back to its last
            // part, nor the last part forward to its first.
            if (pPart && pFrom->parentWidget() && pPart->parentWidget() == pFrom->parentWidget()) {
                const QObjectList& lstSiblings = pFrom->parentWidget()->children();
                const bool bAfter = lstSiblings.indexOf(pPart) > lstSiblings.indexOf(pFrom);
                if (bAfter != bForward)
                    return nullptr;
            }
            return pPart;
        }
        pWidget = bForward ? pWidget->nextInFocusChain() : pWidget->previousInFocusChain();
    }
    return nullptr;
}

} // namespace

IpPartLineEdit::IpPartLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(3);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setValidator(new OctetValidator(this));
}

void IpPartLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Period) {
        if (auto* pNext = NeighbourPart(this, true)) {
            pNext->setFocus(Qt::TabFocusReason);
            pNext->selectAll();
        }
    } else if (event->key() == Qt::Key_Backspace && text().isEmpty()) {
        if (auto* pPrev = NeighbourPart(this, false)) {
            pPrev->setFocus(Qt::TabFocusReason);
            pPrev->deselect();
            pPrev->end(false);
        }
    }
    QLineEdit::keyPressEvent(event);
}

void IpPartLineEdit::focusInEvent(QFocusEvent* event)
{
    selectAll();
    QLineEdit::focusInEvent(event);
}

void IpPartLineEdit::text_edited(QString text)
{
    QIntValidator oValidator(0, 255);
    int nPos = 0;
    if (oValidator.validate(text, nPos) != QValidator::Acceptable)
        return;
    // No third digit can follow a two-digit value of 26 or more.
    if (text.size() == 3 || (text.size() == 2 && text.toInt() >= 26)) {
        if (auto* pNext = NeighbourPart(this, true)) {
            pNext->setFocus(Qt::TabFocusReason);
            pNext->selectAll();
        }
    }
}
