#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Vorn::Platform {

// The failure side of a Result: a text meant for a log line or the user.
struct Error {
    std::string message;
};

// A value or the reason it could not be made. Used at component borders instead of exceptions.
template <typename T>
class Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : _state(std::in_place_index<1>, std::move(error)) {}

    static Result Failure(std::string message) { return Result(Error{std::move(message)}); }

    bool Ok() const { return _state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(_state); }
    const T& Value() const& { return std::get<0>(_state); }
    T&& Value() && { return std::get<0>(std::move(_state)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    const std::string& ErrorMessage() const { return std::get<1>(_state).message; }

private:
    std::variant<T, Error> _state;
};

// Success or an error, with no value.
class Status {
public:
    Status() = default;
    Status(Error error) : _failed(true), _message(std::move(error.message)) {}
    static Status Failure(std::string message) { return Status(Error{std::move(message)}); }

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorMessage() const { return _message; }

private:
    bool _failed = false;
    std::string _message;
};

}  // namespace Vorn::Platform
