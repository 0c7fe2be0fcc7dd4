#pragma once
// The display lines of the report log, written once the display is open.
#include "platform/gfx/renderer_facts.h"

#include <string>

struct SDL_Renderer;

// The renderer the report describes (null: none yet).
void SetReportedRenderer(SDL_Renderer* pRenderer);
int ReportDisplayInfo(int bFormats);
// The lines of the device that draws (the library's version line, texture
// memory, the device with its capabilities and, with bFormats, its table of
// what each use of a surface and a texture can do).
std::string DeviceReportLines(const platform::gfx::RendererFacts& facts, unsigned long long nTextureBytes,
                              int bFormats);
