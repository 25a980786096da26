/*
 * Enters the engine's component types in the one registry behind ComponentRegistry::Instance(),
 * which scene trees share instead of having their own. RegisterContent calls this before it
 * registers any builder, so the types are there when a file is read. ReloadScene goes through
 * RegisterContent twice, so the registry must accept the same type again. A new engine component
 * needs its header and a Register line here.
 */
#include "engine/content/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SpriteRenderer>();
    registry.Register<Camera>();
    registry.Register<Animator>();
    registry.Register<ParticleEmitter>();
    registry.Register<AudioSource>();
    registry.Register<Body>();
    registry.Register<CircleCollider>();
    registry.Register<BoxCollider>();
    registry.Register<HingeJoint>();
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<UiImage>();
    registry.Register<UiText>();
    registry.Register<UiButton>();
    registry.Register<Joystick>();
    registry.Register<TouchControls>();
}

}  // namespace engine
