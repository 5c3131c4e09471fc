/*
 * Checks when a list fetcher reads the children of its holder object, and which ones it takes. The
 * test switches the fetcher's object off and on to trigger each read, and compares the cached list
 * in between.
 */
#include "view/ListEntryFetcher.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vorn::View {
namespace {

using Platform::Engine::GameObject;

// The children are read afresh each time the fetcher is shown, in their order.
TEST(ListEntryFetcherTest, ReadsTheDirectChildrenWhenShown) {
    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    auto& scene = engine.Scenes().ActiveScene();
    GameObject& holder = scene.CreateObject("Holder");
    GameObject& a = scene.CreateObject("A", &holder);
    scene.CreateObject("Grandchild", &a);
    GameObject& fetcherObject = scene.CreateObject("Fetcher");
    // Kept inactive while the component is added, so that the holder is already assigned when the
    // fetcher is first shown.
    fetcherObject.SetActive(false);
    auto& fetcher = fetcherObject.AddComponent<ListEntryFetcher>();
    fetcher._childObjectHolder = &holder;
    fetcherObject.SetActive(true);
    // The grandchild sits below A and not directly below the holder, so it is left out.
    EXPECT_EQ(fetcher.ChildObjects(), std::vector<GameObject*>{&a});

    GameObject& b = scene.CreateObject("B", &holder);
    EXPECT_EQ(fetcher.ChildObjects().size(), 1u) << "not before it is shown again";
    fetcherObject.SetActive(false);
    fetcherObject.SetActive(true);
    EXPECT_EQ(fetcher.ChildObjects(), (std::vector<GameObject*>{&a, &b}));
}

}  // namespace
}  // namespace Vorn::View
