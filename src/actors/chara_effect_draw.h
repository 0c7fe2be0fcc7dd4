#pragma once
// The draw handlers of the character effects: one per effect kind, each
// drawing a character's sprite its own way and advancing the running
// effect.
struct DDSURFACEDATA;
struct cDrawSource;
class cChara;

// Draws (with bDraw) and, unless bFrozen, advances the character's effect:
// 1 when the effect has finished. Kinds outside the table draw as kind 0,
// which never finishes.
int DrawCharaEffect(cChara& c, DDSURFACEDATA* pTarget, const cDrawSource& src, int bFrozen, int bDraw);
