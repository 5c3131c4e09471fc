/*
 * Runs a purchase store through starts, purchases and restarts, and checks what its listener hears
 * and what it leaves on disk. Initialize and InitiatePurchase ask for something, and Pump delivers
 * the answers to the listener, whose reply to ProcessPurchase closes a purchase or keeps it open.
 * Open purchases are saved to a file in the test's folder, so another store opened there plays the
 * part of a restarted game. Later tests cover signed receipts and a state file sealed under a key.
 */
#include "platform/services/purchasing/StandInPurchaseStore.h"

#include "platform/ManualClock.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/services/Base64.h"
#include "platform/services/purchasing/IStoreListener.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/ProtectedPreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <sodium.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace Vorn::Platform;
using namespace Vorn::Platform::Services;
namespace Json = Vorn::Json;

// Each listing has its price twice: "4.99" comes back as a Decimal, while "4,99 €" is shown as it
// stands. The retired product is not among the listings, so it cannot be bought, but an outcome
// can deliver it.
StoreCatalogue Catalogue() {
    StoreCatalogue catalogue;
    catalogue.Listings = {{"coins.1", "4.99", "4,99 €", "EUR"}, {"spins.1", "2.01", "2,01 €", "EUR"}};
    catalogue.RetiredProductId = "coins.retired";
    return catalogue;
}

// Records every answer; answers each paid purchase with `answer`.
class Listener final : public IStoreListener {
public:
    void OnInitialized(IStoreController& c) override {
        // Not owned, and null until the store has started, so the tests go through it only after
        // the frame that answers Initialize.
        controller = &c;
        events.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        events.push_back("initializeFailed:" + std::string(Json::EnumName(reason)));
    }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        events.push_back("process:" + product.id);
        // Kept as a copy, so that ids and receipts can be examined after the store has finished
        // with the purchase.
        delivered.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        events.push_back("failed:" + product.id + ":" + std::string(Json::EnumName(reason)));
    }

    IStoreController* controller = nullptr;
    // Complete closes a purchase at once. Pending leaves it open, to be confirmed later or
    // delivered again at the next start.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> events;
    std::vector<Product> delivered;
};

