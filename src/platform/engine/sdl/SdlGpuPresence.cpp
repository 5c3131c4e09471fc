/*
 * Judges from device nodes and two environment variables whether OpenGL could reach a GPU.
 * OfThisMachine takes the snapshot; CpuOnlyReason only reads that snapshot, and names a forcing
 * variable before it looks at the devices, so the variable is the reason even where a GPU can be
 * opened.
 */
#include "platform/engine/sdl/SdlGpuPresence.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace Vorn::Platform::Engine::Sdl {

namespace {

bool Usable(const std::filesystem::path& node) { return ::access(node.c_str(), R_OK | W_OK) == 0; }

// The devices under folder whose names start with prefix and go on as the rest allows.
void Collect(const std::filesystem::path& folder, std::string_view prefix, bool digitsOnly,
             std::vector<std::string>& devices) {
    std::error_code error;
    // With the error_code overloads a missing or unreadable folder ends the loop instead of
    // throwing, and what was found so far is kept.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A bare prefix is refused here because all_of over an empty rest would accept it. With
        // digits required, "nvidia0" passes and "nvidiactl" does not.
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        if (digitsOnly && !std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        if (Usable(it->path())) devices.push_back(it->path().string());
    }
}

}  // namespace

SdlGpuPresence SdlGpuPresence::OfThisMachine(const std::filesystem::path& devRoot) {
    SdlGpuPresence presence;
    Collect(devRoot / "dri", "renderD", true, presence.devices);
    Collect(devRoot, "nvidia", true, presence.devices);
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(presence.devices.begin(), presence.devices.end());
    if (const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE"); always && *always && std::string_view(always) != "0")
        presence.softwareForcedBy = "LIBGL_ALWAYS_SOFTWARE";
    // Checked second, so it replaces the first variable's text when both force software.
    if (const char* gallium = std::getenv("GALLIUM_DRIVER")) {
        const std::string_view driver = gallium;
        if (driver == "llvmpipe" || driver == "softpipe" || driver == "swr")
            presence.softwareForcedBy = "GALLIUM_DRIVER=" + std::string(driver);
    }
    return presence;
}

std::optional<std::string> SdlGpuPresence::CpuOnlyReason() const {
    if (!softwareForcedBy.empty()) return softwareForcedBy + " asks for a software rasteriser";
    if (devices.empty()) return std::string("no GPU device (/dev/dri/renderD*, /dev/nvidia*) can be opened");
    return std::nullopt;
}

}  // namespace Vorn::Platform::Engine::Sdl
