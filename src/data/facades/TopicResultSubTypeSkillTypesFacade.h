#pragma once
#include "data/facades/BaseFacade.h"

// The facade of The equation generators' chooser of skill types and answers (no table).
class TopicResultSubTypeSkillTypesFacade : public virtual BaseFacade {};
