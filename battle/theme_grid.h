#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/battle_tables.h"
#include "platform/core/component_registry.h"
#include "platform/core/math.h"
#include "shell/view_base.h"

namespace rr {

class Animator;
class ThemeGrid;

// One theme cell's data.
struct ThemeGridData : ViewData {
  const ThemeData* themeData = nullptr;
  int Index = 0;  // the row's position in the theme table
  std::function<void(ThemeGrid*)> Click;
};

// One theme cell of the battle start screen: picture, name, VIP mark and lock, the running
// highlight, the chosen mark, and the change mark on a theme not yet open to the player.
class ThemeGrid : public ViewBase {
  RR_COMPONENT(ThemeGrid)
 public:
  bool isOpen = false;
  std::shared_ptr<ThemeGridData> Data;
  Animator* themeAnim = nullptr;
  Node* selectEffect = nullptr;
  Node* selectImage = nullptr;
  Node* Vip = nullptr;
  Node* Lock = nullptr;
  Node* Gray = nullptr;
  Image* ImgTheme = nullptr;
  Node* Name = nullptr;
  Text* themeName = nullptr;
  Node* Change = nullptr;
  Button* btnClick = nullptr;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  void FreshView() override;
  void Close() override;  // back to the pool: the cell is not a screen of the view manager

  int GetID() const;
  bool IsVip() const;
  // The sprite of the cell's picture (a fallback when the theme names none that exists).
  std::string Picture() const;
  void SelectItem(int id);
  void ShowSelectImage(int index);
  void SetNameColor(Color c);

 private:
  void EnsureBound();
  bool bound_ = false;
};

}  // namespace rr
