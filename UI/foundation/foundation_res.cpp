/*
 * Registers the foundation's Qt resource once, whichever thread calls first.
 */
#include "foundation_res.h"

#include <QtGlobal>

#include <mutex>

void InitFoundationResources()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { Q_INIT_RESOURCE(foundation); });
}
