/*
 * Turns the JSON of a scene or template into objects in a scene tree. Entries are walked
 * recursively: each becomes a new object, a copy of a template or a filled child of such a copy,
 * while component settings are only queued. After the walk the queue is applied, then checked, and
 * last the named components are checked for partners. Looking up a template can run another loader
 * inside this one, so a round of templates comes back as an exception. Errors are raised through
 * the document holding the value, be it the file or a list.
 */
#include "engine/content/SceneFile.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/LevelLayout.h"
#include "engine/content/TemplateCycle.h"
#include "engine/core/Partners.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Suggestions.h"
#include "engine/data/KnownMembers.h"

namespace engine {
namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// One file's worth of objects: built first, then their settings, so references may point
// forward, then the names their settings hold and the partners their components need are
// checked against everything built.
class SceneFileLoader final : public FieldContext {
public:
    // building: the template this file is, or empty for a scene.
    SceneFileLoader(SceneTree& tree, const ContentLibrary& library, JsonDocument doc, std::string building = {})
        : tree_(tree), library_(library), doc_(std::move(doc)), building_(std::move(building)) {}

    // Paths start only from the roots collected here, so a reference can't reach objects the tree
    // got from elsewhere.
    void BuildScene() {
        RequireKnownMembers(doc_, doc_.root(), {"objects"});
        for (const auto& entry : doc_.Array(doc_.Member(doc_.root(), "objects")))
            roots_.push_back(&Build(entry, nullptr));
        ApplySettings();
    }

    // The root already exists, so a template is copied into it instead of being instantiated, and
    // Inherited::Of runs after that to see what the copy brought. The root doesn't pass through
    // Build, which is why its entry's members are checked here.
    void BuildTemplate(SceneObject& root) {
        RequireKnownMembers(doc_, doc_.root(), {"object"});
        const auto& entry = doc_.Member(doc_.root(), "object");
        RequireEntryMembers(entry);
        roots_.push_back(&root);
        if (const auto* copyOf = CopyOf(entry)) {
            tree_.CopyIntoTemplateRoot(Template(*copyOf), root);
            Fill(root, entry, Inherited::Of(root), Placing::Always);
        } else {
            Fill(root, entry, {}, Placing::Always);
        }
        ApplySettings();
    }

    // Settings reach this through the context pointer ApplySettings hands to Set, when all objects
    // of the file exist. A path alone gives the object, a path with a component gives the first
    // component whose type has exactly that name, and a template name gives the template's root.
    Referenceable* Resolve(const nlohmann::json& value) const override {
        const JsonDocument& doc = DocOf(value);
        // A FieldError carries the value but no file; Reporting adds the file, the component and
        // the setting's name.
        if (!value.is_object())
            throw FieldError(R"(expected a reference like {"object": "Pirate/Weapon"}, )"
                             R"({"object": "Pirate", "component": "Body"} or {"template": "Skeleton"})",
                             &value);
        if (const auto* name = doc.OptionalMember(value, "template")) {
            RequireKnownMembers(doc, value, {"template"});
            // Refs are non-const by type; a template is still never changed through one.
            return const_cast<SceneObject*>(&Template(*name));
        }
        RequireKnownMembers(doc, value, {"object", "component"});
        SceneObject& object = FindPath(doc.Member(value, "object"));
        const auto* componentValue = doc.OptionalMember(value, "component");
        if (!componentValue) return &object;
        std::string typeName = doc.String(*componentValue);
        for (const auto& component : object.components())
            if (component->type().name == typeName) return component.get();
        throw doc.ErrorAt(*componentValue, Quoted(object.name()) + " has no " + typeName + " component");
    }

    std::shared_ptr<const void> FindAsset(std::type_index type, const nlohmann::json& value) const override {
        return library_.FindAsset(type, value);
    }

private:
    // What a copy brings that its entry may fill: components by type and children by name,
    // each filled at most once, in order.
    struct Inherited {
        std::vector<Component*> components;
        std::vector<SceneObject*> children;

        // Takes a snapshot, so components and children the entry adds later are not mistaken for
        // inherited ones.
        static Inherited Of(const SceneObject& object) {
            Inherited inherited;
            for (const auto& component : object.components()) inherited.components.push_back(component.get());
            for (const auto& child : object.children()) inherited.children.push_back(child.get());
            return inherited;
        }
        // Hands out the first child of that name and drops it from the list. With two children
        // named Guard, the first Guard entry fills the first and the next entry the second; a
        // third gets null and is built as a new child.
        SceneObject* TakeChild(const std::string& name) {
            auto found = std::find_if(children.begin(), children.end(),
                                      [&](const SceneObject* child) { return child->name() == name; });
            if (found == children.end()) return nullptr;
            SceneObject* child = *found;
            children.erase(found);
            return child;
        }
    };

