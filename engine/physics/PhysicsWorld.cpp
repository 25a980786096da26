/*
 * Runs the simulation and keeps scene objects and Box2D bodies in agreement. Components register
 * body links, colliders and waiting joints in Impl's lists, and Step walks those lists: it pulls
 * poses in from the objects, lets Box2D advance, then writes poses back. Contact callbacks fire
 * while the world is locked, so they only queue news, which Deliver works through once the poses
 * are written. Fixture serials tie queued news to the exact fixture it was about, while collider
 * order numbers give queries a stable result.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Box2D's usual iteration counts: stacks of crates stay put without costing much.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The item remembers its own index, which lets the Remove methods below find it without a search.
// The index must be kept right whenever an entry moves.
template <class T>
void AddAt(std::vector<T*>& list, T& item, size_t& slot) {
    slot = list.size();
    list.push_back(&item);
}

}  // namespace

// ---- Impl

PhysicsWorld::Impl::Impl(SceneTree& owner) : tree(owner), world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    // A default definition gives a static body at the origin with no rotation, so HingeJoint can
    // use world points directly as local anchors on it.
    b2BodyDef def;
    ground = world.CreateBody(&def);
}

PhysicsWorld::Impl::~Impl() {
    // The scene tree tears its objects down first; whatever is left goes with the world.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

void PhysicsWorld::Impl::AddLink(detail::BodyLink& link) {
    link.wasAwake = link.body->IsAwake();
    AddAt(links, link, link.slot);
}

void PhysicsWorld::Impl::RemoveLink(detail::BodyLink& link) {
    // An unlisted link carries the largest size_t as its slot, so it fails the range test and
    // removing it twice does nothing.
    if (link.slot >= links.size() || links[link.slot] != &link) return;
    // The last entry fills the gap: with four links, removing slot 1 moves the one from slot 3
    // there and leaves three. The order of the list is not kept.
    links[link.slot] = links.back();
    links[link.slot]->slot = link.slot;
    links.pop_back();
    // This has to come last: when the link is itself the final entry, the lines above have just
    // written its old slot back into it.
    link.slot = static_cast<size_t>(-1);
}

void PhysicsWorld::Impl::AddCollider(Collider& collider) { AddAt(colliders, collider, collider.slot_); }

// Swaps with the last entry as RemoveLink does, so the position in this list says nothing about a
// collider's age; order_ does that.
void PhysicsWorld::Impl::RemoveCollider(Collider& collider) {
    size_t slot = collider.slot_;
    if (slot >= colliders.size() || colliders[slot] != &collider) return;
    colliders[slot] = colliders.back();
    colliders[slot]->slot_ = slot;
    colliders.pop_back();
    collider.slot_ = static_cast<size_t>(-1);
}

void PhysicsWorld::Impl::AddWaitingJoint(HingeJoint& joint) {
    // The flag mirrors membership in the list, so a joint that rejoins while still waiting is not
    // listed twice.
    if (joint.waiting_) return;
    joint.waiting_ = true;
    waitingJoints.push_back(&joint);
}

void PhysicsWorld::Impl::RemoveWaitingJoint(HingeJoint& joint) {
    if (!joint.waiting_) return;
    joint.waiting_ = false;
    std::erase(waitingJoints, &joint);
}

bool PhysicsWorld::Impl::PullFromObject(detail::BodyLink& link) {
    const Transform& transform = link.object->transform();
    Vec2 position = transform.position();
    float rotation = transform.rotation();
    // Compares exactly with the pose recorded at the last sync. Step records what it reads back
    // from the transform, so a difference here means something else moved the object.
    if (position == link.position && rotation == link.rotation) return false;
    link.position = position;
    link.rotation = rotation;
    b2Body& body = *link.body;
    // A static body needs waking on both sides of the move: first the partners in its present
    // contacts, then, once SetTransform has updated the bounds, whatever lies near the new place.
    if (body.GetType() == b2_staticBody) WakeTouching(body);
    body.SetTransform(physics::ToB2(position), rotation * physics::kRadiansPerDegree);
    if (body.GetType() == b2_staticBody)
        WakeAround(body);
    else
        body.SetAwake(true);
    return true;
}

void PhysicsWorld::Impl::WakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

void PhysicsWorld::Impl::WakeAround(b2Body& body) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) WakeAround(*fixture);
}

void PhysicsWorld::Impl::WakeAround(b2Fixture& fixture) {
    // Works on bounding boxes, so it may wake a body that does not quite touch the shape; that
    // costs little, while a missed one would stay asleep. Returning true keeps the query going.
    struct Waker final : b2QueryCallback {
        b2Body* self;
        bool ReportFixture(b2Fixture* found) override {
            b2Body* body = found->GetBody();
            if (body != self && body->GetType() != b2_staticBody) body->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = fixture.GetBody();
    if (!waker.self->IsEnabled()) return;  // no proxies, so no AABB to ask about
    for (int32 child = 0; child < fixture.GetShape()->GetChildCount(); ++child)
        world.QueryAABB(&waker, fixture.GetAABB(child));
}

// Box2D calls this only when a joint dies along with a body, not for DestroyJoint, so Unjoin never
// marks a hinge broken. Clearing joint_ keeps Unjoin from destroying the joint again, and broken_
// makes TryJoin report that there is nothing to wait for.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    // The joint went with one of its bodies.
    if (auto* hinge = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer)) {
        hinge->joint_ = nullptr;
        hinge->broken_ = true;
    }
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
    // Bodies hand their colliders on before they go, so this is only a safety net.
    if (Collider* collider = physics::ColliderOf(*fixture)) {
        // Leaving the list keeps Step from reshaping a collider without a fixture, and the cleared
        // fixture_ makes Handle drop enter news still queued for it.
        RemoveCollider(*collider);
        collider->fixture_ = nullptr;
        collider->body_ = nullptr;
    }
}

// Impl is a friend of Collider, but PhysicsWorld and the helpers inside its queries are not, so
// they read the order through here.
uint64_t PhysicsWorld::Impl::OrderOf(const Collider& collider) { return collider.order_; }

// ---- Contact news

PhysicsWorld::Impl::Side PhysicsWorld::Impl::SideOf(Collider& collider) const {
    // Holds Refs and the serial as they are now, because by delivery the objects may be gone or
    // the collider may have a new fixture. bodyObject stays empty when body and collider share an
    // object, so that object is not told twice.
    Side side{Ref<Collider>(collider), nullptr, collider.fixtureSerial_};
    if (collider.body_ && &collider.body_->object() != &collider.object())
        side.bodyObject = Ref<SceneObject>(collider.body_->object());
    return side;
}

void PhysicsWorld::Impl::Record(b2Contact& contact, bool began) {
    b2Fixture* a = contact.GetFixtureA();
    b2Fixture* b = contact.GetFixtureB();
    // Solid against solid is Box2D's business alone.
    if (!a->IsSensor() && !b->IsSensor()) return;
    Collider* colliderA = physics::ColliderOf(*a);
    Collider* colliderB = physics::ColliderOf(*b);
    if (!colliderA || !colliderB) return;
    news.push_back({SideOf(*colliderA), SideOf(*colliderB), began});
}

void PhysicsWorld::Impl::Deliver() {
    // A behaviour told of a contact may disable colliders, which adds news: the outer loop
    // picks it up in order.
    if (delivering) return;
    delivering = true;
    // Its destructor empties the queue and lowers the flag even if a behaviour throws; otherwise
    // every later Deliver would return at once.
    struct Done {
        Impl& impl;
        ~Done() {
            impl.news.clear();
            impl.delivering = false;
        }
    } done{*this};
    for (size_t i = 0; i < news.size(); ++i) {
        ContactNews item = news[i];  // a copy: delivery may grow the queue
        Handle(item);
    }
}

void PhysicsWorld::Impl::Handle(const ContactNews& item) {
    // Ordering the two serials gives one key whichever way round Box2D names the fixtures: 7 and 3
    // as well as 3 and 7 become {3, 7}.
    PairKey key{std::min(item.a.fixture, item.b.fixture), std::max(item.a.fixture, item.b.fixture)};
    Collider* a = item.a.collider.Get();
    Collider* b = item.b.collider.Get();
    if (item.began) {
        // A fixture removed since the step: its leave news is queued too, and finds no pair.
        auto current = [](const Collider* collider, uint64_t fixture) {
            return collider && collider->fixture_ && collider->fixtureSerial_ == fixture;
        };
        if (!current(a, item.a.fixture) || !current(b, item.b.fixture)) return;
        // Only the first contact of a pair is announced. If two begin, the count goes 1, 2 and one
        // enter goes out; as they end it goes 1, 0 and one leave goes out, at 0.
        if (++touching[key] > 1) return;
    } else {
        auto found = touching.find(key);
        if (found == touching.end()) return;
        if (--found->second > 0) return;
        touching.erase(found);
    }
    Tell(item.a, item.b, item.began);
    Tell(item.b, item.a, item.began);
}

void PhysicsWorld::Impl::Tell(const Side& side, const Side& other, bool entered) {
    // Objects being destroyed hear nothing more; the survivors are told.
    Collider* collider = side.collider.Get();
    if (!collider || !other.collider) return;
    SceneObject& object = collider->object();
    if (!object.isDestroyed()) tree.DeliverTrigger(object, *other.collider, entered);
    SceneObject* bodyObject = side.bodyObject.Get();
    // The other collider is checked again because the delivery just above runs behaviours that may
    // have destroyed it.
    if (bodyObject && !bodyObject->isDestroyed() && other.collider)
        tree.DeliverTrigger(*bodyObject, *other.collider, entered);
}

// ---- The step

void PhysicsWorld::Impl::Step(float seconds) {
    // The index moves on only when a joint stays, since erasing brings the next one into the same
    // place. Broken joints and those tied to their own body also leave here, as TryJoin returns
    // true for them.
    for (size_t i = 0; i < waitingJoints.size();) {
        HingeJoint* joint = waitingJoints[i];
        if (joint->TryJoin()) {
            joint->waiting_ = false;
            waitingJoints.erase(waitingJoints.begin() + static_cast<ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (detail::BodyLink* link : links)
        if (link->body->IsEnabled()) PullFromObject(*link);
    // Reshape must not add or remove colliders, as that would upset this loop.
    for (Collider* collider : colliders) {
        Collider::Placement placement = collider->ComputePlacement();
        if (!placement.Matches(collider->placement_)) collider->Reshape(placement);
    }

    world.Step(seconds, kVelocityIterations, kPositionIterations);

    for (detail::BodyLink* link : links) {
        b2Body& body = *link->body;
        bool awake = body.IsAwake();
        // A body that fell asleep during this step may still have moved in it, so wasAwake grants
        // it one last write. On the next step both flags are false and its object is left alone.
        if ((awake || link->wasAwake) && body.GetType() != b2_staticBody && body.IsEnabled()) {
            Transform& transform = link->object->transform();
            transform.SetPosition(physics::FromB2(body.GetPosition()));
            transform.SetRotation(body.GetAngle() * physics::kDegreesPerRadian);
            // Read back rather than keep what was written: under a parent the round trip
            // may differ in the last bit, which must not count as a move by code.
            link->position = transform.position();
            link->rotation = transform.rotation();
        }
        link->wasAwake = awake;
    }

    // Comes after the loops over links and colliders and after the world has unlocked, so
    // behaviours may add or remove either.
    Deliver();
}

// ---- PhysicsWorld

PhysicsWorld::PhysicsWorld(SceneTree& tree) : impl_(std::make_unique<Impl>(tree)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) { impl_->Step(seconds); }

Vec2 PhysicsWorld::gravity() const { return physics::FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(physics::ToB2(gravity));
    // Resting bodies would otherwise ignore the change until something nudged them.
    for (b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 center, float radius) const {
    std::vector<Collider*> found;
    // Written this way round so that NaN is turned away along with negative radii; zero passes and
    // asks about a single point.
    if (!(radius >= 0.0f)) return found;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(physics::ToB2(center), b2Rot(0.0f));
    struct Query final : b2QueryCallback {
        const b2CircleShape* circle;
        const b2Transform* at;
        std::vector<Collider*>* found;
        // The query offers fixtures whose bounding boxes meet the circle's box, so a corner may
        // come up without touching; the exact overlap test decides.
        bool ReportFixture(b2Fixture* fixture) override {
            const b2Shape& shape = *fixture->GetShape();
            const b2Transform& xf = fixture->GetBody()->GetTransform();
            for (int32 child = 0; child < shape.GetChildCount(); ++child) {
                if (b2TestOverlap(circle, 0, &shape, child, *at, xf)) {
                    if (Collider* collider = physics::ColliderOf(*fixture)) found->push_back(collider);
                    break;
                }
            }
            return true;
        }
    } query;
    query.circle = &circle;
    query.at = &at;
    query.found = &found;
    b2AABB box;
    box.lowerBound = physics::ToB2(center - Vec2{radius, radius});
    box.upperBound = physics::ToB2(center + Vec2{radius, radius});
    impl_->world.QueryAABB(&query, box);
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return Impl::OrderOf(*a) < Impl::OrderOf(*b); });
    return found;
}

std::optional<RaycastHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance) const {
    return RayCast(origin, direction, distance, [](const Collider&) { return true; });
}

std::optional<RaycastHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance,
                                                const std::function<bool(const Collider&)>& counts) const {
    Vec2 unit = direction.Normalized();
    // Zero, negative and NaN distances find nothing, and neither does a direction without length.
    if (!(distance > 0.0f) || unit == Vec2{}) return std::nullopt;
    struct Nearest final : b2RayCastCallback {
        explicit Nearest(const std::function<bool(const Collider&)>& accepts) : counts(accepts) {}
        const std::function<bool(const Collider&)>& counts;
        b2Fixture* fixture = nullptr;
        b2Vec2 point;
        b2Vec2 normal;
        // Box2D reports fractions from 0 to 1, so starting at 2 lets the first accepted hit win
        // outright and the tie-break never reads a null fixture.
        float fraction = 2.0f;
        float ReportFixture(b2Fixture* hit, const b2Vec2& at, const b2Vec2& facing, float part) override {
            // -1 tells Box2D to go on as if the shape were not there.
            if (!counts(*physics::ColliderOf(*hit))) return -1.0f;
            // Equal distances go to the older collider, so the answer does not hang on tree order.
            bool nearer = part < fraction ||
                          (part == fraction && Impl::OrderOf(*physics::ColliderOf(*hit)) < Impl::OrderOf(*physics::ColliderOf(*fixture)));
            if (nearer) {
                fixture = hit;
                point = at;
                normal = facing;
                fraction = part;
            }
            // Cuts the ray off at the nearest accepted hit, so farther shapes drop out of the rest
            // of the search.
            return fraction;
        }
    } nearest(counts);
    impl_->world.RayCast(&nearest, physics::ToB2(origin), physics::ToB2(origin + unit * distance));
    if (!nearest.fixture) return std::nullopt;
    RaycastHit hit;
    hit.collider = physics::ColliderOf(*nearest.fixture);
    hit.point = physics::FromB2(nearest.point);
    hit.normal = physics::FromB2(nearest.normal);
    // The ray is exactly distance long whatever the length of direction: with distance 10, a
    // fraction of 0.25 is a hit 2.5 units away.
    hit.distance = nearest.fraction * distance;
    return hit;
}

}  // namespace engine
