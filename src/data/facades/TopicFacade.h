#pragma once
#include "data/facades/BaseFacade.h"

// The facade of Topics: the topics inside a domain.
class TopicFacade : public virtual BaseFacade {};
