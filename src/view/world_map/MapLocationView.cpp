/*
 * Puts the location's one sprite into both images, where they are set, and keeps a copy of the
 * location; a later Assign replaces both.
 */
#include "view/world_map/MapLocationView.h"

#include "platform/engine/ui/Image.h"

namespace Vorn::View::WorldMap {

void MapLocationView::Init(Controller::ISceneTransitionHandler& scenes) { _scenes = &scenes; }

void MapLocationView::Assign(const Model::MapLocation& mapLocation) {
    _mapLocation = mapLocation;
    auto& sprites = Services().sprites;
    if (Img) Img->SetSprite(sprites, mapLocation.Sprite());
    if (ImgBW) ImgBW->SetSprite(sprites, mapLocation.Sprite());
}

}  // namespace Vorn::View::WorldMap
