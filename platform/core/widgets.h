#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/material.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace rr {

namespace prefab_json {
template <class E>
struct EnumNames;  // the names a prefab writes an enumeration's values by, in value order
}

// Draw order of canvases: sorting layer first (by this list), then sorting order.
int SortingLayerIndex(const std::string& name);  // "Default" 0, "UI" 1, ...; unknown -> 0

class Canvas : public Component {
  RR_COMPONENT(Canvas)
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpaceCamera;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases sort on their own only with this
  float planeDistance = 100;
  Vec2 referenceResolution{1080, 1920};  // the canvas scaler
  template <class A>
  void PrefabFields(A& a) {
    a.Field("renderMode", renderMode);
    a.Field("sortingLayer", sortingLayer);
    a.Field("sortingOrder", sortingOrder);
    a.Field("overrideSorting", overrideSorting);
    a.Field("planeDistance", planeDistance);
    a.Field("referenceResolution", referenceResolution);
  }
  // A screen-space canvas at the top of its tree covers the reference screen: it drives its
  // node's rect, as a phone's canvas does, so anchored children find the screen's edges.
  void OnEnable() override;
};

// Alpha and input blocking of a whole subtree.
class CanvasGroup : public Component {
  RR_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("alpha", alpha);
    a.Field("interactable", interactable);
    a.Field("blocksRaycasts", blocksRaycasts);
  }
};

// Something drawn in an interface rect (Image, Text).
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  MaterialPtr material;  // shared unless the owner makes a private copy
  template <class A>
  void PrefabFields(A& a) {
    a.Field("color", color);
    a.Field("raycastTarget", raycastTarget);
    a.Field("material", material);
  }
};

class Image : public Graphic {
  RR_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  std::string sprite;  // a sprite name ("head_1003", "ui/btn_red"); empty draws a plain rect
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin =
      0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;
  template <class A>
  void PrefabFields(A& a) {
    Graphic::PrefabFields(a);
    a.Field("sprite", sprite);
    a.Field("imageType", type);
    a.Field("fillMethod", fillMethod);
    a.Field("fillOrigin", fillOrigin);
    a.Field("fillClockwise", fillClockwise);
    a.template Property<float>(
        "fillAmount", [this] { return fillAmount; }, [this](float f) { SetFillAmount(f); });
    a.Field("preserveAspect", preserveAspect);
  }

  void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
  // Sizes the rect to the sprite's pixel size; does nothing without a sprite size source.
  void SetNativeSize();
  // Where sprite sizes come from (the resource loader installs one).
  static std::function<bool(const std::string& sprite, Vec2& size)>& SpriteSizeSource();
};

class Text : public Graphic {
  RR_COMPONENT(Text)
 public:
  enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  std::string text;
  float fontSize = 40;
  Align alignment = Align::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1;
  std::string font;  // empty = the default chain
  // Best fit: the size is lowered (down to minFontScale of fontSize) until the wrapped text
  // fits the rect; when even that fails, the last line that fits ends in an ellipsis. Auto is
  // on for labels of buttons and toggles (tabs), titles and boxes of one or two lines.
  enum class BestFit { Auto, On, Off };
  BestFit bestFit = BestFit::Auto;
  float minFontScale = 0.6f;
  template <class A>
  void PrefabFields(A& a) {
    Graphic::PrefabFields(a);
    a.Field("text", text);
    a.Field("fontSize", fontSize);
    a.Field("alignment", alignment);
    a.Field("wrap", wrap);
    a.Field("bold", bold);
    a.Field("lineSpacing", lineSpacing);
    a.Field("font", font);
    a.Field("bestFit", bestFit);
    a.Field("minFontScale", minFontScale);
  }
  // When set, lines and size are laid out for this text, of which `text` shows the start (a
  // text typed out letter by letter keeps its size and line breaks).
  std::string layoutText;
  Text() { raycastTarget = false; }

  // The layout the renderer drew, kept until the text, its size, style, rect or the text
  // language changes: measured once per change, not per frame.
  struct Fitted {
    uint64_t key = 0;
    bool bestFit = false;
    int fontSize = 0;  // reference pixels drawn at (fontSize when it fits as authored)
    bool fits = true;  // the lines are within the rect
    bool ellipsis = false;
    bool cutWord = false;
    std::vector<std::string> lines;
    std::vector<std::pair<size_t, size_t>> ranges;  // of each line in the laid-out text, bytes
    int width = 0, height = 0;                      // of the lines' body, reference pixels
  };
  const Fitted& LastFit() const { return fitted_; }
  Fitted& FitCache() const { return fitted_; }

 private:
  mutable Fitted fitted_;
};

class Button : public Component {
  RR_COMPONENT(Button)
 public:
  bool interactable = true;
  Event<> onClick;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("interactable", interactable);
  }
  // A click as the pointer gives it: ignored when not interactable or not active.
  void Click();
};

class ToggleGroup;

class Toggle : public Component {
  RR_COMPONENT(Toggle)
 public:
  bool interactable = true;
  Handle<Node> graphic;  // shown while on
  Handle<ToggleGroup> group;
  Event<bool> onValueChanged;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("interactable", interactable);
    a.template PropertyAfterRefs<bool>(
        "isOn", [this] { return IsOn(); }, [this](bool on) { SetIsOnWithoutNotify(on); });
    a.Ref("graphic", graphic);
    a.Ref("group", group);
  }

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* g);
  void Click();  // what a tap does: on (or, outside a group that forbids it, off)
  void RemapReferences(const CloneMap& m) override {
    m.Remap(graphic);
    m.Remap(group);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = false;
};

