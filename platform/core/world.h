#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace rr {

class PrefabReadContext;
class PrefabWriteContext;

// Orthographic camera. World units: at the default size one unit is one reference pixel,
// so a world object at (0, 0) sits at the centre of a 1080 x 1920 screen.
class Camera : public Component {
  RR_COMPONENT(Camera)
 public:
  float orthographicSize = 960;  // half the view height in world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  Vec2 referenceSize{1080, 1920};

  // Reference-screen pixels (origin top-left, y down) <-> world.
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;
  static Camera* Main();  // the first active camera tagged main (or any active one)
  bool isMain = true;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("orthographicSize", orthographicSize);
    a.Field("backgroundColor", backgroundColor);
    a.Field("referenceSize", referenceSize);
    a.Field("isMain", isMain);
  }
};

class BoxCollider2D : public Component {
  RR_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  Vec2 offset;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("size", size);
    a.Field("offset", offset);
  }
  // Is a world point inside the box (rotation and scale of the node included)?
  bool OverlapPoint(Vec2 world) const;
};

class LineRenderer : public Component {
  RR_COMPONENT(LineRenderer)
 public:
  std::vector<Vec3> points;
  float width = 8;
  Color color{1, 1, 1, 1};
  bool useWorldSpace = true;
  std::string sprite;  // optional dash texture
  template <class A>
  void PrefabFields(A& a) {
    a.Field("points", points);
    a.Field("width", width);
    a.Field("color", color);
    a.Field("useWorldSpace", useWorldSpace);
    a.Field("sprite", sprite);
  }
  void SetPositionCount(size_t n) { points.resize(n); }
  void SetPosition(size_t i, Vec3 p) {
    if (i >= points.size()) points.resize(i + 1);
    points[i] = p;
  }
};

// A small sprite emitter: sparkles, coins, brushes, ribbons.
class ParticleEffect : public Behaviour {
  RR_COMPONENT(ParticleEffect)
 public:
  struct Particle {
    Vec2 position;  // local to the node
    Vec2 velocity;
    float age = 0, lifetime = 1, size = 20, rotation = 0, spin = 0;
  };
  std::string sprite;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float duration = 1;  // seconds of emission per play
  bool looping = false;
  bool playOnAwake = true;
  float rate = 20;  // particles per second
  int burst = 0;    // particles emitted at once when play starts
  int maxParticles = 200;
  float lifetime = 1;
  float speedMin = 50, speedMax = 150;
  float angleMin = 0, angleMax = 360;  // emission directions, degrees
  float sizeStart = 24, sizeEnd = 8;
  Vec2 gravity{0, 0};
  float spread = 0;  // start positions in a disc of this radius
  bool unscaledTime = false;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("sprite", sprite);
    a.Field("startColor", startColor);
    a.Field("endColor", endColor);
    a.Field("duration", duration);
    a.Field("looping", looping);
    a.Field("playOnAwake", playOnAwake);
    a.Field("rate", rate);
    a.Field("burst", burst);
    a.Field("maxParticles", maxParticles);
    a.Field("lifetime", lifetime);
    a.Field("speedMin", speedMin);
    a.Field("speedMax", speedMax);
    a.Field("angleMin", angleMin);
    a.Field("angleMax", angleMax);
    a.Field("sizeStart", sizeStart);
    a.Field("sizeEnd", sizeEnd);
    a.Field("gravity", gravity);
    a.Field("spread", spread);
    a.Field("unscaledTime", unscaledTime);
  }

  void Play();
  void Stop();   // stops emitting; living particles finish
  void Clear();  // removes living particles
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  void Start() override;
  void Update() override;
  void Simulate(float dt);

 private:
  void Emit(int n);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0, emitCarry_ = 0;
};

// Keyframed clips on named states. A clip animates properties of the node or of a child
// by path; the renderer's issue is only to draw what the values say.
struct AnimCurve {
  std::string path;                                    // child path, "" = the animator's node
  std::string property;                                // "x", "y", "scaleX", "scaleY", "rotation", "alpha", "sprite"
  std::vector<std::pair<float, float>> keys;           // time, value (linear between)
  std::vector<std::pair<float, std::string>> sprites;  // for "sprite": time, sprite name
  float Evaluate(float t) const;
};

struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimCurve> curves;
};

class Animator : public Behaviour {
  RR_COMPONENT(Animator)
 public:
  std::map<std::string, AnimClip> clips;  // state name -> clip
  std::string defaultState;
  float speed = 1;
  bool unscaledTime = false;
  // Raised once each time a non-looping state reaches its end (and at each loop end).
  Event<const std::string&> onStateComplete;
  template <class A>
  void PrefabFields(A& a) {
    a.Custom(
        "clips", [this](const auto& json, auto& ctx) { ReadClips(json, ctx); },
        [this](const auto& ctx) { return WriteClips(ctx); });
    a.Field("defaultState", defaultState);
    a.Field("speed", speed);
    a.Field("unscaledTime", unscaledTime);
  }
  // "clips": {"state": {clip} or "Anim/<name>"}; a text names a clip file the prefab's loader reads.
  void ReadClips(const nlohmann::ordered_json& json, PrefabReadContext& ctx);
  std::optional<nlohmann::ordered_json> WriteClips(const PrefabWriteContext& ctx) const;

  void Play(const std::string& state, bool loop);
  void Play(const std::string& state);  // loops as the clip says
  const std::string& CurrentState() const { return state_; }
  float StateTime() const { return time_; }
  float NormalizedTime() const;
  bool IsPlaying() const { return playing_; }
  float ClipLength(const std::string& state) const;  // 0 when unknown
  bool HasState(const std::string& state) const { return clips.count(state) > 0; }
  void Start() override;
  void Update() override;
  void Advance(float dt);

 private:
  void Apply();
  std::string state_;
  float time_ = 0;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace rr
