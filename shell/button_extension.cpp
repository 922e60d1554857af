/*
 * Wires click callbacks to buttons with an optional click sound; the audio host is looked up at
 * each click, so buttons may be wired before it exists.
 */
#include "shell/button_extension.h"

#include "platform/core/widgets.h"
#include "shell/audio_view.h"
#include "shell/global.h"

namespace rr {

void ButtonExtension::AddListener(Button* target, std::function<void()> call, bool autosound) {
  if (!target) return;
  target->onClick.AddListener(
      [call = std::move(call), autosound] {
        if (autosound && Global::A) Global::A->PlaySound(Audio::通用点击按钮);
        if (call) call();
      },
      target);
}

}  // namespace rr
