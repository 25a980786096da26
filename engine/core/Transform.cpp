/*
 * Converts between local and world space by recursing through the owner's parents, caching
 * nothing, so each call costs the depth of the chain. Outgoing points are scaled, rotated, then
 * moved at each level; incoming points undo this from the root down. The world setters store the
 * local value that yields the requested one under the current parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

Vec2 Scaled(Vec2 v, Vec2 scale) { return {v.x * scale.x, v.y * scale.y}; }
Vec2 Unscaled(Vec2 v, Vec2 scale) {
    // A zero scale has no inverse, so that axis gives 0 instead of dividing by zero.
    return {scale.x != 0.0f ? v.x / scale.x : 0.0f, scale.y != 0.0f ? v.y / scale.y : 0.0f};
}

}  // namespace

Vec2 Transform::TransformPoint(Vec2 local) const {
    // At position (10, 0), rotation 90 and scale (2, 1), local (1, 0) scales to (2, 0), turns to
    // (0, 2) and lands at (10, 2).
    Vec2 inParent = localPosition_ + Scaled(local, localScale_).Rotated(localRotation_);
    const SceneObject* parent = owner_->parent();
    return parent ? parent->transform().TransformPoint(inParent) : inParent;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 inParent = owner_->parent() ? owner_->parent()->transform().InverseTransformPoint(world) : world;
    return Unscaled((inParent - localPosition_).Rotated(-localRotation_), localScale_);
}

Vec2 Transform::position() const {
    const SceneObject* parent = owner_->parent();
    // localPosition_ is already in the parent's space, so this object's own rotation and scale
    // must not touch it.
    return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

float Transform::rotation() const {
    const SceneObject* parent = owner_->parent();
    return parent ? parent->transform().rotation() + localRotation_ : localRotation_;
}

Vec2 Transform::lossyScale() const {
    const SceneObject* parent = owner_->parent();
    return parent ? Scaled(parent->transform().lossyScale(), localScale_) : localScale_;
}

Transform::World Transform::world() const {
    const SceneObject* parent = owner_->parent();
    if (!parent) return {localPosition_, localRotation_, localScale_};
    const Transform& above = parent->transform();
    return {above.TransformPoint(localPosition_), above.rotation() + localRotation_,
            Scaled(above.lossyScale(), localScale_)};
}

float Transform::depth() const {
    const SceneObject* parent = owner_->parent();
    return parent ? parent->transform().depth() + localDepth_ : localDepth_;
}

void Transform::SetPosition(Vec2 world) {
    const SceneObject* parent = owner_->parent();
    localPosition_ = parent ? parent->transform().InverseTransformPoint(world) : world;
}

void Transform::SetRotation(float worldDegrees) {
    const SceneObject* parent = owner_->parent();
    // Angles are not wrapped: asking for 10 under a parent at 350 stores -340.
    localRotation_ = parent ? worldDegrees - parent->transform().rotation() : worldDegrees;
}

void Transform::SetDepth(float worldDepth) {
    const SceneObject* parent = owner_->parent();
    localDepth_ = parent ? worldDepth - parent->transform().depth() : worldDepth;
}

}  // namespace engine
