#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/widgets.h"

namespace rr {

// Grows its input field with the text typed: a hidden copy of the text (child "Layout")
// measures it, and the field is made at least that wide and tall on every change.
class InputFieldScaler : public Behaviour {
  RR_COMPONENT(InputFieldScaler)
 public:
  void Start() override;
  std::string GetInputContent() const;
  void CleanText();
  void OnValueChanged(const std::string& value);
  // The smallest size the copy's text needs (its padding included).
  Vec2 MinimumSize() const;

 private:
  InputField* Field() const;
  Text* Layout() const;
  Vec2 startSize_;
  bool started_size_ = false;
};

// Keeps a name field to word characters and spaces and mirrors it, padded, in its own text;
// the text's "edit" mark shows while no field is being edited.
class inputWidthAdaptive : public Behaviour {
  RR_COMPONENT(inputWidthAdaptive)
 public:
  Handle<Text> text;  // the mirror
  void Start() override;
  void Update() override;
  void OnValueChanged(const std::string& value);
  template <class A>
  void PrefabFields(A& a) {
    a.Ref("text", text);
  }
  void RemapReferences(const CloneMap& m) override { m.Remap(text); }

  // What stays of a typed value: word characters (letters of any script, digits, "_") and
  // white space.
  static std::string Strip(const std::string& value);
  // The mirror's text: values of up to 11 characters padded with spaces to 16 - length.
  static std::string Mirror(const std::string& stripped);
};

}  // namespace rr
