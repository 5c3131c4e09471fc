#pragma once

#include <memory>

namespace Vorn::Platform::Engine {
class Texture;
}

namespace Vorn::Model {

// A profile picture (of a friend or of the player) as an engine texture, shared with whoever shows
// it. An empty pointer means that there is no picture.
using Picture = std::shared_ptr<const Vorn::Platform::Engine::Texture>;

}  // namespace Vorn::Model
