#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class SceneObject;

// Position, rotation about z (degrees, counter-clockwise) and scale of a scene object,
// local to its parent. World values are derived through the parents on each call. Depth (z,
// away from the viewer) adds up the chain; drawing ignores it, cameras keep theirs.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec2 position) { localPosition_ = position; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    void SetLocalScale(Vec2 scale) { localScale_ = scale; }
    float localDepth() const { return localDepth_; }
    void SetLocalDepth(float depth) { localDepth_ = depth; }

    Vec2 position() const;
    float rotation() const;
    // Product of the scales up the chain (exact while rotations keep axes aligned).
    Vec2 lossyScale() const;
    struct World {
        Vec2 position;
        float rotation;
        Vec2 lossyScale;
    };
    // All three at once, as each alone gives them, for a renderer reading them every frame.
    World world() const;
    float depth() const;
    void SetPosition(Vec2 world);
    void SetRotation(float worldDegrees);
    void SetDepth(float worldDepth);
    void Translate(Vec2 worldDelta) { SetPosition(position() + worldDelta); }

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

private:
    friend class SceneObject;
    SceneObject* owner_;
    Vec2 localPosition_;
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    float localDepth_ = 0.0f;
};

}  // namespace engine
