#pragma once
#include <functional>
#include <string>

#include "platform/core/component.h"

namespace rr {

class Text;

// Types a text into its text widget one character (code point) at a time.
class TypewriterEffect : public Behaviour {
  RR_COMPONENT(TypewriterEffect)
 public:
  // Seconds between two characters (the name is the game's own).
  float charsPerSecond = 0.05f;
  float timer = 0;
  bool isActive = false;
  int currentPos = 0;
  std::string words;
  std::function<void()> finishCallback;
  Text* myText = nullptr;

  TypewriterEffect() = default;
  TypewriterEffect(const TypewriterEffect& o) : Behaviour(o), charsPerSecond(o.charsPerSecond) {}

  void Start() override;
  void Update() override;
  void StartEffect(const std::string& str, std::function<void()> cb);
  void ClearContent();

  template <class A>
  void PrefabFields(A& a) {
    a.Field("charsPerSecond", charsPerSecond);
  }

 private:
  Text* Widget();
  bool adjusted_ = false;
};

// Byte length of the first `count` code points of a UTF-8 text.
size_t Utf8PrefixBytes(const std::string& s, int count);
int Utf8Length(const std::string& s);

}  // namespace rr
