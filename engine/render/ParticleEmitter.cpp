/*
 * Throws particles in bursts and at a steady rate, moves them frame by frame and draws them as
 * sprites or filled squares. Play opens a cycle with a burst; OnFrame ages the particles already
 * alive before it throws new ones, since those arrive with their share of the frame already
 * applied. Both throw through Emit, which drops what would be expired or over the cap. Emit and
 * Draw both read worldSpace, which decides whether positions are world ones or offsets from the
 * object.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/SortingLayerSetting.h"
#include "engine/render/View.h"

namespace engine {
namespace {
// Sums of float deltas that land within this of a boundary have reached it.
constexpr double kSlack = 1e-6;
// Keeps a tiny cycle from spinning a frame into thousands of bursts.
constexpr double kShortestCycle = 0.01;

std::atomic<uint64_t> emittersMade{0};
}  // namespace

void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& type) {
    type.Field("playOnCreate", &ParticleEmitter::playOnCreate)
        .Field("looping", &ParticleEmitter::looping)
        .Field("duration", &ParticleEmitter::duration)
        .Field("rate", &ParticleEmitter::rate)
        .Field("burst", &ParticleEmitter::burst)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("speed", &ParticleEmitter::speed)
        .Field("direction", &ParticleEmitter::direction)
        .Field("spread", &ParticleEmitter::spread)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("startColor", &ParticleEmitter::startColor)
        .Field("colorOverLife", &ParticleEmitter::colorOverLife)
        .Field("startSize", &ParticleEmitter::startSize)
        .Field("endSize", &ParticleEmitter::endSize)
        .Field("sprite", &ParticleEmitter::sprite)
        .Field("maxParticles", &ParticleEmitter::maxParticles)
        .Field("worldSpace", &ParticleEmitter::worldSpace)
        .Field("sortingLayer", &ParticleEmitter::sortingLayer)
        .Field("order", &ParticleEmitter::order)
        .Operation("Play", &ParticleEmitter::Play)
        .Operation("Stop", &ParticleEmitter::Stop);
}

// Each emitter draws its own sequence; two emitters made in the same order look the same run to run.
ParticleEmitter::ParticleEmitter() : Drawable("Effects"), randomState_(++emittersMade * 0x9E3779B97F4A7C15ull) {}

void ParticleEmitter::Play() {
    playedOrStopped_ = true;
    emitting_ = true;
    cycleTime_ = 0.0;
    owed_ = 0.0;
    Emit(burst, 0.0f);
    // Without a duration there is no cycle end to stop a one-shot, so it ends here after its
    // burst; otherwise OnFrame would keep throwing at the rate.
    if (!looping && !(duration > 0.0f)) emitting_ = false;
}

void ParticleEmitter::Stop() {
    emitting_ = false;
    playedOrStopped_ = true;  // a stop before the first frame outranks the play on create
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::OnStart() {
    if (playOnCreate && !playedOrStopped_) Play();
}

void ParticleEmitter::OnFrame() {
    const float delta = tree().time().delta();
    if (!(delta > 0.0f)) return;

    std::erase_if(particles_, [&](Particle& particle) {
        particle.age += delta;
        if (particle.age + static_cast<float>(kSlack) >= lifetime) return true;
        Move(particle, delta);
        return false;
    });

    // Walk the frame through cycle ends, so each burst and the rate between them land at
    // their own moment; particles thrown mid-frame are aged by the rest of it.
    const double frame = delta;
    // Zero means a cycle without end: a looping emitter with no duration keeps its rate but does
    // not repeat its burst.
    const double cycle = duration > 0.0f ? std::max<double>(duration, kShortestCycle) : 0.0;
    double at = 0.0;
    while (emitting_ && at < frame) {
        double span = frame - at;
        bool cycleEnds = false;
        // With a 1 s cycle at 0.95 and a 0.1 s frame, this pass covers 0.05 s, the next burst
        // starts aged 0.05 s, and the loop runs again for the rest.
        if (cycle > 0.0 && cycle - cycleTime_ <= span + kSlack) {
            span = std::max(0.0, cycle - cycleTime_);
            cycleEnds = true;
        }
        if (rate > 0.0f) {
            const double perSecond = rate;
            // The fraction carries over: at rate 10, a 0.25 s span with nothing owed before owes
            // 2.5, so two are thrown and 0.5 is kept. When the slack rounds up, a tiny negative
            // debt remains and keeps the total right.
            const double owed = owed_ + perSecond * span;
            const int due = static_cast<int>(std::floor(owed + kSlack));
            for (int i = 1; i <= due; ++i) {
                // Particle i falls due when the running debt reaches i: with 0.5 owed at rate 10,
                // the first comes 0.05 s into the span.
                double thrownAt = at + (static_cast<double>(i) - owed_) / perSecond;
                Emit(1, static_cast<float>(std::max(0.0, frame - thrownAt)));
            }
            owed_ = owed - due;
        }
        at += span;
        cycleTime_ += span;
        if (cycleEnds) {
            if (looping) {
                cycleTime_ = 0.0;
                Emit(burst, static_cast<float>(frame - at));
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleEmitter::Emit(int count, float age) {
    if (age + static_cast<float>(kSlack) >= lifetime) return;
    const Vec2 origin = worldSpace ? transform().position() : Vec2{};
    const float heading = direction + transform().rotation();
    // Particles past the cap are lost, not postponed: OnFrame takes them off the debt all the
    // same.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Particle particle;
        particle.position = origin;
        // A spread of 30 gives angles from 15 below the heading to just under 15 above it.
        float angle = heading + (NextUnit() - 0.5f) * spread;
        particle.velocity = Vec2{speed, 0.0f}.Rotated(angle);
        particle.color = startColor;
        particle.age = age;
        Move(particle, age);
        particles_.push_back(particle);
    }
}

void ParticleEmitter::Move(Particle& particle, float seconds) const {
    // Velocity changes before position, so step size affects the path: from rest under a pull of
    // 10, one 0.1 s step moves 0.1, while two of 0.05 s move 0.075.
    if (gravity != 0.0f) particle.velocity += Subsystem<PhysicsWorld>().gravity() * (gravity * seconds);
    particle.position += particle.velocity * seconds;
}

float ParticleEmitter::NextUnit() {
    // splitmix64: small, fast, and the same on every compiler.
    uint64_t z = (randomState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Draw(DrawTarget& target, const View& view) const {
    const SizeI screen = view.screen;
    const float pixelsPerUnit = view.pixelsPerUnit;
    const Vec2 origin = worldSpace ? Vec2{} : transform().position();
    const bool useSprite = sprite && sprite->texture && sprite->region.w > 0 && sprite->region.h > 0;
    Vec2 spriteShape{1.0f, 1.0f};  // the sprite's sides over its larger side
    if (useSprite) {
        Vec2 world = sprite->worldSize();
        // Particle size measures the longer side: a sprite of 2 by 1 units gets the shape (1,
        // 0.5).
        spriteShape = world / std::max(world.x, world.y);
    }

    for (const Particle& particle : particles_) {
        const float life = lifetime > 0.0f ? std::clamp(particle.age / lifetime, 0.0f, 1.0f) : 1.0f;
        const float size = (startSize + (endSize - startSize) * life) * pixelsPerUnit;
        if (!(size > 0.0f)) continue;
        Color color = particle.color;
        if (colorOverLife) color = color * colorOverLife->Evaluate(life);
        const Vec2 centre = view.WorldToScreen(origin + particle.position);
        // The margin is a whole size, not half, because a pivot on the sprite's edge puts all of
        // it to one side of the centre.
        if (centre.x + size < 0.0f || centre.y + size < 0.0f || centre.x - size > static_cast<float>(screen.w) ||
            centre.y - size > static_cast<float>(screen.h))
            continue;

        if (useSprite) {
            const float w = spriteShape.x * size;
            const float h = spriteShape.y * size;
            // The sprite's pivot sits on the particle; screen y runs down.
            const Vec2 pivot{w * sprite->pivot.x, h * (1.0f - sprite->pivot.y)};
            target.DrawTexture(*sprite->texture, sprite->region, RectF{centre.x - pivot.x, centre.y - pivot.y, w, h},
                               0.0f, pivot, false, false, color);
        } else {
            target.FillRect(RectF{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size}, color);
        }
    }
}

}  // namespace engine
