#pragma once

#include "server/Call.h"
#include "server/Outcome.h"
#include "server/ServiceContext.h"
#include "server/SocialGraph.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace Vorn::Server {

// The client's thirteen operations under "user/", each with its checks and refusals: 400 bad
// body, 401 no or unknown session, 403 forbidden, 404 unknown, 409 conflict or stale, 413 too
// large, 429 too many. Each runs in one storage transaction.
class UserOperations {
public:
    UserOperations(ServiceContext& context, SocialGraph& graph) : _context(context), _graph(graph) {}

    Reply Register(const Call& call);       // GET user/register
    Reply Login(const Call& call);          // POST user/login
    Reply GetData(const Call& call);        // GET user/get
    Reply SetData(const Call& call);        // PUT user/get
    Reply SetFacebookId(const Call& call);  // PUT user/fb
    Reply FacebookLogin(const Call& call);  // POST user/fblogin
    Reply SetFriends(const Call& call);     // PUT user/friends
    Reply GetFriendData(const Call& call);  // GET user/lookup/{fbId}
    Reply PostToInbox(const Call& call);    // POST user/inbox/{fbId}
    Reply DeleteInbox(const Call& call);    // DELETE user/inbox
    Reply SetPush(const Call& call);        // PUT user/push
    Reply SendPush(const Call& call);       // POST user/push/{fbId}
    Reply Payment(const Call& call);        // POST user/payment

private:
    using Work = std::function<Outcome(Storage::IOperationRecords&, const Storage::AccountRecord&)>;
    // Runs work for the account of the call's session (401 without a live one).
    Reply AsAccount(const char* operation, const Call& call, const Work& work);
    // A new session for uid; answers its token.
    std::string NewSession(Storage::IOperationRecords& t, const std::string& uid);
    // The account's secret, opened with the server key; nullopt (logged) when it cannot be.
    std::optional<std::string> SecretOf(const Storage::AccountRecord& account);
    // The refusal (403) unless the caller is linked and a friend of fbId in the social graph.
    static std::optional<Reply> RefusedAsNoFriend(Storage::IGraphReads& t, const Storage::AccountRecord& caller,
                                                  const std::string& fbId);
    // The body's "fbId" when its "fbToken" is a valid access token of that id for this app; else
    // the refusal (400 for a bad body, 403 for a token that does not fit).
    std::variant<std::string, Reply> CheckedFacebookId(const Call& call, Storage::IGraphReads& t);
    // For a call that sends something to a friend (an inbox post, a push) under a request id:
    // the answer when it came before under that id (stored by its first arrival) or names a
    // malformed one; nothing when it goes on, its id now recorded. A call refused later leaves
    // no id behind (its transaction is rolled back), so it is weighed anew when it comes again.
    static std::optional<Reply> SentBefore(Storage::IOperationRecords& t, const Call& call,
                                           const Storage::AccountRecord& caller, int64_t now);

    ServiceContext& _context;
    SocialGraph& _graph;
};

}  // namespace Vorn::Server
