/*
 * Runs purchases from request to consumption and keeps the open ones in a list that is mirrored to
 * the state file. A purchase passes the checks, then the sheet if one is set, and is then charged:
 * it joins the open list, the list is saved, and its delivery is queued. The listener's answer, or
 * a later confirmation, takes it off the list again. Calls to the listener go through the frame
 * queue, so nothing reaches it until Pump runs. Initialize must come first, since it sets the
 * listener and builds the products that purchases are checked against.
 */
#include "platform/services/purchasing/StandInPurchaseStore.h"

#include "platform/IClock.h"
#include "platform/log/Log.h"
#include "platform/services/purchasing/IStoreListener.h"
#include "platform/store/DataFolder.h"
#include "platform/store/ISealer.h"
#include "platform/store/Sodium.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace Vorn::Platform::Services {

namespace {

constexpr std::string_view PackageName = "com.vorn.game";

// Gives two digits per byte, high half first: the byte 0xa7 becomes "a7", so 8 bytes make 16
// digits. The cast matters where char is signed: a negative byte would otherwise give an index
// outside Digits.
std::string RandomHex(size_t bytes) {
    Sodium::Init();
    std::string raw(bytes, '\0');
    Sodium::RandomBytes(raw.data(), raw.size());
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes * 2);
    for (const char byte : raw) {
        hex.push_back(Digits[static_cast<unsigned char>(byte) >> 4]);
        hex.push_back(Digits[static_cast<unsigned char>(byte) & 15]);
    }
    return hex;
}

}  // namespace

StandInPurchaseStore::StandInPurchaseStore(StoreCatalogue catalogue, ReceiptSigner signer, const IClock& clock,
                                           std::optional<std::filesystem::path> stateFile, const ISealer* sealer)
    : _catalogue(std::move(catalogue)),
      _signer(std::move(signer)),
      _clock(clock),
      _stateFile(std::move(stateFile)),
      _sealer(sealer) {
    // Open purchases are read back here, but wait for Initialize, because there is no listener yet
    // to deliver them to.
    LoadState();
}

