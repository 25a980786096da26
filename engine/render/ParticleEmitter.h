#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

// Sparks, smoke and splashes: particles thrown from the object's position in a cone, in
// scaled time (a time scale of 0 freezes them). Purely cosmetic: its random draws come from
// its own generator, never the engine's, so gameplay draws stay the same with or without it.
//
// Emission runs in cycles of `duration` seconds. Each cycle starts with `burst` particles at
// once and then emits `rate` a second; a looping emitter starts a new cycle when one ends, a
// non-looping one stops emitting after its first.
class ParticleEmitter : public Behaviour, public Drawable {
public:
    static constexpr const char* kTypeName = "ParticleEmitter";
    static void Describe(TypeBuilder<ParticleEmitter>& type);

    bool playOnCreate = true;  // plays before its first frame
    bool looping = true;
    float duration = 1.0f;  // seconds of one cycle
    float rate = 10.0f;     // particles a second
    int burst = 0;          // particles at the start of each cycle
    float lifetime = 1.0f;  // seconds
    float speed = 2.0f;     // units a second
    float direction = 90.0f;  // degrees counter-clockwise from +x (90 = up), turned with the object
    float spread = 30.0f;     // degrees, the whole width of the cone
    float gravity = 0.0f;     // times the world's gravity
    Color startColor = Color::White();
    // Multiplies the start colour by its value at age / lifetime.
    std::shared_ptr<const Gradient> colorOverLife;
    float startSize = 0.1f;  // world units
    float endSize = 0.1f;
    // Drawn with its larger side at the particle's size; without one, a square of the colour.
    std::shared_ptr<const Sprite> sprite;
    int maxParticles = 200;
    // Particles stay where they were thrown when the emitter moves; otherwise they move with it.
    bool worldSpace = true;

    ParticleEmitter();

    // Starts a cycle (with its burst) now, even while already emitting.
    void Play();
    // Stops emitting; particles alive finish their lives. Before the first frame it also
    // keeps the emitter from playing on create.
    void Stop();
    // Removes every particle alive; emission, if on, goes on.
    void Clear();
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // For particles emitted from now on.
    void SetStartColor(Color color) { startColor = color; }

    void OnStart() override;
    void OnFrame() override;

    bool IsDrawn() const override { return isActiveAndEnabled() && !particles_.empty(); }
    void Draw(DrawTarget& target, const View& view) const override;

private:
    struct Particle {
        Vec2 position;  // world, or from the emitter when not in world space
        Vec2 velocity;
        float age = 0.0f;
        Color color;
    };

    // Adds count particles already `age` seconds old.
    void Emit(int count, float age);
    void Move(Particle& particle, float seconds) const;
    float NextUnit();  // in [0, 1)

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool playedOrStopped_ = false;  // by code or on start
    double cycleTime_ = 0.0;  // seconds into the current cycle
    double owed_ = 0.0;       // the fraction of a particle the rate has built up
    uint64_t randomState_;
};

}  // namespace engine
