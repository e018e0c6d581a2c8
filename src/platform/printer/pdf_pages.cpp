/*
 * Draws laid-out pages with cairo and collects the PDF in the caller's string. WritePdfDocument
 * opens a PDF surface that writes through AppendToString, measures the regular face once and
 * passes each page to DrawPage, which draws the shapes first and the glyphs over them. Glyph runs
 * and drawing text both divide the cell width by that one advance, bold text too, so the two faces
 * have to be equally wide. The string is complete only once the surface is finished.
 */
#include "platform/printer/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <memory>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr const char* kFaceName = "DejaVu Sans Mono";
// Debian's fonts-dejavu-core; without it fontconfig finds the nearest face.
constexpr std::array<const char*, 2> kFaceFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
};

// The pointer type selects the overload, so one deleter serves the surface, the context and the
// font face.
struct CairoDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
using Surface = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using Context = std::unique_ptr<cairo_t, CairoDeleter>;
using Face = std::unique_ptr<cairo_font_face_t, CairoDeleter>;

// Opened at the first call and never closed, so that the cached faces can still release their
// FreeType faces at exit. A failed start stays null, which sends LoadFace to its fallback.
FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library opened = nullptr;
    return FT_Init_FreeType(&opened) == 0 ? opened : nullptr;
  }();
  return library;
}

// The face from its file, read by FreeType; the FreeType face lives as long
// as cairo keeps the font face.
Face LoadFace(bool bold) {
  // Cairo tells user data apart by the key's address, so the key has to be static.
  static const cairo_user_data_key_t free_type_face_key{};
  FT_Face file_face = nullptr;
  if (FreeType() != nullptr && FT_New_Face(FreeType(), kFaceFiles[bold ? 1 : 0], 0, &file_face) == 0) {
    Face face(cairo_ft_font_face_create_for_ft_face(file_face, 0));
    if (cairo_font_face_set_user_data(face.get(), &free_type_face_key, file_face,
                                      [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) == CAIRO_STATUS_SUCCESS) {
      return face;
    }
    // Cairo did not take over the release of the FreeType face, so it happens here, and the
    // fallback face is used.
    FT_Done_Face(file_face);
  }
  return Face(cairo_toy_font_face_create(kFaceName, CAIRO_FONT_SLANT_NORMAL,
                                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));
}

// Both faces, loaded once for the run.
cairo_font_face_t* CachedFace(bool bold) {
  // The array keeps owning the faces; callers borrow the pointers and must not destroy them.
  static const std::array<Face, 2> faces = {LoadFace(false), LoadFace(true)};
  return faces[bold ? 1 : 0].get();
}

// Cairo's write callback: the document arrives in pieces, and closure is the string they are
// appended to, which must outlive the surface.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The face's advance for a size of one point: monospaced, the same for every character.
double AdvancePerPoint(cairo_t* cr) {
  // Needs the face selected beforehand. The large size keeps rounding small: an advance of 602 at
  // size 1000 gives 0.602. The size left behind does no harm, as each text sets its own font
  // matrix.
  cairo_set_font_size(cr, 1000);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "M", &extents);
  return extents.x_advance > 0 ? extents.x_advance / 1000 : 0.6;
}

// Glyphs [first, end) side by side in one face and size, as one piece of
// text. Blanks are not drawn: every word starts where the printer put it.
void ShowRun(cairo_t* cr, const std::vector<PrintedGlyph>& glyphs, size_t first, size_t end, cairo_font_face_t* face,
             double advance) {
  // The first glyph sets position and scale for the whole run, so the range must not be empty and
  // its glyphs must agree as SameRun demands.
  const PrintedGlyph& g = glyphs[first];
  std::string text;
  for (size_t i = first; i < end; ++i) AppendUtf8(text, kCp437ToUnicode[glyphs[i].character]);
  cairo_set_font_face(cr, face);
  cairo_matrix_t matrix;
  // The horizontal scale times the advance gives the cell width. With an advance of 0.6, a 7.2
  // point cell is scaled by 12; a 3.6 point cell by 6, half as wide at the same height.
  cairo_matrix_init_scale(&matrix, g.width_pt / advance, g.height_pt);
  cairo_set_font_matrix(cr, &matrix);
  cairo_move_to(cr, g.x_pt, g.baseline_pt);
  cairo_show_text(cr, text.c_str());
}

void SetColour(cairo_t* cr, PaperColour c, double opacity) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, opacity);
}

void TracePath(cairo_t* cr, const std::vector<PointPt>& points) {
  // Without a current point cairo_line_to only moves there, so the path must be empty before the
  // first point.
  for (const PointPt& p : points) cairo_line_to(cr, p.x_pt, p.y_pt);
}

