#pragma once

namespace rr {

// Lets the dress-up screen open the brief and the battle (DressUpLinks).
void InstallDressUpHandOver();

}  // namespace rr
