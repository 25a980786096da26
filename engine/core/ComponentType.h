#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/OperationArgument.h"

namespace engine {

class Component;
class Behaviour;
class Collider;
struct Span;

// The moments at which the engine calls a behaviour. A type is called only for those it overrides.
enum class Moment : uint32_t {
    Create = 1u << 0,
    Start = 1u << 1,
    Frame = 1u << 2,
    PhysicsStep = 1u << 3,
    LateFrame = 1u << 4,
    TriggerEnter = 1u << 5,
    TriggerLeave = 1u << 6,
    Destroy = 1u << 7,
    Enable = 1u << 8,
    Disable = 1u << 9,
    EnterBackground = 1u << 10,
};

// Where a component looks for a partner, as its own lookups do: on its object only, or also
// below it (through active children, as GetComponentInChildren), or also above it (its parents).
enum class Reach { Object, ObjectOrBelow, ObjectOrAbove };

// A public operation that takes one value from the binding that calls it.
struct OperationWithArgument {
    std::string name;
    std::size_t takes;  // the alternative of OperationArgument it takes
    std::function<void(Component&, const OperationArgument&)> call;
};

// A partner type that a component type cannot work without (TypeBuilder::Needs).
struct PartnerNeed {
    std::string typeName;
    Reach reach;
    std::function<bool(const Component&)> is;  // the component is a partner of that type
};

// What the engine knows of one component type: its name in data, its creation order,
// which moments it overrides, its scene settings (which are also what a copy copies) and the
// partners it needs.
class ComponentType {
public:
    std::string name;
    // Lower numbers are created (and called) first; equal numbers go in scene order.
    int order = 0;
    uint32_t moments = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    // Public operations that data may name: button bindings, animation events.
    std::vector<std::pair<std::string, std::function<void(Component&)>>> operations;
    std::vector<OperationWithArgument> operationsWithArgument;
    std::vector<PartnerNeed> needs;
    // Where an instance sits as each class code has asked for it (see ComponentCast.h).
    mutable std::vector<std::ptrdiff_t> castOffsets;

    bool Has(Moment moment) const { return (moments & static_cast<uint32_t>(moment)) != 0; }
    // Null when the type has no operation of that name.
    const std::function<void(Component&)>* FindOperation(std::string_view operationName) const;
    const OperationWithArgument* FindOperationWithArgument(std::string_view operationName) const;
};

namespace detail {
template <class F>
using BehaviourMember = F Behaviour::*;

// &T::OnFrame names Behaviour's own member exactly when T does not override it.
#define CUTLASS_OVERRIDES(T, moment, signature) \
    (!std::is_same_v<decltype(&T::moment), ::engine::detail::BehaviourMember<signature>>)

template <class T>
uint32_t MomentsOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint32_t mask = 0;
        auto add = [&mask](bool overridden, Moment moment) {
            if (overridden) mask |= static_cast<uint32_t>(moment);
        };
        add(CUTLASS_OVERRIDES(T, OnCreate, void()), Moment::Create);
        add(CUTLASS_OVERRIDES(T, OnStart, void()), Moment::Start);
        add(CUTLASS_OVERRIDES(T, OnFrame, void()), Moment::Frame);
        add(CUTLASS_OVERRIDES(T, OnPhysicsStep, void()), Moment::PhysicsStep);
        add(CUTLASS_OVERRIDES(T, OnLateFrame, void()), Moment::LateFrame);
        add(CUTLASS_OVERRIDES(T, OnTriggerEnter, void(Collider&)), Moment::TriggerEnter);
        add(CUTLASS_OVERRIDES(T, OnTriggerLeave, void(Collider&)), Moment::TriggerLeave);
        add(CUTLASS_OVERRIDES(T, OnDestroy, void()), Moment::Destroy);
        add(CUTLASS_OVERRIDES(T, OnEnable, void()), Moment::Enable);
        add(CUTLASS_OVERRIDES(T, OnDisable, void()), Moment::Disable);
        add(CUTLASS_OVERRIDES(T, OnEnterBackground, void()), Moment::EnterBackground);
        return mask;
    }
}
#undef CUTLASS_OVERRIDES
}  // namespace detail

// Handed to T::Describe so a component type lists its order and scene settings in one place:
//   void Pirate::Describe(TypeBuilder<Pirate>& type) { type.Order(-10).Field("speed", &Pirate::speed); }
// Describe is defined in the type's .cpp, which includes engine/data/FieldTraits.h, so that
// component headers never see the data readers.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    TypeBuilder& Order(int order) {
        type_.order = order;
        return *this;
    }
    // Member may belong to a base class of C. check, when given, runs once the file that set
    // the field is built, every object and setting in place, and throws FieldError when a name
    // the setting holds matches nothing there. Defined with the readers of data, in
    // engine/data/FieldTraits.h: include that where Describe is defined.
    template <class Owner, class T>
    TypeBuilder& Field(std::string name, T Owner::*member, std::function<void(const C&)> check = {});
    // A number that must lie in span, narrower than every setting's limit.
    template <class Owner, class T>
    TypeBuilder& Field(std::string name, T Owner::*member, Span span);

    // A public member function without arguments, callable by name (may belong to a base of C).
    template <class Owner>
    TypeBuilder& Operation(std::string name, void (Owner::*operation)()) {
        static_assert(std::is_base_of_v<Owner, C>);
        type_.operations.emplace_back(std::move(name), [operation](Component& component) {
            (static_cast<C&>(component).*operation)();
        });
        return *this;
    }
    // One taking a bool, an int, a string or an object (Ref<SceneObject>), as a binding gives it.
    template <class Owner, class Arg>
    TypeBuilder& Operation(std::string name, void (Owner::*operation)(Arg)) {
        static_assert(std::is_base_of_v<Owner, C>);
        using Value = std::remove_cvref_t<Arg>;
        type_.operationsWithArgument.push_back(
            {std::move(name), ArgumentKind<Value>(), [operation](Component& component, const OperationArgument& argument) {
                 (static_cast<C&>(component).*operation)(std::get<Value>(argument));
             }});
        return *this;
    }

    // A partner of type P the component cannot work without, where it looks for it. Checked
    // once a scene or template file is built: a missing partner is a content error at the
    // component's entry. Objects built in code are not checked.
    template <class P>
    TypeBuilder& Needs(Reach reach = Reach::Object) {
        type_.needs.push_back(
            {P::kTypeName, reach, [](const Component& component) { return dynamic_cast<const P*>(&component); }});
        return *this;
    }

private:
    ComponentType& type_;
};

// Every component type T names itself with `static constexpr const char* kTypeName` and may
// define `static void Describe(TypeBuilder<T>&)`. The description is built once, on first use.
template <class T>
const ComponentType& TypeOf() {
    static const ComponentType type = [] {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType built;
        built.name = T::kTypeName;
        built.moments = detail::MomentsOf<T>();
        built.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (requires(TypeBuilder<T>& builder) { T::Describe(builder); }) {
            TypeBuilder<T> builder(built);
            T::Describe(builder);
        }
        return built;
    }();
    return type;
}

// Type name -> description, for data files and for the state dump. Types used only from code
// need no registration; types named in data do.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    void Register() {
        Add(TypeOf<T>());
    }
    void Add(const ComponentType& type);
    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<const ComponentType*> types_;
};

}  // namespace engine
