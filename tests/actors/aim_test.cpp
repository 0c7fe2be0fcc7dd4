/*
 * Checks how cChara aims and steers. It covers AimVector's speeds, facing and arrival result for
 * points, fleeing, scroll compensation and leading a scrolling target. It then covers the steps
 * that SteerXY and SteerX store, and the circle and inertia helpers. AimAt wraps AimVector with
 * preset outputs, so a call that gives up shows them unchanged. AutoScroll sets the scene's scroll
 * speeds, which the compensation reads.
 */
#include "actors/actor_motion.h"
#include "actors/chara.h"

#include "play_fixture.h"

#include <cmath>

namespace {

class AimTest : public PlayFixture {
protected:
    // Speeds and facing request of one aim, the outputs preset so that an
    // aim that gives up shows them untouched.
    struct Aim {
        double vx = 99;
        double vy = 99;
        int nFace = 99;
        int nResult = -1;
    };

    Aim AimAt(const cChara* pTarget, double x0, double y0, double x1, double y1, double v, int bSelfSync, int bSnap)
    {
        Aim a;
        // The eleventh argument stays 0 here; the fleeing check below passes it as 1.
        a.nResult = m_Mover.AimVector(&a.vx, &a.vy, &a.nFace, pTarget, x0, y0, x1, y1, v, bSelfSync, 0, bSnap);
        return a;
    }

    void AutoScroll(double sx, double sy)
    {
        m_pScene->m_ScrollX.dSpeed = sx;
        m_pScene->m_ScrollY.dSpeed = sy;
    }