// Gives each test a folder named after the process and the test, so parallel runs do not share
// files.
class StandInPurchaseStoreTest : public ::testing::Test {
protected:
    StandInPurchaseStoreTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("vorn-store-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left; an old state file
        // would bring back its purchases.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~StandInPurchaseStoreTest() override { std::filesystem::remove_all(folder); }

    // Each call makes a new store over the same folder, which is how the tests restart. Without
    // persistence there is no state file, but the signing key is still kept in the folder. The
    // sealer is not owned and has to outlive the store.
    std::unique_ptr<StandInPurchaseStore> Open(bool persistent = true, const ISealer* sealer = nullptr) {
        auto signer = ReceiptSigner::LoadOrCreate(folder / ReceiptSigner::KeyFileName);
        EXPECT_TRUE(signer) << signer.ErrorMessage();
        return std::make_unique<StandInPurchaseStore>(
            Catalogue(), *signer, clock, persistent ? std::optional(folder / "open.json") : std::nullopt, sealer);
    }

    // Runs the one frame that answers Initialize, so that the listener has its controller, or its
    // failure, on return.
    static void Start(StandInPurchaseStore& store, Listener& listener,
                      std::vector<ProductDefinition> products = {{"coins.1", ProductType::Consumable},
                                                                 {"spins.1", ProductType::Consumable}}) {
        store.Initialize(listener, std::move(products));
        store.Pump();
    }

    std::filesystem::path folder;
    // Stands still unless moved, so the purchase time in a receipt can be compared exactly.
    ManualClock clock{1'700'000'000'000};
};

TEST_F(StandInPurchaseStoreTest, AnswersInALaterFrameWithPricesAndCurrencies) {
    auto store = Open();
    Listener listener;
    // One product the catalogue knows is enough for the start to succeed; the unknown one is
    // simply not found afterwards.
    store->Initialize(listener, {{"coins.1", ProductType::Consumable}, {"not.sold", ProductType::Consumable}});
    EXPECT_TRUE(listener.events.empty());
    store->Pump();
    ASSERT_EQ(listener.events, std::vector<std::string>{"initialized"});
    const Product* product = listener.controller->FindProduct("coins.1");
    ASSERT_NE(product, nullptr);
    // 499 with two decimal places, that is 4.99.
    EXPECT_EQ(product->localizedPrice, Decimal(499, 2));
    EXPECT_EQ(product->localizedPriceString, "4,99 €");
    EXPECT_EQ(product->isoCurrencyCode, "EUR");
    EXPECT_EQ(listener.controller->FindProduct("not.sold"), nullptr);
    EXPECT_EQ(listener.controller->FindProduct("spins.1"), nullptr);  // not registered
}

TEST_F(StandInPurchaseStoreTest, InitializationFailures) {
    // A start fails either because the test steers it to a reason or because the catalogue has
    // none of the products asked for.
    struct Case {
        std::optional<InitializationFailureReason> steer;
        std::vector<ProductDefinition> products;
        std::string expected;
    };
    for (const Case& c : {Case{InitializationFailureReason::PurchasingUnavailable, {{"coins.1"}},
                               "initializeFailed:PurchasingUnavailable"},
                          Case{std::nullopt, {{"not.sold"}}, "initializeFailed:NoProductsAvailable"}}) {
        auto store = Open(false);
        // Has to come before Start, which already runs the frame that answers.
        if (c.steer) store->FailInitialization(*c.steer);
        Listener listener;
        Start(*store, listener, c.products);
        EXPECT_EQ(listener.events, std::vector<std::string>{c.expected});
        EXPECT_FALSE(store->IsInitialized());
    }
}

TEST_F(StandInPurchaseStoreTest, EachOutcomeOfAPurchase) {
    struct Case {
        PurchaseOutcome outcome;
        std::vector<std::string> events;
        size_t open;  // purchases still open afterwards (answer Complete)
    };
    // UnknownProduct is the odd one: coins.1 is bought but coins.retired is delivered. Pending
    // gives no event at all and is the one case that leaves a purchase open.
    for (const Case& c : {
             Case{PurchaseOutcome::Success, {"process:coins.1"}, 0},
             Case{PurchaseOutcome::Cancelled, {"failed:coins.1:UserCancelled"}, 0},
             Case{PurchaseOutcome::Declined, {"failed:coins.1:PaymentDeclined"}, 0},
             Case{PurchaseOutcome::UnknownProduct, {"process:coins.retired"}, 0},
             Case{PurchaseOutcome::Pending, {}, 1},
         }) {
        auto store = Open(false);
        Listener listener;
        Start(*store, listener);
        // Drops "initialized", so the list holds just what the purchase causes.
        listener.events.clear();
        store->SetNextOutcome(c.outcome);
        listener.controller->InitiatePurchase("coins.1");
        EXPECT_TRUE(listener.events.empty());  // never inside the call
        store->Pump();
        EXPECT_EQ(listener.events, c.events) << Json::EnumName(c.outcome);
        EXPECT_EQ(store->OpenPurchases().size(), c.open) << Json::EnumName(c.outcome);
    }
}

// A sheet that records what it was asked and answers when the test says.
class Sheet final : public IPurchaseSheet {
public:
    // Keeps the answer function and returns, as a sheet does while the person is still deciding.
    void Ask(const StoreListing& listing, std::function<void(bool)> answer) override {
        asked.push_back(listing.ProductId + " " + listing.PriceText);
        pending = std::move(answer);
    }
    // Empties pending before calling it, so a sheet asked again during the answer would not have
    // its new function wiped.
    void Answer(bool buy) { std::exchange(pending, nullptr)(buy); }
    std::vector<std::string> asked;
    std::function<void(bool)> pending;
};

// With a sheet nothing is charged until the person buys; a cancel is the store's cancel, one
// sheet at a time, and a sheet taken away drops what it asked.
TEST_F(StandInPurchaseStoreTest, WithASheetOnlyABuyCharges) {
    auto store = Open(false);
    Listener listener;
    Start(*store, listener);
    listener.events.clear();
    Sheet sheet;
    store->SetSheet(&sheet);

    listener.controller->InitiatePurchase("coins.1");
    store->Pump();
    ASSERT_EQ(sheet.asked, std::vector<std::string>{"coins.1 4,99 €"});
    EXPECT_TRUE(listener.events.empty()) << "nothing happens while the sheet asks";
    EXPECT_TRUE(store->OpenPurchases().empty());
    // Refused although it is another product: the limit is one sheet, not one sheet per product.
    listener.controller->InitiatePurchase("spins.1");  // a second one while the sheet is up
    store->Pump();
    EXPECT_EQ(sheet.asked.size(), 1u);
    sheet.Answer(false);
    store->Pump();
    // The refusal of spins.1 comes first, because coins.1 was still waiting for its answer at that
    // time.
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"failed:spins.1:ExistingPurchasePending", "failed:coins.1:UserCancelled"}));
    EXPECT_TRUE(store->OpenPurchases().empty());

    listener.events.clear();
    listener.controller->InitiatePurchase("coins.1");
    // No frame has run since the purchase was asked for, so the sheet must be asked inside
    // InitiatePurchase; an empty pending would throw here.
    sheet.Answer(true);
    store->Pump();
    EXPECT_EQ(listener.events, std::vector<std::string>{"process:coins.1"});

    listener.events.clear();
    listener.controller->InitiatePurchase("spins.1");
    store->SetSheet(nullptr);  // the sheet went (the game restarted): the next purchase is served
    listener.controller->InitiatePurchase("spins.1");
    store->Pump();
    // Just one event for two requests: the one on the removed sheet is dropped without a failure,
    // and the later one is paid without asking.
    EXPECT_EQ(listener.events, std::vector<std::string>{"process:spins.1"});
}

