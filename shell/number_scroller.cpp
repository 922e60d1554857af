/*
 * Runs a number from start to end in the text beside it, fast at first and slowing towards the
 * end.
 */
#include "shell/number_scroller.h"

#include <string>

#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"

namespace rr {

void NumberScroller::StartAnim(std::function<void()> callback) {
  // Held by handle, so a step that comes after the text is destroyed writes nothing.
  Handle<Text> text(node() ? node()->GetComponent<Text>() : nullptr);
  TweenRef t = DOInt(startNumber, endNumber, duration,
                     [text](int v) {
                       if (Text* w = text.Get()) w->text = std::to_string(v);
                     })
                   .SetEase(Ease::OutQuad)
                   .SetTarget(this);
  if (callback) t.OnComplete(std::move(callback));
}

RR_REGISTER_COMPONENT(NumberScroller);

}  // namespace rr