    cChara m_Mover;
};

TEST_F(AimTest, AimingAtAPointAndFleeing)
{
    // Aiming at the mover's own point gives no speed, result 1 and no facing request.
    const Aim self = AimAt(nullptr, 50, 50, 50, 50, 2, 0, 1);
    EXPECT_EQ(self.vx, 0);
    EXPECT_EQ(self.vy, 0);
    EXPECT_EQ(self.nResult, 1);
    EXPECT_EQ(self.nFace, FACEREQ_NONE);

    // Speed 5 toward a point 30, 40 away (distance 50) splits into 3 and 4.
    const Aim toward = AimAt(nullptr, 0, 0, 30, 40, 5, 0, 1);
    EXPECT_DOUBLE_EQ(toward.vx, 3);
    EXPECT_DOUBLE_EQ(toward.vy, 4);
    EXPECT_EQ(toward.nFace, FACEREQ_RIGHT);
    EXPECT_EQ(toward.nResult, 0);
    // At distance 5 with speed 5, bSnap 1 reports arrival and bSnap 0 does not.
    EXPECT_EQ(AimAt(nullptr, 0, 0, 3, 4, 5, 0, 1).nResult, 1);
    EXPECT_EQ(AimAt(nullptr, 0, 0, 3, 4, 5, 0, 0).nResult, 0);

    // Fleeing goes diagonally away whatever the direction, and never arrives.
    const double s = 2 / std::sqrt(2.0);
    // Speed -2 splits into 2 / sqrt(2) on each axis, away from the point. A point on the mover
    // itself gives +s on both axes.
    const struct {
        double x1, y1, vx, vy;
    } flee[] = {{30, 40, -s, -s}, {-30, 40, s, -s}, {30, -40, -s, s}, {0, 0, s, s}};
    for (const auto& f : flee) {
        const Aim a = AimAt(nullptr, 0, 0, f.x1, f.y1, -2, 0, 1);
        EXPECT_DOUBLE_EQ(a.vx, f.vx) << f.x1 << "," << f.y1;
        EXPECT_DOUBLE_EQ(a.vy, f.vy) << f.x1 << "," << f.y1;
        EXPECT_EQ(a.nResult, 0);
    }
    double vx = 0, vy = 0;
    int nFace = 0;
    m_Mover.AimVector(&vx, &vy, &nFace, nullptr, 0, 0, 30, 40, -2, 0, 1, 0);
    EXPECT_LT(vx, 0) << "with bNoFlee a negative speed aims backwards along the line";
    // -2 along the 30, 40 line gives -2 * 40 / 50 = -1.6.
    EXPECT_DOUBLE_EQ(vy, -1.6);
}

TEST_F(AimTest, ScrollCompensation)
{
    // The cases expect these scroll speeds, 0.5 and 0.25, to be added to or taken from the
    // straight 3, 4 aim.
    AutoScroll(0.5, 0.25);
    cChara target;
    struct Case {
        const char* name;
        int bTargetSync;
        int bSelfSync;
        int bChaseRule;
        double dFleeSpeed;
        double vx, vy;
    };
    const Case cases[] = {
        // A target standing in the map is aimed at against the scroll.
        {"unsynchronised target", 0, 0, 0, 5, 3 - 0.5, 4 - 0.25},
        {"both synchronised", 1, 1, 0, 5, 3, 4},
        {"older data adds the scroll", 0, 0, 1, 5, 3.5, 4.25},
        {"fleeing one synchronised", 0, 1, 0, -2, -std::sqrt(2.0) - 0.5, -std::sqrt(2.0) - 0.25},
        {"fleeing both synchronised", 1, 1, 0, -2, -std::sqrt(2.0), -std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        target.m_bScrollSync = c.bTargetSync;
        // With m_nRule214 at 1, the scroll is added rather than taken away.
        g_System.m_nRule214 = c.bChaseRule;
        const Aim a = AimAt(&target, 0, 0, 30, 40, c.dFleeSpeed, c.bSelfSync, 0);
        EXPECT_DOUBLE_EQ(a.vx, c.vx) << c.name;
        EXPECT_DOUBLE_EQ(a.vy, c.vy) << c.name;
    }
    // An axis held at a limit does not scroll.
    g_System.m_nRule214 = 0;
    target.m_bScrollSync = 0;
    m_pScene->m_ScrollX.bAtLimit = 1;
    const Aim held = AimAt(&target, 0, 0, 30, 40, 5, 0, 0);
    EXPECT_DOUBLE_EQ(held.vx, 3);
    // With X at its limit, x keeps 3, while y still loses 0.25.
    EXPECT_DOUBLE_EQ(held.vy, 3.75);
}

TEST_F(AimTest, LeadingATargetThatMovesWithTheScroll)
{
    cChara target;
    target.m_bScrollSync = 1;
    const struct {
        double sx, sy, x1, y1;
    } cases[] = {{1, 0, 30, 100}, {0, -0.5, 100, 30}, {0.7, 0.3, 40, 90}, {-0.6, 0, 120, 50}};
    for (const auto& c : cases) {
        AutoScroll(c.sx, c.sy);
        const Aim a = AimAt(&target, 0, 0, c.x1, c.y1, 3, 0, 0);
        // The speed keeps its size and meets the target where the scroll takes it.
        EXPECT_NEAR(std::hypot(a.vx, a.vy), 3, 1e-9) << c.x1 << "," << c.y1;
        // t is the time to meet, taken from the larger axis. By then the mover's path must equal
        // the target's offset plus the scroll times t.
        const double t = std::fabs(c.y1) >= std::fabs(c.x1) ? c.y1 / (a.vy - c.sy) : c.x1 / (a.vx - c.sx);
        EXPECT_GT(t, 0);
        EXPECT_NEAR(t * a.vx, c.x1 + t * c.sx, 1e-9);
        EXPECT_NEAR(t * a.vy, c.y1 + t * c.sy, 1e-9);
    }
    // No solution (the target outruns the mover: a negative discriminant)
    // and no distance (a zero divisor) give up on the lead: the speeds
    // straight at the point stand, and no facing is asked for.
    AutoScroll(5, 0);
    const struct {
        const char* name;
        double x0, y0, x1, y1, vx, vy;
    } failed[] = {
        {"outrun", 0, 0, 0, 100, 0, 1},
        {"outrun at a slant", 0, 0, 30, 40, 0.6, 0.8},
        {"no distance", 10, 10, 10, 10, 0, 0},
    };
    for (const auto& f : failed) {
        const Aim a = AimAt(&target, f.x0, f.y0, f.x1, f.y1, 1, 0, 1);
        EXPECT_EQ(a.nResult, 0) << f.name;
        EXPECT_DOUBLE_EQ(a.vx, f.vx) << f.name;
        EXPECT_DOUBLE_EQ(a.vy, f.vy) << f.name;
        EXPECT_EQ(a.nFace, 99) << f.name;
    }
}

TEST_F(AimTest, SteeringStopsOnTheTargetPointAndClearsTheRemainders)
{
    cEdCommand cmd;
    cEdMove::Create(cmd.m_pMove);
    cmd.m_pMove->m_bStopAtTarget = 1;
    cFlowCmdInst inst;
    inst.pCmd = &cmd;
    inst.dSpeed = 4;
    m_Mover.m_dX = 500;
    m_Mover.m_dY = 500;
    m_Mover.m_nDrawW = m_Mover.m_nDrawH = 32;
    m_Mover.UpdateScreenRect();
    const int cx = m_Mover.DrawCenterX();
    const int cy = m_Mover.DrawCenterY();

    // Speed 4 toward 30, 40 stores steps of 2.4 and 3.2 in the instance without moving the mover.
    m_Mover.SteerXY(inst, nullptr, cx + 30, cy + 40, 0, 1);
    EXPECT_DOUBLE_EQ(inst.dStepX, 2.4);
    EXPECT_DOUBLE_EQ(inst.dStepY, 3.2);
    EXPECT_EQ(m_Mover.m_dX, 500);

    // With m_bStopAtTarget, a target within one step puts the mover on it and zeroes both steps.
    m_Mover.SteerXY(inst, nullptr, cx + 3.7, cy - 2, 0, 1);
    EXPECT_EQ(m_Mover.m_dX, 503);
    EXPECT_EQ(m_Mover.m_dY, 498);
    EXPECT_EQ(inst.dStepX, 0);
    EXPECT_EQ(inst.dStepY, 0);

    cmd.m_pMove->m_bStopAtTarget = 0;
    m_Mover.UpdateScreenRect();
    // Without stopping, a point 2 to the left still gets a full step of -4 and a left facing; x
    // does not change on this call.
    m_Mover.SteerX(inst, nullptr, m_Mover.DrawCenterX() - 2, 0, 1);
    EXPECT_EQ(inst.dStepX, -4);
    EXPECT_EQ(inst.nFaceReq, FACEREQ_LEFT);
    EXPECT_EQ(m_Mover.m_dX, 503);
}

TEST_F(AimTest, CircleIncrementsWrapTheirPhase)
{
    double dPhase = 350;
    // Phase 350 plus 20 wraps to 10.
    const double dx = CircleDelta(10, 90, &dPhase, 20, 0);
    EXPECT_NEAR(dx, 10 * std::cos(M_PI / 2 * 350) * M_PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(dPhase, 10);
    dPhase = 0;
    EXPECT_NEAR(CircleDeltaY(10, 1, &dPhase, 5, 90), -10 * (M_PI / 180) * (M_PI / 180), 1e-15);
    EXPECT_DOUBLE_EQ(dPhase, 5);
    EXPECT_DOUBLE_EQ(InertiaStep(6), 0.1);
}

}  // namespace
