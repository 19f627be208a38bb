#pragma once
#include "data/facades/BaseFacade.h"

// The facade of ResultTypes.
class ResultTypeFacade : public virtual BaseFacade {};
