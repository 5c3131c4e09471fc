/*
 * Passes reads and writes on to one preference store shared by the whole process. While none is
 * set, reads answer as if the key were absent, and writes log an error and return false.
 */
#include "controller/LocalStoreBase.h"

#include "platform/store/IPreferenceStore.h"

namespace Vorn::Controller {

namespace {
// Not owned: SetStore only swaps the pointer, and nothing here deletes the store.
Platform::IPreferenceStore* g_store = nullptr;
}

void LocalStoreBase::SetStore(Platform::IPreferenceStore* store) { g_store = store; }

Platform::IPreferenceStore* LocalStoreBase::Store() { return g_store; }

bool LocalStoreBase::Has(std::string_view key) { return g_store && g_store->Has(key); }

std::optional<std::string> LocalStoreBase::GetText(std::string_view key) {
    if (!g_store) return std::nullopt;
    return g_store->Get(key);
}

bool LocalStoreBase::PutText(std::string_view key, std::string_view text) {
    if (!g_store) {
        Platform::Log::Error("No preference store to write {0} to", key);
        return false;
    }
    return g_store->Set(key, text);
}

void LocalStoreBase::ReportDamaged(std::string_view key) {
    Platform::Log::Warning("Stored value of {0} is damaged; its default is used until it is written again", key);
}

}  // namespace Vorn::Controller
