/*
 * Fills a scene row from plain values and resolves its world on demand. setValues stores the world
 * as an id; getWorld later uses that id to ask the shared WorldFacade, so setValues has to come
 * first.
 */
#include "data/models/SceneModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/WorldFacade.h"
#include "data/models/WorldModel.h"

SceneModel::SceneModel() = default;
SceneModel::~SceneModel() = default;
SceneModel* SceneModel::create() { return makeAutoreleased<SceneModel>(); }

void SceneModel::setValues(int entityId, const std::string& name, const std::string& act, int sequence,
                           const std::string& type, int worldId) {
    setEntityId(BoxedInteger::create(entityId));
    setName(BoxedString::create(name));
    setAct(BoxedString::create(act));
    setSequence(BoxedInteger::create(sequence));
    setType(BoxedString::create(type));
    worldId_.reset(BoxedInteger::create(worldId));
}

WorldModel* SceneModel::getWorld() {
    return fetchOnce(world_, [this]() -> BaseModel* {
        WorldFacade* facade = FacadeFactory::getSharedWorldFacadeInstance();
        // Without a facade the lookup yields null instead of calling through a null pointer.
        return facade ? facade->findByEntityId(worldId_.get()) : nullptr;
    });
}
