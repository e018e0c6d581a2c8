// Saving the shown picture from the view's "S" key.
#pragma once

namespace view {

// Writes the picture from pixel row 0 to `last_pixel_row` and the first
// `text_rows` rows of the saved text screen as a picture file.
void SavePictureOfView(int last_pixel_row, int text_rows);

}  // namespace view
