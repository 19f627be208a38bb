#pragma once
// The 46 generators of the registry in their fixed order, with the
// skill-type class and result sub-types each serves.
#include <functional>
#include <string>
#include <vector>

#include "engine/RefCounted.h"

struct RegistryRow {
    std::string name;
    std::function<bool(RefCounted*)> is;
    std::string skillTypeClass;
    std::vector<int> resultSubTypes;
};

const std::vector<RegistryRow>& registryTable();
