// The metafile player's canvas on a QPainter, and the drawing of a DIB
// section's picture: fills and strokes aliased with GDI's pixel rules,
// bitmaps through our own area-averaging resampler. A bottom-up DIB is
// painted upside down in its QImage, so coordinates are flipped here.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <vector>

#include "platform/emf/canvas.h"

namespace orvik::platform::qt {

class QtCanvas final : public emf::Canvas {
 public:
  // `image` is the painter's device when painting into a DIB section
  // (bitmaps are then written into it directly), else null. `flipped`:
  // row 0 of the image is the bottom of the picture.
  QtCanvas(QPainter& painter, QImage* image, bool flipped);

  void set_clip(std::span<const emf::ClipArea> areas) override;
  void fill(const emf::Path& path, Colour colour, bool winding) override;
  void stroke(const emf::Path& path, const emf::CanvasPen& pen) override;
  void image(const emf::ImageDraw& draw) override;
  void text(const emf::TextDraw& draw) override;

  QPainter& painter() { return painter_; }

 private:
  // How a path's integer points meet the pixel grid.
  enum class Placement {
    Edges,     // fills and clips: points are pixel corners
    ThinLine,  // one-pixel strokes: one row lower when flipped
    WideLine,  // wide strokes: a pen centred on the pixel GDI names
  };
  QPainterPath to_qt(const emf::Path& path, Placement placement) const;
  QTransform picture_transform() const;
  // The device area a bitmap may write to: the target bounds and a
  // rectangular clip; nothing when the clip is not a rectangle.
  std::optional<QRect> writable_area() const;
  bool write_direct(const emf::ImageDraw& draw, const QRect& dest, bool mirror_x, bool mirror_y);
  // Through the painter, for devices we do not write into: the visible
  // part of the destination only.
  void draw_window(const emf::ImageDraw& draw, const QRect& dest, bool mirror_x, bool mirror_y);

  QPainter& painter_;
  QImage* const image_;
  const bool flipped_;
  const int height_;
  std::vector<emf::ClipArea> clip_;
};

QColor to_qcolor(Colour c);

// The font GDI would pick for a logical font of `height` device pixels
// (negative: character height; positive: cell height; 0: the default).
QFont font_for(const std::u16string& face, double height, std::int32_t weight, bool italic);

}  // namespace orvik::platform::qt