// Text of a drawing: each character stretched to its cell, the cell's top at the point.
void ShowShapeText(cairo_t* cr, const PrintedShape& shape, cairo_font_face_t* face, double advance) {
  if (shape.points.empty() || shape.text.empty()) return;
  std::string text;
  // The cast keeps characters above 127 from becoming negative indices where char is signed.
  for (const char c : shape.text) AppendUtf8(text, kCp437ToUnicode[static_cast<uint8_t>(c)]);
  cairo_set_font_face(cr, face);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, shape.width_pt / advance, shape.height_pt);
  cairo_set_font_matrix(cr, &matrix);
  // Cairo places text by its baseline, taken as 0.8 of the cell below its top: a cell 10 points
  // high at y 100 has it at 108.
  cairo_move_to(cr, shape.points[0].x_pt, shape.points[0].y_pt + 0.8 * shape.height_pt);
  cairo_show_text(cr, text.c_str());
}

void DrawShapes(cairo_t* cr, const std::vector<PrintedShape>& shapes, cairo_font_face_t* face, double advance) {
  // Saving the state keeps the last clip and the round line ends away from the page's glyphs.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const PrintedShape& shape : shapes) {
    // Drawing text leaves a current point behind, from which the next outline would otherwise
    // start.
    cairo_new_path(cr);
    switch (shape.kind) {
      case ShapeKind::Clip:
        if (shape.points.size() < 2) break;
        // Cairo only ever narrows a clip, so the old one is dropped first to let the new rectangle
        // replace it.
        cairo_reset_clip(cr);
        cairo_rectangle(cr, shape.points[0].x_pt, shape.points[0].y_pt, shape.points[1].x_pt - shape.points[0].x_pt,
                        shape.points[1].y_pt - shape.points[0].y_pt);
        cairo_clip(cr);
        break;
      case ShapeKind::Line:
        TracePath(cr, shape.points);
        SetColour(cr, shape.colour, 1);
        cairo_set_line_width(cr, shape.width_pt);
        cairo_stroke(cr);
        break;
      case ShapeKind::Fill:
        TracePath(cr, shape.points);
        cairo_close_path(cr);
        SetColour(cr, shape.colour, shape.opacity);
        cairo_fill(cr);
        break;
      case ShapeKind::Text:
        SetColour(cr, shape.colour, 1);
        ShowShapeText(cr, shape, face, advance);
        break;
    }
  }
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void DrawPage(cairo_t* cr, const PrintedPage& page, cairo_font_face_t* regular, cairo_font_face_t* bold,
              double advance) {
  DrawShapes(cr, page.shapes, regular, advance);
  const std::vector<PrintedGlyph>& glyphs = page.glyphs;
  for (size_t first = 0; first < glyphs.size();) {
    // Neighbours are compared, since each glyph must start where the one before it ends. If only
    // the fourth of five adjoining glyphs is bold, the runs are 0 to 2, 3 and 4.
    size_t end = first + 1;
    while (end < glyphs.size() && SameRun(glyphs[end - 1], glyphs[end])) ++end;
    ShowRun(cr, glyphs, first, end, glyphs[first].bold ? bold : regular, advance);
    first = end;
  }
  // Also reached for a page with nothing on it, so blank pages keep their place in the document.
  cairo_show_page(cr);
}

}  // namespace

bool WritePdfDocument(const std::vector<PrintedPage>& pages, const std::string& title, std::string& pdf,
                      std::string& error) {
  pdf.clear();
  const Surface surface(cairo_pdf_surface_create_for_stream(AppendToString, &pdf, kPageWidthPt, kPageHeightPt));
  if (!title.empty()) cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  const Context cr(cairo_create(surface.get()));
  cairo_font_face_t* const regular = CachedFace(false);
  cairo_font_face_t* const bold = CachedFace(true);
  cairo_set_font_face(cr.get(), regular);
  const double advance = AdvancePerPoint(cr.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  for (const PrintedPage& page : pages) DrawPage(cr.get(), page, regular, bold, advance);
  // Finishing writes out the rest of the document, so it has to come before the status check and
  // before the caller reads the string.
  cairo_surface_finish(surface.get());
  // Cairo keeps the first error in the object, so one check after all drawing is enough; the
  // context's error goes before the surface's.
  const cairo_status_t status =
      cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS ? cairo_status(cr.get()) : cairo_surface_status(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = cairo_status_to_string(status);
  return false;
}

}  // namespace platform
