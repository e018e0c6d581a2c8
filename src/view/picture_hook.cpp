#include "view/picture_hook.h"

namespace view {

// The picture files take this over: until they are connected, "S" saves nothing.
void SavePictureOfView(int /*last_pixel_row*/, int /*text_rows*/) {}

}  // namespace view
