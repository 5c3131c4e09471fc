/*
 * Builds four list screens and connects them to their views and to the flow that opens them. The
 * work falls into two stages: objects, row templates and component fields are set up at once,
 * while whatever needs the container is queued on the wiring as injections. The row functions each
 * make one template row and point its entry component at the row's pictures, texts and buttons.
 * Along the way a Parts value collects what the flow needs, and the last injection hands it over
 * together with the signals.
 */
#include "game/EventScreensContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ITargetController.h"
#include "controller/RevengeController.h"
#include "controller/StealSpinController.h"
#include "controller/ViewFriendController.h"
#include "controller/facebook/IFacebook.h"
#include "controller/purchasing/IPurchasing.h"
#include "game/EmptyListHint.h"
#include "game/EventScreensFlow.h"
#include "game/ListScreens.h"
#include "installer/GameAssets.h"
#include "installer/SceneWiring.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/Revenge.h"
#include "model/StealSpinModel.h"
#include "model/api/IFriendsData.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/signals/SignalHub.h"
#include "tables/ComboCategories.h"
#include "view/RevengeView.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/flow_graph/signals/RevengeAmountChanged.h"
#include "view/flow_graph/signals/RevengeExecuteAction.h"
#include "view/slot_machine/PaylineCombinationEventHandler.h"
#include "view/ui/Leaderboard.h"
#include "view/ui/LeaderboardEntry.h"
#include "view/ui/MenuActions.h"
#include "view/ui/MenuScreen.h"
#include "view/ui/NewsView.h"
#include "view/ui/RevengeMenuView.h"
#include "view/ui/StealSpinView.h"
#include "vocabulary/ITime.h"

#include <string>

