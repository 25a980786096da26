#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// One registered scene setting of a component type, with its C++ type erased: what a copy
// carries. Reading and writing it as data belongs to the layer above (SettingField).
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;
    const std::string& name() const { return name_; }

    virtual void Copy(const Component& from, Component& to) const = 0;
    // Points refs into a template at the matching parts of its copy.
    virtual void Remap(Component& component, const RefRemap& remap) const = 0;

private:
    std::string name_;
};

}  // namespace engine
