/*
 * Looks first for files in the shipped asset directory once the base set-up is done, and reads
 * level names straight from the shipped database.
 */
#include "ShippedLevelFixture.h"

#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/FileAccess.h"

void ShippedLevelFixture::SetUp() {
    LevelFixture::SetUp();
    FileAccess::getInstance()->setSearchPaths({std::string(Q2_ASSETS_DIR) + "/"});
}

std::vector<std::string> ShippedLevelFixture::levelScenes() const {
    std::vector<std::string> names;
    SqlDatabase db = SqlDatabase::open(std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite");
    // Rows of other scene types are skipped; sequence gives the story order.
    db.prepare("select name from Scenes where type = 'GameLevel' order by sequence")
        .forEachRow([&names](const SqlRow& row) { names.push_back(row.getText(0)); });
    return names;
}
