/*
 * Builds the social screens as scene objects and gives SocialScreensFlow the pointers it works
 * with. The helpers create panels, views and row templates and record them in one Parts struct;
 * BuildSocialScreens then marks the menu screens and queues the injections. The last injection
 * connects the views to the hub's signals, adds the resource handler to the parts and creates the
 * flow, so the parts are complete by then. Positions are a minimum and a maximum corner, as
 * fractions with y growing upwards. Texts left empty here are written later.
 */
#include "game/SocialScreensContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/IBribeController.h"
#include "controller/IResourceHandler.h"
#include "controller/ITargetController.h"
#include "controller/InviteRewardsController.h"
#include "controller/InviteStreakController.h"
#include "controller/LoginRewardController.h"
#include "controller/facebook/IFacebook.h"
#include "game/ListScreens.h"
#include "game/SocialScreensFlow.h"
#include "installer/SceneWiring.h"
#include "model/Bribes.h"
#include "model/ITargetData.h"
#include "model/InviteStreak.h"
#include "model/LoginReward.h"
#include "model/api/IFriendsData.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/services/facebook/IFacebookSdk.h"
#include "platform/signals/SignalHub.h"
#include "view/FacebookProfileView.h"
#include "view/FriendInviteView.h"
#include "view/InviteRewardView.h"
#include "view/flow_graph/signals/FacebookPopupLogin.h"
#include "view/flow_graph/signals/InviteAccepted.h"
#include "view/flow_graph/signals/InviteDone.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/BribesEntry.h"
#include "view/ui/BribesView.h"
#include "view/ui/FacebookPopup.h"
#include "view/ui/FriendList.h"
#include "view/ui/FriendListEntry.h"
#include "view/ui/MenuActions.h"
#include "view/ui/MenuScreen.h"
#include "view/ui/TargetList.h"
#include "vocabulary/ITime.h"
#include "vocabulary/Picture.h"

#include <string>

