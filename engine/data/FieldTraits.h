#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Field.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class Component;
class SceneObject;

// A value in data that does not fit the field; the loader adds the file and place.
struct FieldError : std::runtime_error {
    explicit FieldError(const std::string& message, const nlohmann::json* where = nullptr)
        : std::runtime_error(message), at(where) {}
    // The part of the setting's value that is wrong (an item of a list, a member); null means
    // the whole value.
    const nlohmann::json* at;
};

// Runs step for one part of a setting's value, so that an error without a place of its own
// points at that part.
template <class Step>
void AtPart(const nlohmann::json& part, Step&& step) {
    try {
        step();
    } catch (FieldError& error) {
        if (!error.at) error.at = &part;
        throw;
    }
}

// Turns what data names (an object by its path, a template, an asset) into the thing itself.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Referenceable* Resolve(const nlohmann::json& value) const = 0;
    // The asset of type T named by value; throws FieldError.
    template <class T>
    std::shared_ptr<const T> Asset(const nlohmann::json& value) const {
        return std::static_pointer_cast<const T>(FindAsset(typeid(T), value));
    }
    // An asset of exactly that type (Asset's cast relies on it); throws FieldError.
    virtual std::shared_ptr<const void> FindAsset(std::type_index type, const nlohmann::json& value) const = 0;
};

// How one C++ type of scene setting is read, written, copied and remapped.
// Specialise for a new type of setting; Remap matters only for types that hold refs.
// A type whose values name things that must exist once their file is built (an operation on
// a bound object) also has
//   static void Check(const T& value, const nlohmann::json& json);
// which throws FieldError; the loader calls it after every object and setting of the file is in place.
template <class T, class Enable = void>
struct FieldTraits;

// Every number a setting holds is finite and at most this far from zero: past a million a
// float no longer places a thing to a tenth of a unit, and nothing in the game is that large.
inline constexpr double kNumberLimit = 1e6;

// A narrower range for a number setting, given to TypeBuilder::Field where a subsystem needs
// one: a body's mass is never negative.
struct Span {
    double lowest;
    double highest;
    bool Holds(double value) const { return value >= lowest && value <= highest; }
    // "from 0 to 1000000"
    std::string Text() const;
};

// What json holds as a number of a setting: finite and within kNumberLimit; throws FieldError.
double ReadNumber(const nlohmann::json& json);

template <class T>
struct ScalarFieldTraits {
    static nlohmann::json ToJson(const T& value) { return value; }
    static void FromJson(const nlohmann::json& json, T& value, const FieldContext*) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) throw FieldError("expected true or false");
        } else if constexpr (std::is_integral_v<T>) {
            if (!json.is_number_integer()) throw FieldError("expected an integer");
            ReadNumber(json);  // within the limit too
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(ReadNumber(json));
            return;
        } else {
            if (!json.is_string()) throw FieldError("expected a string");
        }
        value = json.get<T>();
    }
    static void Remap(T&, const RefRemap&) {}
};

template <> struct FieldTraits<bool> : ScalarFieldTraits<bool> {};
template <> struct FieldTraits<int> : ScalarFieldTraits<int> {};
template <> struct FieldTraits<float> : ScalarFieldTraits<float> {};
template <> struct FieldTraits<std::string> : ScalarFieldTraits<std::string> {};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool kNamed = requires { EnumNames<T>::kValues; };

    static nlohmann::json ToJson(const T& value) {
        if constexpr (kNamed)
            for (const auto& [known, name] : EnumNames<T>::kValues)
                if (known == value) return name;
        return static_cast<int>(value);
    }
    static void FromJson(const nlohmann::json& json, T& value, const FieldContext*) {
        if constexpr (kNamed) {
            if (json.is_string()) {
                for (const auto& [known, name] : EnumNames<T>::kValues)
                    if (json.get<std::string>() == name) {
                        value = known;
                        return;
                    }
                throw FieldError("expected one of " + Choices());
            }
        }
        if (!json.is_number_integer())
            throw FieldError(kNamed ? "expected one of " + Choices() : std::string("expected an integer"));
        value = static_cast<T>(json.get<int>());
    }
    static void Remap(T&, const RefRemap&) {}

