/*
 * Builds a service's panel out of ordinary scene objects and ties its life to the suspension of
 * the scene. The constructor suspends the tree and makes a canvas root with a backdrop; AddText
 * and AddButton hang lines and buttons under that root; the destructor resumes the tree and
 * removes the root.
 */
#include "engine/services/ServiceOverlay.h"

#include "engine/core/SceneTree.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0.04f, 0.05f, 0.09f, 0.94f};
constexpr Color kButton{0.22f, 0.30f, 0.45f, 1.0f};
constexpr float kLineWidth = 900.0f;
constexpr Vec2 kButtonSize{160.0f, 56.0f};

}  // namespace

ServiceOverlay::ServiceOverlay(SceneTree& tree, const std::string& name, int sortingOrder) : tree_(tree) {
    tree_.Suspend();
    SceneObject& root = tree_.CreateObject(name);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.blocksInput = true;
    SceneObject& backdrop = tree_.CreateObject("Backdrop", &root);
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<UiImage>().color = kBackdrop;
    tree_.KeepAcrossLoads(root);
    root_ = Ref<SceneObject>(root);
}

ServiceOverlay::~ServiceOverlay() {
    // Comes before the check on root_, so the scene resumes even if the panel's objects are
    // already gone.
    tree_.Resume();
    SceneObject* root = root_.Get();
    if (!root) return;
    // Hidden now, not at the frame's end: a closed panel must not take the next tap.
    root->SetActive(false);
    tree_.Destroy(*root);
}

UiText& ServiceOverlay::AddText(const std::string& name, const std::string& text, float top, int fontSize) {
    SceneObject& line = tree_.CreateObject(name, root_.Get());
    // The anchor is the top centre and y points up, so top is negated; a line of font size 44 gets
    // a box 44 * 1.5 = 66 high.
    line.AddComponent<RectTransform>().Anchor({0.5f, 1.0f}, {kLineWidth, static_cast<float>(fontSize) * 1.5f},
                                              {0.0f, -top});
    auto& label = line.AddComponent<UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAlignment::UpperCenter;
    return label;
}

UiButton& ServiceOverlay::AddButton(const std::string& name, const std::string& label, Vec2 anchor, Vec2 offset,
                                    std::function<void()> onClick) {
    SceneObject& object = tree_.CreateObject(name, root_.Get());
    object.AddComponent<RectTransform>().Anchor(anchor, kButtonSize, offset);
    object.AddComponent<UiImage>().color = kButton;
    auto& button = object.AddComponent<UiButton>();
    // The callback may drop this overlay: the button's object is destroyed at the end of the
    // frame, after the click has been handled.
    button.onClick.push_back(std::move(onClick));
    SceneObject& caption = tree_.CreateObject("Label", &object);
    caption.AddComponent<RectTransform>().Stretch();
    auto& text = caption.AddComponent<UiText>();
    text.text = label;
    text.alignment = TextAlignment::MiddleCenter;
    return button;
}

}  // namespace engine
