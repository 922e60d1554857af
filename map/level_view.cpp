/*
 * Lists the level cities, two cards to a row, and takes the player from a tapped card to that city
 * on the map. Init loads the table and builds the rows, the last of which sets the content's
 * height; Open then scrolls to the current level. Each card takes its lock and highlight from
 * MapLevel::Current on every update. Card indices start at 0 and level numbers at 1, so the code
 * converts between them in several places.
 */
#include "map/level_view.h"

#include "data/battle_tables.h"
#include "data/game_data_tool.h"
#include "data/shell_tables.h"
#include "map/map_level.h"
#include "map/map_view.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "shell/button_extension.h"
#include "shell/global.h"
#include "shell/show_text.h"
#include "shell/view_manager.h"

namespace rr {

namespace {

constexpr const char* kFallbackIcon = "ui/map_pin";
constexpr const char* kRowPrefab = "Prefabs/LevelCityRow";

Text* TextAt(Node* root, const char* path) {
  Node* n = root->Find(path);
  return n ? n->GetComponent<Text>() : nullptr;
}

// Supplies the level names for the two text boxes declared below; the result is empty while the
// level table is not loaded.
std::vector<std::string> LevelNames() {
  std::vector<std::string> ids;
  if (const LevelConfig* t = Global::GetData<LevelConfig>())
    for (const LevelData& row : t->data_cache) ids.push_back(row.LevelName);
  return ids;
}

}  // namespace

RR_TEXT_BOX_FROM("LevelCityRow", "cityItem1/plate/nameText", LevelNames);
RR_TEXT_BOX_FROM("LevelCityRow", "cityItem2/plate/nameText", LevelNames);

void levelCityItem::BindParts() {
  Node* n = node();
  baseImg = n->GetComponent<Image>();
  Node* icon = n->Find("Icon");
  Icon = icon ? icon->GetComponent<Image>() : nullptr;
  mask = n->FindChild("mask");
  lockObj = n->FindChild("lockObj");
  seleObj = n->FindChild("seleObj");
  nameText = TextAt(n, "plate/nameText");
  levelText = TextAt(n, "plate/levelText");
  nameTextIn = TextAt(n, "plate/nameTextIn");
  levelTextIn = TextAt(n, "plate/levelTextIn");
  if (auto* b = n->GetComponent<Button>())
    ButtonExtension::AddListener(
        b, [this] { OnClickSelf(); }, true);
}

void levelCityItem::UpdateNameAndIcon(int index, const std::string& id, const std::string& icon_name) {
  // baseImg doubles as the mark that the card is bound; once it is set, later calls do not add the
  // click listener again.
  if (!baseImg) BindParts();
  if (nameText) ShowText(nameText, id);
  if (levelText) levelText->text = "LEVEL " + std::to_string(index + 1);
  const CityIconConfig* icons = Global::GetData<CityIconConfig>();
  std::string icon = icons && !icon_name.empty() ? icons->GetCityIcon(icon_name) : std::string();
  Engine* e = Engine::Current();
  bool found = !icon.empty() && e && e->Get<Resources>().FindSprite(icon, false).has_value();
  // A missing icon or name is logged but does not stop the card from being filled. If both are
  // missing, the message names the icon.
  if (!found || !nameText || nameText->text == "NA")
    Log::Error("LevelView: 第 " + std::to_string(index + 1) + " 关的城市" + (found ? "名字" : "图标") + "缺失");
  if (Icon) Icon->sprite = found ? icon : kFallbackIcon;
  // Three backgrounds take turns: index 4 gives 4 % 3 + 1 = 2, on the card labelled LEVEL 5.
  if (baseImg) baseImg->sprite = AtlasSprite(baseImages, "城市名片" + std::to_string(index % 3 + 1));
  InitTheItemState(index);
  selfIndex = index;
  // Copied last, so the second pair of labels repeats whatever text ShowText produced and not the
  // raw id.
  if (nameTextIn && nameText) nameTextIn->text = nameText->text;
  if (levelTextIn && levelText) levelTextIn->text = levelText->text;
}

// At level 3, index 2 is highlighted, indices 0 to 2 are unlocked and those from 3 on are locked.
void levelCityItem::InitTheItemState(int index) {
  int level = MapLevel::Current();
  if (seleObj) seleObj->SetActive(index == level - 1);
  ShowLock(index + 1 > level);
}

void levelCityItem::ShowLock(bool isTrue) {
  // This runs on every update, so the nodes are switched only when their state really changes.
  if (lockObj && lockObj->ActiveSelf() != isTrue) lockObj->SetActive(isTrue);
  if (mask && mask->ActiveSelf() != isTrue) mask->SetActive(isTrue);
}

// Polling lets an open list follow a change of level without being rebuilt.
void levelCityItem::Update() { InitTheItemState(selfIndex); }

void levelCityItem::OnClickSelf() {
  ViewManager* vm = ViewManager::Instance();
  LevelView* list = vm && vm->isCreated("LevelView") ? vm->GetView<LevelView>() : nullptr;
  if (!list) return;
  int index = selfIndex;
  list->SwitchCitySeleItem(index);
  list->Close();
  // The stage is stored before the map opens, so the map already finds the chosen level there
  // while it is opening.
  GameDataTool::select_stage = index + 1;
  vm->OpenView(std::string("MapView"));
  // The map is asked to look for the city only if it did open; the search takes the level number,
  // not the index.
  if (vm->IsViewOpened("MapView"))
    if (MapView* map = vm->GetView<MapView>()) map->SearchTheCity(index + 1);
}

// The results are not kept here: each card looks up its own parts in BindParts, so the paths in
// both places must agree.
void LevelView::BindRow(Binder& b) {
  for (const char* card : {"cityItem1", "cityItem2"}) {
    b.Get<levelCityItem>(card);
    b.Get<Button>(card);
    std::string p = card;
    b.Get<Image>(p + "/Icon");
    b.Node(p + "/mask");
    b.Node(p + "/lockObj");
    b.Node(p + "/seleObj");
    for (const char* t : {"/plate/nameText", "/plate/levelText", "/plate/nameTextIn", "/plate/levelTextIn"})
      b.Get<Text>(p + t);
  }
}

void LevelView::Bind(Binder& b) {
  scrollRect = b.Get<ScrollRect>("scroll");
  listContent = b.Node("scroll/content");
}

// Index 5 is the second card of row 2. The result is null for an index outside the rows and for
// the hidden card that fills up an odd last row.
levelCityItem* LevelView::Card(int index) const {
  if (index < 0 || size_t(index / 2) >= objects.size()) return nullptr;
  Node* card = objects[size_t(index / 2)]->FindChild(index % 2 ? "cityItem2" : "cityItem1");
  return card && card->ActiveSelf() ? card->GetComponent<levelCityItem>() : nullptr;
}

void LevelView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  if (Engine* e = Engine::Current()) rowPrefab_ = e->Get<Resources>().LoadPrefab(kRowPrefab);
  LevelConfigData = GameDataTool::Instance().LevelConfig();
  if (!LevelConfigData) {
    Log::Error("LevelView: 关卡表没有加载");
    return;
  }
  int n = int(LevelConfigData->data_cache.size());
  // An odd count lists the last city alone in a last row.
  for (int r = 0; r < (n + 1) / 2; ++r) AddObject(r);
  CurrSeleCityIndex = MapLevel::Current() - 1;
}

