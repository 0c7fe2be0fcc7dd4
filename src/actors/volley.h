#pragma once
// Volleys of the shot and summon commands: the volley prepares the unit
// parameters, a formation places the units and gives them their velocity,
// and each unit is emitted as a shot, a block, a character or an item.
#include "actors/shot.h"

#include <list>

class cChara;
class cEdShot;

// One volley being emitted: the shot list (null for summons), the shooter,
// the kind of the emitting command and its shot part.
struct cVolley {
    std::list<cShot>* pList = nullptr;
    cChara* pShooter = nullptr;
    int nKind = 0;
    cEdShot* pDef = nullptr;
};

// The direction code of a shot part against the shooter's facing (1 right)
// and the running flow's input direction: 2, 3 or 6 to 11.
int ResolveShotDirection(int nCode, int nDir, int nInputDir);
// The angle a resolved code flies at: 0 left, 90 up.
int BaseAngleOfCode(int nCode);

void ShotVolley(std::list<cShot>& list, cChara& shooter, cEdShot& def);
void CharaVolley(cChara& shooter, cEdShot& def);
void ItemVolley(cChara& shooter, cEdShot& def);
void BlockVolley(cChara& shooter, cEdShot& def);

// The angle from the point (map pixels) to the shooter's aim target; with
// a scrolling target that moves with the screen, the lead of AimVector, the
// unit's speed then set to the speed of that course.
int AimAngle(int x, int y, const cChara& shooter, const cEdShot& def, cUnitParams& unit);
// One unit at (unit.nX, unit.nY) by the volley's command kind.
int EmitUnit(const cVolley& volley, const cUnitParams& unit);

// The formations by number; a number outside the table emits nothing.
using FormationFunc = void (*)(const cVolley& volley, cUnitParams& unit);
constexpr int FORMATION_COUNT = 6;
extern const FormationFunc g_ShotFormTable[FORMATION_COUNT];
void RunFormation(const cVolley& volley, cUnitParams& unit);

// The layouts of the formations: the row of 直進A and the column of 直進B
// (origin, step and velocity by the resolved code), the start point of 拡散,
// the start point that follows an angle, and the unit centred on an object.
void RowOriginA(const cVolley& volley, cUnitParams& unit);
void RowOriginB(const cVolley& volley, cUnitParams& unit);
void SpreadOrigin(const cVolley& volley, cUnitParams& unit);
void ArcOrigin(const cVolley& volley, cUnitParams& unit, double dAngle);
void CentreOrigin(const cChara& c, cUnitParams& unit);
// The grid of 落雷 around the centre object.
void ThunderOrigin(const cVolley& volley, const cChara& centre, cUnitParams& unit);