namespace Vorn::Content {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using Platform::Engine::Text;
using Platform::FlowGraph::SignalDefinition;
using View::UI::MenuActions;
using L = ListScreens;
using W = Widgets;

namespace {

// A centred text filling a new child object of that name.
Text& Centred(Scene& scene, GameObject& parent, std::string name, Platform::Engine::Vector2 min,
              Platform::Engine::Vector2 max, std::string_view text, float size, Color color = Color::White()) {
    // The two corners place the new object inside the parent; the alignment then centres the text
    // within that box, both across and down.
    Text& line = W::Line(scene, parent, std::move(name), min, max, size, color);
    line.SetText(text);
    line.SetAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);
    return line;
}

// A smaller pop-up in the middle of the screen, like the settings panel.
GameObject& PopupScreen(Scene& scene, std::string name, std::string_view title, float bottom = 0.32f,
                        float top = 0.68f) {
    // The width is fixed, from 0.08 to 0.92, and callers choose just the height. Both spans in use
    // are centred on 0.5: the default 0.32 to 0.68 is 0.36 high, and the accepted-invite notice
    // takes 0.36 to 0.64, which is 0.28. Children are placed as fractions of this panel, so they
    // shrink with it.
    GameObject& panel = W::Area(scene, nullptr, std::move(name), {0.08f, bottom}, {0.92f, top});
    L::Frame(scene, panel);
    W::Label(scene, W::Area(scene, &panel, "Title", {0.05f, 0.8f}, {0.95f, 0.95f}), title, 26.0f, Palette::Gold);
    return panel;
}

// The parts of a row: its frame, the friend's picture and the name beside it.
struct RowParts {
    // Plain pointers to components of one row, which the row builders copy into their own entry
    // component.
    Platform::Engine::Image* avatar = nullptr;
    Text* name = nullptr;
};
// The name takes the upper half of the row, from 0.5 to 0.95. FriendRow and BribeRow place their
// second line below it, ending at 0.5, so a change to this split has to be made in all three.
RowParts RowFrame(Scene& scene, GameObject& row) {
    RowParts parts;
    parts.avatar = &L::RowFrame(row);
    parts.name = &W::TypedLine(scene, row, "Name", {0.18f, 0.5f}, {0.62f, 0.95f}, 18.0f, Palette::Gold);
    return parts;
}

// A friend of the friend list: first name, stars, and a button to make the friend the target.
void FriendRow(GameObject& row) {
    // L::RowTemplate receives this function to fill a row, so the row is its one argument and the
    // scene is taken from it. The entry gets pointers to the parts that differ between friends;
    // the star is the same for each row and is not handed over.
    Scene& scene = row.GetScene();
    row.SetName("Friend");
    RowParts parts = RowFrame(scene, row);
    auto& entry = row.AddComponent<View::UI::FriendListEntry>();
    entry.Avatar = parts.avatar;
    entry.Name = parts.name;
    W::Picture(W::Area(scene, &row, "Star", {0.18f, 0.1f}, {0.24f, 0.45f}), "star");
    entry.Level = &W::Line(scene, row, "Level", {0.26f, 0.05f}, {0.62f, 0.5f}, 16.0f, Palette::Pale);
    W::ButtonAt(scene, row, "Target", {0.66f, 0.15f}, {0.98f, 0.85f}, "TARGET", 18.0f);
}

// A friend of a bribe list: what waits from them, and a button to collect it or bribe them back.
void BribeRow(GameObject& row) {
    Scene& scene = row.GetScene();
    row.SetName("Bribe");
    RowParts parts = RowFrame(scene, row);
    auto& entry = row.AddComponent<View::UI::BribesEntry>();
    entry._fbUserThumbnailText = parts.avatar;
    entry._fbUserNameText = parts.name;
    entry._descriptionText = &W::Line(scene, row, "Description", {0.18f, 0.05f}, {0.62f, 0.5f}, 15.0f, Palette::Pale);
    // The button starts with an empty caption, because the text depends on the friend shown.
    // ButtonLabel fetches that caption from the same Action object, so it has to come after
    // MakeButton.
    GameObject& action = W::Area(scene, &row, "Action", {0.64f, 0.15f}, {0.98f, 0.85f});
    entry._revengeButton = &W::MakeButton(scene, action, "", 15.0f);
    entry._buttonText = W::ButtonLabel(action);
}

// One bribe list: energy or coins, with the tab to the other list.
View::UI::BribesView& BuildBribeList(Scene& scene, SocialScreensFlow::Screen& screen, Platform::Engine::Button*& tab,
                                     std::string name, View::UI::BribesViewMode mode) {
    // The mode picks the texts and the sides. Energy keeps the left place, x 0.05 to 0.48, and
    // coins the right one, 0.52 to 0.95, in both lists. The tabs therefore stay where they are
    // when the player switches, and just trade the roles of label and button.
    const bool energy = mode == View::UI::BribesViewMode::Energy;
    GameObject& panel = L::Screen(scene, std::move(name), energy ? "ENERGY BRIBES" : "COIN BRIBES");
    screen.root = &panel;
    // This list's tab is a label; the other list's is a button.
    GameObject& own = W::Area(scene, &panel, energy ? "EnergyTab" : "CoinsTab", {energy ? 0.05f : 0.52f, 0.85f},
                              {energy ? 0.48f : 0.95f, 0.91f});
    W::Picture(own, "button_pressed");
    W::Label(scene, own, energy ? "ENERGY" : "COINS", 20.0f, Palette::Gold);
    // Returned through the reference parameter: the energy list yields the coins tab, the coin
    // list the energy tab. The flow subscribes to both to switch between the lists.
    tab = &W::ButtonAt(scene, panel, energy ? "CoinsTab" : "EnergyTab", {energy ? 0.52f : 0.05f, 0.85f},
                       {energy ? 0.95f : 0.48f, 0.91f}, energy ? "COINS" : "ENERGY");
    W::Picture(W::Area(scene, &panel, "Icon", {0.44f, 0.785f}, {0.56f, 0.84f}), energy ? "bolt" : "coin");

    GameObject& rows = L::List(scene, panel, {0.04f, 0.1f}, {0.96f, 0.78f});
    // The view sits on the parent of the rows object, not on the panel; the panel is reached
    // through screen.root. The rows object is where the entries go.
    auto& view = rows.Parent()->AddComponent<View::UI::BribesView>();
    view._entryTemplate = &L::RowTemplate(scene, panel, &BribeRow);
    view._contentLocation = &rows;
    view._mode = mode;
    // This field counts in seconds, 86400 for a day, while the flow's invite streak is given in
    // minutes.
    view._bribeSendCooldownInSec = SocialScreensFlow::BribeSendCooldownSeconds;
    const L::BottomBar bar = L::AddBottomBar(scene, panel, true);
    // The view gets the bar's Facebook button as its invite button, together with the caption. The
    // flow holds no pointer to it.
    view._inviteButton = bar.facebook;
    view._inviteButtonText = bar.facebookText;
    screen.close = bar.close;
    return view;
}

// The panel is a stack placed by hand, from the streak at 0.855 to 0.9 down through reward, reset
// time, invite button, result and title to the list at 0.1 to 0.595 and the two buttons under
// 0.085. The bands do not overlap, so making one taller means moving its neighbours.
void BuildInviteScreen(Scene& scene, SocialScreensFlow::Parts& parts) {
    GameObject& panel = L::Screen(scene, "InviteFriends", "INVITE FRIENDS");
    parts.invite.root = &panel;
    parts.inviteView = &panel.AddComponent<View::FriendInviteView>();
    // The streak, reward and reset time lines stay empty until the flow's ShowInviteTexts fills
    // them; the result line waits for OnInviteDone.
    parts.streak = &W::Label(scene, W::Area(scene, &panel, "Streak", {0.05f, 0.855f}, {0.95f, 0.9f}), "", 22.0f);
    parts.reward =
        &W::Label(scene, W::Area(scene, &panel, "Reward", {0.05f, 0.81f}, {0.95f, 0.855f}), "", 20.0f, Palette::Gold);
    parts.resetTime =
        &W::Label(scene, W::Area(scene, &panel, "ResetTime", {0.05f, 0.77f}, {0.95f, 0.81f}), "", 16.0f, Palette::Pale);
    parts.inviteButton =
        &W::ButtonAt(scene, panel, "InviteButton", {0.15f, 0.69f}, {0.85f, 0.755f}, "INVITE FRIENDS", 22.0f);
    parts.inviteResult = &W::Label(scene, W::Area(scene, &panel, "InviteResult", {0.05f, 0.65f}, {0.95f, 0.69f}), "",
                                   16.0f, Palette::Pale);
    W::Label(scene, W::Area(scene, &panel, "FriendsTitle", {0.05f, 0.6f}, {0.95f, 0.645f}), "YOUR GANG", 22.0f,
             Palette::Gold);

    // The friend list hides itself until Facebook has started; the rows come from the template.
    GameObject& rows = L::List(scene, panel, {0.04f, 0.1f}, {0.96f, 0.595f});
    auto& list = rows.Parent()->AddComponent<View::UI::FriendList>();
    list.EntryTemplate = &L::RowTemplate(scene, panel, &FriendRow);
    list.ListParent = &rows;
    parts.friendList = &list;
    // The flow passes the id of a clicked friend to this component, whose ClickedSignal is
    // connected in BuildSocialScreens; on that signal the flow closes the invite screen.
    parts.targetList = &panel.AddComponent<View::UI::TargetList>();

    parts.facebookButton = &W::ButtonAt(scene, panel, "FacebookButton", {0.04f, 0.025f}, {0.57f, 0.085f}, "FACEBOOK");
    parts.invite.close = &W::ButtonAt(scene, panel, "CloseButton", {0.61f, 0.025f}, {0.96f, 0.085f}, "CLOSE");
}

void BuildFacebookPopup(Scene& scene, SocialScreensFlow::Parts& parts) {
    GameObject& panel = PopupScreen(scene, "FacebookLogin", "FACEBOOK");
    parts.facebook.root = &panel;
    parts.popup = &panel.AddComponent<View::UI::FacebookPopup>();
    // Keep the name Rows: BuildSocialScreens looks this child up with FindChild to hand it to
    // MarkScreen. Its single row fills it completely, from 0 to 1 on both axes.
    GameObject& rows = W::Area(scene, &panel, "Rows", {0.05f, 0.3f}, {0.95f, 0.78f});
    GameObject& row = W::Area(scene, &rows, "Connect", {0.0f, 0.0f}, {1.0f, 1.0f});
    Centred(scene, row, "Name", {0.0f, 0.62f}, {1.0f, 1.0f}, "Facebook", 22.0f);
    parts.facebookStatus = &Centred(scene, row, "Description", {0.0f, 0.4f}, {1.0f, 0.62f}, "", 16.0f, Palette::Pale);
    parts.login = &W::ButtonAt(scene, row, "LoginButton", {0.15f, 0.02f}, {0.85f, 0.36f}, "LOG IN", 22.0f);
    parts.facebook.close = &W::ButtonAt(scene, panel, "CloseButton", {0.15f, 0.06f}, {0.85f, 0.24f}, "CLOSE", 22.0f);
}

void BuildProfile(Scene& scene, SocialScreensFlow::Parts& parts) {
    GameObject& panel = PopupScreen(scene, "Profile", "PROFILE");
    parts.profile.root = &panel;
    parts.profileView = &panel.AddComponent<View::FacebookProfileView>();
    // Found again by the name Rows, as in the Facebook pop-up.
    GameObject& rows = W::Area(scene, &panel, "Rows", {0.05f, 0.3f}, {0.95f, 0.78f});
    GameObject& row = W::Area(scene, &rows, "Player", {0.0f, 0.0f}, {1.0f, 1.0f});
    // The avatar_0 sprite remains until the flow has a picture to show, because ShowPicture leaves
    // the image alone when the picture is empty.
    parts.profilePicture = &W::Picture(W::Area(scene, &row, "Avatar", {0.0f, 0.2f}, {0.25f, 0.8f}), "avatar_0");
    parts.profileName = &W::TypedLine(scene, row, "Name", {0.32f, 0.5f}, {1.0f, 0.9f}, 24.0f, Palette::Gold);
    parts.profileStatus = &W::Line(scene, row, "Description", {0.32f, 0.1f}, {1.0f, 0.5f}, 16.0f, Palette::Pale);
    parts.profile.close = &W::ButtonAt(scene, panel, "CloseButton", {0.15f, 0.06f}, {0.85f, 0.24f}, "CLOSE", 22.0f);

    // Opened from the settings panel, beside its title.
    if (GameObject* settings = scene.Find("Settings")) {
        // The settings panel must already be in the scene when this runs. Without it both pointers
        // stay null: the profile screen still exists, as the flow requires its parts, but it gets
        // no opening button and is not marked as a menu screen.
        parts.settingsPanel = settings;
        parts.profileButton =
            &W::ButtonAt(scene, *settings, "ProfileButton", {0.7f, 0.8f}, {0.96f, 0.94f}, "PROFILE", 15.0f);
    }
}

// This panel gets no close button and no menu action, so the player leaves it by collecting. The
// flow's menu handler does not close it either, which keeps an unpaid notice on show.
void BuildInviteReward(Scene& scene, SocialScreensFlow::Parts& parts) {
    GameObject& panel = PopupScreen(scene, "InviteReward", "NEW GANG MEMBER", 0.36f, 0.64f);
    parts.inviteReward.root = &panel;
    parts.inviteRewardView = &panel.AddComponent<View::InviteRewardView>();
    GameObject& row = W::Area(scene, &panel, "Friend", {0.05f, 0.36f}, {0.95f, 0.76f});
    parts.acceptedPicture = &W::Picture(W::Area(scene, &row, "Avatar", {0.0f, 0.05f}, {0.2f, 0.95f}), "avatar_0");
    parts.acceptedName = &W::TypedLine(scene, row, "Name", {0.24f, 0.5f}, {1.0f, 0.95f}, 22.0f, Palette::Gold);
    parts.acceptedText = &W::Line(scene, row, "Description", {0.24f, 0.05f}, {1.0f, 0.5f}, 16.0f, Palette::Pale);
    parts.collect = &W::ButtonAt(scene, panel, "CollectButton", {0.2f, 0.07f}, {0.8f, 0.3f}, "COLLECT", 22.0f);
}

}  // namespace

