/*
 * Rule 1 caps the text at 128 characters with no validator, so any text fits.
 */
#include "dev_addr_edit.h"

DevAddrEdit::DevAddrEdit(QWidget* parent) : CustomEdit(parent)
{
    SetRule(1, 128, 1);
}