class ToggleGroup : public Component {
  RR_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("allowSwitchOff", allowSwitchOff);
  }
  std::vector<Toggle*> Toggles() const;  // the enabled toggles of this group
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);
  void NotifyToggleOn(Toggle* on, bool notify);
  void Register(Toggle* t);
  void Unregister(Toggle* t);

 private:
  struct Members {  // a copied group starts empty: its toggles register themselves
    std::vector<Handle<Toggle>> list;
    Members() = default;
    Members(const Members&) {}
    Members& operator=(const Members&) { return *this; }
  } members_;
};

class ScrollRect : public Behaviour {
  RR_COMPONENT(ScrollRect)
 public:
  Handle<Node> content;
  Handle<Node> viewport;  // defaults to this node
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vec2> onValueChanged;
  template <class A>
  void PrefabFields(A& a) {
    a.Ref("content", content);
    a.Ref("viewport", viewport);
    a.Field("horizontal", horizontal);
    a.Field("vertical", vertical);
    a.Field("inertia", inertia);
    a.Field("decelerationRate", decelerationRate);
  }

  // 0..1 along each axis (0 = left / bottom), as far as the content is larger than the view.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float h) { SetNormalizedPosition({h, NormalizedPosition().y}); }
  // Drag by a delta in canvas units; the content stays within its bounds.
  void BeginDrag();
  void Drag(Vec2 delta);
  void EndDrag();
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }
  Vec2 Velocity() const { return velocity_; }
  void Update() override;
  void RemapReferences(const CloneMap& m) override {
    m.Remap(content);
    m.Remap(viewport);
  }

 private:
  Node* View() const;
  void Clamp();
  Vec2 velocity_;
  bool dragging_ = false;
};

class InputField : public Component {
  RR_COMPONENT(InputField)
 public:
  bool interactable = true;
  int characterLimit = 0;  // 0 = no limit, counted in characters (code points)
  Handle<Text> textComponent;
  Handle<Node> placeholder;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("interactable", interactable);
    a.Field("characterLimit", characterLimit);
    a.Ref("textComponent", textComponent);
    a.Ref("placeholder", placeholder);
    a.template PropertyAfterRefs<std::string>(
        "text", [this] { return GetText(); }, [this](const std::string& t) { SetTextWithoutNotify(t); });
  }

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& t);  // notifies value change
  void SetTextWithoutNotify(const std::string& t);
  bool IsFocused() const { return focused_; }
  void Select();
  void DeactivateInputField();               // ends the edit: onEndEdit with the text
  void InsertText(const std::string& utf8);  // typed text, while focused
  void Backspace();
  void OnDisable() override;
  void RemapReferences(const CloneMap& m) override {
    m.Remap(textComponent);
    m.Remap(placeholder);
  }
  // The one focused field of the scene, if any.
  static InputField* Focused();

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
};

// Clips the subtree to this node's rect, or (alphaShape) to its image's opaque pixels.
class Mask : public Component {
  RR_COMPONENT(Mask)
 public:
  bool alphaShape = false;
  bool showMaskGraphic = true;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("alphaShape", alphaShape);
    a.Field("showMaskGraphic", showMaskGraphic);
  }
};

// Draws its subtree once into a picture of its own and shows that picture while nothing drawn
// in the subtree changes: a figure built of many overlapping layers costs one picture per frame
// instead of every layer. Anything that changes (a picture, a colour, a move, a moving shine or
// living particles) draws the layers as usual; the picture is made again once the subtree has
// held still for a frame.
//
// With `ownSpace` the picture is of the subtree as it stands in this node's own space (upright,
// unmirrored) and is drawn with the node's turn, mirror and place every frame: a wheel that
// turns or a card that slides stays one picture, made again only when something inside the
// subtree changes (while something in it changes every frame, the layers are drawn as usual).
class DrawCache : public Component {
  RR_COMPONENT(DrawCache)
 public:
  bool ownSpace = false;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("ownSpace", ownSpace);
  }
};

template <>
struct prefab_json::EnumNames<Canvas::RenderMode> {
  static constexpr const char* names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
  static constexpr const char* expected = "\"ScreenSpaceOverlay\", \"ScreenSpaceCamera\" or \"WorldSpace\"";
};
template <>
struct prefab_json::EnumNames<Image::Type> {
  static constexpr const char* names[] = {"Simple", "Sliced", "Filled"};
  static constexpr const char* expected = "\"Simple\", \"Sliced\" or \"Filled\"";
};
template <>
struct prefab_json::EnumNames<Image::FillMethod> {
  static constexpr const char* names[] = {"Horizontal", "Vertical", "Radial360"};
  static constexpr const char* expected = "\"Horizontal\", \"Vertical\" or \"Radial360\"";
};
template <>
struct prefab_json::EnumNames<Text::Align> {
  static constexpr const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  static constexpr const char* expected = "an alignment such as \"MiddleCenter\" or \"UpperLeft\"";
};
template <>
struct prefab_json::EnumNames<Text::BestFit> {
  static constexpr const char* names[] = {"Auto", "On", "Off"};
  static constexpr const char* expected = "\"Auto\", \"On\" or \"Off\"";
};

}  // namespace rr