private:
    static std::string Choices() {
        std::string choices;
        if constexpr (kNamed)
            for (const auto& [known, name] : EnumNames<T>::kValues)
                choices += (choices.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        return choices;
    }
};

template <>
struct FieldTraits<Vec2> {
    static nlohmann::json ToJson(const Vec2& value) { return nlohmann::json::array({value.x, value.y}); }
    static void FromJson(const nlohmann::json& json, Vec2& value, const FieldContext*) {
        if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number())
            throw FieldError("expected [x, y]");
        float parts[2];
        for (size_t i = 0; i < 2; ++i) AtPart(json[i], [&] { parts[i] = static_cast<float>(ReadNumber(json[i])); });
        value = {parts[0], parts[1]};
    }
    static void Remap(Vec2&, const RefRemap&) {}
};

// The object name (and component type) a reference points at, or null.
nlohmann::json DescribeReferenceTarget(const Referenceable* target);

// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with channels in 0..1.
template <>
struct FieldTraits<Color> {
    static nlohmann::json ToJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
    static void FromJson(const nlohmann::json& json, Color& color, const FieldContext*) {
        if (json.is_string()) {
            std::string text = json.get<std::string>();
            bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                       text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!hex) throw FieldError("expected a colour like \"#ff8800\" or \"#ff880080\"");
            uint32_t value = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
            color = Color::FromHex(text.size() == 7 ? (value << 8) | 0xFFu : value);
            return;
        }
        if (!json.is_array() || (json.size() != 3 && json.size() != 4))
            throw FieldError("expected a colour: \"#rrggbb\" or [r, g, b, a]");
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) throw FieldError("expected colour channels as numbers");
            AtPart(json[i], [&] { channels[i] = static_cast<float>(ReadNumber(json[i])); });
        }
        color = {channels[0], channels[1], channels[2], channels[3]};
    }
    static void Remap(Color&, const RefRemap&) {}
};

// Assets (sprites, clips, ...) are shared, immutable and named by the content.
template <class T>
    requires requires { T::kAssetKind; }
struct FieldTraits<std::shared_ptr<const T>> {
    static nlohmann::json ToJson(const std::shared_ptr<const T>& asset) {
        return asset ? nlohmann::json(asset->name) : nlohmann::json(nullptr);
    }
    static void FromJson(const nlohmann::json& json, std::shared_ptr<const T>& asset, const FieldContext* context) {
        if (json.is_null()) {
            asset = nullptr;
            return;
        }
        if (!context) throw FieldError("assets need a content library");
        asset = context->Asset<T>(json);
    }
    static void Remap(std::shared_ptr<const T>&, const RefRemap&) {}
};

