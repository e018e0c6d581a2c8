// The input forms' key legend.
#pragma once

namespace forms {

// The key legend of rows 24 and 25.
void DrawEditHelpLine();

}  // namespace forms
