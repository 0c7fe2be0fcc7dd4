#pragma once
// Where fonts get their glyph sources: the installed fonts, unless another
// maker is put in (tests use glyphs of known shapes).
#include "platform/gfx/glyph_source.h"

#include <memory>

using GlyphSourceMaker = std::unique_ptr<platform::gfx::GlyphSource> (*)(const char* lpszFace, int nHeight,
                                                                         int nWidth);

// Puts in a maker (null: the installed fonts again); returns the previous.
GlyphSourceMaker SetGlyphSourceMaker(GlyphSourceMaker maker);
std::unique_ptr<platform::gfx::GlyphSource> MakeGlyphSource(const char* lpszFace, int nHeight, int nWidth);
