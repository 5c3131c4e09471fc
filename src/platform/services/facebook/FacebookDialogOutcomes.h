#pragma once

#include <string>
#include <vector>

namespace Vorn::Platform::Services {

// What the person does in each dialog of the Facebook SDK stand-in, where a real device would wait
// for a tap. Tests and the automation tool set these before the dialog opens; every field keeps its
// value until it is set again.
struct FacebookDialogOutcomes {
    enum class Outcome { Accept, Cancel, Fail };

    // Login: accept logs in as LoginUserId (a user of the social graph).
    Outcome Login = Outcome::Accept;
    std::string LoginUserId;
    // The app-request dialog: accept sends to AppRequestRecipients (the people the person picked;
    // empty: everybody the dialog offers, as a "select all").
    Outcome AppRequest = Outcome::Accept;
    std::vector<std::string> AppRequestRecipients;
    // The share dialog: accept posts the link.
    Outcome Share = Outcome::Accept;
    // The error text of a dialog that fails.
    std::string ErrorText = "The dialog failed";
};

}  // namespace Vorn::Platform::Services
