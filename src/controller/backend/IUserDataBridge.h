#pragma once

#include "controller/api/requests/SetUserDataRequest.h"
#include "controller/api/responses/UserData.h"

namespace Vorn::Controller::Backend {

// Builds the two user documents from the local models and applies a fetched copy to them.
class IUserDataBridge {
public:
    virtual ~IUserDataBridge() = default;
    // Both documents as JSON text; building the private one counts the local revision up first.
    virtual Api::Requests::SetUserDataRequest GetData() = 0;
    // Applies the fetched documents when they are newer than the local state and pass every
    // check; otherwise nothing changes.
    virtual void SetData(const Api::Responses::UserData& data) = 0;
    // Sets the local revision to 0: the next fetched copy of revision 1 or more wins.
    virtual void Reset() = 0;
};

}  // namespace Vorn::Controller::Backend
