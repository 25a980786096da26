#include "engine/content/SceneFile.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/LevelLayout.h"
#include "engine/core/SceneTree.h"
#include "engine/data/KnownMembers.h"

namespace engine {
namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// Case-blind edit distance, to suggest the name a typo meant.
size_t Distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

std::string Suggestions(std::string_view name, const std::vector<std::string>& known) {
    std::vector<std::string> close;
    for (const std::string& candidate : known)
        if (Distance(name, candidate) <= 2 && close.size() < 3) close.push_back(candidate);
    return close.empty() ? "" : "; did you mean " + Joined(close) + "?";
}

// One file's worth of objects: built first, then their settings, so references may point forward.
class SceneFileLoader final : public FieldContext {
public:
    SceneFileLoader(SceneTree& engine, const ContentLibrary& library, JsonDocument doc)
        : engine_(engine), library_(library), doc_(std::move(doc)) {}

    void BuildScene() {
        RequireKnownMembers(doc_, doc_.root(), {"objects"});
        for (const auto& entry : doc_.Array(doc_.Member(doc_.root(), "objects")))
            roots_.push_back(&Build(entry, nullptr));
        ApplySettings();
    }

    void BuildTemplate(SceneObject& root) {
        RequireKnownMembers(doc_, doc_.root(), {"object"});
        const auto& entry = doc_.Member(doc_.root(), "object");
        RequireEntryMembers(entry);
        if (const auto* copy = doc_.OptionalMember(entry, "template"))
            throw doc_.ErrorAt(*copy, "a template's root cannot be a copy of another template; make the copy a child");
        roots_.push_back(&root);
        Fill(root, entry, {});
        ApplySettings();
    }

    Referenceable* Resolve(const nlohmann::json& value) const override {
        if (!value.is_object())
            throw FieldError(R"(expected a reference like {"object": "Pirate/Weapon"}, )"
                             R"({"object": "Pirate", "component": "Body"} or {"template": "Skeleton"})");
        if (const auto* name = doc_.OptionalMember(value, "template")) {
            RequireKnownMembers(doc_, value, {"template"});
            // Refs are non-const by type; a template is still never changed through one.
            return const_cast<SceneObject*>(&Template(*name));
        }
        RequireKnownMembers(doc_, value, {"object", "component"});
        SceneObject& object = FindPath(doc_.Member(value, "object"));
        const auto* componentValue = doc_.OptionalMember(value, "component");
        if (!componentValue) return &object;
        std::string typeName = doc_.String(*componentValue);
        for (const auto& component : object.components())
            if (component->type().name == typeName) return component.get();
        throw doc_.ErrorAt(*componentValue, Quoted(object.name()) + " has no " + typeName + " component");
    }

    std::shared_ptr<const void> FindAsset(std::type_index type, const nlohmann::json& value) const override {
        return library_.FindAsset(type, value);
    }

private:
    void RequireEntryMembers(const nlohmann::json& entry) const {
        RequireKnownMembers(
            doc_, entry,
            {"name", "template", "layout", "tag", "active", "position", "rotation", "scale", "components", "children"});
    }

    struct Setting {
        Component* component;
        const SettingField* field;
        const nlohmann::json* value;
    };

    SceneObject& Build(const nlohmann::json& entry, SceneObject* parent) {
        RequireEntryMembers(entry);
        const auto* copyOf = doc_.OptionalMember(entry, "template");
        const auto* layout = doc_.OptionalMember(entry, "layout");
        if (copyOf && layout) throw doc_.ErrorAt(*layout, "an entry is a template copy or a layout, not both");
        if (copyOf) {
            SceneObject& copy = engine_.Instantiate(Template(*copyOf), {}, 0.0f, parent);
            std::vector<Component*> inherited;
            for (const auto& component : copy.components()) inherited.push_back(component.get());
            Fill(copy, entry, std::move(inherited));
            return copy;
        }
        std::string name = doc_.Read<std::string>(layout ? *layout : doc_.Member(entry, "name"));
        SceneObject& object = parent ? parent->CreateChild(name) : engine_.CreateObject(name);
        Fill(object, entry, {});
        return object;
    }

    void Fill(SceneObject& object, const nlohmann::json& entry, std::vector<Component*> inherited) {
        if (const auto* name = doc_.OptionalMember(entry, "name")) object.SetName(doc_.Read<std::string>(*name));
        if (const auto* tag = doc_.OptionalMember(entry, "tag")) object.SetTag(doc_.Read<std::string>(*tag));
        if (const auto* active = doc_.OptionalMember(entry, "active")) object.SetActive(doc_.Read<bool>(*active));
        // A copy is placed at its entry's spot too, so these are set whether given or not.
        const auto* position = doc_.OptionalMember(entry, "position");
        const auto* rotation = doc_.OptionalMember(entry, "rotation");
        object.transform().SetLocalPosition(position ? doc_.Read<Vec2>(*position) : Vec2{});
        object.transform().SetLocalRotation(rotation ? doc_.Read<float>(*rotation) : 0.0f);
        if (const auto* scale = doc_.OptionalMember(entry, "scale"))
            object.transform().SetLocalScale(doc_.Read<Vec2>(*scale));

        if (const auto* layout = doc_.OptionalMember(entry, "layout")) BuildLayout(object, *layout);
        if (const auto* components = doc_.OptionalMember(entry, "components"))
            for (const auto& component : doc_.Array(*components)) AddComponent(object, component, inherited);
        if (const auto* children = doc_.OptionalMember(entry, "children"))
            for (const auto& child : doc_.Array(*children)) Build(child, &object);
    }

