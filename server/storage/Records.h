#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Server::Storage {

// The rows the service keeps. Times are Unix milliseconds of the server's clock. Texts that are
// credentials never appear here in the clear: `secretBox` is the sealed secret, `tokenHash` the
// hex SHA-256 of a token, `receiptFingerprint` the hex SHA-256 of a receipt.

struct AccountRecord {
    std::string uid;
    std::string secretBox;  // hex of nonce + crypto_secretbox of the secret under the server key
    std::string fbId;       // empty while unlinked
    std::string privateData;
    std::string publicData;
    int64_t revision = 0;  // `Revision` of the stored private document; 0 before the first save
    std::string pushSystem;
    std::string pushId;
    int64_t created = 0;
};

struct SessionRecord {
    std::string tokenHash;
    std::string uid;
    int64_t created = 0;
    int64_t lastUsed = 0;
};

// A session with the account it belongs to, read together.
struct SessionAccount {
    SessionRecord session;
    AccountRecord account;
};

struct InboxRecord {
    int32_t seqId = 0;
    std::string payload;
    std::string senderFbId;
    int64_t time = 0;
};

struct PaymentRecord {
    std::string orderId;
    std::string uid;
    std::string productId;
    int64_t purchaseTime = 0;
    int64_t priceMicros = 0;
    std::string currency;
    std::string receiptFingerprint;
    int64_t recorded = 0;
};

// A push handed to the push sink.
struct PushRecord {
    int64_t id = 0;  // assigned on insert, rising
    std::string recipientUid;
    std::string recipientFbId;
    std::string senderFbId;
    std::string pushSystem;
    std::string pushId;
    std::string title;
    std::string text;
    int64_t time = 0;
};

// A person of the social graph stand-in.
struct GraphUser {
    std::string id;
    std::string name;
    std::string picture;  // a URL or any text the seeding gave
    bool hasApp = false;
};

// An access token of the social graph stand-in, issued at a login as a user for one app.
struct GraphToken {
    std::string tokenHash;
    std::string userId;
    std::string appId;
    int64_t issued = 0;
    int64_t expires = 0;
};

struct AppRequest {
    int64_t id = 0;  // assigned on insert
    std::string appId;
    std::string fromId;
    std::string toId;
    std::string message;
    std::string data;
    int64_t created = 0;
};

struct SharePost {
    int64_t id = 0;  // assigned on insert
    std::string fromId;
    std::string link;
    std::string title;
    std::string description;
    int64_t created = 0;
    int64_t reactions = 0;  // filled on reads: reactions given plus the seeded extra count
};

}  // namespace Vorn::Server::Storage
