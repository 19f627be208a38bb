#pragma once
#include "engine/RefCounted.h"

class RefArray;

// The patterns that apply from one effective learner level on.
class PatternDetailsForStudentLevel : public RefCounted {
public:
    PatternDetailsForStudentLevel() = default;
    ~PatternDetailsForStudentLevel() override;
    static PatternDetailsForStudentLevel* create();

    virtual int getMinLevel() const { return minLevel_; }
    virtual void setMinLevel(int minLevel) { minLevel_ = minLevel; }
    // PatternDetail records, retained.
    virtual RefArray* getPatterns() const { return patterns_; }
    virtual void setPatterns(RefArray* patterns);
    virtual bool init() { return true; }

private:
    int minLevel_ = 0;
    RefArray* patterns_ = nullptr;
};
