#pragma once
// The message-bar lines of the vehicle pages and dialogs: a failure, an information, and the
// failure that carries a service error code's text.

#include <QString>

namespace vehiclemsg {

void ShowFailure(const QString& strText);
void ShowInfo(const QString& strText);
// The text of a service error code, as a failure.
void ShowError(int nCode);

} // namespace vehiclemsg
