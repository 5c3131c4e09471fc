#pragma once

#include <optional>
#include <vector>

namespace Vorn::Controller::Api {

class Array {
public:
    Array() = delete;

    // A new array one element longer: the elements of array in order, then item. An absent array
    // stays absent.
    template <typename T>
    static std::optional<std::vector<T>> Add(const std::optional<std::vector<T>>& array, T item) {
        if (!array) return std::nullopt;
        return Add(*array, std::move(item));
    }

    template <typename T>
    static std::vector<T> Add(const std::vector<T>& array, T item) {
        std::vector<T> longer;
        longer.reserve(array.size() + 1);
        longer.insert(longer.end(), array.begin(), array.end());
        longer.push_back(std::move(item));
        return longer;
    }
};

}  // namespace Vorn::Controller::Api