    // A new object or a copy stands at its entry's spot, given or not; a filled child of a
    // copy keeps the copy's spot unless its entry moves it.
    enum class Placing { Always, WhenGiven };

    // A setting read but not yet applied. The pointers are borrowed: the component from the tree,
    // the field from its type, the value from doc_ or a list in lists_. They must stay valid until
    // ApplySettings is done.
    struct Setting {
        Component* component;
        const SettingField* field;
        const nlohmann::json* value;
    };

    // A component the file names, at its entry's type.
    struct Named {
        Component* component;
        // Where a missing partner is reported.
        const nlohmann::json* type;
    };

    // Filled children and a template's root don't pass through Build, so Fill and BuildTemplate
    // call this for them.
    void RequireEntryMembers(const nlohmann::json& entry) const {
        RequireKnownMembers(
            doc_, entry,
            {"name", "template", "layout", "tag", "active", "position", "depth", "rotation", "scale", "components",
             "children"});
    }

    // The template an entry copies, if it is a copy.
    const nlohmann::json* CopyOf(const nlohmann::json& entry) const {
        const auto* copyOf = doc_.OptionalMember(entry, "template");
        const auto* layout = doc_.OptionalMember(entry, "layout");
        if (copyOf && layout) throw doc_.ErrorAt(*layout, "an entry is a template copy or a layout, not both");
        return copyOf;
    }

    // Makes the object for one entry and, through Fill, everything below it; a null parent makes
    // it a root of the tree.
    SceneObject& Build(const nlohmann::json& entry, SceneObject* parent) {
        RequireEntryMembers(entry);
        const auto* layout = doc_.OptionalMember(entry, "layout");
        if (const auto* copyOf = CopyOf(entry)) {
            // The placement passed here is provisional: Fill sets position, depth and rotation to
            // the entry's values or to zero.
            SceneObject& copy = tree_.Instantiate(Template(*copyOf), {}, 0.0f, parent);
            Fill(copy, entry, Inherited::Of(copy), Placing::Always);
            return copy;
        }
        // A layout entry is first called after its layout: {"layout": "map0"} makes an object
        // named map0. If it also has a name, Fill renames it.
        std::string name = doc_.Read<std::string>(layout ? *layout : doc_.Member(entry, "name"));
        SceneObject& object = parent ? parent->CreateChild(name) : tree_.CreateObject(name);
        Fill(object, entry, {}, Placing::Always);
        return object;
    }

    // Applies an entry to an object that already exists. inherited is this call's own copy, used
    // up as components and children claim their parts; it is empty for new objects, so everything
    // listed is added.
    void Fill(SceneObject& object, const nlohmann::json& entry, Inherited inherited, Placing placing) {
        if (const auto* name = doc_.OptionalMember(entry, "name")) object.SetName(doc_.Read<std::string>(*name));
        if (const auto* tag = doc_.OptionalMember(entry, "tag")) object.SetTag(doc_.Read<std::string>(*tag));
        if (const auto* active = doc_.OptionalMember(entry, "active")) object.SetActive(doc_.Read<bool>(*active));
        const auto* position = doc_.OptionalMember(entry, "position");
        const auto* depth = doc_.OptionalMember(entry, "depth");
        const auto* rotation = doc_.OptionalMember(entry, "rotation");
        // An absent position means the origin for a new object or a copy, but no change for a
        // filled child: given only a depth, such a child keeps its position and rotation.
        if (position || placing == Placing::Always)
            object.transform().SetLocalPosition(position ? doc_.Read<Vec2>(*position) : Vec2{});
        if (depth || placing == Placing::Always)
            object.transform().SetLocalDepth(depth ? doc_.Read<float>(*depth) : 0.0f);
        if (rotation || placing == Placing::Always)
            object.transform().SetLocalRotation(rotation ? doc_.Read<float>(*rotation) : 0.0f);
        // Unlike the placement above, a missing scale is left alone in both modes, so a copy keeps
        // the scale it came with.
        if (const auto* scale = doc_.OptionalMember(entry, "scale"))
            object.transform().SetLocalScale(doc_.Read<Vec2>(*scale));

        // The layout is built before the children below, so its objects come ahead of the entry's
        // own.
        if (const auto* layout = doc_.OptionalMember(entry, "layout")) BuildLayout(object, *layout);
        if (const auto* components = doc_.OptionalMember(entry, "components"))
            for (const auto& component : doc_.Array(*components)) AddComponent(object, component, inherited.components);
        if (const auto* children = doc_.OptionalMember(entry, "children"))
            for (const auto& child : doc_.Array(*children)) {
                if (SceneObject* filled = InheritedChildFor(child, inherited)) {
                    RequireEntryMembers(child);
                    // The child's own parts are listed afresh, so the same filling rules hold one
                    // level down.
                    Fill(*filled, child, Inherited::Of(*filled), Placing::WhenGiven);
                } else {
                    Build(child, &object);
                }
            }
    }

