/*
 * Each physics step measures how far the pirate moved since the last one and shifts the layer by
 * that distance times its speeds. Only differences count, so the layer keeps the place the scene
 * gave it.
 */
#include "game/world/Parallax.h"

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"

namespace game {

void Parallax::Describe(engine::TypeBuilder<Parallax>& type) {
    type.Field("speed", &Parallax::speed).Field("speedY", &Parallax::speedY);
}

void Parallax::OnStart() {
    auto* found = tree().FindFirst<Pirate>();
    if (!found) return;
    pirate = &found->object();
    engine::Vec2 at = pirate->transform().position();
    // Starting both at his position makes the first difference zero, so the layer does not jump.
    lastPersonX = currentPersonX = at.x;
    // With speedY 0 both heights stay equal at 0 and the vertical shift is zero.
    if (speedY != 0.0f) lastPersonY = currentPersonY = at.y;
}

void Parallax::OnPhysicsStep() {
    if (!pirate) return;
    engine::Vec2 at = pirate->transform().position();
    currentPersonX = at.x;
    if (speedY != 0.0f) currentPersonY = at.y;
    engine::Vec2 layer = transform().position();
    // At speed 0.5 a pirate going from x 10 to 10.4 moves the layer 0.2.
    transform().SetPosition({layer.x + (currentPersonX - lastPersonX) * speed,
                             layer.y + (currentPersonY - lastPersonY) * speedY});
    transform().SetDepth(0.0f);
    lastPersonX = currentPersonX;
    if (speedY != 0.0f) lastPersonY = currentPersonY;
}

}  // namespace game
