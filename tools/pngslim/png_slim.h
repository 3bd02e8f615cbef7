// Rewrites a PNG in the form the game decodes fastest: the same pixels,
// every row unfiltered, one IDAT at zlib's strongest level. For flat,
// drawn art that is also the smallest form; the per-row predictors a
// general encoder picks make the decoder's work about twice as long.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngslim {

// Re-encodes an 8-bit PNG losslessly (grey, grey and alpha, RGB or RGBA;
// a palette picture comes out as RGB or RGBA). Returns false with a reason
// for what it cannot read and for 16-bit pictures, whose depth it would lose.
bool Slim(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
          std::string& error);

}  // namespace pngslim
