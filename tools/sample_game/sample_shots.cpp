/*
 * Defines the sample's shot-firing characters, the hero's own shot and a stage that places them.
 * ShotCommand builds one shot command with shared defaults. Each shooter overrides some of its
 * fields and is wrapped by Shooter in a flow that fires and then waits. ShooterCharas returns the
 * shooters and the crate in the order that the header's PALCHARA_AIMER to PALCHARA_CRATE numbers
 * expect, and WriteShotStage builds c_ShotLayout and saves it under SHOT_STAGE_FILE.
 */
#include "sample_shots.h"

#include "data/command_kinds.h"
#include "data/shot.h"
#include "game_files.h"
#include "sample_definitions.h"
#include "sample_flows.h"
#include "sample_names.h"
#include "sample_stages.h"

const char* const SHOT_STAGE_FILE = "data\\stg4\\Shots.stg4_844";

namespace {

// Direction codes and trajectories of the shot parts below.
enum : uint8_t { DIR_FRONT = 0, DIR_DOWN = 7 };
enum : uint8_t { TRAJ_HOME_HERO = 4, TRAJ_WAVE = 8, TRAJ_FALL = 9 };

// Returns a flow command of the shot kind whose shot part starts as one ball straight ahead, with
// power 1 and speed 30; nTenths goes to Command in the same place that Wait passes its own tenths.
cEdCommand ShotCommand(int16_t nTenths)
{
    cEdCommand cmd = Command(FAMILY_FLOW, CMD_SHOT, nTenths);
    // The shot part must be created before the fields below are written through m_pShot.
    cEdShot::Create(cmd.m_pShot);
    cEdShot& shot = *cmd.m_pShot;
    shot.m_nCount = 1;
    shot.m_nDirection = DIR_FRONT;
    shot.m_nGraphic = SHOTGFX_BALL;
    shot.m_nPower = 1;
    shot.m_nSpeed = 30;
    // Shots last four seconds at most.
    shot.m_bLifeLimit = 1;
    shot.m_nLifeTime = 40;
    return cmd;
}

cEdCommand Wait(int16_t nTenths) { return Command(FAMILY_FLOW, CMD_WAIT, nTenths); }

// A shooter fires once and waits two seconds, over and over.
cEdChara Shooter(const char* szName, int16_t nGraphic, int16_t nAnimeSet, const cEdCommand& shot)
{
    cEdChara c = EnemyOf(cEdChara(), szName, nGraphic, nAnimeSet, 1, 100);
    cEdFlow flow;
    flow.m_nTrigger = TRIG_ALWAYS;
    // The shot comes first and the pause second, so a shooter fires as soon as its flow begins.
    flow.m_vecCommand = {shot, Wait(20)};
    c.m_vecFlow = {flow};
    return c;
}

cEdChara Aimer()
{
    cEdCommand cmd = ShotCommand(1);
    // Aiming is the only change from the defaults.
    cmd.m_pShot->m_bAim = 1;
    return Shooter("ねらい撃ち", CHARAGFX_SLIME, ANIMESET_SLIME, cmd);
}

cEdChara Homer()
{
    cEdCommand cmd = ShotCommand(1);
    cEdShot& shot = *cmd.m_pShot;
    shot.m_nFormation = SHOT_SPREAD;
    // Three shots go out in a spread, and the star picture sets them apart from the plain ball.
    shot.m_nCount = 3;
    shot.m_aFormationParam[0] = 30;
    shot.m_nTrajectory = TRAJ_HOME_HERO;
    shot.m_aTrajectoryParam[0] = 2;
    shot.m_aTrajectoryParam[1] = 12;
    shot.m_nSpeed = 20;
    shot.m_nGraphic = SHOTGFX_STAR;
    return Shooter("追尾弾", CHARAGFX_SLIME, ANIMESET_SLIME, cmd);
}

cEdChara Waver()
{
    cEdCommand cmd = ShotCommand(1);
    cEdShot& shot = *cmd.m_pShot;
    shot.m_nTrajectory = TRAJ_WAVE;
    shot.m_aTrajectoryParam[0] = 2;
    shot.m_aTrajectoryParam[1] = 8;
    shot.m_nSpeed = 20;
    return Shooter("波打ち", CHARAGFX_BIRD, ANIMESET_BIRD, cmd);
}

cEdChara Dropper()
{
    cEdCommand cmd = ShotCommand(1);
    cEdShot& shot = *cmd.m_pShot;
    // Three columns fall from the top of the screen around the hero.
    shot.m_nFormation = SHOT_THUNDER;
    shot.m_nCentre = 1;
    shot.m_nDirection = DIR_DOWN;
    shot.m_aFormationParam[1] = 3;
    shot.m_aFormationParam[2] = 4;
    shot.m_nTrajectory = TRAJ_FALL;
    shot.m_aTrajectoryParam[0] = 2;
    shot.m_nSpeed = 10;
    cEdChara c = Shooter("落石", CHARAGFX_BIRD, ANIMESET_BIRD, cmd);
    c.m_nFlying = 1;
    return c;
}

cEdChara Crate()
{
    // The crate is built without EnemyOf and has no flow. With one hit point, a single hit breaks
    // it, and breaking it gives 10 score.
    cEdChara c;
    c.m_strName = "木箱";
    c.m_nGraphic = BLOCKGFX_BRICK;
    c.m_nGraphicKind = GRAPHIC_BLOCK;
    c.m_nControl = CONTROL_COMPUTER;
    c.m_nSide = 1;
    c.m_nMaxHp = 1;
    c.m_nGetScore = 10;
    c.m_nDeathEffect = CHARAEFFECT_DEFEAT;
    // A solid object that stays where it was placed.
    c.m_bNoHitBox = 1;
    c.m_nFlying = 1;
    return c;
}

// "a" aims, "h" homes, "w" waves, "r" drops rocks, "c" a crate.
const cStageLayout c_ShotLayout = {STAGESET_FREE, 0, 0, "撃ち合いの丘", BGM_STAGE, 0,
                                   {
                                       "................................................",
                                       "................................................",
                                       "................................................",
                                       "................................................",
                                       "................................................",
                                       "................................................",
                                       "................................................",
                                       "................................................",
                                       "........................w.......................",
                                       "................................................",
                                       "...................................r............",
                                       "................................................",
                                       ".H...c..a.....c....h.................c......G...",
                                       "################################################",
                                       "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
                                   }};

}  // namespace

cEdCommand HeroShot()
{
    cEdCommand cmd = ShotCommand(1);
    cEdShot& shot = *cmd.m_pShot;
    shot.m_nGraphic = SHOTGFX_STAR;
    shot.m_nSpeed = 60;
    // With no time limit, only the range ends the shot.
    shot.m_bLifeLimit = 0;
    // Eight blocks far.
    shot.m_bRangeLimit = 1;
    shot.m_nRange = 16;
    // The sound is set on the command rather than on its shot part.
    cmd.m_nSound = SOUND_SWORD;
    return cmd;
}

// The order must stay as in SampleShooterChara, because the palette numbers are counted from
// PALCHARA_AIMER.
std::vector<cEdChara> ShooterCharas() { return {Aimer(), Homer(), Waver(), Dropper(), Crate()}; }

void WriteShotStage()
{
    // The stage is saved under the fixed name SHOT_STAGE_FILE rather than a name built from the
    // extension table and the data version.
    cEdStage stage = BuildStage(c_ShotLayout);
    SaveRecordFile(stage, SHOT_STAGE_FILE);
}
