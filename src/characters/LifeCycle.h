#pragma once
#include "engine/Geometry.h"

// The part of a character that can be hit and defeated: shots are its life
// points.
class LifeCycle {
public:
    virtual ~LifeCycle() = default;

    virtual bool getIsDead() const { return isDead_; }
    virtual void setIsDead(bool dead) { isDead_ = dead; }
    virtual int getShotsCount() const { return shotsCount_; }
    virtual void setShotsCount(int shots) { shotsCount_ = shots; }
    virtual int getTotalShotsCount() const { return totalShotsCount_; }
    virtual void setTotalShotsCount(int shots) { totalShotsCount_ = shots; }

    virtual void onShotHitWithImpact(int impact) = 0;
    virtual bool hasNoLifeLeft() = 0;
    // Half-widths in cells (columns, rows) of where the character strikes;
    // (0, 0) for none.
    virtual PointF getAttackRadius() = 0;
    virtual int getPercentageHealth() = 0;

private:
    bool isDead_ = false;
    int shotsCount_ = 0;
    int totalShotsCount_ = 0;
};