template <class T>
struct FieldTraits<Ref<T>> {
    static nlohmann::json ToJson(const Ref<T>& ref) { return DescribeReferenceTarget(ref.Get()); }
    static void FromJson(const nlohmann::json& json, Ref<T>& ref, const FieldContext* context) {
        if (json.is_null()) {
            ref = nullptr;
            return;
        }
        if (!context) throw FieldError("references need a scene or template file");
        T* target = dynamic_cast<T*>(context->Resolve(json));
        if (!target) throw FieldError("the reference names nothing of the right type");
        ref = target;
    }
    static void Remap(Ref<T>& ref, const RefRemap& remap) { ref.Remap(remap); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static nlohmann::json ToJson(const std::vector<T>& values) {
        auto json = nlohmann::json::array();
        for (const T& value : values) json.push_back(FieldTraits<T>::ToJson(value));
        return json;
    }
    static void FromJson(const nlohmann::json& json, std::vector<T>& values, const FieldContext* context) {
        if (!json.is_array()) throw FieldError("expected a list");
        std::vector<T> read(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            AtPart(json[i], [&] { FieldTraits<T>::FromJson(json[i], read[i], context); });
        values = std::move(read);
    }
    static void Check(const std::vector<T>& values, const nlohmann::json& json) {
        if constexpr (requires { FieldTraits<T>::Check(values[0], json); })
            for (size_t i = 0; i < values.size(); ++i)
                AtPart(json[i], [&] { FieldTraits<T>::Check(values[i], json[i]); });
    }
    static void Remap(std::vector<T>& values, const RefRemap& remap) {
        for (T& value : values) FieldTraits<T>::Remap(value, remap);
    }
};

// A scene setting as data: read from a content file, written to a state dump.
class SettingField : public FieldInfo {
public:
    using FieldInfo::FieldInfo;
    virtual nlohmann::json Get(const Component& component) const = 0;
    virtual void Set(Component& component, const nlohmann::json& value, const FieldContext* context) const = 0;
    // After the file that set the value is built: throws FieldError when a name in it matches nothing.
    virtual void Check(const Component& component, const nlohmann::json& value) const = 0;
};

template <class C, class T>
class MemberField final : public SettingField {
public:
    // check, when given, looks at the whole component once its file is built (see Check);
    // span, when given, narrows the numbers the setting accepts.
    MemberField(std::string name, T C::*member, std::function<void(const C&)> check = {},
                std::optional<Span> span = {})
        : SettingField(std::move(name)), member_(member), check_(std::move(check)), span_(span) {}

    nlohmann::json Get(const Component& component) const override {
        return FieldTraits<T>::ToJson(Of(component));
    }
    // A number outside the span is refused before the component sees it.
    void Set(Component& component, const nlohmann::json& value, const FieldContext* context) const override {
        if (span_ && value.is_number() && !span_->Holds(value.get<double>()))
            throw FieldError("expected a number " + span_->Text());
        FieldTraits<T>::FromJson(value, Of(component), context);
    }
    void Copy(const Component& from, Component& to) const override { Of(to) = Of(from); }
    void Remap(Component& component, const RefRemap& remap) const override {
        FieldTraits<T>::Remap(Of(component), remap);
    }
    void Check(const Component& component, const nlohmann::json& value) const override {
        if constexpr (requires { FieldTraits<T>::Check(Of(component), value); })
            FieldTraits<T>::Check(Of(component), value);
        if (check_) check_(static_cast<const C&>(component));
    }

private:
    T& Of(Component& component) const { return static_cast<C&>(component).*member_; }
    const T& Of(const Component& component) const { return static_cast<const C&>(component).*member_; }
    T C::*member_;
    std::function<void(const C&)> check_;
    std::optional<Span> span_;
};

// Every field is made here, so every field of a type is a SettingField.
template <class C>
template <class Owner, class T>
TypeBuilder<C>& TypeBuilder<C>::Field(std::string name, T Owner::*member, std::function<void(const C&)> check) {
    static_assert(std::is_base_of_v<Owner, C>);
    T C::*own = member;
    type_.fields.push_back(std::make_unique<MemberField<C, T>>(std::move(name), own, std::move(check)));
    return *this;
}

template <class C>
template <class Owner, class T>
TypeBuilder<C>& TypeBuilder<C>::Field(std::string name, T Owner::*member, Span span) {
    static_assert(std::is_base_of_v<Owner, C>);
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a span narrows numbers only");
    T C::*own = member;
    type_.fields.push_back(std::make_unique<MemberField<C, T>>(std::move(name), own, nullptr, span));
    return *this;
}

// The setting of that name, or null.
inline const SettingField* FindSetting(const ComponentType& type, std::string_view name) {
    for (const auto& field : type.fields)
        if (field->name() == name) return static_cast<const SettingField*>(field.get());
    return nullptr;
}

inline const SettingField& AsSetting(const FieldInfo& field) { return static_cast<const SettingField&>(field); }

}  // namespace engine
