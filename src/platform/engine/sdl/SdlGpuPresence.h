#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine::Sdl {

// Signs of a GPU that OpenGL could draw with, read without loading any OpenGL driver: a GPU's
// device nodes and the settings that force Mesa's software rasterisers. Loading a driver only to
// find that it rasterises on the CPU (llvmpipe under Xvfb) costs the window's start about 60 ms and
// some 60 MiB that stay resident.
struct SdlGpuPresence {
    // The GPU device nodes this user may open: DRM render nodes (/dev/dri/renderD*) and the
    // proprietary NVIDIA driver's (/dev/nvidia[0-9]*).
    std::vector<std::string> devices;
    // LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming a software rasteriser.
    std::string softwareForcedBy;

    // Reads this machine: devRoot is "/dev" but for tests; the environment as the process has it.
    static SdlGpuPresence OfThisMachine(const std::filesystem::path& devRoot = "/dev");

    // Why every OpenGL renderer here would rasterise on the CPU; nullopt when a GPU may draw.
    std::optional<std::string> CpuOnlyReason() const;
};

}  // namespace Vorn::Platform::Engine::Sdl
