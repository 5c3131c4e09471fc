/*
 * Computes layout from anchors, pivot, size delta and anchored position, without storing results.
 * Sizes are resolved upwards: Size asks ParentRect, which asks the parent's LocalRect, until the
 * screen bounds end the chain. Positions follow the same path through LocalToWorld, and hit tests
 * and world placement use its inverse. Deep trees therefore pay for the whole chain on every
 * query.
 */
#include "platform/engine/scene/RectTransform.h"

#include "platform/engine/core/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Platform::Engine {

namespace {

float CosDegrees(float degrees) { return std::cos(degrees * std::numbers::pi_v<float> / 180.0f); }

}  // namespace

void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
}

Rect RectTransform::ParentRect() const {
    if (const GameObject* parent = _owner.Parent()) return parent->Transform().LocalRect();
    return _owner.GetScene().GetScreen().Bounds();
}

Vector2 RectTransform::Size() const {
    Rect parent = ParentRect();
    // With a parent 800 wide, anchors 0.25 to 0.75 and a size delta of -20, the width is 800 * 0.5
    // - 20 = 380.
    return {parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    // Shifted so that the pivot is the origin: size 100 with pivot 0.5 runs from -50 to 50.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
    Rect parent = ParentRect();
    _sizeDelta = {size.x - parent.width * (_anchorMax.x - _anchorMin.x),
                  size.y - parent.height * (_anchorMax.y - _anchorMin.y)};
}

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta.Scale(_pivot); }

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + _sizeDelta.Scale(Vector2{1.0f - _pivot.x, 1.0f - _pivot.y});
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    // Moves one corner and leaves the other. With pivot 0.5, size delta 100 and position 0,
    // raising the minimum from -50 to -30 gives size delta 80 and position 10, so the maximum
    // stays 50.
    _anchoredPosition += offset.Scale(Vector2{1.0f - _pivot.x, 1.0f - _pivot.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += offset.Scale(_pivot);
}

Vector2 RectTransform::LocalPosition() const {
    Rect parent = ParentRect();
    // The anchor point lies between the two anchors in proportion to the pivot; with equal anchors
    // it is that anchor.
    Vector2 anchorPoint{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                        _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return Vector2{parent.x + anchorPoint.x * parent.width, parent.y + anchorPoint.y * parent.height} +
           _anchoredPosition;
}

Transform2D RectTransform::LocalToParent() const {
    // A tilt about y shortens x and the reverse: 60 degrees halves the scale, and beyond 90 the
    // cosine turns negative and mirrors the object.
    Vector2 scale{_localScale.x * CosDegrees(_localRotation.y), _localScale.y * CosDegrees(_localRotation.x)};
    return Transform2D::FromTrs(LocalPosition(), _localRotation.z, scale);
}

Transform2D RectTransform::LocalToWorld() const {
    Transform2D local = LocalToParent();
    if (const GameObject* parent = _owner.Parent()) return parent->Transform().LocalToWorld() * local;
    return local;
}

Vector2 RectTransform::WorldPosition() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetWorldPosition(Vector2 world) {
    Transform2D parentToWorld = Transform2D::Identity();
    if (const GameObject* parent = _owner.Parent()) parentToWorld = parent->Transform().LocalToWorld();
    Vector2 target = parentToWorld.Inverse().Apply(world);
    // The anchored position is a plain addend of LocalPosition, so adding the missing difference
    // lands the pivot on the target.
    _anchoredPosition += target - LocalPosition();
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    Transform2D m = LocalToWorld();
    Rect r = LocalRect();
    return {m.Apply({r.XMin(), r.YMin()}), m.Apply({r.XMin(), r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
            m.Apply({r.XMax(), r.YMin()})};
}

Rect RectTransform::WorldBounds() const {
    auto corners = WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Rotation or a negative scale can make any corner the outermost one, so all four are
    // compared.
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Transform2D m = LocalToWorld();
    // A scale of 0 on x or y flattens the object and leaves no inverse to apply; it then contains
    // no point.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    return LocalRect().Contains(m.Inverse().Apply(world));
}

}  // namespace Vorn::Platform::Engine
