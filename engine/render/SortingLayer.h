#pragma once

#include <string>
#include <string_view>

namespace engine {

// The world's layers from back to front. Unknown names draw with "Default" (logged once each).
int SortingLayerIndex(std::string_view name);
// For data, where an unknown name is a mistake: throws FieldError naming the layers.
void RequireSortingLayer(std::string_view name);

// One of the world's layers, looked up by name once, when set, so that drawing sorts by number.
class SortingLayer {
public:
    SortingLayer(const char* name) : SortingLayer(std::string_view(name)) {}
    SortingLayer(const std::string& name) : SortingLayer(std::string_view(name)) {}
    explicit SortingLayer(std::string_view name) : index_(SortingLayerIndex(name)) {}

    int index() const { return index_; }
    std::string_view name() const;
    bool operator==(std::string_view name) const { return this->name() == name; }

private:
    int index_;
};

}  // namespace engine
