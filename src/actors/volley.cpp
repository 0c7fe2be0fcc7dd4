// The volleys of the shot and summon commands, the aim angle of a volley,
// and the emission of one unit by the kind of its command.
#include "actors/volley.h"

#include "actors/chara.h"
#include "actors/com_chara.h"
#include "actors/item.h"
#include "core/checked_access.h"
#include "core/random.h"
#include "data/command_kinds.h"
#include "data/direction_code.h"
#include "data/palette.h"
#include "data/stage_data.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <cmath>

namespace {

// Degrees per radian (180/π).
constexpr double RAD_TO_DEG = 57.29577951308232;

// Direction codes of a shot part.
enum : int {
    CODE_FRONT = 0,
    CODE_BACK = 1,
    CODE_LEFT = 2,
    CODE_RIGHT = 3,
    CODE_FRONT_Y = 4,
    CODE_BACK_Y = 5,
    CODE_UP = 6,
    CODE_DOWN = 7,
    CODE_INPUT = 12,
};

struct cCodeAngle {
    int nCode;
    int nAngle;
};
// The codes ResolveShotDirection passes through unchanged, with the base angle of each. 2 is left
// at 0, 3 is right at 180, 6 is up at 90 and 7 is down at 270.
constexpr cCodeAngle s_aCodeAngle[] = {{2, 0}, {3, 180}, {6, 90}, {7, 270}, {8, 45}, {9, 315}, {10, 135}, {11, 225}};

// 0 when there is no play scene or no running flow.
int InputDir() { return g_pPlayScene && g_pPlayScene->m_pCurRunner ? g_pPlayScene->m_pCurRunner->nInputDir : 0; }

// Computer characters among the shooter and the characters it aims at see
// themselves where they are drawn this step, whoever the shooter is.
void RefreshAimed(cChara& shooter, const cEdShot& def)
{
    // Only computer-controlled characters are refreshed; null slots are skipped.
    const auto Refresh = [](cChara* c) {
        if (c && c->m_nControl == CONTROL_COMPUTER) c->UpdateScreenRect();
    };
    Refresh(&shooter);
    Refresh(CheckedAt(shooter.m_vecTarget, def.m_nTargetA));
    // Target B is refreshed only when it is a different slot from target A.
    if (def.m_nTargetB != def.m_nTargetA) Refresh(CheckedAt(shooter.m_vecTarget, def.m_nTargetB));
}

// A random spread between -m_nAngleRandom and +m_nAngleRandom, or 0 with no spread set.
int Spread(const cEdShot& def) { return def.m_nAngleRandom != 0 ? RandomRange(-def.m_nAngleRandom, def.m_nAngleRandom) : 0; }

void SetOffsets(const cEdShot& def, int i, int nDir, cUnitParams& unit)
{
    // Offsets are truncated toward zero to whole pixels.
    unit.nOfsX = DDTruncToInt(def.GetOffsetX(i, nDir));
    unit.nOfsY = DDTruncToInt(def.GetOffsetY(i, nDir));
}

// A summon's one formation call with the unit of the given size.
void Summon(cChara& shooter, cEdShot& def, int nKind, int nSize)
{
    // A summon emits one unit at speed 1.0, using the offsets of clone 0.
    cUnitParams unit;
    unit.nW = unit.nH = nSize;
    unit.nCode = ResolveShotDirection(def.m_nDirection, shooter.m_nDir, InputDir());
    // The shooter's screen rectangle is refreshed before the formation places the unit from it.
    shooter.UpdateScreenRect();
    unit.dSpeed = 1.0;
    SetOffsets(def, 0, shooter.m_nDir, unit);
    RunFormation(cVolley{nullptr, &shooter, nKind, &def}, unit);
}

template <class T>
const T* PaletteEntry(const std::vector<T>& common, const std::vector<T>& stage, const cEdShot& def)
{
    // Source 0 reads the common palette; any other value reads the stage palette.
    const std::vector<T>& list = def.m_nSummonSource == 0 ? common : stage;
    // An index out of range gives null, and every caller then emits nothing.
    if (def.m_nSummonIndex < 0 || static_cast<size_t>(def.m_nSummonIndex) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(def.m_nSummonIndex)];
}

const cEdChara* PaletteChara(const cEdShot& def)
{
    return PaletteEntry(g_CommonPalette.m_vecChara, g_Stage.m_vecPalChara, def);
}

const cEdItem* PaletteItem(const cEdShot& def)
{
    return PaletteEntry(g_CommonPalette.m_vecItem, g_Stage.m_vecPalItem, def);
}

const cEdBlock* PaletteBlock(const cEdShot& def)
{
    return PaletteEntry(g_CommonPalette.m_vecBlock, g_Stage.m_vecPalBlock, def);
}

}  // namespace