namespace Vorn::Content {

using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using Platform::FlowGraph::SignalDefinition;
using L = ListScreens;
using W = Widgets;

namespace {

// A row's frame under its name; returns the friend's picture.
Platform::Engine::Image& RowFrame(GameObject& row, std::string name) {
    row.SetName(std::move(name));
    return L::RowFrame(row);
}

// Works for any entry type with these two text fields. textRight is where the texts end across the
// row, so each caller leaves room for what stands on the right: 0.8 before the news picture at
// 0.84, 0.64 before the buttons at 0.66.
template <typename Entry>
void FriendTexts(Entry& entry, GameObject& row, float textRight) {
    Scene& scene = row.GetScene();
    entry._fbUserNameText = &W::TypedLine(scene, row, "Name", {0.17f, 0.52f}, {textRight, 0.95f}, 18.0f, Palette::Gold);
    entry._descriptionText = &W::TypedLine(scene, row, "Description", {0.17f, 0.05f}, {textRight, 0.5f}, 14.0f);
}

void NewsRow(GameObject& row) {
    Scene& scene = row.GetScene();
    auto& avatar = RowFrame(row, "News");
    auto& entry = row.AddComponent<View::UI::NewsEntry>();
    entry._fbUserThumbnailText = &avatar;
    FriendTexts(entry, row, 0.8f);
    auto& action = W::Picture(W::Area(scene, &row, "Action", {0.84f, 0.42f}, {0.96f, 0.95f}), "hammer");
    // The area is not shaped for the picture, so without this the hammer could be stretched to
    // fill it.
    action.SetPreserveAspect(true);
    entry._ActionImage = &action;
    entry._timeSinceText = &W::Line(scene, row, "Time", {0.81f, 0.02f}, {0.99f, 0.4f}, 12.0f, Palette::Pale);
}

void RevengeRow(GameObject& row) {
    Scene& scene = row.GetScene();
    auto& avatar = RowFrame(row, "Revenge");
    auto& entry = row.AddComponent<View::UI::RevengeEntry>();
    entry._fbUserThumbnailText = &avatar;
    FriendTexts(entry, row, 0.64f);
    entry._revengeButton = &W::ButtonAt(scene, row, "RevengeButton", {0.66f, 0.34f}, {0.98f, 0.94f}, "", 15.0f);
    // The label is looked up inside the button just made, so the button has to come first. The
    // entry holds both, which lets it change the caption apart from the button.
    entry._revengeText = W::ButtonLabel(entry._revengeButton->GetGameObject());
    entry._timeSinceText = &W::Line(scene, row, "Time", {0.68f, 0.02f}, {0.98f, 0.32f}, 12.0f, Palette::Pale);
}

void StealSpinRow(GameObject& row) {
    Scene& scene = row.GetScene();
    auto& avatar = RowFrame(row, "StealSpin");
    // The entry is filled like the one for revenge, but its fields are named _button and
    // _buttonText, so the two rows cannot share this code as they share FriendTexts.
    auto& entry = row.AddComponent<View::UI::StealSpinEntry>();
    entry._fbUserThumbnailText = &avatar;
    FriendTexts(entry, row, 0.64f);
    entry._button = &W::ButtonAt(scene, row, "StealButton", {0.66f, 0.34f}, {0.98f, 0.94f}, "", 15.0f);
    entry._buttonText = W::ButtonLabel(entry._button->GetGameObject());
    entry._timeSinceText = &W::Line(scene, row, "Time", {0.68f, 0.02f}, {0.98f, 0.32f}, 12.0f, Palette::Pale);
}

void LeaderboardRow(GameObject& row) {
    Scene& scene = row.GetScene();
    auto& avatar = RowFrame(row, "Player");
    auto& entry = row.AddComponent<View::UI::LeaderboardEntry>();
    entry.Avatar = &avatar;
    entry.Name = &W::TypedLine(scene, row, "Name", {0.17f, 0.52f}, {0.7f, 0.95f}, 18.0f, Palette::Gold);
    W::Picture(W::Area(scene, &row, "Star", {0.17f, 0.1f}, {0.23f, 0.48f}), "star").SetPreserveAspect(true);
    entry.Level = &W::Line(scene, row, "Level", {0.25f, 0.05f}, {0.7f, 0.5f}, 16.0f, Palette::Pale);
    // The button of a friend's row opens the friend's territory; the player's own is switched off.
    W::ButtonAt(scene, row, "ViewButton", {0.73f, 0.2f}, {0.98f, 0.8f}, "VIEW", 16.0f);
}

// The line shown over an empty list.
void AddHint(Scene& scene, Installer::SceneWiring& wiring, GameObject& rows, std::string emptyText) {
    // The hint is placed beside the rows, under their parent. As a child of the rows it would
    // itself be counted by EmptyListHint as a live row, and the empty note would never show.
    GameObject& place = W::Area(scene, rows.Parent(), "Hint", {0.02f, 0.5f}, {0.98f, 0.8f});
    auto& text = W::Label(scene, place, "", 16.0f, Palette::Pale);
    auto& hint = place.AddComponent<EmptyListHint>(rows, text, std::move(emptyText));
    // TryResolve is used because Facebook may be absent; the hint then gets null and shows only
    // its empty note. The reference stays usable after this function returns because the component
    // belongs to the scene, not to the stack.
    wiring.AddInjection([&hint](Platform::DI::Container& c) {
        hint.Init(c.TryResolve<Controller::Facebook::IFacebook>());
    });
}

// Serves the news, revenge and steal-spin views, which share these field names. The leaderboard
// names its fields differently and has no invite button to set, so it is wired by hand.
template <typename View>
void ListWiring(View& view, GameObject& rowTemplate, GameObject& rows, const L::BottomBar& bar) {
    view._entryTemplate = &rowTemplate;
    view._contentLocation = &rows;
    view._inviteButton = bar.facebook;
    view._inviteButtonText = bar.facebookText;
}

}  // namespace

void BuildEventScreens(Scene& scene, Installer::SceneWiring& wiring, const Installer::GameAssets& assets) {
    using View::UI::MenuActions;
    EventScreensFlow::Parts parts;
    // The loop does not stop at a match, so with several non-empty revenge categories the last one
    // supplies the package, and within it the first package is taken. With none the title stays
    // empty, and the flow answers a buy request with a warning.
    for (const auto& category : assets.PurchaseDB.PackageCategories) {
        if (category.Resource == Model::GameResources::Revenge && !category.Packages.empty())
            parts.revengePackage = category.Packages.front().Title;
    }

    // News.
    GameObject& news = L::Screen(scene, "NewsScreen", "NEWS");
    GameObject& newsRows = L::List(scene, news, {0.04f, 0.1f}, {0.96f, 0.9f});
    AddHint(scene, wiring, newsRows, "NOBODY HAS ATTACKED YOU YET");
    L::BottomBar newsBar = L::AddBottomBar(scene, news, true);
    auto& newsView = news.AddComponent<View::UI::NewsView>();
    // The template is built on the screen itself and passed on with the list, so the view has both
    // the row to copy and the place for the copies.
    ListWiring(newsView, L::RowTemplate(scene, news, &NewsRow), newsRows, newsBar);
    // The flow's constructor requires this screen, and its Awake subscribes to the close button,
    // so the bottom bar must exist before the screen is marked.
    parts.news = &L::MarkScreen(news, MenuActions::News, "News", &newsRows, newsBar.close);
    wiring.Inject(newsView, &View::UI::NewsView::Init);

    // Revenge, with the revenge points and the tab to the steal-spin list.
    GameObject& revenge = L::Screen(scene, "RevengeScreen", "REVENGE");
    auto& points = W::Line(scene, revenge, "Points", {0.05f, 0.86f}, {0.5f, 0.91f}, 20.0f, Palette::Gold);
    // The label sits in an area of its own so that the flow can show or hide it as one object,
    // leaving the points line above untouched.
    GameObject& noneLeft = W::Area(scene, &revenge, "NoRevengeLeft", {0.05f, 0.81f}, {0.5f, 0.86f});
    W::Label(scene, noneLeft, "NO REVENGE LEFT", 14.0f, Palette::Pale);
    parts.noRevengeLeft = &noneLeft;
    parts.stealSpinsTab =
        &W::ButtonAt(scene, revenge, "StealSpinsTab", {0.55f, 0.86f}, {0.96f, 0.91f}, "STEAL SPINS", 16.0f);
    parts.buyRevenge =
        &W::ButtonAt(scene, revenge, "BuyButton", {0.55f, 0.805f}, {0.96f, 0.855f}, "MORE REVENGE", 16.0f);
    // The list ends at 0.795 to stay clear of the two header lines: the buy button starts at 0.805
    // and the tab at 0.86. The steal-spin screen has only the tab line, so its list reaches up to
    // 0.85.
    GameObject& revengeRows = L::List(scene, revenge, {0.04f, 0.1f}, {0.96f, 0.795f});
    AddHint(scene, wiring, revengeRows, "NOBODY TO TAKE REVENGE ON");
    L::BottomBar revengeBar = L::AddBottomBar(scene, revenge, true);
    auto& revengeMenu = revenge.AddComponent<View::UI::RevengeMenuView>();
    ListWiring(revengeMenu, L::RowTemplate(scene, revenge, &RevengeRow), revengeRows, revengeBar);
    revengeMenu._revengeBuyText = &points;
    parts.revengeMenu = &revengeMenu;
    parts.revenge = &L::MarkScreen(revenge, MenuActions::Revenge, "Revenge", &revengeRows, revengeBar.close);
    // A second view on the same screen object, kept apart from the menu view; it gets the amount
    // signal in the last injection.
    auto& revengePoints = revenge.AddComponent<View::RevengeView>();
    wiring.Inject(revengeMenu, &View::UI::RevengeMenuView::Init);
    wiring.Inject(revengePoints, &View::RevengeView::Init);

    // Steal spins, reached by the tab on the revenge screen.
    GameObject& steal = L::Screen(scene, "StealSpinsScreen", "STEAL SPINS");
    parts.revengeTab = &W::ButtonAt(scene, steal, "RevengeTab", {0.55f, 0.86f}, {0.96f, 0.91f}, "REVENGE", 16.0f);
    GameObject& stealRows = L::List(scene, steal, {0.04f, 0.1f}, {0.96f, 0.85f});
    AddHint(scene, wiring, stealRows, "NO FRIENDS TO STEAL FROM YET");
    L::BottomBar stealBar = L::AddBottomBar(scene, steal, true);
    auto& stealView = steal.AddComponent<View::UI::StealSpinView>();
    ListWiring(stealView, L::RowTemplate(scene, steal, &StealSpinRow), stealRows, stealBar);
    // This screen carries the same menu action as the revenge screen, yet the flow opens the
    // revenge screen for that action and reaches this one through the tab. The tab is passed along
    // here, so the revenge screen has to be built first.
    parts.stealSpins =
        &L::MarkScreen(steal, MenuActions::Revenge, "StealSpins", &stealRows, stealBar.close, parts.stealSpinsTab);
    wiring.Inject(stealView, &View::UI::StealSpinView::Init);

    // The friends leaderboard.
    GameObject& board = L::Screen(scene, "LeaderboardScreen", "LEADERBOARD");
    // No hint is added for this list, so it has no text of its own for the empty case.
    GameObject& boardRows = L::List(scene, board, {0.04f, 0.1f}, {0.96f, 0.9f});
    L::BottomBar boardBar = L::AddBottomBar(scene, board, false);
    auto& leaderboard = board.AddComponent<View::UI::Leaderboard>();
    leaderboard.EntryTemplate = &L::RowTemplate(scene, board, &LeaderboardRow);
    leaderboard.ListParent = &boardRows;
    parts.leaderboard = &L::MarkScreen(board, MenuActions::Leaderboard, "Leaderboard", &boardRows, boardBar.close);
    wiring.Inject(leaderboard, &View::UI::Leaderboard::Init);

    // The screens stay hidden until the menu opens one (the flow closes them when it wakes).
    wiring.AddInjection([&scene, &revengeMenu, &revengePoints, parts](Platform::DI::Container& c) mutable {
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        EventScreensFlow::Signals signals;
        signals.menu = &hub.Define<View::FlowSignals::Menu>();
        signals.executeAction = &hub.Define<View::FlowSignals::RevengeExecuteAction>();
        signals.revengeBuy = &hub.Define("RevengeBuyButton");
        signals.revengeAmountChanged = &hub.Define<View::FlowSignals::RevengeAmountChanged>();
        // The views get the very definitions the flow listens to, so a signal raised through these
        // pointers arrives at the flow's handlers.
        revengeMenu._executeActionSignal = signals.executeAction;
        revengeMenu._revengeBuyButtonSignal = signals.revengeBuy;
        revengePoints._revengeAmountChangedSignal = signals.revengeAmountChanged;
        // Sets the label for the amount held at the start, since the flow only changes it when a
        // signal arrives: 0 shows it, 1 hides it.
        parts.noRevengeLeft->SetActive(c.Resolve<Model::Revenge>().Amount() <= 0);
        parts.purchasing = c.TryResolve<Controller::Purchasing::IPurchasing>();
        // Looked up when the injection runs rather than while the screens are built, so the
        // handler may be added to the scene after them. Null is accepted: the flow then ignores
        // revenge requests.
        parts.combinations = scene.FindComponent<View::SlotMachine::PaylineCombinationEventHandler>();
        // Comes last because the flow's constructor checks its required parts and copies them
        // along with the signals.
        scene.CreateObject("EventScreensFlow").AddComponent<EventScreensFlow>(hub, signals, parts);
    });
}

}  // namespace Vorn::Content