void BuildSocialScreens(Scene& scene, Installer::SceneWiring& wiring) {
    // Filled step by step by the builders below; the resource handler is still null until the
    // injection at the end.
    SocialScreensFlow::Parts parts;
    auto& energyBribes = BuildBribeList(scene, parts.bribes, parts.coinsTab, "Bribes", View::UI::BribesViewMode::Energy);
    auto& coinBribes =
        BuildBribeList(scene, parts.bribesCoins, parts.energyTab, "BribesCoins", View::UI::BribesViewMode::Coins);
    BuildInviteScreen(scene, parts);
    BuildFacebookPopup(scene, parts);
    BuildProfile(scene, parts);
    BuildInviteReward(scene, parts);
    // Each screen's MenuScreen closes it with its close button.
    auto mark = [](const SocialScreensFlow::Screen& screen, MenuActions action, std::string name,
                   Platform::Engine::Button* opener, GameObject* rows) {
        // The root is dereferenced without a test, so the builder of a screen has to run before
        // its mark.
        L::MarkScreen(*screen.root, action, std::move(name), rows, screen.close, opener);
    };
    mark(parts.bribes, MenuActions::Bribes, "Bribes", nullptr, energyBribes._contentLocation);
    // Both bribe lists carry the same action, but the flow answers it with the energy list; the
    // coin list is reached by its tab, which is why that tab is named as the opener.
    mark(parts.bribesCoins, MenuActions::Bribes, "BribesCoins", parts.coinsTab, coinBribes._contentLocation);
    mark(parts.invite, MenuActions::InviteFriends, "InviteFriends", nullptr, parts.friendList->ListParent);
    // The pop-up is opened from the invite screen and shares its action.
    mark(parts.facebook, MenuActions::InviteFriends, "FacebookLogin", parts.facebookButton,
         parts.facebook.root->FindChild("Rows"));
    // A null button means that no settings panel was found, so there is nothing to open the
    // profile from.
    if (parts.profileButton)
        mark(parts.profile, MenuActions::Settings, "Profile", parts.profileButton, parts.profile.root->FindChild("Rows"));

    wiring.Inject(energyBribes, &View::UI::BribesView::Init);
    wiring.Inject(coinBribes, &View::UI::BribesView::Init);
    wiring.Inject(*parts.inviteView, &View::FriendInviteView::Init);
    wiring.Inject(*parts.friendList, &View::UI::FriendList::Init);
    wiring.Inject(*parts.targetList, &View::UI::TargetList::Init);
    wiring.Inject(*parts.popup, &View::UI::FacebookPopup::Init);
    wiring.Inject(*parts.profileView, &View::FacebookProfileView::Init);
    wiring.Inject(*parts.inviteRewardView, &View::InviteRewardView::Init);
    // The parts are captured by copy because the local struct is gone once this function returns.
    // The lambda is mutable since it still changes that copy.
    wiring.AddInjection([&scene, parts](Platform::DI::Container& c) mutable {
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        // The views keep the addresses of these definitions, so the hub has to keep them in place.
        // The two signals named by a string must be spelled as in SocialScreensFlow::Awake, where
        // the flow listens for them.
        parts.inviteView->InviteDoneSignal = &hub.Define<View::FlowSignals::InviteDone>();
        parts.targetList->ClickedSignal = &hub.Define("FriendTargetChosen");
        parts.popup->LoginSignal = &hub.Define<View::FlowSignals::FacebookPopupLogin>();
        parts.profileView->_facebookProfileDataSetSignal = &hub.Define("FacebookProfileDataSet");
        parts.inviteRewardView->Signal = &hub.Define<View::FlowSignals::InviteAccepted>();
        parts.resources = &c.Resolve<Controller::IResourceHandler>();
        auto& menu = hub.Define<View::FlowSignals::Menu>();
        // Has to stay last: the flow copies the parts in its constructor and checks them there, so
        // a part set later, such as the resource handler, would not reach it.
        scene.CreateObject("SocialScreensFlow").AddComponent<SocialScreensFlow>(hub, menu, parts);
    });
}

}  // namespace Vorn::Content
