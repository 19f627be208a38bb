#pragma once
#include "engine/RefCounted.h"

class RefArray;

// Which cells of a board carry a candy: rows in the board's row order, one
// number per column, 1 for a candy cell and anything else for an empty one.
class PatternDetail : public RefCounted {
public:
    PatternDetail() = default;
    ~PatternDetail() override;
    static PatternDetail* create();

    // The number of candy cells, as last computed.
    virtual int getTotalEquations() const { return totalEquations_; }
    virtual void setTotalEquations(int total) { totalEquations_ = total; }
    // Rows (RefArray of BoxedInteger), retained.
    virtual RefArray* getArrangement() const { return arrangement_; }
    virtual void setArrangement(RefArray* arrangement);
    // Counts the cells equal to 1 over all rows (an element that is not a
    // row is skipped) and keeps the count.
    virtual void computeTotalEquations();
    // Whether the cell at that row and column is 1; false outside the arrangement.
    virtual bool hasEquationAtY(int row, int column);
    virtual bool init() { return true; }

private:
    int totalEquations_ = 0;
    RefArray* arrangement_ = nullptr;
};
