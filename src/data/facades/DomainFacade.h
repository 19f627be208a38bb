#pragma once
#include "data/facades/BaseFacade.h"

// The facade of Domains: the curriculum's top-level areas.
class DomainFacade : public virtual BaseFacade {};
