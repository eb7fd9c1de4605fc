#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "platform/io_error.h"

namespace plovik {

// What an operation that may fail gives: its value, or the error that stopped it. The same
// members as std::expected, which the compilers we build with do not all offer yet.
template <typename T, typename E = IoError>
class [[nodiscard]] Result {
  public:
    // Implicit, so that a function returns its value or its error as it is.
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const { return std::get<1>(state_); }

    // As std::expected compares with a value, and with an error (there std::unexpected).
    friend bool operator==(const Result& result, const T& value) {
        return result.has_value() && result.value() == value;
    }
    friend bool operator==(const Result& result, const E& error) {
        return !result.has_value() && result.error() == error;
    }

  private:
    std::variant<T, E> state_;
};

// An operation that gives nothing but may fail.
template <typename E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }

    const E& error() const { return *error_; }

  private:
    std::optional<E> error_;
};

}  // namespace plovik
