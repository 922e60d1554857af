#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/input_queue.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace rr {

// The pointer calls a node can answer, as bits.
enum PointerEventKind : unsigned {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kBeginDrag = 1u << 3,
  kDrag = 1u << 4,
  kEndDrag = 1u << 5,
  kAllPointerEvents = (1u << 6) - 1,
};

// What a handler learns about the pointer. Node pointers are valid during the call only.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;  // reference screen (1080 x 1920, origin top-left, y down)
  Vec2 pressPosition;
  Vec2 delta;                // screen movement since this pointer's previous event
  Vec3 worldPosition;        // the position through the main camera
  Node* hit = nullptr;       // what the raycast finds under the pointer now
  Node* pressHit = nullptr;  // what it found when the pointer went down
  bool dragging = false;
};

// Mixed into a behaviour that reacts to the pointer (class X : public Behaviour, public
// PointerHandler). A pointer call goes to the nearest node, from the one hit upwards, with an
// enabled component that answers it, so HandledPointerEvents must name exactly the calls the
// behaviour wants: a click-only handler inside a scroll view leaves the drags to the view.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual unsigned HandledPointerEvents() const = 0;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

// Mixed into a component that narrows where its node's graphic takes the pointer (an overlay
// with a hole lets touches through to what lies beneath). Returning false for a reference-screen
// point makes the node no target there; the raycast goes on to the nodes under it.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vec2 screen) const = 0;
};

struct RaycastHit {
  Node* node = nullptr;
  bool world = false;  // a BoxCollider2D hit through the main camera
  Vec3 worldPosition;
  explicit operator bool() const { return node != nullptr; }
};

// The top-most target under a reference-screen point: interface graphics first (top canvas
// first, last drawn first), then world colliders through the main camera.
RaycastHit Raycast(Node* sceneRoot, Vec2 screen);

// The matrix from the node's own space to the reference screen, as the renderer draws it;
// nothing for a node that is not drawn (inactive, or outside the scene).
std::optional<Affine> ScreenMatrixOf(Node* node);

// Where a person would tap the node: its rect centre as drawn, or its collider's centre (or
// position) through the main camera. Nothing when it is not drawn or there is no camera.
std::optional<Vec2> ScreenCentreOf(Node* node);

// A node by path from the scene root ("MenuView/bottom/btnMap"), or view-relative
// ("MapView:cityLayer/3"): the part before ':' names a node anywhere in the scene (an active one
// first), the rest is a path below it.
Node* FindNodeByPath(Node* sceneRoot, std::string_view path);

struct TapResult {
  enum class Status { Reached, Blocked, Missing, NotShown };
  Status status = Status::Missing;
  Vec2 position;        // where the tap went down
  std::string target;   // the path that was asked for
  std::string hitPath;  // what the raycast found instead ("" = nothing)
  bool Reached() const { return status == Status::Reached; }
  std::string Describe() const;  // one line for logs and replay errors
};

// Routes the frame's pointer events (FramePhase::Input): raycast, then Unity-style dispatch to
// the nearest ancestor that answers each call. Buttons and toggles click, input fields take
// focus on a click and lose it on a press elsewhere, scroll views take drags. Typed text and
// backspace / enter go to the focused input field.
class InputRouter : public EngineService {
 public:
  // Movement beyond this many reference pixels from the press makes it a drag, not a click.
  static constexpr float kDragThreshold = 10;

  void OnPhase(FramePhase phase, Engine& engine) override;

  // Taps the node at its screen centre during the next Input phase, through the same routing
  // as a finger: Down then Up. The callback gets the outcome (reached, or what was hit instead).
  void QueueTap(Node* target, std::function<void(const TapResult&)> done);

  // Routes one event now. Normally the Input phase does this with the backend's events.
  void Route(Engine& engine, const PointerEvent& e);

  // Keys of this frame, after the focused field has had them (Escape as the back button).
  const std::vector<KeyEvent>& KeysThisFrame() const { return keys_; }
  bool AnyPointerDown() const { return !pointers_.empty(); }

 private:
  struct Press {
    Vec2 pressPosition, lastPosition;
    Handle<Node> rawPress;  // the node hit at press
    Handle<Node> press;     // answers down / up
    Handle<Node> click;     // answers the click, if it comes
    Handle<Node> drag;      // answers the drags
    bool eligibleForClick = true;
    bool dragging = false;
  };
  struct PendingTap {
    Handle<Node> target;
    std::string path;
    std::function<void(const TapResult&)> done;
  };
  void Down(Engine& engine, const PointerEvent& e);
  void Move(Engine& engine, const PointerEvent& e);
  void Up(Engine& engine, const PointerEvent& e);
  void Cancel(Engine& engine, int pointerId, Vec2 position);
  void RunTap(Engine& engine, PendingTap& tap);
  void DeliverKeys(Engine& engine);
  PointerEventData MakeData(const RaycastHit& hit, const Press& p, int pointerId, Vec2 position, Vec2 delta) const;

  std::unordered_map<int, Press> pointers_;
  std::vector<PendingTap> taps_;
  std::vector<KeyEvent> keys_;
};

}  // namespace rr
