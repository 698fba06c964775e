// Numbers of the EMF format: record types, stock objects, modes, sizes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvik::platform::emf {

// Type numbers as stored in the first four bytes of each record, so a value may not be changed or
// reused. The enum is unscoped, which lets the reader and the player compare the stored 32-bit
// number with it directly. The values have gaps, and a number not listed here may still turn up in
// a file: Playback::record passes over types that no handler claims.
enum RecordType : std::uint32_t {
  kHeader = 1,
  kPolyBezier = 2,
  kPolygon = 3,
  kPolyline = 4,
  kPolyBezierTo = 5,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kSetBrushOrgEx = 13,
  kEof = 14,
  kSetPixelV = 15,
  kSetMapperFlags = 16,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetRop2 = 20,
  kSetStretchBltMode = 21,
  kSetTextAlign = 22,
  kSetColorAdjustment = 23,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kOffsetClipRgn = 26,
  kMoveToEx = 27,
  kSetMetaRgn = 28,
  kExcludeClipRect = 29,
  kIntersectClipRect = 30,
  kScaleViewportExtEx = 31,
  kScaleWindowExtEx = 32,
  kSaveDC = 33,
  kRestoreDC = 34,
  kSetWorldTransform = 35,
  kModifyWorldTransform = 36,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kAngleArc = 41,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kArc = 45,
  kChord = 46,
  kPie = 47,
  kSelectPalette = 48,
  kCreatePalette = 49,
  kLineTo = 54,
  kArcTo = 55,
  kPolyDraw = 56,
  kSetArcDirection = 57,
  kSetMiterLimit = 58,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokeAndFillPath = 63,
  kStrokePath = 64,
  kFlattenPath = 65,
  kWidenPath = 66,
  kSelectClipPath = 67,
  kAbortPath = 68,
  kGdiComment = 70,
  kFillRgn = 71,
  kFrameRgn = 72,
  kInvertRgn = 73,
  kPaintRgn = 74,
  kExtSelectClipRgn = 75,
  kBitBlt = 76,
  kStretchBlt = 77,
  kMaskBlt = 78,
  kPlgBlt = 79,
  kSetDIBitsToDevice = 80,
  kStretchDIBits = 81,
  kExtCreateFontIndirectW = 82,
  kExtTextOutA = 83,
  kExtTextOutW = 84,
  kPolyBezier16 = 85,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyBezierTo16 = 88,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kPolyDraw16 = 92,
  kCreateMonoBrush = 93,
  kCreateDibPatternBrushPt = 94,
  kExtCreatePen = 95,
  kSetIcmMode = 98,
  kAlphaBlend = 114,
  kGradientFill = 118,
  kSetLayout = 115,
};

// Read as a little-endian number: the file holds the bytes 20 45 4D 46. read_header refuses a file
// without it.
inline constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
inline constexpr std::uint32_t kVersion = 0x00010000;
inline constexpr std::uint32_t kEmfPlusSignature = 0x2B464D45;  // "EMF+"
// Set in the index of a select-object record when the low bits name a stock object instead of a
// slot in the file's own table: 0x80000005 selects kNullBrush.
inline constexpr std::uint32_t kStockObjectFlag = 0x80000000;

// The five filled brushes must stay at 0 to 4, because the player recognises them with a single
// comparison against kBlackBrush. kDcBrush lies outside that run and is tested by itself.
enum StockObject : std::uint32_t {
  kWhiteBrush = 0,
  kLightGreyBrush = 1,
  kGreyBrush = 2,
  kDarkGreyBrush = 3,
  kBlackBrush = 4,
  kNullBrush = 5,
  kWhitePen = 6,
  kBlackPen = 7,
  kNullPen = 8,
  kSystemFont = 13,
  kDeviceDefaultFont = 14,
  kDefaultGuiFont = 17,
  kDcBrush = 18,
  kDcPen = 19,
};

// Playback::set_map_mode takes kMapText and kMapAnisotropic as the ends of the valid range. Only
// the last two modes let a file set its own extents.
enum MapMode : std::uint32_t {
  kMapText = 1,
  kMapLoMetric = 2,
  kMapHiMetric = 3,
  kMapLoEnglish = 4,
  kMapHiEnglish = 5,
  kMapTwips = 6,
  kMapIsotropic = 7,
  kMapAnisotropic = 8,
};

// Fixed record sizes (bytes, including type and size).
inline constexpr std::size_t kHeaderSize = 108;
inline constexpr std::size_t kEofSize = 20;
inline constexpr std::size_t kStretchDIBitsFixed = 80;
inline constexpr std::size_t kAlphaBlendFixed = 108;
inline constexpr std::size_t kBitBltFixed = 100;
inline constexpr std::size_t kExtTextOutFixed = 76;
// 28 bytes of numbers and flags, then a face name of 32 UTF-16 units: 28 + 64 = 92.
inline constexpr std::size_t kLogFontWSize = 92;
inline constexpr std::size_t kBitmapInfoHeaderSize = 40;

// Pen styles (the low byte of a pen style word) and brush styles.
inline constexpr std::uint32_t kPenSolid = 0;
inline constexpr std::uint32_t kPenDash = 1;
inline constexpr std::uint32_t kPenDot = 2;
inline constexpr std::uint32_t kPenDashDot = 3;
inline constexpr std::uint32_t kPenDashDotDot = 4;
inline constexpr std::uint32_t kPenNull = 5;
inline constexpr std::uint32_t kPenInsideFrame = 6;
// Lies above the low byte, so it combines with a style: 0x00010001 is a geometric dashed pen.
inline constexpr std::uint32_t kPenGeometric = 0x00010000;
inline constexpr std::uint32_t kBrushSolid = 0;
inline constexpr std::uint32_t kBrushNull = 1;
inline constexpr std::uint32_t kBrushHatched = 2;

}  // namespace orvik::platform::emf
