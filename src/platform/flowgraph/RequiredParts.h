#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::FlowGraph {

// The check of a flow's required parts (its Parts fields typed Flow::Required), made once in the
// flow's constructor:
//
//     RequiredParts("ShopFlow").Need("shopButton", parts.shopButton).Need("panel", parts.panel).Check();
//
// Check() ends the process (a programmer's error: the scene is built wrong) with one line naming
// the flow and every missing part, written to the log and to stderr.
class RequiredParts {
public:
    explicit RequiredParts(std::string_view flow) : _flow(flow) {}

    RequiredParts& Need(std::string_view name, const void* part) {
        if (!part) Missing(name, -1);
        return *this;
    }
    // Every element of a fixed row of parts (the reels, the crosshairs).
    template <typename T, size_t N>
    RequiredParts& Need(std::string_view name, const std::array<T*, N>& parts) {
        for (size_t i = 0; i < N; ++i)
            if (!parts[i]) Missing(name, static_cast<int>(i));
        return *this;
    }
    template <typename T>
    RequiredParts& Need(std::string_view name, const std::vector<T*>& parts) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (!parts[i]) Missing(name, static_cast<int>(i));
        return *this;
    }

    // Ends the process when a part is missing; returns when every required part is set.
    void Check() const;

    // The failure line ("ShopFlow is built without its required parts: panel, reels[2]"), empty
    // when nothing is missing.
    std::string Failure() const;

private:
    void Missing(std::string_view name, int index);

    std::string_view _flow;
    std::string _missing;  // stays empty (and unallocated) while every part is there
};

}  // namespace Vorn::Platform::FlowGraph
