#pragma once
// What the operation-log tests share: a site on a fixed clock with 45 records of their own on
// the day after the demo history, and the page's time filter set to a span of that clock.

#include "log_form.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeEdit>

#include <memory>

namespace logfixture {

// The site's clock: 2030-05-30 12:00:00 UTC, a minute boundary in any zone.
const N_TIME_T kNow = 1906372800;
// The 45 records lie within the day that starts here.
const N_TIME_T kDayOf45 = kNow + 86400;

// A fresh site with the super administrator logged in; null when it did not start.
inline std::unique_ptr<testsupport::TestSite> StartSite()
{
    SimControl::SetNow(kNow);
    std::unique_ptr<testsupport::TestSite> pSite(new testsupport::TestSite);
    if (!pSite->isValid() || pSite->login() != 0)
        return nullptr;
    SimControl::SetNow(kDayOf45 + 86400);
    const bool bSeeded = SimControl::SeedOperationLog(45, 1);
    SimControl::SetNow(kNow);
    return bSeeded ? std::move(pSite) : nullptr;
}

// Checks the time filter and sets it to [from, to] of the site's clock.
inline void SetTimeSpan(LogForm& page, N_TIME_T tFrom, N_TIME_T tTo)
{
    page.findChild<QCheckBox*>(QStringLiteral("timeCheckBox"))->setChecked(true);
    page.findChild<QDateTimeEdit*>(QStringLiteral("startTimeEdit"))->setDateTime(QDateTime::fromSecsSinceEpoch(tFrom));
    page.findChild<QDateTimeEdit*>(QStringLiteral("endTimeEdit"))->setDateTime(QDateTime::fromSecsSinceEpoch(tTo));
}

} // namespace logfixture
