#pragma once
#include <functional>
#include <string>
#include <vector>

class BaseEquationGenerator;

// The generators of whole numbers, multiples, factors and primes in registry
// order, with the skill-type class and result sub-types each one serves.
struct GeneratorEntry {
    std::string name;
    std::function<BaseEquationGenerator*()> create;
    std::string skillTypeClass;
    std::vector<int> resultSubTypes;
};

const std::vector<GeneratorEntry>& generatorCatalog();