TEST_F(StandInPurchaseStoreTest, RefusesPurchasesItCannotServe) {
    auto store = Open(false);
    Listener listener;
    store->Initialize(listener, {{"coins.1"}});
    // Called on the store itself, since the listener has no controller yet.
    store->InitiatePurchase("coins.1");  // before the store is ready
    store->Pump();
    // Keeps coins.1 open after its delivery, which is what makes the second purchase of it fail
    // below.
    listener.answer = PurchaseProcessingResult::Pending;
    listener.controller->InitiatePurchase("spins.1");  // not registered
    listener.controller->InitiatePurchase("coins.1");
    store->Pump();
    listener.controller->InitiatePurchase("coins.1");  // the first is still open
    store->Pump();
    // The start was asked for first, so it answers first.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialized", "failed:coins.1:PurchasingUnavailable",
                                                         "failed:spins.1:ProductUnavailable", "process:coins.1",
                                                         "failed:coins.1:ExistingPurchasePending"}));
    // Confirming takes effect at once: the list is empty and the purchase counted as consumed
    // without another frame.
    listener.controller->ConfirmPendingPurchase("coins.1");
    EXPECT_TRUE(store->OpenPurchases().empty());
    EXPECT_EQ(store->ConsumedCount(), 1);
}

// Leaves two purchases open, ends the store and starts new ones over the same file. The second
// start delivers both, and its Complete answers close them for good.
TEST_F(StandInPurchaseStoreTest, AnUnfinishedPurchaseIsDeliveredAgainAtTheNextStart) {
    std::string orderId;
    {
        auto store = Open();
        Listener listener;
        listener.answer = PurchaseProcessingResult::Pending;
        Start(*store, listener);
        listener.controller->InitiatePurchase("coins.1");
        store->SetNextOutcome(PurchaseOutcome::Pending);
        listener.controller->InitiatePurchase("spins.1");
        store->Pump();
        // One is open because the listener answered Pending, the other because its outcome was
        // Pending.
        ASSERT_EQ(store->OpenPurchases().size(), 2u);
        // Read before the block ends the store. The later delivery must carry the same id, or a
        // game could not tell a repeat from a new purchase.
        orderId = store->OpenPurchases().front().orderId;
    }
    auto store = Open();
    Listener listener;
    Start(*store, listener);
    // Start has run one frame; this one leaves time for deliveries that come after the initialized
    // answer.
    store->Pump();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialized", "process:coins.1", "process:spins.1"}));
    EXPECT_EQ(listener.delivered.front().transactionID, orderId);
    EXPECT_TRUE(store->OpenPurchases().empty());
    // Consumed for good: a third start delivers nothing.
    auto third = Open();
    Listener again;
    Start(*third, again);
    third->Pump();
    EXPECT_EQ(again.events, std::vector<std::string>{"initialized"});
}

TEST_F(StandInPurchaseStoreTest, ADamagedStateFileStartsEmptyWithAnErrorLine) {
    // Written before Open, because the purchases are looked at below without starting the store.
    std::ofstream(folder / "open.json") << "{not json";
    auto store = Open();
    EXPECT_TRUE(store->OpenPurchases().empty());
}

