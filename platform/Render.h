// Turns the console's memory into true-colour pixels: the graphics screen's
// 640 x 350 colour indices, or the text screen's cells drawn with the 8 x 14
// character font. Both the window and the PNG dumps use it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Console.h"

namespace morv {

// The standard 16-colour palette as 0xRRGGBB.
extern const uint32_t kPalette[16];

// Fills out (640 x 350, row by row, 0xRRGGBB) with what the console shows.
// blinkOn: whether blinking text is in its visible phase.
void RenderScreen(const Console& console, std::vector<uint32_t>& out, bool blinkOn = true);

struct LineLayer;

// Fills out ((640 kx) x (350 ky), row by row, 0xRRGGBB) with the graphics
// screen enlarged for an output of that resolution: every pixel a kx x ky
// block, as the pixel path enlarges it, except the pixels the layer's lines
// own, which show the colour beneath the lines, and the lines themselves,
// drawn again over them with a round pen `pen` output pixels across and
// smooth edges. With kx = ky = 1 and a pen of 1 the result is RenderScreen's.
void RenderSharp(const Console& console, const LineLayer& lines, int kx, int ky, double pen,
                 std::vector<uint32_t>& out);

}  // namespace morv
