#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Vorn::Platform::FlowGraph {

// One argument of a flow-graph signal: a value of any copyable type, as std::any holds it, but
// with room for values up to InlineSize bytes inside (a signal's record: a TargetCombo, two texts
// and a picture, a few numbers), so that raising a signal allocates nothing. Larger values live on
// the heap.
class SignalArgument {
public:
    static constexpr size_t InlineSize = 96;

    SignalArgument() noexcept {}  // empty; the room inside stays untouched until a value comes

    template <typename T, typename D = std::decay_t<T>>
        requires(!std::is_same_v<D, SignalArgument> && std::is_copy_constructible_v<D>)
    SignalArgument(T&& value) : _ops(&OpsOf<D>) {  // NOLINT: converts like std::any
        if constexpr (FitsInline<D>)
            ::new (static_cast<void*>(_inline)) D(std::forward<T>(value));
        else
            _heap = new D(std::forward<T>(value));
    }

    SignalArgument(const SignalArgument& other) : _ops(other._ops) {
        if (_ops) _ops->copy(*this, other);
    }
    SignalArgument(SignalArgument&& other) noexcept : _ops(other._ops) {
        if (_ops) _ops->move(*this, other);
        other._ops = nullptr;
    }
    SignalArgument& operator=(const SignalArgument& other) {
        if (this != &other) {
            SignalArgument copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    SignalArgument& operator=(SignalArgument&& other) noexcept {
        if (this != &other) {
            Reset();
            _ops = other._ops;
            if (_ops) _ops->move(*this, other);
            other._ops = nullptr;
        }
        return *this;
    }
    ~SignalArgument() { Reset(); }

    bool HasValue() const { return _ops != nullptr; }
    // The held value's type; typeid(void) when empty (as std::any's type()).
    const std::type_info& Type() const { return _ops ? _ops->type : typeid(void); }

    // The value if it is a T, else null.
    template <typename T>
    const T* Get() const {
        if (!_ops || _ops->type != typeid(T)) return nullptr;
        return static_cast<const T*>(Address());
    }

    // A copy of the value as std::any, for those who keep arguments past the raise.
    std::any ToAny() const { return _ops ? _ops->toAny(*this) : std::any(); }

    // Whether a T is held inside the argument (no allocation) rather than on the heap.
    template <typename T>
    static constexpr bool FitsInline = sizeof(T) <= InlineSize && alignof(T) <= alignof(std::max_align_t) &&
                                       std::is_nothrow_move_constructible_v<T>;

private:
    struct Ops {
        const std::type_info& type;
        void (*copy)(SignalArgument& to, const SignalArgument& from);
        void (*move)(SignalArgument& to, SignalArgument& from) noexcept;
        void (*destroy)(SignalArgument& self) noexcept;
        std::any (*toAny)(const SignalArgument& self);
    };

    const Ops* _ops = nullptr;
    void* _heap = nullptr;  // the value when it does not fit inside
    alignas(std::max_align_t) unsigned char _inline[InlineSize];

    template <typename T>
    static T& Held(SignalArgument& a) {
        if constexpr (FitsInline<T>)
            return *std::launder(reinterpret_cast<T*>(a._inline));
        else
            return *static_cast<T*>(a._heap);
    }
    template <typename T>
    static const T& Held(const SignalArgument& a) {
        return Held<T>(const_cast<SignalArgument&>(a));
    }

    // Defined below the class: its functions use the class's members, which a compiler may only
    // look into once the class is complete.
    template <typename T>
    static const Ops OpsOf;

    const void* Address() const { return _ops && _heap == nullptr ? static_cast<const void*>(_inline) : _heap; }

    void Reset() noexcept {
        if (_ops) _ops->destroy(*this);
        _ops = nullptr;
        _heap = nullptr;
    }
};

template <typename T>
constexpr SignalArgument::Ops SignalArgument::OpsOf{
    typeid(T),
    [](SignalArgument& to, const SignalArgument& from) {
        if constexpr (FitsInline<T>)
            ::new (static_cast<void*>(to._inline)) T(Held<T>(from));
        else
            to._heap = new T(Held<T>(from));
    },
    [](SignalArgument& to, SignalArgument& from) noexcept {
        if constexpr (FitsInline<T>) {
            ::new (static_cast<void*>(to._inline)) T(std::move(Held<T>(from)));
            Held<T>(from).~T();
        } else {
            to._heap = std::exchange(from._heap, nullptr);
        }
    },
    [](SignalArgument& self) noexcept {
        if constexpr (FitsInline<T>)
            Held<T>(self).~T();
        else
            delete static_cast<T*>(self._heap);
    },
    [](const SignalArgument& self) { return std::any(Held<T>(self)); },
};

}  // namespace Vorn::Platform::FlowGraph
