/*
 * Tints the Text on its own node according to the sprite name of the Image on the parent node.
 * Start schedules Apply once, so a later change of sprite needs another call to Apply.
 */
#include "shell/by_btn_color_change_text_color.h"

#include <string>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"

namespace rr {

void ByBtnColorChangeTextColor::Start() {
  // The sprite is read 0.01 s after the start, so a picture set in between is the one that counts.
  if (Engine* e = Engine::Current()) e->GetScheduler().Delay(GetID(), 0.01, [this] { Apply(); });
}

void ByBtnColorChangeTextColor::Apply() {
  Node* n = node();
  Text* label = n ? n->GetComponent<Text>() : nullptr;
  Image* button = n && n->Parent() ? n->Parent()->GetComponent<Image>() : nullptr;
  if (!label || !button) return;
  // A sprite name not listed here leaves the label's colour as it is.
  const std::string& sprite = button->sprite;
  if (sprite == "按钮红1")
    label->color = Color::FromHex("#68353C");
  else if (sprite == "按钮绿")
    label->color = Color::FromHex("#346A36");
  else if (sprite == "按钮蓝1")
    label->color = Color::FromHex("#344C6B");
}

RR_REGISTER_COMPONENT(ByBtnColorChangeTextColor);

}  // namespace rr
