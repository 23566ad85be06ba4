#pragma once
// Access control: the persons allowed through the doors and their access cards.

#include <string>

// What ACSPersonCtrl does with the record it is given.
typedef enum tagACSPersonType : int {
    ACS_PERSON_QUERY = 0, // fills the record of the person whose id is set
    ACS_PERSON_ADD = 1,   // stores the record as a new person and writes its id back
    ACS_PERSON_MODIFY = 2 // stores the record over the person with its id
} ACS_PERSON_TYPE_E;

// One person. Texts are UTF-8; the library keeps at most 20 characters a field and 40 of remarks.
class CAcsPerson
{
public:
    bool operator==(const CAcsPerson& other) const
    {
        return lPersonId == other.lPersonId && strName == other.strName && nGender == other.nGender &&
               strIdentityNo == other.strIdentityNo && strTelephone == other.strTelephone &&
               strCompany == other.strCompany && strDepartment == other.strDepartment &&
               strDescription == other.strDescription;
    }
    bool operator!=(const CAcsPerson& other) const { return !(*this == other); }

    long long lPersonId = -1; // assigned by the library
    std::string strName;
    int nGender = 1;           // non-zero male, 0 female
    std::string strIdentityNo; // unique among persons when not empty
    std::string strTelephone;
    std::string strCompany;
    std::string strDepartment;
    std::string strDescription;
};

// One access card of a person; the person's id travels beside it.
class CAcsPersonCard
{
public:
    long long lCardId = -1; // assigned by the library
    std::string strCardNo;  // unique on the site, kept as entered
};
