/*
 * Drives a button through injected pointer input and checks the sprite it shows and the events it
 * raises. The fixture puts an image and a button on one object and notes down, up and click in a
 * journal, whose order the tests compare. Injected input is followed by a frame before anything is
 * checked, whereas Click acts at once.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/ui/Image.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;

class ButtonTest : public testing::Test, public EngineTest {
protected:
    void SetUp() override {
        GameObject& object = Active().CreateObject("Spin");
        // Covers x 50 to 150 and y 20 to 80, so a pointer at (100, 50) lands on the button.
        object.Transform().SetSizeDelta({100, 60});  // screen centre (100, 50)
        image = &object.AddComponent<Image>(normal);
        button = &object.AddComponent<Button>();
        // Only the pressed and disabled slots are filled; when neither applies, the image shows
        // its own sprite.
        button->SetSpriteState({nullptr, pressed, nullptr, disabled});
        subscriptions.push_back(button->Clicked().Subscribe([this] { journal.push_back("click"); }));
        subscriptions.push_back(button->PointerDown().Subscribe([this] { journal.push_back("down"); }));
        subscriptions.push_back(button->PointerUp().Subscribe([this] { journal.push_back("up"); }));
    }

    SpritePtr normal = Sprite::Create("normal", Texture(2, 2));
    SpritePtr pressed = Sprite::Create("pressed", Texture(2, 2));
    SpritePtr disabled = Sprite::Create("disabled", Texture(2, 2));
    Image* image = nullptr;
    Button* button = nullptr;
    // The handles keep the listeners attached; clearing them detaches all three, which the last
    // test relies on.
    std::vector<EventSubscription> subscriptions;
};

TEST_F(ButtonTest, PressShowsThePressedSpriteAndATapClicksOnce) {
    engine.GetInput().InjectPointerDown({100, 50});
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->ShownSprite(), pressed);
    EXPECT_EQ(image->GetSprite(), normal);
    engine.GetInput().InjectPointerUp({100, 50});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(image->ShownSprite(), normal);
}

TEST_F(ButtonTest, NonInteractableButtonShowsDisabledAndRaisesNothing) {
    button->SetInteractable(false);
    EXPECT_EQ(image->ShownSprite(), disabled);
    engine.GetInput().InjectTap({100, 50});
    Frames(1);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(journal.empty());
    button->SetInteractable(true);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(journal, (std::vector<std::string>{"click"}));
}

TEST_F(ButtonTest, SubscriptionEndsWithItsOwner) {
    subscriptions.clear();
    button->Click();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(button->Clicked().ListenerCount(), 0u);
}

}  // namespace
}  // namespace Vorn::Platform::Engine