    // A plain entry (no copy, no layout) named like a child the copy brought fills that child.
    SceneObject* InheritedChildFor(const nlohmann::json& entry, Inherited& inherited) const {
        // Null sends the entry to Build. That includes an entry without a name, which Build then
        // asks for.
        if (inherited.children.empty() || doc_.OptionalMember(entry, "template") ||
            doc_.OptionalMember(entry, "layout"))
            return nullptr;
        const auto* name = doc_.OptionalMember(entry, "name");
        return name ? inherited.TakeChild(doc_.Read<std::string>(*name)) : nullptr;
    }

    // Sets up one listed component: the next unclaimed one of its type from the copy, or a new
    // one. inherited is shared by the calls for one object, so with one inherited Animator the
    // first Animator entry takes it and a second entry adds another.
    void AddComponent(SceneObject& object, const nlohmann::json& entry, std::vector<Component*>& inherited) {
        const auto& typeValue = doc_.Member(entry, "type");
        std::string typeName = doc_.String(typeValue);
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type)
            throw doc_.ErrorAt(typeValue, "unknown component type " + Quoted(typeName) +
                                              Suggestions(typeName, ComponentRegistry::Instance().Names()));
        // Types are compared by address, so a component of a derived type doesn't match.
        auto own = std::find_if(inherited.begin(), inherited.end(), [&](Component* c) { return &c->type() == type; });
        Component* component = nullptr;
        if (own != inherited.end()) {
            component = *own;
            inherited.erase(own);
        } else {
            component = &object.AddComponent(*type);
        }
        // Inherited or new, a component is queued for the partner check only if the file names it.
        named_.push_back({component, &typeValue});
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            // This is no setting field and refers to nothing else in the file, so it takes effect
            // at once instead of being queued.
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
            // The value is kept by address, so ListOrValue has to return a reference into a
            // document the loader holds, not a temporary.
            settings_.push_back({component, field, &ListOrValue(value)});
        }
    }

    // {"list": "roster"} stands for the contents of lists/roster.json.
    const nlohmann::json& ListOrValue(const nlohmann::json& value) {
        // Only an object with a list member is replaced; other values go through untouched.
        if (!value.is_object() || !value.contains("list")) return value;
        RequireKnownMembers(doc_, value, {"list"});
        const auto& nameValue = doc_.Member(value, "list");
        std::string name = doc_.String(nameValue);
        // A list is loaded once per loader, so two settings naming roster share one document.
        auto loaded = lists_.find(name);
        if (loaded == lists_.end()) {
            try {
                // The name becomes part of a path, so it is checked before the file is looked for.
                // The error knows no place, hence the rethrow at the name.
                RequireInsideContent(name, "list");
            } catch (const FieldError& error) {
                throw doc_.ErrorAt(nameValue, error.what());
            }
            std::string file = "lists/" + name + ".json";
            if (!library_.Exists(file))
                throw doc_.ErrorAt(nameValue, "no list " + Quoted(name) + ": there is no " + file +
                                                  Suggestions(name, library_.Names("lists")));
            loaded = lists_.emplace(name, library_.Load(file)).first;
        }
        const JsonDocument& list = loaded->second;
        return list.Array(list.root());
    }

    void BuildLayout(SceneObject& object, const nlohmann::json& value) {
        // Called for its type check alone; the string isn't used.
        doc_.String(value);
        std::shared_ptr<const LevelLayout> layout;
        try {
            layout = library_.Asset<LevelLayout>(value);
        } catch (const FieldError& error) {
            throw doc_.ErrorAt(value, error.what());
        }
        // Its legend may copy templates.
        RefusingCycles(value, [&] { BuildLevelLayout(tree_, object, *layout); });
    }

    // A template that needs itself while it is built is refused at the place in its own file
    // that starts the round, which only that file's loader can name.
    template <class Step>
    void RefusingCycles(const nlohmann::json& value, Step&& step) const {
        // Say template A copies B and B copies A. A's loader asks for B, B's loader asks for A,
        // and the cycle arrives with the names A, B. B's loader sees that the first name isn't its
        // own and passes it on; A's loader recognises itself and reports its copy of B. A scene
        // has an empty building_, so it passes cycles on.
        try {
            step();
        } catch (const TemplateCycle& cycle) {
            if (building_.empty() || cycle.names.front() != building_) throw;
            throw DocOf(value).ErrorAt(value, cycle.what());
        }
    }

    // The lookup may have to build the template, and so run into a cycle. The name can sit in a
    // list file, so DocOf picks the document for the errors.
    const SceneObject& Template(const nlohmann::json& value) const {
        const JsonDocument& doc = DocOf(value);
        std::string name = doc.String(value);
        const SceneObject* found = nullptr;
        RefusingCycles(value, [&] { found = tree_.FindTemplate(name); });
        if (!found)
            throw doc.ErrorAt(value, "no template " + Quoted(name) + ": there is no templates/" + name +
                                         ".json and none is registered in code" +
                                         Suggestions(name, library_.Names("templates")));
        return *found;
    }

    // Walks the path one name at a time, from the file's roots down through the children of each
    // match. For "Pirate/Weapon", start 0 and slash 6 give Pirate; start becomes 7, no further
    // slash is found, and Weapon among Pirate's children is returned.
    SceneObject& FindPath(const nlohmann::json& value) const {
        const JsonDocument& doc = DocOf(value);
        std::string path = doc.String(value);
        std::vector<SceneObject*> candidates = roots_;
        SceneObject* at = nullptr;
        size_t start = 0;
        while (true) {
            size_t slash = path.find('/', start);
            std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // Catches an empty path as well as a leading, doubled or trailing slash.
            if (name.empty()) throw doc.ErrorAt(value, "expected a path of object names like \"Pirate/Weapon\"");
            std::vector<SceneObject*> matches;
            // All matches are gathered, not just the first, so a doubled name can be refused.
            // Siblings may share a name as long as no path goes through it.
            for (SceneObject* candidate : candidates)
                if (candidate->name() == name) matches.push_back(candidate);
            // The part already walked, without its slash: start 7 gives the first 6 characters,
            // Pirate.
            std::string where = at ? Quoted(path.substr(0, start - 1)) : "this file";
            if (matches.empty()) {
                std::vector<std::string> names;
                for (SceneObject* candidate : candidates) names.push_back(candidate->name());
                throw doc.ErrorAt(value, "no object at " + Quoted(path) + ": " + where + " has no object named " +
                                             Quoted(name) + Suggestions(name, names));
            }
            if (matches.size() > 1)
                throw doc.ErrorAt(value, "the path " + Quoted(path) + " is unclear: " + where +
                                             " has two objects named " + Quoted(name));
            at = matches.front();
            if (slash == std::string::npos) return *at;
            candidates.clear();
            for (const auto& child : at->children()) candidates.push_back(child.get());
            start = slash + 1;
        }
    }

    // Every setting in place first, so the checks see the file as built. A component the file
    // names on a copy is checked on the copy, with everything the copy brought.
    void ApplySettings() {
        // Set gets this loader as its context, which is how settings reach Resolve and FindAsset.
        for (const Setting& setting : settings_)
            Reporting(setting, [&] { setting.field->Set(*setting.component, *setting.value, this); });
        for (const Setting& setting : settings_)
            Reporting(setting, [&] { setting.field->Check(*setting.component, *setting.value); });
        for (const Named& named : named_)
            if (auto missing = MissingPartners(*named.component)) throw doc_.ErrorAt(*named.type, *missing);
    }

    template <class Step>
    void Reporting(const Setting& setting, Step&& step) const {
        try {
            step();
        } catch (const FieldError& error) {
            // The error may point at a value nested in the setting; if it points nowhere, the
            // whole setting is blamed.
            const nlohmann::json& at = error.at ? *error.at : *setting.value;
            throw DocOf(at).ErrorAt(at,
                                    setting.component->type().name + "." + setting.field->name() + ": " + error.what());
        }
    }

    // The file itself, or a list it uses.
    const JsonDocument& DocOf(const nlohmann::json& value) const {
        // A value that no list holds is taken to be the file's own.
        for (const auto& [name, list] : lists_)
            if (list.Holds(value)) return list;
        return doc_;
    }

    SceneTree& tree_;
    const ContentLibrary& library_;
    // Queued settings and type names point into this document, so it must not change once building
    // starts.
    JsonDocument doc_;
    std::string building_;
    // The container's elements must stay put: queued settings point into these documents while
    // more lists are added, which a map allows.
    std::map<std::string, JsonDocument> lists_;
    std::vector<SceneObject*> roots_;
    std::vector<Setting> settings_;
    std::vector<Named> named_;
};

}  // namespace

void BuildSceneFile(SceneTree& tree, const ContentLibrary& library, const std::string& name) {
    SceneFileLoader(tree, library, library.Load("scenes/" + name + ".json")).BuildScene();
}

// The name is passed on so the loader can tell when a cycle starts at its own template.
void BuildTemplateFile(SceneObject& root, const ContentLibrary& library, const std::string& name) {
    SceneFileLoader(root.tree(), library, library.Load("templates/" + name + ".json"), name).BuildTemplate(root);
}

}  // namespace engine
