#include "vocabulary/LocalStoreBase.h"

#include "platform/store/IPreferenceStore.h"

#include <functional>
#include <map>
#include <span>

namespace Vorn::Controller {

// The state of the store in use: the process's, or a ThreadStore's on a thread that holds one.
struct LocalStoreState {
    Platform::IPreferenceStore* store = nullptr;
    // Texts the store has not taken yet, by key.
    std::map<std::string, std::string, std::less<>> unsaved;
    // The open transaction scopes: how deep, whether the store failed inside, what they wrote.
    int depth = 0;
    bool failed = false;
    // The first `writtenCount` entries of `written` are the open step's writes; the rest keep
    // their capacity for later steps, so a step's bookkeeping allocates nothing once warm.
    std::vector<std::pair<std::string, std::string>> written;
    size_t writtenCount = 0;

    std::span<const std::pair<std::string, std::string>> Written() const { return {written.data(), writtenCount}; }
    void AddWritten(std::string_view key, std::string_view text) {
        if (writtenCount == written.size()) written.emplace_back();
        written[writtenCount].first.assign(key);
        written[writtenCount].second.assign(text);
        ++writtenCount;
    }
};

namespace {

using StoreState = LocalStoreState;

// The process's state is a plain static, not a thread-local one: statics that outlive main()
// (a long-lived game in a fuzz target) still close their stores through it at exit, after the
// main thread's thread-locals are gone.
StoreState g_processState;
thread_local StoreState* t_threadState = nullptr;

StoreState& State() { return t_threadState ? *t_threadState : g_processState; }

void KeepUnsaved(std::string_view key, std::string_view text) {
    auto it = State().unsaved.find(key);
    if (it == State().unsaved.end())
        State().unsaved.emplace(std::string(key), std::string(text));
    else
        it->second.assign(text);
}

// Ends the outermost scope: commits, or rolls the whole step back and keeps it for a retry.
void EndTransaction() {
    auto& state = State();
    if (!state.failed && !state.store->CommitTransaction()) state.failed = true;
    if (state.failed) {
        state.store->RollbackTransaction();
        for (const auto& [key, text] : state.Written()) KeepUnsaved(key, text);
        Platform::Log::Error("Could not store {0} values of one step; they are kept and written again later",
                             state.writtenCount);
    } else {
        for (const auto& entry : state.Written()) state.unsaved.erase(entry.first);
    }
    state.writtenCount = 0;
    state.failed = false;
}

}  // namespace

LocalStoreBase::Transaction::Transaction() {
    auto& state = State();
    if (state.depth++ > 0 || !state.store) return;
    state.failed = !state.store->BeginTransaction();
}

LocalStoreBase::Transaction::~Transaction() {
    auto& state = State();
    // A store replaced inside the scope (logged) has started over: nothing of it is open here.
    if (state.depth == 0) return;
    if (--state.depth > 0 || !state.store) return;
    EndTransaction();
}

LocalStoreBase::ThreadStore::ThreadStore() : _previous(t_threadState), _own(std::make_unique<LocalStoreState>()) {
    t_threadState = _own.get();
}

LocalStoreBase::ThreadStore::~ThreadStore() { t_threadState = _previous; }

void LocalStoreBase::SetStore(Platform::IPreferenceStore* store) {
    if (State().depth > 0) Platform::Log::Error("The preference store was replaced inside a transaction");
    State() = StoreState{};
    State().store = store;
}

Platform::IPreferenceStore* LocalStoreBase::Store() { return State().store; }

bool LocalStoreBase::Has(std::string_view key) {
    if (State().unsaved.find(key) != State().unsaved.end()) return true;
    return State().store && State().store->Has(key);
}

std::optional<std::string> LocalStoreBase::GetText(std::string_view key) {
    if (auto it = State().unsaved.find(key); it != State().unsaved.end()) return it->second;
    if (!State().store) return std::nullopt;
    return State().store->Get(key);
}

bool LocalStoreBase::PutText(std::string_view key, std::string_view text) {
    auto& state = State();
    if (!state.store) {
        Platform::Log::Error("No preference store to write {0} to", key);
        return false;
    }
    if (state.depth > 0) {
        state.AddWritten(key, text);
        // After a failure inside the step nothing more is written: the step is rolled back whole.
        if (state.failed) return false;
        if (!state.store->Set(key, text)) state.failed = true;
        return !state.failed;
    }
    if (!state.store->Set(key, text)) {
        KeepUnsaved(key, text);
        return false;
    }
    // Looked up by view, so that a write does not copy its key.
    if (auto it = state.unsaved.find(key); it != state.unsaved.end()) state.unsaved.erase(it);
    return true;
}

bool LocalStoreBase::RetryUnsaved() {
    auto& state = State();
    if (state.unsaved.empty()) return true;
    if (!state.store || state.depth > 0) return false;
    bool ok = state.store->BeginTransaction();
    for (auto it = state.unsaved.begin(); ok && it != state.unsaved.end(); ++it)
        ok = state.store->Set(it->first, it->second);
    if (ok) ok = state.store->CommitTransaction();
    if (!ok) {
        state.store->RollbackTransaction();
        return false;
    }
    Platform::Log::Info("Stored {0} values that could not be written before", state.unsaved.size());
    state.unsaved.clear();
    return true;
}

bool LocalStoreBase::HasUnsaved() { return !State().unsaved.empty(); }

std::vector<std::string> LocalStoreBase::UnsavedKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : State().unsaved) keys.push_back(entry.first);
    return keys;
}

void LocalStoreBase::ReportDamaged(std::string_view key, std::string_view shownDefault) {
    Platform::Log::Warning("Stored value of {0} is damaged; its default {1} is used until it is written again", key,
                           shownDefault);
}

}  // namespace Vorn::Controller
