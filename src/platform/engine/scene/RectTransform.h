#pragma once

#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Transform2D.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"

#include <array>

namespace Vorn::Platform::Engine {

class GameObject;

// The layout rectangle of an object, relative to its parent's rectangle (or the screen for a
// top-level object):
//
// - anchors (AnchorMin / AnchorMax, fractions of the parent's rectangle) say where the corners
//   of the rectangle are pinned; equal anchors pin a point, and the size is then SizeDelta;
// - Pivot (fractions of the own rectangle) is the point that AnchoredPosition places, relative
//   to the anchor point, and about which the object rotates and scales;
// - LocalRotation is in degrees about x, y and z; z turns the object in the screen plane, x and
//   y tilt it (drawn as a shortening of the other axis, as an orthographic camera would);
// - LocalScale multiplies the drawn size (x and y).
//
// Defaults: anchors and pivot (0.5, 0.5), size 100 × 100, no rotation, scale 1.
// Every value is computed on demand from the parents; nothing is cached, so changes take effect
// at once. Owned by its GameObject; valid as long as the object.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : _owner(owner) {}

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    // Anchors (0,0)-(1,1) with no offsets: the rectangle covers its parent.
    void Stretch();
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { _pivot = v; }
    Vector3 LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Vector3 degrees) { _localRotation = degrees; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }

    // The rectangle in its own space: the pivot is at (0, 0).
    Rect LocalRect() const;
    Vector2 Size() const;
    // Sets SizeDelta so that the size becomes `size` under the current anchors.
    void SetSize(Vector2 size);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The parent's rectangle in the parent's own space (the screen rectangle at the top level).
    Rect ParentRect() const;
    // The pivot's position in the parent's space.
    Vector2 LocalPosition() const;
    Transform2D LocalToParent() const;
    Transform2D LocalToWorld() const;
    // The pivot in world coordinates (screen pixels).
    Vector2 WorldPosition() const;
    // Moves the object (through AnchoredPosition) so that its pivot lands on a world point.
    void SetWorldPosition(Vector2 world);
    // Lower-left, upper-left, upper-right, lower-right, in world coordinates.
    std::array<Vector2, 4> WorldCorners() const;
    // The smallest axis-aligned rectangle around the world corners.
    Rect WorldBounds() const;
    bool ContainsWorldPoint(Vector2 world) const;
    Vector2 WorldToLocal(Vector2 world) const;

private:
    GameObject& _owner;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector3 _localRotation{0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Vorn::Platform::Engine