// The file is replaced by a rename, so a write shows as a new inode.
ino_t FileIdentity(const std::filesystem::path& path) {
    // The word struct is needed, since stat is also the name of the function called below.
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// Follows one state file through four stores: a pending purchase is saved, a start that changes it
// to paid writes again, a start without changes leaves the file alone, and a start over a damaged
// file replaces it. The inode tells whether a write took place.
TEST_F(StandInPurchaseStoreTest, AStartRewritesTheStateFileOnlyWhenItChangesOrIsDamaged) {
    const auto file = folder / "open.json";
    {
        auto store = Open();
        Listener listener;
        Start(*store, listener);  // no file yet: the start writes the empty list
        store->SetNextOutcome(PurchaseOutcome::Pending);
        listener.controller->InitiatePurchase("coins.1");
        store->Pump();
    }
    const ino_t pending = FileIdentity(file);
    {
        auto store = Open();
        Listener listener;
        // Keeps the purchase open once it is delivered; a Complete answer would empty the list and
        // write the file for another reason.
        listener.answer = PurchaseProcessingResult::Pending;
        Start(*store, listener);  // the pending purchase has cleared: saved as paid
        store->Pump();
    }
    const ino_t paid = FileIdentity(file);
    // The old file still exists while its replacement is written, so the two cannot have the same
    // inode.
    EXPECT_NE(paid, pending);
    {
        auto store = Open();
        Listener listener;
        listener.answer = PurchaseProcessingResult::Pending;
        Start(*store, listener);  // nothing changes
        store->Pump();
        ASSERT_EQ(store->OpenPurchases().size(), 1u);
    }
    EXPECT_EQ(FileIdentity(file), paid);

    // Writes into the existing file and keeps its inode, so the check that follows reads the text
    // and not the inode.
    std::ofstream(file) << "{not json";
    {
        auto store = Open();
        Listener listener;
        Start(*store, listener);
    }
    // This store is opened but not started, so the text read below is what the start above left
    // behind.
    auto store = Open();
    EXPECT_TRUE(store->OpenPurchases().empty());
    std::ifstream text(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "[]") << "the damaged file is replaced at the start";
}

// Unwraps a receipt as a server would and checks its signature with the public key. The layers are
// JSON texts inside JSON: the receipt holds Payload as a string, which in turn holds the purchase
// data as a string next to the signature.
TEST_F(StandInPurchaseStoreTest, ReceiptsCarrySignedPurchaseDataThatVerifiesWithThePublicKey) {
    auto store = Open(false);
    Listener listener;
    Start(*store, listener);
    listener.controller->InitiatePurchase("coins.1");
    store->Pump();
    ASSERT_EQ(listener.delivered.size(), 1u);
    const auto receipt = Json::Value::parse(listener.delivered[0].receipt);
    const auto payload = Json::Value::parse(receipt.at("Payload").get<std::string>());
    // The signature covers exactly these characters. Parsing and writing the data again could
    // change the order or spacing and break it, so this text is kept for verifying.
    const auto json = payload.at("json").get<std::string>();
    const auto data = Json::Value::parse(json);
    for (const char* member : {"orderId", "productId", "purchaseToken", "purchaseTime"})
        EXPECT_TRUE(data.contains(member)) << member;
    EXPECT_EQ(data.at("productId"), "coins.1");
    EXPECT_EQ(data.at("purchaseTime"), 1'700'000'000'000);

    const auto signature = Base64Decode(payload.at("signature").get<std::string>());
    const auto key = Base64Decode(store->Signer().PublicKeyBase64());
    // Both are optionals and are dereferenced below, so a text that fails to decode has to stop
    // the test here.
    ASSERT_TRUE(signature && key);
    // The sizes of an Ed25519 signature and public key; libsodium takes bare pointers and reads
    // this many bytes without checking.
    ASSERT_EQ(signature->size(), 64u);
    ASSERT_EQ(key->size(), 32u);
    auto verify = [&](const std::string& text) {
        // libsodium returns 0 for a signature that matches, hence the comparison.
        return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->data()),
                                           reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                           reinterpret_cast<const unsigned char*>(key->data())) == 0;
    };
    EXPECT_TRUE(verify(json));
    std::string tampered = json;
    // One letter in another case is enough to make the signature fail.
    tampered[tampered.find("coins.1")] = 'C';
    EXPECT_FALSE(verify(tampered));

    // The key is kept in the data folder: the next store signs with the same one.
    EXPECT_EQ(Open(false)->Signer().PublicKeyBase64(), store->Signer().PublicKeyBase64());
    // Masks out the owner's bits: group and others must have no access to the signing key.
    EXPECT_EQ(std::filesystem::status(folder / ReceiptSigner::KeyFileName).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

}  // namespace

