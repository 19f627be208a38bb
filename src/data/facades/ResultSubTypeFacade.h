#pragma once
#include "data/facades/BaseFacade.h"

// The facade of ResultSubTypes.
class ResultSubTypeFacade : public virtual BaseFacade {};
