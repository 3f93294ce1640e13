#pragma once

#include <vector>

/// Small fonts shaped to cost the font reader what no real font does: whole and well-formed, with every table's sum
/// right, so that only the check's bounds on the work that a font may cost can refuse them. Every printable ASCII
/// character names the shape's glyph, 'H' included, so the interface's type is made of it.
namespace FontShapes {

using Bytes = std::vector<unsigned char>;

/// Glyphs made of glyphs: each of `length` glyphs is made of the one before it, the first of a square.
Bytes CompoundChain(unsigned length);

/// A glyph of `parts` copies of a glyph of `parts` copies and so on, `levels` deep, of a figure of `points` points.
Bytes PartFan(unsigned levels, unsigned parts, unsigned points = 4);

/// `glyphs` glyphs, each a square whose last corner is repeated until it has `points` points, in few bytes.
Bytes HeapedPoints(unsigned glyphs, unsigned points);

/// An 'H' of a small square, and every other printable character a round of `points` points seven times its size.
Bytes LargeRound(unsigned points);

/// A square, and a positioning table of `lookups` lookups that all name one lookup of `adjustments` pair adjustments,
/// which all name one that covers the first `covered` glyphs, the square among them, and pairs none of them with
/// anything: so that the reader walks every one for each pair of characters.
Bytes PairAdjustments(unsigned lookups, unsigned adjustments, unsigned covered = 2);

/// A tall bar placed by an offset of `offset` font units and scaled by `scale` 16,384ths (at most 32,767, almost
/// twice), from where the scale brings its points back near 0: they stay within 16 bits, while the zero control
/// point of its move and lines comes to `offset` times the scale.
Bytes ScaledMove(int offset, int scale);

/// Compact outlines: each printable glyph calls a subroutine that calls the next `calls` times, and so on `depth`
/// subroutines deep, the last of which draws a square. A subroutine of `padding` bytes that nothing calls makes the
/// table larger.
Bytes SubroutineFan(unsigned calls, unsigned depth, unsigned padding = 0);

}  // namespace FontShapes
