/*
 * Asks the player to confirm one purchase and reports yes or no. Build creates the hidden sheet
 * and its component, Ask fills in the texts, stores the callback and shows the sheet, and the two
 * buttons end in Answer, which hides it and calls back. The stored _answer doubles as the sign
 * that a purchase is open.
 */
#include "platform/services/sheets/PurchaseSheet.h"

#include "platform/engine/ui/BackClosable.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/sheets/SheetWidgets.h"

#include <utility>

namespace Vorn::Platform::Services {

using W = SheetWidgets;

PurchaseSheet& PurchaseSheet::Build(Engine::Scene& scene, Describe describe) {
    Parts parts;
    Engine::GameObject& root = W::Area(scene, nullptr, "PurchaseSheet", {0.0f, 0.0f}, {1.0f, 1.0f});
    W::Fill(root, Engine::Color{0.0f, 0.0f, 0.0f, 0.55f}, true);  // the game under it takes no tap
    Engine::GameObject& sheet = W::Area(scene, &root, "Sheet", {0.0f, 0.0f}, {1.0f, 0.36f});
    W::Fill(sheet, W::Sheet, true);
    W::Label(scene, W::Area(scene, &sheet, "Store", {0.05f, 0.84f}, {0.95f, 0.97f}), "Purchase", 16.0f, W::Accent);
    parts.title = &W::Label(scene, W::Area(scene, &sheet, "Title", {0.05f, 0.66f}, {0.95f, 0.82f}), "", 24.0f);
    parts.pays = &W::Label(scene, W::Area(scene, &sheet, "Pays", {0.05f, 0.52f}, {0.95f, 0.65f}), "", 19.0f);
    parts.price = &W::Label(scene, W::Area(scene, &sheet, "Price", {0.05f, 0.36f}, {0.95f, 0.5f}), "", 24.0f, W::Accent);
    parts.cancel = &W::MakeButton(scene, W::Area(scene, &sheet, "Cancel", {0.06f, 0.07f}, {0.46f, 0.28f}), "CANCEL",
                                  Engine::Color{0.45f, 0.45f, 0.5f, 1.0f});
    parts.buy = &W::MakeButton(scene, W::Area(scene, &sheet, "Buy", {0.54f, 0.07f}, {0.94f, 0.28f}), "BUY", W::Accent);
    // The back key is tied to CANCEL, so it reports no purchase by the same path.
    root.AddComponent<Engine::BackClosable>(parts.cancel);
    parts.root = &root;
    root.SetActive(false);
    return root.AddComponent<PurchaseSheet>(std::move(describe), parts);
}

PurchaseSheet::PurchaseSheet(Describe describe, Parts parts) : _describe(std::move(describe)), _parts(parts) {
    // Subscribed here, not on waking: the sheet's object stays hidden until the first purchase.
    _onBuy = _parts.buy->Clicked().Subscribe([this] { Answer(true); });
    _onCancel = _parts.cancel->Clicked().Subscribe([this] { Answer(false); });
}

void PurchaseSheet::Ask(const StoreListing& listing, std::function<void(bool buy)> answer) {
    if (_answer) return answer(false);  // the store asks one at a time; a second is no purchase
    // Calling an empty std::function would throw, so without a describer the texts stay empty and
    // the title falls back to the product id.
    Description text = _describe ? _describe(listing.ProductId) : Description{};
    _parts.title->SetText(text.title.empty() ? listing.ProductId : text.title);
    _parts.pays->SetText(text.pays);
    _parts.price->SetText(listing.PriceText);
    _answer = std::move(answer);
    _parts.root->SetActive(true);
    _parts.root->SetAsLastSibling();
}

bool PurchaseSheet::IsShown() const { return _parts.root->ActiveSelf(); }

void PurchaseSheet::Answer(bool buy) {
    // A click with no question open has nobody to answer; this also keeps one question from being
    // answered twice.
    if (!_answer) return;
    _parts.root->SetActive(false);
    // _answer is emptied before the callback runs. If it were still set, an Ask made from inside
    // the callback would be refused with false.
    std::exchange(_answer, nullptr)(buy);
}

}  // namespace Vorn::Platform::Services
