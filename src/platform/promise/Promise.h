#pragma once

#include "platform/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vorn::Platform {

template <typename T>
class Promise;

namespace Detail {

template <typename T>
struct IsPromise : std::false_type {};
template <typename T>
struct IsPromise<Promise<T>> : std::true_type {};

enum class PromiseStatus { Pending, Resolved, Rejected };

template <typename T>
struct PromiseValue {
    std::optional<T> value;
};
template <>
struct PromiseValue<void> {};

template <typename T, typename F>
struct ThenResult {
    using Type = std::invoke_result_t<F, const T&>;
};
template <typename F>
struct ThenResult<void, F> {
    using Type = std::invoke_result_t<F>;
};

template <typename T>
struct PromiseState : PromiseValue<T> {
    PromiseStatus status = PromiseStatus::Pending;
    Error error;
    std::vector<std::function<void()>> continuations;

    void Settle() {
        auto continuations = std::move(this->continuations);
        this->continuations.clear();
        for (auto& continuation : continuations) continuation();
    }
};

}  // namespace Detail

// A value that arrives later, or an error. Settled and continued on the main thread only: the
// continuations of a promise run inside the call that resolves or rejects it, in the order they
// were attached; a continuation attached to a settled promise runs at once.
//
// Then(f) runs f with the value and gives a promise of f's result (a promise returned by f is
// flattened); a rejection skips f and passes on. Catch(f) handles a rejection and gives a
// promise without value that resolves either way. Finally(f) runs f in both cases.
template <typename T>
class Promise {
public:
    using ValueType = T;

    Promise() : _state(std::make_shared<Detail::PromiseState<T>>()) {}

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Promise Resolved(U value) {
        Promise p;
        p.Resolve(std::move(value));
        return p;
    }
    static Promise Resolved()
        requires std::is_void_v<T>
    {
        Promise p;
        p.Resolve();
        return p;
    }
    static Promise Rejected(Error error) {
        Promise p;
        p.Reject(std::move(error));
        return p;
    }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    void Resolve(U value) const {
        if (_state->status != Detail::PromiseStatus::Pending) return;
        _state->value = std::move(value);
        _state->status = Detail::PromiseStatus::Resolved;
        // The continuations hold no reference of their own: keep the state while they run, even
        // when one of them drops the last promise of it.
        auto keep = _state;
        keep->Settle();
    }
    void Resolve() const
        requires std::is_void_v<T>
    {
        if (_state->status != Detail::PromiseStatus::Pending) return;
        _state->status = Detail::PromiseStatus::Resolved;
        auto keep = _state;
        keep->Settle();
    }
    void Reject(Error error) const {
        if (_state->status != Detail::PromiseStatus::Pending) return;
        _state->error = std::move(error);
        _state->status = Detail::PromiseStatus::Rejected;
        auto keep = _state;
        keep->Settle();
    }

    bool IsPending() const { return _state->status == Detail::PromiseStatus::Pending; }
    bool IsResolved() const { return _state->status == Detail::PromiseStatus::Resolved; }
    bool IsRejected() const { return _state->status == Detail::PromiseStatus::Rejected; }
    const Error& GetError() const { return _state->error; }
    template <typename U = T>
        requires(!std::is_void_v<U>)
    const U& GetValue() const {
        return *_state->value;
    }

    template <typename F>
    auto Then(F onResolved) const {
        using R = typename Detail::ThenResult<T, F>::Type;
        return ThenImpl(std::move(onResolved), static_cast<R*>(nullptr));
    }

    template <typename F>
    Promise<void> Catch(F onRejected) const {
        Promise<void> next;
        // A continuation lives in this state and runs only while it does: a plain pointer, so a
        // promise that never settles does not keep itself alive.
        auto* state = _state.get();
        OnSettled([state, next, onRejected = std::move(onRejected)]() mutable {
            if (state->status == Detail::PromiseStatus::Rejected) onRejected(state->error);
            next.Resolve();
        });
        return next;
    }

    template <typename F>
    Promise Finally(F onSettled) const {
        Promise next;
        auto* state = _state.get();
        OnSettled([state, next, onSettled = std::move(onSettled)]() mutable {
            onSettled();
            next.Forward(*state);
        });
        return next;
    }

    // Calls callback with the outcome as a Result (or Status) when settled.
    template <typename F>
    void Done(F callback) const {
        auto* state = _state.get();
        OnSettled([state, callback = std::move(callback)]() mutable {
            if constexpr (std::is_void_v<T>) {
                callback(state->status == Detail::PromiseStatus::Resolved ? Status() : Status(state->error));
            } else {
                if (state->status == Detail::PromiseStatus::Resolved)
                    callback(Result<T>(*state->value));
                else
                    callback(Result<T>(state->error));
            }
        });
    }

private:
    template <typename>
    friend class Promise;

    template <typename F>
    void OnSettled(F continuation) const {
        if (_state->status == Detail::PromiseStatus::Pending)
            _state->continuations.emplace_back(std::move(continuation));
        else
            continuation();
    }

    void Forward(const Detail::PromiseState<T>& from) const {
        if (from.status == Detail::PromiseStatus::Rejected) {
            Reject(from.error);
        } else {
            if constexpr (std::is_void_v<T>)
                Resolve();
            else
                Resolve(*from.value);
        }
    }

    template <typename F>
    static decltype(auto) Invoke(F& f, const Detail::PromiseState<T>& state) {
        if constexpr (std::is_void_v<T>) {
            return f();
        } else {
            return f(*state.value);
        }
    }

    template <typename F, typename R>
    auto ThenImpl(F onResolved, R*) const {
        using Next = std::conditional_t<Detail::IsPromise<R>::value, R, Promise<R>>;
        Next next;
        auto* state = _state.get();
        OnSettled([state, next, onResolved = std::move(onResolved)]() mutable {
            if (state->status == Detail::PromiseStatus::Rejected) {
                next.Reject(state->error);
                return;
            }
            if constexpr (Detail::IsPromise<R>::value) {
                R inner = Invoke(onResolved, *state);
                inner.OnSettled([inner, next]() { next.Forward(*inner._state); });
            } else if constexpr (std::is_void_v<R>) {
                Invoke(onResolved, *state);
                next.Resolve();
            } else {
                next.Resolve(Invoke(onResolved, *state));
            }
        });
        return next;
    }

    std::shared_ptr<Detail::PromiseState<T>> _state;
};

}  // namespace Vorn::Platform
