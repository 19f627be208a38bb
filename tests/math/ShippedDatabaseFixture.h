#pragma once
// The shape sheets fixture with the shipped learner database installed in a
// temporary data folder, as a first launch leaves it, and a connection of
// the test's own to that file.
#include <string>

#include "FractionGeometryRecords.h"
#include "data/sql/SqlDatabase.h"

class ShippedDatabaseFixture : public ShapeSheetsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string root_;
    SqlDatabase db_;
};