int ResolveShotDirection(int nCode, int nDir, int nInputDir)
{
    const bool bRight = nDir == 1;
    switch (nCode) {
    // m_nDir 1 is right: the front resolves to code 3, otherwise to code 2.
    case CODE_FRONT: return bRight ? CODE_RIGHT : CODE_LEFT;
    case CODE_BACK: return bRight ? CODE_LEFT : CODE_RIGHT;
    // Facing right resolves the vertical front to down and the back to up.
    case CODE_FRONT_Y: return bRight ? CODE_DOWN : CODE_UP;
    case CODE_BACK_Y: return bRight ? CODE_UP : CODE_DOWN;
    case CODE_INPUT: return GetDirectionCode(nInputDir, 0, bRight ? 1 : 0);
    default: break;
    }
    // Codes found in the table are returned as they are.
    for (const cCodeAngle& c : s_aCodeAngle)
        if (c.nCode == nCode) return nCode;
    // A code beyond the labels counts as the front.
    return bRight ? CODE_RIGHT : CODE_LEFT;
}

int BaseAngleOfCode(int nCode)
{
    for (const cCodeAngle& c : s_aCodeAngle)
        if (c.nCode == nCode) return c.nAngle;
    return 0;
}

void ShotVolley(std::list<cShot>& list, cChara& shooter, cEdShot& def)
{
    const int f = shooter.m_nDir;
    cUnitParams unit;
    // A shot unit is 16 pixels per unit of scale.
    unit.nW = unit.nH = def.m_nScale * 16;
    unit.nCode = ResolveShotDirection(def.m_nDirection, f, InputDir());
    RefreshAimed(shooter, def);
    // With mirroring set and the shooter facing right, angles reflect as 360 - a, so a base of 30
    // becomes 330.
    const bool bMirror = def.m_bMirrorAngle && f == 1;
    const int nBase = def.m_nAngle;
    unit.nAngle = (bMirror ? 360 - nBase : nBase) + Spread(def);
    unit.dSpeed = def.m_nSpeed * 0.1;
    unit.nRange = def.m_nRange;
    unit.nLife = def.m_nLifeTime;
    const cVolley volley{&list, &shooter, CMD_SHOT, &def};
    // Emits m_nClones + 1 units. Each later unit adds the speed, range and lifetime steps once
    // more.
    for (int i = 0; i <= def.m_nClones; ++i) {
        unit.nIndex = static_cast<int16_t>(i);
        SetOffsets(def, i, f, unit);
        RunFormation(volley, unit);
        unit.dSpeed += def.m_nSpeedStep * 0.1;
        // The angle is rebuilt from the base each time, so mirroring reflects the whole fan. Base
        // 10 with step 15 gives 10, 25 and 40 before spread.
        const int nAngle = nBase + def.m_nAngleStep * (i + 1);
        unit.nAngle = (bMirror ? 360 - nAngle : nAngle) + Spread(def);
        unit.nRange += def.m_nRangeStep;
        unit.nLife += def.m_nLifeTimeStep;
    }
}

void CharaVolley(cChara& shooter, cEdShot& def)
{
    const cEdChara* pChara = PaletteChara(def);
    // Only palette characters with computer control are summoned, and a missing entry summons
    // nothing.
    if (!pChara || pChara->m_nControl != CONTROL_COMPUTER) return;
    // A summoned character's or item's unit is 32 pixels per unit of its own scale.
    Summon(shooter, def, CMD_SUMMON_CHARA, pChara->m_nScale * 32);
}

void ItemVolley(cChara& shooter, cEdShot& def)
{
    const cEdItem* pItem = PaletteItem(def);
    if (!pItem) return;
    Summon(shooter, def, CMD_SUMMON_ITEM, pItem->m_nScale * 32);
}

void BlockVolley(cChara& shooter, cEdShot& def)
{
    if (!PaletteBlock(def)) return;
    // Block mode 2 clears the scene's toggled cells before the block is summoned.
    if (def.m_nBlockMode == 2) g_pPlayScene->m_vecToggledCell.clear();
    Summon(shooter, def, CMD_SUMMON_BLOCK, 32);
}

