#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component_registry.h"
#include "shell/view_base.h"

namespace rr {

struct ThemeInfoViewData : ViewData {
  std::function<void()> CloseCallback;  // may be empty
};

// The brief of the battle in progress over the dress-up screen: its backdrop, title and text.
// Its board is the first step of the dress-up tutorial.
class ThemeInfoView : public ViewBase {
  RR_COMPONENT(ThemeInfoView)
 public:
  Node* board = nullptr;
  Image* imgBG = nullptr;
  Text* txtTitle = nullptr;
  Text* txtIntro = nullptr;
  Button* btnClose = nullptr;
  std::string SpriteAtlas = "theme";  // the atlas of the brief backdrops
  std::string FallbackSprite = "ui/theme_none";

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void OnClickClose();

  template <class A>
  void PrefabFields(A& a) {
    a.Field("SpriteAtlas", SpriteAtlas);
    a.Field("FallbackSprite", FallbackSprite);
  }

 private:
  std::shared_ptr<ThemeInfoViewData> _data;
};

}  // namespace rr