void LevelView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  SetScrollRollValue(MapLevel::Current());
}

void LevelView::AddObject(int index) {
  if (!rowPrefab_ || !listContent || !LevelConfigData) return;
  // Rows keep the prefab's name: the texts shown in them are declared against it.
  Node* row = rowPrefab_->Instantiate(listContent);
  if (!row) return;
  float h = row->RectSize().y;
  // Rows go downwards from the top, so the offsets are negative. With a height of 200 and a
  // spacing of 20, row 0 sits at -20 and row 1 at -240.
  row->SetAnchoredPosition({0, -(h + spacing) * float(index) - spacing});
  objects.push_back(row);
  const auto& rows = LevelConfigData->data_cache;
  int n = int(rows.size());
  for (int k = 0; k < 2; ++k) {
    int i = 2 * index + k;
    Node* card = row->FindChild(k ? "cityItem2" : "cityItem1");
    if (!card) continue;
    if (i >= n) {
      card->SetActive(false);
      continue;
    }
    if (auto* item = card->GetComponent<levelCityItem>())
      item->UpdateNameAndIcon(i, rows[size_t(i)].LevelName, rows[size_t(i)].ImgPath);
  }
  // True only for the last row: with 7 levels, row 2 gives 6 and row 3 gives 8. The height is
  // therefore measured once, after all rows exist.
  if (2 * index + 2 >= n) RefreshHeight();
}

void LevelView::RefreshHeight() {
  if (!listContent) return;
  float sum = 0;
  for (size_t i = 0; i < listContent->ChildCount(); ++i) sum += listContent->Child(i)->RectSize().y + spacing;
  Vec2 size = listContent->SizeDelta();
  // The extra 300 leaves room below the last row: four rows of 200 with a spacing of 20 make 880,
  // so the content becomes 1180 high.
  listContent->SetSizeDelta({size.x, sum + 300});
  SetScrollRollValue(MapLevel::Current());
}

// Places the given level, counted from 1, near the middle of the screen by treating the content as
// equal shares, one per level. With a height of 1200, 6 levels and a screen height of 800, level 3
// gives 200 * 3 - 400 = 200. An empty table returns early, which also avoids dividing by zero.
void LevelView::SetScrollRollValue(int levelIndex) {
  if (!listContent || !LevelConfigData || LevelConfigData->data_cache.empty()) return;
  float h = listContent->RectSize().y;
  int n = int(LevelConfigData->data_cache.size());
  int half = int(Global::ScreenSize.y) / 2;
  Vec3 p = listContent->LocalPosition();
  listContent->SetLocalPosition({p.x, h / float(n) * float(levelIndex) - float(half), p.z});
  // Kept inside the list's ends, as a drag would keep it.
  if (scrollRect) scrollRect->SetNormalizedPosition(scrollRect->NormalizedPosition());
}

void LevelView::SwitchCitySeleItem(int newIndex) {
  if (newIndex == CurrSeleCityIndex) return;
  if (levelCityItem* card = Card(newIndex); card && card->seleObj) card->seleObj->SetActive(true);
  int oldRow = CurrSeleCityIndex / 2;
  for (int k = 0; k < 2; ++k)
    if (levelCityItem* card = Card(oldRow * 2 + k); card && card->seleObj) card->seleObj->SetActive(false);
  CurrSeleCityIndex = newIndex;
}

RR_REGISTER_COMPONENT(levelCityItem);
RR_REGISTER_COMPONENT(LevelView);

}  // namespace rr