int AimAngle(int x, int y, const cChara& shooter, const cEdShot& def, cUnitParams& unit)
{
    const cChara* pTarget = CheckedAt(shooter.m_vecTarget, def.m_nTargetA);
    // With no target in slot A, the angle follows the facing: 0 when m_nDir is 0, otherwise 180.
    if (!pTarget) return shooter.m_nDir == 0 ? 0 : 180;
    const cScrollAxis& ax = g_pPlayScene->m_ScrollX;
    const cScrollAxis& ay = g_pPlayScene->m_ScrollY;
    // The truncated scroll positions convert between screen and map coordinates.
    const int fsx = DDTruncToInt(ax.dPos), fsy = DDTruncToInt(ay.dPos);
    const int tx = pTarget->DrawCenterX(), ty = pTarget->DrawCenterY();
    // A direct angle is used when neither axis scrolls, when the shot moves with the scroll, or
    // when the target does not.
    if ((!AxisScrolls(ax) && !AxisScrolls(ay)) || def.m_bScrollSync || !pTarget->m_bScrollSync) {
        const double dx = fsx + tx - x, dy = fsy + ty - y;
        // The +180 puts a target straight to the right at 180, matching code 3. The +0.5 rounds
        // when the angle is non-negative.
        return DDTruncToInt(std::atan2(dy, dx) * RAD_TO_DEG + 180 + 0.5);
    }
    const double S = g_Stage.m_dSpeedScale;
    double vx = 0, vy = 0;
    int nFace = 0;
    shooter.AimVector(&vx, &vy, &nFace, pTarget, x - fsx, y - fsy, tx, ty,
                      (def.m_nSpeedStep * unit.nIndex + def.m_nSpeed) * 0.1 / S, 0, 1, 0);
    // The unit's speed becomes the length of the lead vector, scaled back by S.
    unit.dSpeed = std::sqrt(vx * vx + vy * vy) * S;
    return DDTruncToInt(std::atan2(vy, vx) * RAD_TO_DEG + 180);
}

int EmitUnit(const cVolley& volley, const cUnitParams& unit)
{
    cPlayScene& scene = *g_pPlayScene;
    cChara& shooter = *volley.pShooter;
    const cEdShot& def = *volley.pDef;
    switch (volley.nKind) {
    case CMD_SHOT: {
        if (!volley.pList) return 0;
        // The shot is set up in a temporary, then stored in the list; the returned reference is
        // the one in the list.
        cShot& stored = [&]() -> cShot& {
            cShot setup;
            setup.Init(scene.m_nNextShotNo, &shooter, SHOTKIND_SHOT, volley.pDef, unit);
            return AppendShot(*volley.pList, setup);
        }();
        // The shot number is advanced only for shots, after the new shot has taken it.
        ++scene.m_nNextShotNo;
        const int nTraj = stored.m_Def.m_nTrajectory;
        // Only trajectories 3 and 6 keep a target, so other shots register no target reference.
        if (nTraj != 3 && nTraj != 6) stored.m_pTarget = nullptr;
        if (stored.m_pTarget) AddShotRef(*stored.m_pTarget, &stored, 0);
        // The owner records the shot under REF_CHILD, the slot FindChild searches.
        if (stored.m_pOwner) AddShotRef(*stored.m_pOwner, &stored, REF_CHILD);
        return 0;
    }
    case CMD_SUMMON_BLOCK:
        if (const cEdBlock* pBlock = PaletteBlock(def)) scene.SummonBlock(unit.nX, unit.nY, shooter.m_nDir, def, *pBlock);
        return 0;
    case CMD_SUMMON_CHARA: {
        const cEdChara* pChara = PaletteChara(def);
        if (!pChara) return 0;
        // Reverse facing summons the character facing away from the shooter.
        const int nDir = def.m_bReverseFacing ? 1 - shooter.m_nDir : shooter.m_nDir;
        int nFaction = pChara->m_nSide;
        // Faction mode 0 keeps the palette character's side, mode 1 takes the shooter's faction,
        // and mode 2 takes the part's faction.
        if (def.m_nFactionMode == 1) nFaction = shooter.m_nFaction;
        else if (def.m_nFactionMode == 2) nFaction = def.m_nFaction;
        scene.SummonChara(g_ComCharas, unit.nX, unit.nY, nFaction, nDir, shooter.m_nDir, def, *pChara,
                          &scene.m_nNextCharaNo, &shooter);
        return 0;
    }
    case CMD_SUMMON_ITEM:
        if (const cEdItem* pItem = PaletteItem(def))
            scene.SummonItem(g_Items, unit.nX, unit.nY, shooter.m_nDir, def, *pItem, &scene.m_nNextItemNo);
        return 0;
    default:
        return 0;
    }
}
