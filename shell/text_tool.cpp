#include "shell/text_tool.h"

#include "data/shell_tables.h"
#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"
#include "shell/global.h"

namespace rr {

void TextTool::Refresh() {
  if (strCode.empty() || !node()) return;
  Text* text = node()->GetComponent<Text>();
  // Before the tables arrive the scene's own text stays.
  const LanguageConfig* lang = Global::GetData<LanguageConfig>();
  if (text && lang) text->text = lang->Get_Text(strCode);
}

RR_REGISTER_COMPONENT(TextTool);

}  // namespace rr