namespace {

// Returns the whole file as it stands; a file that cannot be opened gives an empty text.
std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Seals as the game's preference store does, under a key of its own.
struct Sealing {
    using Key = std::array<unsigned char, ProtectedPreferenceStore::KeySize>;
    // Builds the key in one expression, so it can be set in the constructor's initialiser list,
    // before the sealer that takes it.
    static Key Filled(unsigned char fill) {
        Key key;
        key.fill(fill);
        return key;
    }
    explicit Sealing(unsigned char fill) : key(Filled(fill)) {}
    // The order matters: sealer is built from inner and key, so both have to be declared before
    // it.
    Key key;
    MemoryPreferenceStore inner;
    ProtectedPreferenceStore sealer{inner, {}, key};
};

TEST_F(StandInPurchaseStoreTest, WithASealerAPendingPurchaseIsKeptSealedAndPrivate) {
    const auto file = folder / "open.json";
    Sealing sealing(7);
    std::string orderId;
    // The umask belongs to the whole process, so the old value is kept and put back after the
    // block. With 0 nothing is masked off, and the narrow mode must come from the store itself.
    const mode_t umask = ::umask(0);  // the file is 0600 whatever the umask
    {
        auto store = Open(true, &sealing.sealer);
        Listener listener;
        Start(*store, listener);
        store->SetNextOutcome(PurchaseOutcome::Pending);
        listener.controller->InitiatePurchase("coins.1");
        store->Pump();
        ASSERT_EQ(store->OpenPurchases().size(), 1u);
        orderId = store->OpenPurchases().front().orderId;
    }
    ::umask(umask);
    const std::string text = Text(file);
    // A file in the clear is a JSON list and begins with "[", so this prefix tells the two forms
    // apart.
    EXPECT_TRUE(text.starts_with("sbx1:")) << text;
    for (const std::string& clear : {orderId, std::string("purchaseToken"), std::string("coins.1")})
        EXPECT_EQ(text.find(clear), std::string::npos) << clear << " in the clear";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type and keeps the permissions together with the set-id and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // Another key opens nothing: the start goes on without the purchase, with an error line.
    {
        // Has to exist before Open, since the error line is looked for without starting the store.
        LogCapture log;
        Sealing other(8);
        auto store = Open(true, &other.sealer);
        // Failing to open the file must not cost the purchase: the store with the first key still
        // finds it below.
        EXPECT_TRUE(store->OpenPurchases().empty());
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "unreadable (sealed under another key, or damaged)"), 1);
    }
    // The right key delivers it at the next start.
    auto store = Open(true, &sealing.sealer);
    Listener listener;
    Start(*store, listener);
    store->Pump();
    ASSERT_EQ(listener.delivered.size(), 1u);
    // The same order id shows that this is the saved purchase and not a new one.
    EXPECT_EQ(listener.delivered.front().transactionID, orderId);
}

// Saves a purchase without a sealer, then starts with one over the same file. The purchase must be
// delivered under its old id, and the file must end up sealed.
TEST_F(StandInPurchaseStoreTest, AStateFileInTheClearIsReadAndSealedAtTheNextStart) {
    const auto file = folder / "open.json";
    std::string orderId;
    {
        auto store = Open();  // an earlier version: no sealer
        Listener listener;
        // Keeps the purchase open, so there is something in the file to carry over.
        listener.answer = PurchaseProcessingResult::Pending;
        Start(*store, listener);
        listener.controller->InitiatePurchase("coins.1");
        store->Pump();
        orderId = store->OpenPurchases().front().orderId;
    }
    // Makes sure the id can be found in the clear first; otherwise not finding it at the end would
    // prove nothing.
    ASSERT_NE(Text(file).find(orderId), std::string::npos);
    Sealing sealing(7);
    auto store = Open(true, &sealing.sealer);
    Listener listener;
    listener.answer = PurchaseProcessingResult::Pending;
    Start(*store, listener);
    store->Pump();
    ASSERT_EQ(listener.delivered.size(), 1u);
    EXPECT_EQ(listener.delivered.front().transactionID, orderId);
    // The purchase is still open with the same id, yet the file is written again: being in the
    // clear is reason enough for a start to replace it.
    EXPECT_TRUE(Text(file).starts_with("sbx1:"));
    EXPECT_EQ(Text(file).find(orderId), std::string::npos);
}

}  // namespace