    void AddComponent(SceneObject& object, const nlohmann::json& entry, std::vector<Component*>& inherited) {
        const auto& typeValue = doc_.Member(entry, "type");
        std::string typeName = doc_.String(typeValue);
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type)
            throw doc_.ErrorAt(typeValue, "unknown component type " + Quoted(typeName) +
                                              Suggestions(typeName, ComponentRegistry::Instance().Names()));
        auto own = std::find_if(inherited.begin(), inherited.end(), [&](Component* c) { return &c->type() == type; });
        Component* component = nullptr;
        if (own != inherited.end()) {
            component = *own;
            inherited.erase(own);
        } else {
            component = &object.AddComponent(*type);
        }
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                auto* behaviour = dynamic_cast<Behaviour*>(component);
                if (!behaviour)
                    throw doc_.ErrorAt(value, type->name + " is always on; only behaviours can be disabled");
                behaviour->SetEnabled(doc_.Read<bool>(value));
                continue;
            }
            const SettingField* field = FindSetting(*type, key);
            if (!field) {
                std::vector<std::string> names;
                for (const auto& known : type->fields) names.push_back(known->name());
                throw doc_.ErrorAt(value,
                                   type->name + " has no setting " + Quoted(key) +
                                       (names.empty() ? "; it has none" : "; its settings are: " + Joined(names)));
            }
            settings_.push_back({component, field, &value});
        }
    }

    void BuildLayout(SceneObject& object, const nlohmann::json& value) {
        doc_.String(value);
        std::shared_ptr<const LevelLayout> layout;
        try {
            layout = library_.Asset<LevelLayout>(value);
        } catch (const FieldError& error) {
            throw doc_.ErrorAt(value, error.what());
        }
        BuildLevelLayout(engine_, object, *layout);
    }

    const SceneObject& Template(const nlohmann::json& value) const {
        std::string name = doc_.String(value);
        const SceneObject* found = nullptr;
        try {
            found = engine_.FindTemplate(name);
        } catch (const FieldError& error) {
            throw doc_.ErrorAt(value, error.what());
        }
        if (!found)
            throw doc_.ErrorAt(value, "no template " + Quoted(name) + ": there is no templates/" + name +
                                          ".json and none is registered in code");
        return *found;
    }

    SceneObject& FindPath(const nlohmann::json& value) const {
        std::string path = doc_.String(value);
        std::vector<SceneObject*> candidates = roots_;
        SceneObject* at = nullptr;
        size_t start = 0;
        while (true) {
            size_t slash = path.find('/', start);
            std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (name.empty()) throw doc_.ErrorAt(value, "expected a path of object names like \"Pirate/Weapon\"");
            std::vector<SceneObject*> matches;
            for (SceneObject* candidate : candidates)
                if (candidate->name() == name) matches.push_back(candidate);
            std::string where = at ? Quoted(path.substr(0, start - 1)) : "this file";
            if (matches.empty())
                throw doc_.ErrorAt(
                    value, "no object at " + Quoted(path) + ": " + where + " has no object named " + Quoted(name));
            if (matches.size() > 1)
                throw doc_.ErrorAt(value, "the path " + Quoted(path) + " is unclear: " + where +
                                              " has two objects named " + Quoted(name));
            at = matches.front();
            if (slash == std::string::npos) return *at;
            candidates.clear();
            for (const auto& child : at->children()) candidates.push_back(child.get());
            start = slash + 1;
        }
    }

    void ApplySettings() {
        for (const Setting& setting : settings_) {
            try {
                setting.field->Set(*setting.component, *setting.value, this);
            } catch (const FieldError& error) {
                throw doc_.ErrorAt(*setting.value,
                                   setting.component->type().name + "." + setting.field->name() + ": " + error.what());
            }
        }
    }

    SceneTree& engine_;
    const ContentLibrary& library_;
    JsonDocument doc_;
    std::vector<SceneObject*> roots_;
    std::vector<Setting> settings_;
};

}  // namespace

void BuildSceneFile(SceneTree& engine, const ContentLibrary& library, const std::string& name) {
    SceneFileLoader(engine, library, library.Load("scenes/" + name + ".json")).BuildScene();
}

void BuildTemplateFile(SceneObject& root, const ContentLibrary& library, const std::string& name) {
    SceneFileLoader(root.tree(), library, library.Load("templates/" + name + ".json")).BuildTemplate(root);
}

}  // namespace engine
