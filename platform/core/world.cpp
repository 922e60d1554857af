/*
 * Maps between world and screen coordinates, tests points against boxes, and steps particle
 * emitters and keyframed clips. Both kinds of motion take the same path: Update picks scaled or
 * unscaled delta time from the current engine and hands it to Simulate or Advance, where the state
 * changes. An animator's values reach the nodes only in Apply, which Play and Advance call once
 * the time is set. With no current engine, Update does nothing and Camera::Main gives null.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/widgets.h"

namespace rr {

// World y grows upward and screen y downward, hence the minus. With the default sizes k is 960 /
// 960 = 1, so for a camera at the origin world (100, 200) lands on (640, 760). A camera without a
// node counts as standing at the origin.
Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec3 cam = node() ? node()->WorldPosition() : Vec3{};
  float k = (referenceSize.y / 2) / orthographicSize;
  return {referenceSize.x / 2 + (world.x - cam.x) * k, referenceSize.y / 2 - (world.y - cam.y) * k};
}

// Undoes WorldToScreen in x and y; z comes back as 0, so depth is lost on a round trip.
Vec3 Camera::ScreenToWorld(Vec2 s) const {
  Vec3 cam = node() ? node()->WorldPosition() : Vec3{};
  float k = orthographicSize / (referenceSize.y / 2);
  return {cam.x + (s.x - referenceSize.x / 2) * k, cam.y - (s.y - referenceSize.y / 2) * k, 0};
}

// Depth first, a node before its children. An inactive node ends the search of its whole subtree.
static Camera* FindCamera(Node* n, bool wantMain) {
  if (!n->ActiveInHierarchy()) return nullptr;
  if (auto* c = n->GetComponent<Camera>(); c && c->Enabled() && (!wantMain || c->isMain)) return c;
  for (size_t i = 0; i < n->ChildCount(); ++i)
    if (auto* c = FindCamera(n->Child(i), wantMain)) return c;
  return nullptr;
}

Camera* Camera::Main() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // Two passes, so a camera flagged main wins even when an unflagged one stands earlier in the
  // tree.
  if (Camera* c = FindCamera(e->SceneRoot(), true)) return c;
  return FindCamera(e->SceneRoot(), false);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  if (!node()) return false;
  // Testing in the node's own space keeps the box axis-aligned however the node is turned. Size
  // (10, 4) with offset (3, 0) covers local x from -2 to 8, edges included.
  Vec2 local = node()->WorldMatrix().Inverse().Apply(world);
  Vec2 rel = local - offset;
  return std::fabs(rel.x) <= size.x / 2 && std::fabs(rel.y) <= size.y / 2;
}

// --- particles -------------------------------------------------------------------------------

void ParticleEffect::Start() {
  // An effect already played by hand before Start is left alone, so its burst is not emitted
  // twice.
  if (playOnAwake && !playing_ && particles_.empty()) Play();
}

// Restarts the emission clock but keeps living particles; call Clear first for an empty start.
void ParticleEffect::Play() {
  playing_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
  if (burst > 0) Emit(burst);
}

void ParticleEffect::Stop() { playing_ = false; }
void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Emit(int n) {
  // Particles beyond maxParticles are dropped, not queued.
  for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float ang = Random::Range(angleMin, angleMax) * 3.14159265f / 180.f;
    float sp = Random::Range(speedMin, speedMax);
    p.velocity = {std::cos(ang) * sp, std::sin(ang) * sp};
    if (spread > 0) {
      float a = Random::Range(0.f, 6.2831853f), r = Random::Range(0.f, spread);
      p.position = {std::cos(a) * r, std::sin(a) * r};
    }
    p.lifetime = lifetime;
    p.size = sizeStart;
    p.spin = Random::Range(-180.f, 180.f);
    particles_.push_back(p);
  }
}

void ParticleEffect::Simulate(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    float t = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.f) : 1.f;
    p.size = Lerp(sizeStart, sizeEnd, t);
  }
  // Dead particles go before new ones are emitted, so their places count as free under
  // maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  elapsed_ += dt;
  // The fraction is carried over so that low rates still emit: at rate 20 and steps of 0.08 s, 1.6
  // gives one particle and leaves 0.6, then 2.2 gives two.
  emitCarry_ += rate * dt;
  int n = int(emitCarry_);
  emitCarry_ -= float(n);
  Emit(n);
  if (elapsed_ >= duration) {
    if (looping) {
      elapsed_ = 0;
      if (burst > 0) Emit(burst);
    } else {
      playing_ = false;
    }
  }
}

void ParticleEffect::Update() {
  Engine* e = Engine::Current();
  if (!e) return;
  Simulate(unscaledTime ? e->GetTime().unscaledDeltaTime : e->GetTime().deltaTime);
}

// --- animator --------------------------------------------------------------------------------

float AnimCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  // Keys must be in rising time order. Outside their range the end values hold.
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      auto [t0, v0] = keys[i - 1];
      auto [t1, v1] = keys[i];
      return t1 > t0 ? Lerp(v0, v1, (t - t0) / (t1 - t0)) : v1;
    }
  }
  return keys.back().second;
}

void Animator::Start() {
  if (state_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Play(const std::string& state, bool loop) {
  state_ = state;
  time_ = 0;
  loop_ = loop;
  playing_ = clips.count(state) > 0;
  Apply();
}

void Animator::Play(const std::string& state) {
  auto it = clips.find(state);
  Play(state, it != clips.end() && it->second.loop);
}

float Animator::ClipLength(const std::string& state) const {
  auto it = clips.find(state);
  return it == clips.end() ? 0.f : it->second.length;
}

float Animator::NormalizedTime() const {
  float len = ClipLength(state_);
  return len > 0 ? time_ / len : 0.f;
}

void Animator::Advance(float dt) {
  if (!playing_) return;
  auto it = clips.find(state_);
  if (it == clips.end()) {
    playing_ = false;
    return;
  }
  float len = std::max(it->second.length, 1e-4f);
  time_ += dt * speed;
  // The name is copied because a listener may call Play, which overwrites state_. A long step over
  // several loops still reports one completion.
  std::string finished;
  if (time_ >= len) {
    finished = state_;
    if (loop_)
      time_ = std::fmod(time_, len);
    else {
      time_ = len;
      playing_ = false;
    }
  }
  // The final pose is applied before listeners run, so a Play made by one of them is not
  // overwritten here.
  Apply();
  if (!finished.empty()) onStateComplete.Invoke(finished);
}

void Animator::Update() {
  Engine* e = Engine::Current();
  if (!e) return;
  Advance(unscaledTime ? e->GetTime().unscaledDeltaTime : e->GetTime().deltaTime);
}

void Animator::Apply() {
  auto it = clips.find(state_);
  if (it == clips.end() || !node()) return;
  for (const AnimCurve& c : it->second.curves) {
    Node* target = c.path.empty() ? node() : node()->Find(c.path);
    if (!target) continue;
    if (c.property == "sprite") {
      if (auto* img = target->GetComponent<Image>()) {
        // The last entry already reached wins, so entries must be in time order; before the first,
        // the image keeps its sprite.
        for (auto& [t, name] : c.sprites)
          if (t <= time_) img->sprite = name;
      }
      continue;
    }
    float v = c.Evaluate(time_);
    Vec3 p = target->LocalPosition();
    Vec3 s = target->LocalScale();
    if (c.property == "x")
      target->SetLocalPosition({v, p.y, p.z});
    else if (c.property == "y")
      target->SetLocalPosition({p.x, v, p.z});
    else if (c.property == "scaleX")
      target->SetLocalScale({v, s.y, s.z});
    else if (c.property == "scaleY")
      target->SetLocalScale({s.x, v, s.z});
    else if (c.property == "scale")
      target->SetLocalScale({v, v, s.z});
    else if (c.property == "rotation")
      target->SetLocalEulerAngles({0, 0, v});
    else if (c.property == "alpha") {
      // One target only: a CanvasGroup fades only on a node that has neither Image nor Text.
      if (auto* g = target->GetComponent<Image>())
        g->color.a = v;
      else if (auto* t = target->GetComponent<Text>())
        t->color.a = v;
      else if (auto* cg = target->GetComponent<CanvasGroup>())
        cg->alpha = v;
    }
  }
}

}  // namespace rr
