#pragma once
// What the person tests share: a logged-in demo site with a recorder of the message bar for each
// test, and persons added and read straight through the service, as another client would.

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QStringList>

#include <memory>
#include <string>

namespace persontest {

// A person with that name and gender, a phone number, a company and remarks of two lines; its
// id, -1 when the service refused it.
inline qint64 AddPerson(const std::string& strName, int nGender = 1)
{
    CAcsPerson person;
    person.strName = strName;
    person.nGender = nGender;
    person.strTelephone = "555";
    person.strCompany = "Acme";
    person.strDescription = "two\nlines";
    CServiceManager::GetInstance()->ACSPersonCtrl(ACS_PERSON_ADD, person);
    return person.lPersonId;
}

inline CAcsPerson Stored(qint64 lId)
{
    CAcsPerson person;
    person.lPersonId = lId;
    CServiceManager::GetInstance()->ACSPersonCtrl(ACS_PERSON_QUERY, person);
    return person;
}

class Session
{
public:
    // Call counts start from zero.
    bool Start()
    {
        m_pSite.reset(new testsupport::LoggedInSite());
        m_pMessages.reset(new testsupport::Messages());
        SimControl::ResetCallCounts();
        return m_pSite->isLoggedIn();
    }
    void Stop()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
        m_pMessages.reset();
        m_pSite.reset();
    }
    // Every message the bar was given in this test.
    QStringList Messages() { return m_pMessages->All(); }

private:
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<testsupport::Messages> m_pMessages;
};

} // namespace persontest