void StandInPurchaseStore::Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) {
    _listener = &listener;
    Later([this, products = std::move(products)] {
        // Looked at when the queue runs, so a failure set after Initialize but before that Pump
        // still counts. It is not cleared, so a later Initialize fails the same way.
        if (_initializationFailure) {
            _listener->OnInitializeFailed(*_initializationFailure);
            return;
        }
        _products.clear();
        // A definition without a listing in the catalogue is left out silently; the start fails
        // only when none is left.
        for (const auto& definition : products)
            if (const auto* listing = FindListing(definition.id)) _products.push_back(MakeProduct(*listing, definition.type));
        if (_products.empty()) {
            _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before the call, so that the listener may start a purchase from within
        // OnInitialized.
        _initialized = true;
        _listener->OnInitialized(*this);
        // Whatever was bought and not consumed before (a crash, an unknown product, a payment that
        // has cleared since) is delivered again, as a real store does at its start.
        bool changed = false;
        // The exchange marks the entry paid and returns what it was, so changed becomes true only
        // if some payment was still outstanding.
        for (auto& open : _open) changed |= !std::exchange(open.paid, true);
        // A start with nothing to change leaves an intact file alone (a write and a rename saved).
        if (changed || !_stateSaved) SaveState();
        // Captures the order id and not the entry, because the list can change before the delivery
        // runs; Deliver looks the id up again.
        for (const auto& open : _open) Later([this, orderId = open.orderId] { Deliver(orderId); });
    });
}

// The pointer leads into _products and is good only until a later start rebuilds that list.
const Product* StandInPurchaseStore::FindProduct(const std::string& productId) const {
    for (const auto& product : _products)
        if (product.id == productId) return &product;
    return nullptr;
}

void StandInPurchaseStore::InitiatePurchase(const std::string& productId) {
    // Taken before the checks, so a purchase that is refused below uses up the steered outcome
    // too.
    const PurchaseOutcome outcome = std::exchange(_nextOutcome, PurchaseOutcome::Success);
    const Product* product = FindProduct(productId);
    Product unknown;
    // An unregistered product still needs a subject for OnPurchaseFailed; it carries the id and
    // default values.
    unknown.id = productId;
    const Product& subject = product ? *product : unknown;
    auto fail = [this, subject](PurchaseFailureReason reason) { Fail(subject, reason); };
    if (!_initialized) return fail(PurchaseFailureReason::PurchasingUnavailable);
    if (!product) return fail(PurchaseFailureReason::ProductUnavailable);
    // Compares the ids as stored: an UnknownProduct purchase lies under the retired id and so does
    // not block the product that was asked for.
    const bool alreadyOpen =
        std::any_of(_open.begin(), _open.end(), [&](const OpenPurchase& open) { return open.productId == productId; });
    if (alreadyOpen) return fail(PurchaseFailureReason::ExistingPurchasePending);

    if (_sheet) {
        const StoreListing* listing = FindListing(productId);
        // One sheet at a time, whatever the product: a second request is refused while the first
        // still waits for its answer.
        if (_asking || !listing) return fail(PurchaseFailureReason::ExistingPurchasePending);
        _asking = true;
        // The answer may come frames later, so the lambda holds copies of the id, the outcome and,
        // inside fail, the product.
        _sheet->Ask(*listing, [this, productId, outcome, fail](bool buy) {
            _asking = false;
            if (!buy) return fail(PurchaseFailureReason::UserCancelled);
            Charge(productId, outcome);
        });
        return;
    }
    Charge(productId, outcome);
}

void StandInPurchaseStore::Fail(Product subject, PurchaseFailureReason reason) {
    Later([this, subject = std::move(subject), reason] { _listener->OnPurchaseFailed(subject, reason); });
}

void StandInPurchaseStore::Charge(const std::string& productId, PurchaseOutcome outcome) {
    auto fail = [this, productId](PurchaseFailureReason reason) { Fail(*FindProduct(productId), reason); };
    switch (outcome) {
        case PurchaseOutcome::Cancelled: return fail(PurchaseFailureReason::UserCancelled);
        case PurchaseOutcome::Declined: return fail(PurchaseFailureReason::PaymentDeclined);
        case PurchaseOutcome::Success:
        case PurchaseOutcome::UnknownProduct:
        case PurchaseOutcome::Pending: break;
    }
    auto purchase = MakePurchase(outcome == PurchaseOutcome::UnknownProduct ? _catalogue.RetiredProductId : productId);
    purchase.paid = outcome != PurchaseOutcome::Pending;
    // Recorded and saved before the delivery is queued, so that with a state file a crash in
    // between leaves the purchase to be delivered at the next start. An unpaid one gets no answer
    // now; Initialize marks it paid and delivers it.
    _open.push_back(purchase);
    SaveState();
    if (purchase.paid) Later([this, orderId = purchase.orderId] { Deliver(orderId); });
}

// An outstanding payment cannot be confirmed. The return also ends the loop, which must not go on
// after Consume has erased from the list it walks.
void StandInPurchaseStore::ConfirmPendingPurchase(const std::string& productId) {
    for (const auto& open : _open)
        if (open.productId == productId && open.paid) return Consume(open.orderId);
}

StandInPurchaseStore::OpenPurchase StandInPurchaseStore::MakePurchase(const std::string& productId) {
    OpenPurchase purchase;
    purchase.orderId = "GPA." + RandomHex(8);
    purchase.productId = productId;
    Json::Value data = Json::Value::object();
    data["orderId"] = purchase.orderId;
    data["packageName"] = PackageName;
    data["productId"] = productId;
    data["purchaseTime"] = _clock.NowMilliseconds();
    data["purchaseState"] = 0;
    data["purchaseToken"] = RandomHex(24);
    // Dumped once, and the same text is both signed and embedded. The signature covers these exact
    // bytes, so a checker must take the "json" string as it stands; the payload is in turn stored
    // as text inside the receipt.
    const std::string json = data.dump();
    Json::Value payload = Json::Value::object();
    payload["json"] = json;
    payload["signature"] = _signer.Sign(json);
    Json::Value receipt = Json::Value::object();
    receipt["Store"] = "GooglePlay";
    receipt["TransactionID"] = purchase.orderId;
    receipt["Payload"] = payload.dump();
    purchase.receipt = receipt.dump();
    return purchase;
}

void StandInPurchaseStore::Deliver(const std::string& orderId) {
    auto it = std::find_if(_open.begin(), _open.end(), [&](const OpenPurchase& open) { return open.orderId == orderId; });
    if (it == _open.end()) return;  // consumed meanwhile
    const OpenPurchase purchase = *it;
    Product product;
    if (const auto* registered = FindProduct(purchase.productId)) {
        product = *registered;
    } else if (const auto* listing = FindListing(purchase.productId)) {
        // In the catalogue but not registered by the game: no definition gives its type, so
        // Consumable is assumed.
        product = MakeProduct(*listing, ProductType::Consumable);
    } else {
        product.id = purchase.productId;  // retired: the store still has its receipt, not its price
    }
    product.receipt = purchase.receipt;
    product.transactionID = purchase.orderId;
    // Done before the listener is called, so a FindProduct from within ProcessPurchase already
    // shows the receipt.
    for (auto& registered : _products)
        if (registered.id == product.id) registered.receipt = purchase.receipt;
    // On Pending the entry stays open for ConfirmPendingPurchase or the next start. If the
    // listener confirmed it during the call, Consume finds nothing and does not count it twice.
    if (_listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) Consume(orderId);
}

void StandInPurchaseStore::Consume(const std::string& orderId) {
    auto it = std::find_if(_open.begin(), _open.end(), [&](const OpenPurchase& open) { return open.orderId == orderId; });
    if (it == _open.end()) return;
    // ConfirmPendingPurchase passes an orderId that lives in this very entry, so it must not be
    // read after the erase.
    _open.erase(it);
    ++_consumed;
    SaveState();
}

const StoreListing* StandInPurchaseStore::FindListing(const std::string& productId) const {
    for (const auto& listing : _catalogue.Listings)
        if (listing.ProductId == productId) return &listing;
    return nullptr;
}

Product StandInPurchaseStore::MakeProduct(const StoreListing& listing, ProductType type) const {
    Product product;
    product.id = listing.ProductId;
    product.type = type;
    // A price text that does not parse gives a default Decimal; the text shown to the player is
    // taken over unchanged.
    product.localizedPrice = Decimal::Parse(listing.Price).value_or(Decimal{});
    product.localizedPriceString = listing.PriceText;
    product.isoCurrencyCode = listing.Currency;
    return product;
}

// With no file, or an unreadable one, the list is empty and _stateSaved stays false, so the next
// successful start writes the file even if no purchase changed.
void StandInPurchaseStore::LoadState() {
    if (!_stateFile) return;
    std::ifstream file(*_stateFile);
    if (!file) return;  // nothing open yet
    std::stringstream read;
    read << file.rdbuf();
    std::string text = read.str();
    const bool sealed = text.starts_with("sbx1:");
    try {
        if (sealed) {
            // A sealed file without a sealer, or one the sealer cannot open, is treated like a
            // damaged one.
            auto opened = _sealer ? _sealer->Open(SealName, text) : std::nullopt;
            if (!opened) throw std::runtime_error("sealed under another key, or damaged");
            text = std::move(*opened);
        }
        auto json = Json::Value::parse(text, nullptr, /*allow_exceptions=*/false);
        if (json.is_discarded() || !json.is_array()) throw std::runtime_error("not a list of purchases");
        _open = json.get<std::vector<OpenPurchase>>();
        // A file of an earlier version, in the clear, is sealed at the next write.
        _stateSaved = sealed || !_sealer;
    } catch (const std::exception& e) {
        // The damaged file is left in place for inspection until the next write replaces it.
        Log::Error("purchase store: open purchases in {0} are unreadable ({1}); starting without them",
                   _stateFile->string(), e.what());
        _open.clear();
    }
}

void StandInPurchaseStore::SaveState() {
    if (!_stateFile) return;
    // Cleared first, so that each early return below leaves it false and the next successful start
    // tries the write again.
    _stateSaved = false;
    std::string text = Json::Value(_open).dump();
    if (_sealer) {
        auto sealed = _sealer->Seal(SealName, text);
        if (!sealed) {
            Log::Error("purchase store: cannot seal the open purchases; {0} is not written", _stateFile->string());
            // The old file stays as it was; the receipts are not written in the clear instead.
            return;
        }
        text = std::move(*sealed);
    }
    // Written beside the file and renamed over it, so a crash leaves the old list or the new one.
    auto temporary = *_stateFile;
    temporary += ".tmp";
    const int fd = DataFolder::OpenPrivateFile(temporary, O_WRONLY | O_TRUNC);
    bool written = fd >= 0;
    // A write may take only part of the text: if 4096 of 5000 bytes go out, the next round asks
    // for the other 904. An interrupted call is repeated from the same place, and a result of zero
    // counts as failure, which keeps the loop from spinning.
    for (size_t at = 0; written && at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) at += static_cast<size_t>(n);
    }
    // Read before close, which may change errno.
    const int error = written ? 0 : errno;
    // A failed close counts as a failed write, so the rename is skipped and the old list stays.
    if (fd >= 0 && ::close(fd) != 0 && written) written = false;
    if (!written) {
        Log::Error("purchase store: cannot write {0}: {1}", temporary.string(), std::strerror(error));
        return;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, *_stateFile, renamed);
    if (renamed) Log::Error("purchase store: cannot replace {0}: {1}", _stateFile->string(), renamed.message());
    _stateSaved = !renamed;
}

}  // namespace Vorn::Platform::Services
